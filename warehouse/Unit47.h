// Issue lines of reserved request lines; issuing to production.
#pragma once

#include "warehouse.h"
#include "zui_screens.h"

class TForm47 : public zui::GridScreen {
    Q_OBJECT
public:
    explicit TForm47(QWidget* parent = nullptr);

    zdb::Query* tp_operation;
    zdb::Query* ral_stk;
    zdb::Query* ral_price;

    QPushButton* Button1;  // "Отгрузить"

    void Button1Click();
    // The "..." of "Склад отгрузки": the issuing warehouse of the current line.
    void DBGridEh1CellButtonClick();

protected:
    void FormClose() override;

private:
    zwh::Issue issue_;
};

extern TForm47* Form47;
