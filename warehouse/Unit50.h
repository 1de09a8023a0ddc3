// Stock of the finished-goods and blanks warehouses; entry to the take-in of
// produced lines, to shipments and to moves between these warehouses.
#pragma once

#include "zui_screens.h"

class TForm50 : public zui::GridScreen {
    Q_OBJECT
public:
    explicit TForm50(QWidget* parent = nullptr);

    zdb::Query* stock;

    QPushButton* Button1;  // "Приход"
    QPushButton* Button2;  // "Перемещение"
    QPushButton* Button3;  // "Расход"

    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern TForm50* Form50;
