// The month's timesheet and piece-work pay: the hours of each worker and shift
// day by day, as the shift records fill it, and what the month's records earn.
// It only reads.
#pragma once

#include "zui_controls.h"
#include "zui_form.h"
#include "zui_grid.h"
#include "zui_print.h"

#include <QDate>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zdb {
class Query;
}

class TForm70 : public zui::TForm {
    Q_OBJECT
public:
    explicit TForm70(QWidget* parent = nullptr);

    zdb::Query* h_tabel;     // one row per worker and shift of the month
    zdb::Query* smena_pay;   // one row per worker: units, rejects, hours, earnings
    zdb::Query* department;  // the department filter's list, "all" first

    QComboBox* ComboBox1;  // month
    QSpinBox* SpinEdit1;   // year
    zui::LookupBox* LCB_department;
    QLineEdit* Edit1;      // part of the name
    QTabWidget* PageControl1;
    zui::DBGrid* DBGridEh1;  // timesheet
    zui::DBGrid* DBGridEh2;  // pay
    QLabel* Label1;          // the pay's totals
    QPushButton* Button1;    // "Сверка с записями"
    QPushButton* Button2;    // "Записи работника"
    QPushButton* Button3;    // "Печать": the page shown, as a paper document
    QPushButton* Button4;    // "Выход"

    // Column of day 1 in the timesheet grid; day d is at kDay1 + d - 1.
    static constexpr int kDay1 = 3;

    // Opens the screen on the month of 'day'.
    void showMonth(const QDate& day);
    int month() const;
    int year() const;

    // Reads the chosen month's timesheet and pay, with the filters in force.
    void readMonth();

    void FormActivate() override;
    void FormClose() override;
    void MonthChange();
    void FilterChange();
    // The timesheet against the hours of the month's shift records per worker,
    // shift and day: the number of cells that differ, listed in Form72.
    int checkTimesheet();
    void Button1Click();
    // The month's records of the current row's worker (Form71).
    void Button2Click();
    // The month's timesheet and pay sheet as paper, with the filters in force.
    zui::PaperDocument timesheetPaper() const;
    zui::PaperDocument payPaper() const;
    void Button3Click();

private:
    void showMonthOf(const QDate& day);
    void dressDays();
    void showTotals();
    bool setting_ = false;
};

extern TForm70* Form70;

QString monthName(int month);  // "Январь" ... "Декабрь"
// The first day of the month and of the next one, for the records' dates.
std::pair<QDate, QDate> monthBounds(int month, int year);
