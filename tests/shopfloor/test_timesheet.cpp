// The month's timesheet and piece-work pay (Form70), a worker's records of the
// month (Form71) and the check of the timesheet against the records (Form72):
// the month grid, the filters, the pay worked out by hand, the check, and the
// ways in: the menu, the board, the economist's login.
#include "shopfloor_fixture.h"

#include "Unit1.h"
#include "Unit23.h"
#include "Unit45.h"
#include "Unit70.h"
#include "Unit71.h"
#include "Unit72.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace zui::testing;

namespace {

// Reads what the grid's model shows at that cell (the display role), as text.
QString cellText(zui::DBGrid* g, int row, int column) { return g->model()->index(row, column).data().toString(); }

// "Иванов Пётр Сергеевич s1: 2=8 3=8 7=4 | 3 days 20 h": the days that show hours.
QString timesheetRow(int row) {
    // The day columns lie side by side from TForm70::kDay1. Empty cells are left out, so a row
    // with hours on the 2nd and 9th gives "2=8 9=2". A day whose column the grid hides is still
    // listed, marked "(hidden)".
    zui::DBGrid* g = Form70->DBGridEh1;
    QStringList days;
    for (int d = 1; d <= 31; ++d) {
        // Day d is column kDay1 + d - 1, so the 7th is kDay1 + 6.
        const int col = TForm70::kDay1 + d - 1;
        const QString h = cellText(g, row, col);
        if (!h.isEmpty()) days << QStringLiteral("%1=%2").arg(d).arg(h) + (g->isColumnHidden(col) ? "(hidden)" : "");
    }
    // The last column holds the row's hours and the one before it the days worked. Column 0 is the
    // worker and column 2 the shift.
    const int last = g->columnCount() - 1;
    return cellText(g, row, 0) + " s" + cellText(g, row, 2) + ": " + days.join(' ') + " | " + cellText(g, row, last - 1) + " days " +
           cellText(g, row, last) + " h";
}

// One line per grid row, in the order the grid shows them.
QStringList timesheetRows() {
    QStringList rows;
    for (int r = 0; r < Form70->DBGridEh1->model()->rowCount(); ++r) rows << timesheetRow(r);
    return rows;
}

// Every visible cell of a row, "|" between them.
QString gridRow(zui::DBGrid* g, int row) {
    QStringList cells;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c)) cells << cellText(g, row, c);
    return cells.join('|');
}

QStringList gridRows(zui::DBGrid* g) {
    QStringList rows;
    for (int r = 0; r < g->model()->rowCount(); ++r) rows << gridRow(g, r);
    return rows;
}

// The combo's index is the month minus one, so February is index 1. The tests read the grids
// straight after this call and expect the chosen month to be shown.
void chooseMonth(int month, int year) {
    Form70->SpinEdit1->setValue(year);
    Form70->ComboBox1->setCurrentIndex(month - 1);
}

// Matches the top-level menu and then its item by exact text; the first match wins. It returns
// nullptr when either is missing, and callers trigger the result without checking.
QAction* menuItem(const QString& menu, const QString& item) {
    for (QAction* top : Form1->MainMenu->actions())
        if (top->text() == menu && top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == item) return a;
    return nullptr;
}

}  // namespace

// Adds the February seed data that the timesheet tests share on top of the shop-floor fixture.
class Timesheet : public ShopFloorTest {
protected:
    // Timesheet rows as the entry screen leaves them, written here directly
    // since the screen only reads: Иванов (8) and Васильев (12, the painting
    // section under the workshop) in February 2026, and a March row.
    void februaryRows() {
        // The 5 hours on d30 fall on a day February lacks, which the grid hides and leaves out of
        // the totals. The shift-4 row is shown as a row of its own, "Перераб.".
        sql("insert into accounts_dep.h_tabel (smena, w_id, month, year, d2, d3, d7, d30) values (1, 8, 2, 2026, 8, 8, 4, 5);"
            "insert into accounts_dep.h_tabel (smena, w_id, month, year, d9) values (4, 8, 2, 2026, 2);"
            "insert into accounts_dep.h_tabel (smena, w_id, month, year, d1, d28) values (2, 12, 2, 2026, 6, 7);"
            "insert into accounts_dep.h_tabel (smena, w_id, month, year, d1) values (1, 9, 3, 2026, 8);");
    }

