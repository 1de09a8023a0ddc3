// Creation of a finished-goods receipt order: the day, the producing
// department and the receiving warehouse.
#pragma once

#include "zui_screens.h"

class TForm54 : public zui::EditorScreen {
    Q_OBJECT
public:
    explicit TForm54(QWidget* parent = nullptr);

    zdb::Query* dep_from;
    zdb::Query* dep_in;

    QGroupBox* GroupBox1;
    zui::DatePicker* DateTimePicker1;  // "Дата:"
    zui::LookupBox* LCB_dep_from;      // "Подразделение:"
    zui::LookupBox* LCB_dep_in;        // "Склад отгрузки:"

    // The key of the order the last "Записать" wrote (0: none).
    qlonglong written = 0;

    void FormActivate() override;
    void Button1Click() override;
};

extern TForm54* Form54;
