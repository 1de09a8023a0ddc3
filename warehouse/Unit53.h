// Contents of a finished-goods receipt order. An empty order offers the
// produced lines to mark and take in; a filled one is only viewed.
#pragma once

#include "zui_print.h"
#include "zui_screens.h"

class TForm53 : public zui::DocumentScreen {
    Q_OBJECT
public:
    explicit TForm53(QWidget* parent = nullptr);

    zdb::Query* spec_in;
    zdb::Query* app_spec_in;
    zdb::Query* cnt_stock;
    zdb::Query* stock_price;

    // The order's header, from the current row of the order list.
    zui::DBText* DBText1;     // "Дата:"
    zui::DBText* DBText2;     // "Подразделение:"
    zui::DBText* DBText3;     // "Склад отгрузки:"
    zui::DBGrid* DBGridEh1;   // produced lines to take in
    zui::DBGrid* DBGridEh2;   // lines of a filled order
    QPushButton* Button1;     // "Принять"
    QPushButton* Button2;     // "Принять все"
    QPushButton* Button3;     // "Сохранить"
    QPushButton* Button4;     // "Отмена"
    QPushButton* Button5;     // "Печать": a filled order on paper

    void FormCreate() override;
    void FormActivate() override;
    void FormClose() override;
    // Marks the current produced line for taking in, with its work cost, or unmarks it.
    void Button1Click();
    // Marks every listed line not yet marked, each with its work cost.
    void Button2Click();
    // Takes the marked lines into the order, all of them or none.
    void Button3Click();
    zui::PaperDocument paper() const;

private:
    // The order's lines, or the produced lines when it has none.
    void showContents();
};

extern TForm53* Form53;