    // Shift records of February 2026 with their amounts worked out by hand:
    //   Иванов: 9 good at 6,5 = 58,50 accepted; 3 at 4 = 12,00 and 2,5 at 3,5 =
    //   8,75 not accepted; a "ta" record and a March record that do not count.
    //   Васильев: 5 good at 12,3333 = 61,67 (rounded per record), accepted.
    void februaryRecords() {
        sql("insert into accounts_dep.smena (w_id, i_id, o_id, kol_vo, brak, data, smena, cena, time, ok, id_doc, id_doc_item) values "
            "(8, 41, 4, 10, 1, '02.02.2026', 1, 6.5, 8, 'ok', 1, 1),"
            "(8, 41, 5, 3, 0, '03.02.2026', 1, 4, 4, 'no', 1, 1),"
            "(8, 41, 6, 2.5, 0, '28.02.2026', 4, 3.5, 2, 'no', 1, 1),"
            "(8, 41, 6, 100, 0, '10.02.2026', 1, 10, 8, 'ta', 1, 1),"
            "(8, 41, 6, 100, 0, '01.03.2026', 1, 10, 8, 'no', 1, 1),"
            "(12, 41, 4, 7, 2, '01.02.2026', 2, 12.3333, 6, 'ok', 1, 1)");
    }
};

TEST_F(Timesheet, MonthGridHidesDaysPastTheEndShadesDaysOffAndTotals) {
    februaryRows();
    // A d31 row in each other case month, so the ASSERT_GT below finds at least one row whichever
    // month is chosen.
    sql("insert into accounts_dep.h_tabel (smena, w_id, month, year, d31) values (1, 8, 3, 2026, 3), (1, 8, 4, 2026, 3), (1, 8, 2, 2024, 3)");
    struct Case {
        int month, year;
        int days;
        QString daysOff;
    };
    // The days off listed are the Saturdays and Sundays of each month. 2024 is a leap year, hence
    // 29 days in its February.
    const Case cases[] = {
        {2, 2026, 28, "1 7 8 14 15 21 22 28"},
        {2, 2024, 29, "3 4 10 11 17 18 24 25"},
        {3, 2026, 31, "1 7 8 14 15 21 22 28 29"},
        {4, 2026, 30, "4 5 11 12 18 19 25 26"},
    };
    // The checks run inside the handler, while showMonth below holds the form open.
    modals.on("Form70", [&](zui::TForm&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.month).arg(c.year).toStdString());
            chooseMonth(c.month, c.year);
            ASSERT_GT(Form70->DBGridEh1->model()->rowCount(), 0);
            int shown = 0;
            QStringList off;
            for (int d = 1; d <= 31; ++d) {
                const int col = TForm70::kDay1 + d - 1;
                if (!Form70->DBGridEh1->isColumnHidden(col)) ++shown;
                // A day counts as off when row 0's cell carries a background; only the first row
                // is sampled.
                if (Form70->DBGridEh1->model()->index(0, col).data(Qt::BackgroundRole).isValid()) off << QString::number(d);
            }
            EXPECT_EQ(shown, c.days);
            EXPECT_EQ(off.join(' '), c.daysOff);
        }
        // Hours on a day the month lacks are not counted (the check lists them);
        // overtime is a row of its own.
        chooseMonth(2, 2026);
        // Иванов's shift 1 is 8 + 8 + 4 = 20 hours on 3 days. The 5 on the 30th is listed as
        // hidden but is not counted.
        EXPECT_EQ(timesheetRows(), (QStringList{"Васильев Николай Петрович s2: 1=6 28=7 | 2 days 13 h",
                                                "Иванов Пётр Сергеевич s1: 2=8 3=8 7=4 30=5(hidden) | 3 days 20 h",
                                                "Иванов Пётр Сергеевич sПерераб.: 9=2 | 1 days 2 h"}));
        EXPECT_EQ(Form70->windowTitle(), "Табель (70)");
    });
    Form70->showMonth(QDate(2026, 2, 10));
    // Once the form has closed, its timesheet query is no longer open.
    EXPECT_FALSE(Form70->h_tabel->active());
}

