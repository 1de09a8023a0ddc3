// Lines of one shipment: what left the warehouse, how much, at which unit cost.
#pragma once

#include "zui_print.h"
#include "zui_screens.h"

class TForm81 : public zui::DocumentScreen {
    Q_OBJECT
public:
    explicit TForm81(QWidget* parent = nullptr);

    // The shipment whose lines are shown.
    int id_shipment_sel = 0;

    zdb::Query* spec;

    // The shipment's header, from the current row of the shipment list.
    zui::DBText* DBText1;  // "Номер:"
    zui::DBText* DBText2;  // "Дата:"
    zui::DBText* DBText3;  // "Заказчик:"
    zui::DBText* DBText4;  // "Заявка:"
    zui::DBText* DBText5;  // "Склад:"
    zui::DBGrid* DBGridEh1;
    QPushButton* Button1;  // "Добавить"
    QPushButton* Button3;  // "Удалить"
    QPushButton* Button4;  // "Выход"
    QPushButton* Button5;  // "Печать"

    void FormCreate() override;
    void Button1Click();
    // The line's quantity goes back to stock.
    void Button3Click();
    zui::PaperDocument paper() const;
    // The shipment list follows (its sums).
    void FormClose() override;
};

extern TForm81* Form81;
