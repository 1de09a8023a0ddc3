// Finished-goods receipt orders: the list, a new order, deleting an empty one,
// and the contents of an order (Form53).
#pragma once

#include "zui_screens.h"

class TForm51 : public zui::GridScreen {
    Q_OBJECT
public:
    explicit TForm51(QWidget* parent = nullptr);

    zdb::Query* stock_in;
    zdb::Query* cnt_order_in;

    QPushButton* Button1;  // "Добавить"
    QPushButton* Button3;  // "Удалить"

    void Button1Click();
    // An order with lines (all of them accepted) is never deleted.
    void Button3Click();
    // The contents of the current order; nothing on an empty list.
    void showOrder();
};

extern TForm51* Form51;