TEST_F(Timesheet, FiltersByDepartmentWithItsSectionsAndByName) {
    februaryRows();
    februaryRecords();
    // Смирнов (worker 9) gets February hours but no shift records, so he appears on the timesheet
    // and never on the pay tab.
    sql("insert into accounts_dep.h_tabel (smena, w_id, month, year, d5) values (1, 9, 2, 2026, 8)");
    struct Case {
        int department;
        QString name;
        QStringList timesheet, pay;  // workers, one per row
    };
    const QString ivanov = "Иванов Пётр Сергеевич", vasiliev = "Васильев Николай Петрович", smirnov = "Смирнов Алексей Николаевич";
    // Department 0 means every department, and 5 takes in its section 6. The name filter matches
    // any part of the name in either case, so "нОв" finds both Иванов and Смирнов. A "%" finds no
    // one.
    const Case cases[] = {
        {0, "", {vasiliev, ivanov, ivanov, smirnov}, {vasiliev, ivanov}},
        {5, "", {vasiliev, ivanov, ivanov, smirnov}, {vasiliev, ivanov}},  // the workshop with its painting section
        {6, "", {vasiliev}, {vasiliev}},
        {9, "", {}, {}},
        {0, "нОв", {ivanov, ivanov, smirnov}, {ivanov}},
        {5, "ВАС", {vasiliev}, {vasiliev}},
        {6, "Иванов", {}, {}},
        {0, "%", {}, {}},
    };
    modals.on("Form70", [&](zui::TForm&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.department).arg(c.name).toStdString());
            chooseLookup(Form70->LCB_department, c.department);
            // The box is cleared first so that no case inherits the previous case's name.
            Form70->Edit1->clear();
            if (!c.name.isEmpty()) typeText(Form70->Edit1, c.name);
            QStringList timesheet, pay;
            for (int r = 0; r < Form70->DBGridEh1->model()->rowCount(); ++r) timesheet << cellText(Form70->DBGridEh1, r, 0);
            for (int r = 0; r < Form70->DBGridEh2->model()->rowCount(); ++r) pay << cellText(Form70->DBGridEh2, r, 0);
            EXPECT_EQ(timesheet, c.timesheet);
            EXPECT_EQ(pay, c.pay);
        }
        // The filters stay when the month changes.
        Form70->Edit1->clear();
        // In March only Смирнов has a row. Department 6 hides him, and switching back to 0 shows
        // him again, so the department filter outlives the month change.
        chooseLookup(Form70->LCB_department, 6);
        chooseMonth(3, 2026);
        EXPECT_EQ(Form70->h_tabel->recordCount(), 0);
        chooseLookup(Form70->LCB_department, 0);
        EXPECT_EQ(Form70->h_tabel->recordCount(), 1);
    });
    Form70->showMonth(QDate(2026, 2, 1));
}

