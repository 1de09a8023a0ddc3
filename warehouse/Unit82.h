// Header of a new shipment: the day, the request (its customer is the
// shipment's) and the warehouse the goods leave.
#pragma once

#include "zui_screens.h"

class TForm82 : public zui::EditorScreen {
    Q_OBJECT
public:
    explicit TForm82(QWidget* parent = nullptr);

    zdb::Query* app_doc_out;  // requests with lines taken in and not all shipped
    zdb::Query* dep_out;      // finished-goods and blanks warehouses

    QGroupBox* GroupBox1;
    zui::DatePicker* DateTimePicker1;  // "Дата:"
    zui::LookupBox* LCB_app_doc;       // "Заявка:"
    QLineEdit* Edit1;                  // "Заказчик:", the request's
    zui::LookupBox* LCB_department;    // "Склад:"

    // The key of the shipment the last "Записать" wrote (0: none).
    qlonglong written = 0;

    void Button1Click() override;
};

extern TForm82* Form82;
