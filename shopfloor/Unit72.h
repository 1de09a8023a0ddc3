// The cells of a month's timesheet that differ from the hours of the shift
// records of that worker, shift and day.
#pragma once

#include "zui_screens.h"

class QLabel;

class TForm72 : public zui::GridScreen {
    Q_OBJECT
public:
    explicit TForm72(QWidget* parent = nullptr);

    zdb::Query* tabel_check;  // month, year, d_from, d_to (Form70 opens it)
    QLabel* Label1;
};

extern TForm72* Form72;