TEST_F(Timesheet, PayIsGoodUnitsAtTheRecordsRatesWithTheUnacceptedApart) {
    februaryRecords();
    modals.on("Form70", [&](zui::TForm&) {
        Form70->PageControl1->setCurrentIndex(1);
        // The columns are worker, department, quantity, rejects, hours, amount, accepted amount
        // and records not accepted. For Иванов that is 10 + 3 + 2,5 = 15,5 and 8 + 4 + 2 = 14
        // hours. The amount is 58,5 + 12 + 8,75 = 79,25, of which 58,5 is accepted, with 2 records
        // not accepted. The "ta" and March records are absent.
        EXPECT_EQ(gridRows(Form70->DBGridEh2),
                  (QStringList{"Васильев Николай Петрович|Участок порошковой окраски|7|2|6|61,67|61,67|0",
                               "Иванов Пётр Сергеевич|Цех металлоконструкций|15,5|1|14|79,25|58,5|2"}));
        // Worked by hand: 61,67 + 79,25 = 140,92 in all, and 61,67 + 58,50 = 120,17 accepted.
        EXPECT_EQ(Form70->Label1->text(), "Итого сдельно: 140,92 р., из них принято: 120,17 р.; не принято записей: 2");
        // Workers with records to accept stand out.
        EXPECT_FALSE(Form70->DBGridEh2->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        // Only Иванов's row, which has records not accepted, carries a background.
        EXPECT_TRUE(Form70->DBGridEh2->model()->index(1, 0).data(Qt::BackgroundRole).isValid());

        // A double click shows the worker's records of the month, as the pay counts them.
        QStringList records;
        modals.on("Form71", [&](zui::TForm&) {
            records = gridRows(Form71->DBGridEh1);
            EXPECT_EQ(Form71->Label1->text(), "Иванов Пётр Сергеевич, Февраль 2026");
        });
        doubleClickRow(Form70->DBGridEh2, 1);
        // As on the pay tab, the "ta" record of the 10th and the March record are left out.
        EXPECT_EQ(records, (QStringList{"02.02.2026|1|Кронштейн К-200|Резка|10|1|6,5|58,5|8|ok|1",
                                        "03.02.2026|1|Кронштейн К-200|Гибка|3|0|4|12|4|no|1",
                                        "28.02.2026|4|Кронштейн К-200|Покраска|2,5|0|3,5|8,75|2|no|1"}));
        // Closing the records form closes its query.
        EXPECT_FALSE(Form71->smena->active());

        // A record accepted meanwhile moves into the accepted total at the next reading.
        sql("update accounts_dep.smena set ok = 'ok' where w_id = 8 and data = '03.02.2026'");
        chooseMonth(1, 2026);
        EXPECT_EQ(Form70->smena_pay->recordCount(), 0);
        EXPECT_EQ(Form70->Label1->text(), "Итого сдельно: 0,00 р., из них принято: 0,00 р.; не принято записей: 0");
        chooseMonth(2, 2026);
        // Read again, the 12,00 record joins the accepted amount (58,5 + 12 = 70,5), and one
        // record is left unaccepted.
        EXPECT_EQ(gridRow(Form70->DBGridEh2, 1), "Иванов Пётр Сергеевич|Цех металлоконструкций|15,5|1|14|79,25|70,5|1");
    });
    Form70->showMonth(QDate(2026, 2, 1));
}

// Differences are "worker/shift/day timesheet/records".
TEST_F(Timesheet, CheckFindsNothingAfterRealEntriesAndEveryBrokenCell) {
    issuedLine();
    // Two records of one day add up; a brigade gets the hours of the record too.
    Entry first;
    first.quantity = "4";
    first.hours = "5";
    ASSERT_EQ(record(first), "saved");
    Entry second = first;
    second.quantity = "3";
    second.hours = "3";
    second.brigade = {"Смирнов"};
    second.divide = true;
    ASSERT_EQ(record(second), "saved");
    Entry overtime = first;
    overtime.quantity = "2";
    overtime.shift = 4;
    overtime.day = QDate(2026, 2, 28);
    overtime.worker = "Попов";
    ASSERT_EQ(record(overtime), "saved");
    // The format is worker/shift/month/year then day=hours. Worker 8 has 5 + 3 = 8 on the 9th.
    // Smirnov, worker 9, gets the brigade record's 3 hours. Попов's overtime record is shift 4 on
    // the 28th with 5 hours.
    ASSERT_EQ(timesheet(), "8/1/2/2026 d9=8 9/1/2/2026 d9=3 10/4/2/2026 d28=5");

    // Runs the check for one month through the open form and returns the differences, one per
    // cell, as "worker/shift/day timesheet-hours/record-hours". An empty list means they all
    // agree.
    const auto differences = [this](int month, int year) {
        QStringList found;
        modals.on("Form70", [&](zui::TForm&) {
            chooseMonth(month, year);
            Form70->checkTimesheet();
            zdb::Query* q = Form72->tabel_check;
            for (q->first(); !q->eof(); q->next())
                found << QStringLiteral("%1/%2/%3 %4/%5")
                             .arg(q->fieldByName("w_id").asInteger())
                             .arg(q->fieldByName("smena").asInteger())
                             .arg(q->fieldByName("day").asInteger())
                             .arg(q->fieldByName("tabel_hours").asInteger())
                             .arg(q->fieldByName("smena_hours").asInteger());
        });
        Form70->showMonth(QDate(year, month, 1));
        return found;
    };
    // The demo plant's own records lie in this month and the last.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(differences(today.month(), today.year()), QStringList{});
    EXPECT_EQ(differences(today.addMonths(-1).month(), today.addMonths(-1).year()), QStringList{});
    EXPECT_EQ(differences(2, 2026), QStringList{});

    struct Case {
        const char* name;
        QString breakSql, mendSql;
        QStringList found;
    };
    // Each case breaks one thing and then mends it, and the month must be clean again before the
    // next case. That keeps the cases independent.
    const Case cases[] = {
        {"a cell with other hours", "update accounts_dep.h_tabel set d9 = 6 where w_id = 8 and smena = 1",
         "update accounts_dep.h_tabel set d9 = 8 where w_id = 8 and smena = 1", {"8/1/9 6/8"}},
        {"hours without records", "update accounts_dep.h_tabel set d10 = 4 where w_id = 9 and smena = 1",
         "update accounts_dep.h_tabel set d10 = 0 where w_id = 9 and smena = 1", {"9/1/10 4/0"}},
        {"a day the month lacks", "update accounts_dep.h_tabel set d30 = 1 where w_id = 10 and smena = 4",
         "update accounts_dep.h_tabel set d30 = 0 where w_id = 10 and smena = 4", {"10/4/30 1/0"}},
        {"records without a row", "delete from accounts_dep.h_tabel where w_id = 10",
         "select accounts_dep.h_tabel_refresh(10, 4, '28.02.2026')", {"10/4/28 0/5"}},
        {"a record of another shift", "update accounts_dep.smena set smena = 2 where w_id = 9",
         "update accounts_dep.smena set smena = 1 where w_id = 9", {"9/1/9 3/0", "9/2/9 0/3"}},
    };
    // Moving worker 9's record to shift 2 shows as two cells. Shift 1 keeps 3 hours with no
    // records, and shift 2 has 3 record hours with no timesheet cell.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(c.breakSql);
        EXPECT_EQ(differences(2, 2026), c.found);
        sql(c.mendSql);
        EXPECT_EQ(differences(2, 2026), QStringList{});
    }

    // The button: a message when all agree, else the list of cells.
    sql("update accounts_dep.h_tabel set d9 = 6 where w_id = 8 and smena = 1");
    QStringList shown;
    modals.on("Form70", [&](zui::TForm&) {
        click(Form70->Button1);
        sql("update accounts_dep.h_tabel set d9 = 8 where w_id = 8 and smena = 1");
        click(Form70->Button1);
    });
    modals.on("Form72", [&](zui::TForm&) {
        shown = gridRows(Form72->DBGridEh1);
        EXPECT_EQ(Form72->Label1->text(), "Табель за Февраль 2026: ячеек, расходящихся с записями смен: 1");
    });
    Form70->showMonth(QDate(2026, 2, 1));
    // The columns are worker, shift, day, timesheet hours and record hours.
    EXPECT_EQ(shown, QStringList{"Иванов Пётр Сергеевич|1|9|6|8"});
    EXPECT_EQ(messages.texts(), QStringList{"Табель за Февраль 2026 совпадает с записями смен."});
}

