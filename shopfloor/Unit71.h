// One worker's shift records of a month, as the pay sheet sums them.
#pragma once

#include "zui_screens.h"

class QLabel;

class TForm71 : public zui::GridScreen {
    Q_OBJECT
public:
    explicit TForm71(QWidget* parent = nullptr);

    zdb::Query* smena;
    QLabel* Label1;  // the worker and the month

    // Shows the records of worker 'w_id' in the month, then closes the list.
    void showWorker(int w_id, const QString& fio, int month, int year);
};

extern TForm71* Form71;
