// Shipments of finished goods to the customers of requests: the list, a new
// shipment, deleting one (its quantities go back to stock) and its lines (Form81).
#pragma once

#include "zui_screens.h"

class TForm80 : public zui::GridScreen {
    Q_OBJECT
public:
    explicit TForm80(QWidget* parent = nullptr);

    zdb::Query* shipment;

    QPushButton* Button1;  // "Добавить"
    QPushButton* Button3;  // "Удалить"

    void Button1Click();
    void Button3Click();
    // The lines of the current shipment; nothing on an empty list.
    void showLines();
};

extern TForm80* Form80;