TEST_F(Timesheet, OpensFromTheMenuAndFromTheBoardOnItsMonth) {
    struct Case {
        const char* name;
        std::function<void()> open;
        QDate month;
    };
    // The menu opens on the current month, and the board opens on the month of its own date, so 20
    // November 2025 gives November 2025.
    const Case cases[] = {
        {"the menu item", [] { menuItem("Производство", "Табель за месяц")->trigger(); }, QDate::currentDate()},
        {"the board's button",
         [this] {
             // Registered only when this case runs, so the board's handler drives just this
             // opening.
             modals.on("Form45", [](zui::TForm&) {
                 pickDate(Form45->DateT, QDate(2025, 11, 20));
                 click(Form45->Button9);
             });
             Form45->showModal();
         },
         QDate(2025, 11, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int month = 0, year = 0;
        modals.on("Form70", [&](zui::TForm&) {
            month = Form70->month();
            year = Form70->year();
            EXPECT_TRUE(Form70->h_tabel->active());
            EXPECT_TRUE(Form70->smena_pay->active());
        });
        c.open();
        EXPECT_EQ(month, c.month.month());
        EXPECT_EQ(year, c.month.year());
    }
    // "Табель" still opens the board.
    bool board = false;
    // The older "Табель" item still leads to the board, not to the month form.
    modals.on("Form45", [&](zui::TForm&) { board = true; });
    menuItem("Производство", "Табель")->trigger();
    EXPECT_TRUE(board);
}

// The economist only reads the shop floor: the board leaves the way to the
// timesheet open, and both lists read with the economist's own rights.
TEST_F(Timesheet, TheEconomistSeesTheMonth) {
    februaryRows();
    februaryRecords();
    // The stored connection is opened first so that the login form has a connection to switch
    // from.
    DataModule6->openStoredConnection();
    Form23->Edit1->setText("econom");
    Form23->Edit2->setText("econom");
    // The main form that the login opens is closed at once by an empty handler.
    modals.on("Form1", [](zui::TForm&) {});
    click(Form23->Button1);
    ASSERT_EQ(scalar("select current_user").toString(), "econom");
    qlonglong rows = 0, pay = 0;
    modals.on("Form45", [](zui::TForm&) {
        EXPECT_TRUE(Form45->Button9->isEnabled());
        click(Form45->Button9);
    });
    modals.on("Form70", [&](zui::TForm&) {
        chooseMonth(2, 2026);
        rows = Form70->h_tabel->recordCount();
        pay = Form70->smena_pay->recordCount();
        click(Form70->Button1);  // the check reads only
    });
    modals.on("Form72", [](zui::TForm&) {});
    Form45->showModal();
    // Three timesheet rows (Васильев, and Иванов's two shifts) and two workers on the pay tab, as
    // seen under the default login.
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(pay, 2);
    // These board controls are set enabled again and the stored connection is reopened below, so
    // the shared forms and connection leave the test as they were before the economist's login.
    for (QWidget* w : std::initializer_list<QWidget*>{Form45->Button1, Form45->Button2, Form45->Button8, Form45->DateT,
                                                     Form45->RadioButton1, Form45->RadioButton2, Form45->RadioButton3,
                                                     Form45->RadioButton4, Form45->CBox1, Form45->DBGrid2})
        w->setEnabled(true);
    DataModule6->ADO_DB->close();
    DataModule6->openStoredConnection();
}

// The month's timesheet and pay sheet on paper, as the screen shows them.
TEST_F(Timesheet, TheTimesheetAndThePaySheetPrint) {
    februaryRows();
    februaryRecords();
    QString timesheet, pay;
    modals.on("Form70", [&](zui::TForm&) {
        Form70->PageControl1->setCurrentIndex(0);
        // The print button prints whichever tab is current, so the tab is chosen before each
        // print.
        timesheet = zui::testing::printToPdf(Form70->Button3, QStringLiteral("Form70-timesheet"));
        Form70->PageControl1->setCurrentIndex(1);
        pay = zui::testing::printToPdf(Form70->Button3, QStringLiteral("Form70-pay"));
    });
    Form70->showMonth(QDate(2026, 2, 1));
    const auto words = [](const QString& text) { return text.simplified(); };
    EXPECT_TRUE(words(timesheet).contains("Табель учёта рабочего времени за Февраль 2026 г.")) << timesheet.toStdString();
    EXPECT_TRUE(words(timesheet).contains("Иванов Пётр Сергеевич")) << timesheet.toStdString();
    // Иванов's 20 hours in shift 1 (the 30th is no day of February) and 2 of
    // overtime, Васильев's 13: 35 hours on 6 days.
    EXPECT_TRUE(QRegularExpression("Итого:? 6 35").match(words(timesheet)).hasMatch()) << timesheet.toStdString();
    // The timesheet's day header must stop at the 28th for February.
    EXPECT_FALSE(words(timesheet).contains(" 29 30 31")) << "days past February's end are printed";
    EXPECT_TRUE(words(pay).contains("Ведомость сдельной оплаты за Февраль 2026 г.")) << pay.toStdString();
    // The same totals as Label1 shows on the pay tab.
    EXPECT_TRUE(words(pay).contains("140,92")) << pay.toStdString();
    EXPECT_TRUE(words(pay).contains("120,17")) << pay.toStdString();
    EXPECT_TRUE(words(pay).contains("Экономист")) << pay.toStdString();
}
