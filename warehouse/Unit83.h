// A new line of a shipment: a request line taken into stock, and how much of
// it leaves now.
#pragma once

#include "zui_screens.h"

class TForm83 : public zui::EditorScreen {
    Q_OBJECT
public:
    explicit TForm83(QWidget* parent = nullptr);

    // The shipment's request lines with something left to ship; parameters
    // id_app_doc (the request) and id_stock (the shipment's warehouse).
    zdb::Query* to_ship;

    QGroupBox* GroupBox1;           // captioned by the opener
    zui::LookupBox* LCB_app_spec;   // "Строка заявки:"
    QLineEdit* Edit1;               // "Осталось отгрузить:"
    QLineEdit* Edit2;               // "Свободно на складе:"
    QLineEdit* Edit3;               // "Количество:"

    void Button1Click() override;
};

extern TForm83* Form83;
