// Shift records through the board and the entry screen: the checks and their
// messages, the progress of the line and its operations, the completion, the
// consumption of the first operation, the timesheet, the brigade and the
// change of a saved record.
#include "shopfloor_fixture.h"

#include "Unit11.h"
#include "Unit45.h"
#include "Unit5.h"
#include "Unit55.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zui::testing;

namespace {

// The text of the error box shown when more units are entered than the operation still needs. The
// case "one more than remains" (11 of 10) expects exactly this text.
const QString kTooMany = QStringLiteral("Количество изделий не может быть больше требуемого!");
// The stock as issuedLine leaves it. Row 1 holds 850 of the material with 6 reserved (0.6 × 10
// units), row 5 holds 60 of the paint with 0.5 reserved (0.05 × 10), and workshop row 100 is not
// reserved at all.
const QString kUntouched = QStringLiteral("1:850/6 5:60/0.5 100:50/0");
// The board's date that Entry defaults to, so cell() and pickDate here reach the records that
// record() made.
const QDate kDay(2026, 2, 9);

}  // namespace

// Adds nothing to ShopFloorTest; every test uses its issuedLine, record and the text digests of
// line, stock, records and timesheet.
class ShiftRecords : public ShopFloorTest {};

TEST_F(ShiftRecords, NewRecordOnAnIssuedLine) {
    // Each case is compared on every field, so a refused entry must leave the line, stock and
    // records exactly as issued.
    struct Case {
        const char* name;
        QString setup;
        Entry entry;
        QStringList errors;  // error boxes, in order
        // state is what record() returns, "saved" or "entry"; the other three use the formats of
        // the fixture's line(), stock() and records().
        QString state, line, stock, records;
    };
    const auto entry = [](const char* quantity, const char* hours = "8", const char* rejects = "0") {
        Entry e;
        e.quantity = QString::fromUtf8(quantity);
        e.hours = QString::fromUtf8(hours);
        e.rejects = QString::fromUtf8(rejects);
        return e;
    };
    // An empty worker skips the picker, so the save is refused with the message about fields that
    // must all be filled.
    Entry nobody = entry("10");
    nobody.worker.clear();
    // Worked case "a part of a unit": 2.5 units take 0.6 × 2.5 = 1.5 of the material, so row 1
    // goes 850/6 to 848.5/4.5. They take 0.05 × 2.5 = 0.125 of the paint, so row 5 goes 60/0.5 to
    // 59.875/0.375. In the reserve case, 10 units need 6 but only 3 are reserved, so nothing is
    // written and the reserve stays 3.
    const std::vector<Case> cases = {
        {"all that remains of the first operation: material and paint leave the issuing rows, the line starts again", {},
         entry("10"), {}, "saved", "state 2 done 0 ops 10,0,0", "1:844/0 5:59.5/0 100:50/0", "8 10/0 8h s1 took 6"},
        {"one more than remains", {}, entry("11"), {kTooMany}, "entry", "state 2 done 0 ops 0,0,0", kUntouched, ""},
        {"a part of a unit is recorded as it is", {}, entry("2,5", "4", "1"), {}, "saved", "state 2 done 2.5 ops 2.5,0,0",
         "1:848.5/4.5 5:59.875/0.375 100:50/0", "8 2.5/1 4h s1 took 1.5"},
        {"a later operation takes nothing from stock", "update mnf_proc_tech.tp_operation set done = 10 where id = 100", entry("4"), {},
         "saved", "state 2 done 4 ops 10,4,0", kUntouched, "8 4/0 8h s1 took 0"},
        {"the last units of the last operation complete the line",
         "update mnf_proc_tech.tp_operation set done = 10 where id in (100, 101);"
         "update mnf_proc_tech.tp_operation set done = 7 where id = 102; update mnf_app.app_spec set done = 7 where id = 100",
         entry("3"), {}, "saved", "state 3 done 10 ops 10,10,10", kUntouched, "8 3/0 8h s1 took 0"},
        {"no worker", {}, nobody, {"Все поля должны быть заполнены!"}, "entry", "state 2 done 0 ops 0,0,0", kUntouched, ""},
        {"a quantity that is no number", {}, entry("2x"), {"«2x» не является числом"}, "entry", "state 2 done 0 ops 0,0,0", kUntouched, ""},
        {"a negative quantity", {}, entry("-3"), {"«-3»: число не может быть отрицательным"}, "entry", "state 2 done 0 ops 0,0,0",
         kUntouched, ""},
        {"hours that are no whole number", {}, entry("3", "2,5"), {"«2,5»: время указывается целым числом часов"}, "entry",
         "state 2 done 0 ops 0,0,0", kUntouched, ""},
        {"negative rejects", {}, entry("3", "8", "-1"), {"«-1»: число не может быть отрицательным"}, "entry", "state 2 done 0 ops 0,0,0",
         kUntouched, ""},
        {"more rejects than units", {}, entry("3", "8", "4"), {"Брак не может быть больше количества!"}, "entry",
         "state 2 done 0 ops 0,0,0", kUntouched, ""},
        {"the material is not in the issuing warehouse's reserve",
         "update stk_stocks.stock set reserve = 3 where id = 1; update stk_stocks.spec_out set cnt_gds = 3 where id = 100", entry("10"),
         {"Недостаточно «Лист г/к 2 мм Ст3» на складе «Склад сырья и материалов»: нужно 6, в резерве 3, в наличии 850. Работа не записана"},
         "entry", "state 2 done 0 ops 0,0,0", "1:850/3 5:60/0.5 100:50/0", ""},
        {"the paint was never given a warehouse", "update stk_stocks.spec_out set id_stock_out = 0 where id = 101", entry("1"),
         {"«RAL 9016» не отпущен со склада для строки заявки 100: работа не записана"}, "entry", "state 2 done 0 ops 0,0,0", kUntouched, ""},
    };
    // fresh() and issuedLine() run for every case, so the setup SQL and the save of one case
    // cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        issuedLine();
        if (!c.setup.isEmpty()) sql(c.setup);
        // Each expected error box is announced before the record, in order. texts() is then
        // compared to the same list, so an extra or a missing box fails the case.
        for (const QString& e : c.errors) messages.expectError(e);
        EXPECT_EQ(record(c.entry), c.state);
        EXPECT_EQ(messages.texts(), c.errors);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(stock(), c.stock);
        EXPECT_EQ(records(), c.records);
        // No stock fault may be reported, whether the save went through or was refused.
        EXPECT_EQ(stockFaults(), QStringList{});
    }
}

// After "Запись" the callback sees the entry screen in its saved state. Label10 holds the new id,
// the price is 6,5 and the sum is 26 = 4 × 6.5, and the record's group and "Запись" are locked.
// Only the brigade controls are open.
TEST_F(ShiftRecords, SavedRecordShowsOnTheBoardAndOpensTheBrigade) {
    issuedLine();
    Entry e;
    e.quantity = QStringLiteral("4");
    record(e, [] {
        EXPECT_EQ(Form11->Label10->text(), QString::number(Form11->record_id));
        EXPECT_EQ(Form11->Edit8->text(), "6,5");
        EXPECT_EQ(Form11->Edit7->text(), "6,5");
        EXPECT_EQ(Form11->Edit5->text(), "26");
        EXPECT_FALSE(Form11->GroupBox1->isEnabled());
        EXPECT_FALSE(Form11->Button1->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{Form11->Button7, Form11->Button8, Form11->Button9, Form11->DBGrid2})
            EXPECT_TRUE(w->isEnabled());
        // The board's list already shows it, on it.
        EXPECT_EQ(DataModule6->Smena1->fieldByName("id").asInteger(), Form11->record_id);
        EXPECT_EQ(DataModule6->Smena1->fieldByName("summa").asString(), "26");
    });
    // Once the entry screen closes, the board's shift-1 list holds only this record, not yet
    // accepted, for the first operation "Резка".
    EXPECT_EQ(DataModule6->Smena1->recordCount(), 1);
    EXPECT_EQ(DataModule6->Smena1->fieldByName("ok").asString(), "no");
    EXPECT_EQ(DataModule6->Smena1->fieldByName("vid_oper").asString(), "Резка");
}

// Hours of several records of one worker, shift and day add up in one timesheet cell: 3 + 5 = 8.
TEST_F(ShiftRecords, HoursGoIntoTheTimesheetCellOfTheWorkerShiftAndDay) {
    issuedLine();
    Entry first;
    first.quantity = QStringLiteral("2");
    first.hours = QStringLiteral("3");
    Entry second = first;
    second.hours = QStringLiteral("5");
    record(first);
    EXPECT_EQ(cell(8, 1, kDay), "3");
    record(second);
    EXPECT_EQ(cell(8, 1, kDay), "8");
    // A single timesheet row for worker 8, shift 1, February 2026 proves that the second record
    // added to the existing row rather than making a new one.
    EXPECT_EQ(text("select count(*) from accounts_dep.h_tabel where w_id = 8 and smena = 1 and month = 2 and year = 2026"), "1");

    // Overtime is shift 4, with a timesheet row of its own, and its list shows the record.
    Entry overtime = first;
    overtime.shift = 4;
    overtime.hours = QStringLiteral("2");
    record(overtime);
    EXPECT_EQ(text("select string_agg(smena::text, ',' order by id) from accounts_dep.smena where id_doc_item = 100"), "1,1,4");
    EXPECT_EQ(cell(8, 4, kDay), "2");
    EXPECT_EQ(cell(8, 1, kDay), "8");
    // After a record on shift 4, the board switches its current shift and its grid to the shift-4
    // list, which shows the 2 overtime hours.
    EXPECT_EQ(Form45->current_shift, 4);
    EXPECT_EQ(Form45->DBGrid2->dataset(), DataModule6->Smena4);
    EXPECT_EQ(DataModule6->Smena4->recordCount(), 1);
    EXPECT_EQ(DataModule6->Smena4->fieldByName("time").asInteger(), 2);
}

// The brigade is added after the save of 9 units with 1 reject. With "Выход" the record stays 9/1
// for worker 8 alone. With "Сохранить" the 9 units are split 5/1, 2/0 and 2/0 among workers 8, 9
// and 10. The 5.4 taken (0.6 × 9) stays on the first record, and each member gets the full 8
// hours.
TEST_F(ShiftRecords, Brigade) {
    struct Case {
        const char* name;
        QStringList brigade, removed;
        bool divide;
        QString records, timesheet;
    };
    // Suffix of a timesheet() item: shift 1, month 2, year 2026, 8 hours on day 9; each expected
    // item puts a worker id before it.
    const QString d = QStringLiteral("/1/2/2026 d9=8");
    const std::vector<Case> cases = {
        {"\"Выход\" discards the brigade, the record stays", {"Смирнов", "Попов"}, {}, false, "8 9/1 8h s1 took 5.4", "8" + d},
        {"\"Сохранить\" divides the units among the worker and two members, everybody keeps the hours",
         {"Смирнов", "Попов", "Морозов"}, {"Морозов"}, true, "8 5/1 8h s1 took 5.4 | 9 2/0 8h s1 took 0 | 10 2/0 8h s1 took 0",
         "8" + d + " 9" + d + " 10" + d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        issuedLine();
        Entry e;
        e.quantity = QStringLiteral("9");
        e.rejects = QStringLiteral("1");
        e.brigade = c.brigade;
        e.removed = c.removed;
        e.divide = c.divide;
        QStringList listed;
        // Collects the surname (the first word of s_caption) of each row of the brigade list shown
        // on the entry screen before it closes.
        record(e, [&listed] {
            for (Form11->fio_smena_gds->first(); !Form11->fio_smena_gds->eof(); Form11->fio_smena_gds->next())
                listed << Form11->fio_smena_gds->fieldByName("s_caption").asString().section(' ', 0, 0);
        });
        // The expected list is the brigade as added, minus the members removed again, in order.
        QStringList stays = c.brigade;
        for (const QString& r : c.removed) stays.removeAll(r);
        EXPECT_EQ(listed, stays);
        EXPECT_EQ(records(), c.records);
        EXPECT_EQ(timesheet(), c.timesheet);
        // person_temp is empty after the screen closes, whether the brigade was discarded or
        // divided.
        EXPECT_EQ(count("accounts_dep.person_temp"), 0);
        // The brigade shares what was recorded once: the line moved by 9.
        EXPECT_EQ(line(), "state 2 done 9 ops 9,0,0");
    }
}

// A change saves the worker, the hours, the day and the rejects, and puts both
// timesheet cells it touches right; the line's progress stays as it was.
TEST_F(ShiftRecords, ChangeOfWorkerAndDayMovesTheHours) {
    // Two records of worker 8 on kDay, 7 and 2 hours, make the cell 9. The first is then changed
    // to worker 9 on the 11th with 6 hours and 1 reject.
    issuedLine();
    Entry e;
    e.quantity = QStringLiteral("4");
    e.hours = QStringLiteral("7");
    record(e);
    Entry other = e;  // a second record of the same worker and day keeps its hours there
    other.quantity = QStringLiteral("1");
    other.hours = QStringLiteral("2");
    record(other);
    ASSERT_EQ(cell(8, 1, kDay), "9");
    // min(id) is the first of the two records, the one with 4 units and 7 hours.
    const QString changed = text("select min(id) from accounts_dep.smena where id_doc_item = 100");
    const QDate newDay(2026, 2, 11);

    modals.on("Form45", [&](zui::TForm&) {
        pickDate(Form45->DateT, kDay);
        // Makes the changed record the board's current row, so "Button2" opens that record for
        // change.
        ASSERT_TRUE(DataModule6->Smena1->locate("id", changed.toInt()));
        click(Form45->Button2);
    });
    modals.on("Form11", [&](zui::TForm& f) {
        // In change mode the quantity, the line and adding to the brigade are locked; the rest is
        // shown as saved.
        EXPECT_EQ(f.windowTitle(), "Изменение данных о позиции (11)");
        EXPECT_EQ(Form11->Tag, 2);
        EXPECT_EQ(Form11->Edit1->text(), "Иванов Пётр Сергеевич");
        EXPECT_EQ(Form11->Edit3->text(), "4");
        EXPECT_EQ(Form11->Edit6->text(), "7");
        EXPECT_EQ(Form11->Edit8->text(), "6,5");
        EXPECT_EQ(Form11->Edit5->text(), "26");
        EXPECT_EQ(Form11->Label10->text(), changed);
        EXPECT_EQ(Form11->LCB_id_doc->currentText(), "Кронштейн К-200 - 4 шт");
        EXPECT_TRUE(Form11->LCB_id_doc_item->currentText().startsWith("Заявка № 100 от "));
        EXPECT_FALSE(Form11->Edit3->isEnabled());
        EXPECT_FALSE(Form11->LCB_id_doc->isEnabled());
        EXPECT_FALSE(Form11->Button7->isEnabled());
        // A click on the worker's box opens the picker as "..." does.
        modals.on("Form5", [](zui::TForm&) {
            typeText(Form5->Edit1, "Смирнов");
            click(Form5->Button2);
        });
        // A click on the worker's box opens Form5, whose script above types Смирнов and chooses
        // him.
        QTest::mouseClick(Form11->Edit1, Qt::LeftButton);
        EXPECT_EQ(Form11->Edit1->text(), "Смирнов Алексей Николаевич");
        pickDate(Form11->DTimeP, newDay);
        Form11->Edit6->setText("6");
        Form11->Edit4->setText("1");
        click(Form11->Button1);
        // A change that passes every check closes the entry screen.
        EXPECT_FALSE(f.isVisible());
    });
    Form45->showModal();
    EXPECT_EQ(text("select w_id || ' ' || time || 'h ' || to_char(data, 'DD.MM.YYYY') || ' brak ' || brak || ' qty ' || kol_vo::float8 "
                   "from accounts_dep.smena where id = " + changed),
              "9 6h 11.02.2026 brak 1 qty 4");
    // Worker 8 keeps only the other record's 2 hours; 9 − 7 = 2.
    EXPECT_EQ(cell(8, 1, kDay), "2");
    EXPECT_EQ(cell(9, 1, newDay), "6");
    // "0" rather than "-": worker 9 now has a shift-1 row for February, but no hours on the 9th.
    EXPECT_EQ(cell(9, 1, kDay), "0");
    // The line still counts 4 + 1 = 5 units, because a change never alters the quantity.
    EXPECT_EQ(line(), "state 2 done 5 ops 5,0,0");
    // The board re-read its list of that day: the record left it.
    EXPECT_EQ(DataModule6->Smena1->recordCount(), 1);
}

// The record of a line already produced can still be corrected.
TEST_F(ShiftRecords, ChangeOfARecordOfAProducedLine) {
    // The setup leaves 2 units of the last operation, so recording 2 completes the line (state 3,
    // done 10).
    issuedLine();
    sql("update mnf_proc_tech.tp_operation set done = 10 where id in (100, 101);"
        "update mnf_proc_tech.tp_operation set done = 8 where id = 102; update mnf_app.app_spec set done = 8 where id = 100");
    Entry e;
    e.quantity = QStringLiteral("2");
    record(e);
    ASSERT_EQ(line(), "state 3 done 10 ops 10,10,10");
    // No locate is needed: the line's only record is the current row once the date is picked.
    modals.on("Form45", [](zui::TForm&) {
        pickDate(Form45->DateT, kDay);
        click(Form45->Button2);
    });
    modals.on("Form11", [](zui::TForm&) {
        Form11->Edit6->setText("5");
        click(Form11->Button1);
    });
    Form45->showModal();
    // The cell shows 5, not 8 + 5: the change replaces the record's hours in the timesheet rather
    // than adding to them.
    EXPECT_EQ(cell(8, 1, kDay), "5");
}

// With no script for Form11, any opening of the entry screen would fail the test. "Button2" must
// do nothing on an accepted row and on empty lists.
TEST_F(ShiftRecords, BoardChangesNothingAcceptedAndNothingOnAnEmptyList) {
    issuedLine();
    Entry e;
    e.quantity = QStringLiteral("2");
    record(e);
    // Setting ok to 'ok' marks the record as accepted.
    sql("update accounts_dep.smena set ok = 'ok' where id_doc_item = 100");
    // No script for the entry screen: showing it would fail the test.
    modals.on("Form45", [](zui::TForm&) {
        pickDate(Form45->DateT, kDay);
        ASSERT_EQ(DataModule6->Smena1->recordCount(), 1);
        click(Form45->Button2);                       // an accepted row
        click(Form45->RadioButton2);
        ASSERT_EQ(DataModule6->Smena2->recordCount(), 0);
        click(Form45->Button2);                       // an empty list
        // On the next day the shift-1 list is empty too, so the third click also meets an empty
        // list.
        pickDate(Form45->DateT, kDay.addDays(1));
        click(Form45->RadioButton1);
        click(Form45->Button2);
    });
    Form45->showModal();
    EXPECT_EQ(records(), "8 2/0 8h s1 took 1.2");
}

// What the records took comes back when the works of the line are cleared.
TEST_F(ShiftRecords, ClearingTheWorksGivesBackWhatTheRecordsTook) {
    // The first record (10 units, divided with Смирнов) completes the first operation. The second,
    // 3,5 units by Морозов on shift 2, falls on the second operation and takes no stock.
    issuedLine();
    const QString stockBefore = stock(), timesheetBefore = timesheet();
    Entry first;
    first.quantity = QStringLiteral("10");
    first.brigade = QStringList{"Смирнов"};
    first.divide = true;
    record(first);
    Entry second;
    second.quantity = QStringLiteral("3,5");
    second.worker = QStringLiteral("Морозов");
    second.shift = 2;
    second.hours = QStringLiteral("4");
    record(second);
    // Only the first operation consumed: the same 844/59.5 as a single record of all 10 units.
    ASSERT_EQ(stock(), "1:844/0 5:59.5/0 100:50/0");
    ASSERT_NE(timesheet(), timesheetBefore);

    modals.on("Form45", [](zui::TForm&) { click(Form45->Button7); });
    modals.on("Form55", [](zui::TForm&) {
        ASSERT_TRUE(Form55->app_spec->locate("id", 100));
        click(Form55->Button1);
    });
    Form45->showModal();
    // Clearing gives back the stock and the timesheet hours of both records, the divided ones
    // included, and deletes the records.
    EXPECT_EQ(stock(), stockBefore);
    EXPECT_EQ(timesheet(), timesheetBefore);
    EXPECT_EQ(line(), "state 2 done 0 ops 0,0,0");
    EXPECT_EQ(records(), "");
}

// 7 and 8 February 2026 fall on Saturday and Sunday, the 9th and 13th on Monday and Friday. CBox1
// must follow the date picked.
TEST_F(ShiftRecords, WeekendOnTheBoard) {
    const std::vector<std::pair<QDate, bool>> days = {
        {QDate(2026, 2, 7), true}, {QDate(2026, 2, 8), true}, {QDate(2026, 2, 9), false}, {QDate(2026, 2, 13), false}};
    modals.on("Form45", [&days](zui::TForm&) {
        for (const auto& [day, weekend] : days) {
            pickDate(Form45->DateT, day);
            EXPECT_EQ(Form45->CBox1->isChecked(), weekend) << day.toString("dd.MM.yyyy").toStdString();
        }
    });
    Form45->showModal();
}

// The brigade's writes that fail say so; the record stays and so does the
// screen, and "Выход" still discards what was added.
TEST_F(ShiftRecords, BrigadeWritesThatFail) {
    // The brigade's writes are made to fail after the record itself is saved; the record stays 9/0
    // undivided in both cases.
    struct Case {
        const char* name;
        const char* table;
        bool divide;
        QString records;
    };
    const std::vector<Case> cases = {
        {"adding a member", "accounts_dep.person_temp", false, "8 9/0 8h s1 took 5.4"},
        {"dividing", "accounts_dep.smena", true, "8 9/0 8h s1 took 5.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        issuedLine();
        Entry e;
        e.quantity = QStringLiteral("9");
        record(e, [&] {
            // failOn is installed inside the callback, so the record's own insert has already
            // succeeded and only the brigade's writes are refused.
            failOn(QString::fromUtf8(c.table), "insert", "true");
            messages.expectError();
            pickWorker(Form11->Button7, "Смирнов");
            if (c.divide) {
                // When dividing, adding the member worked because only smena inserts fail, so the
                // list holds that member before and after the failed division.
                ASSERT_EQ(Form11->fio_smena_gds->recordCount(), 1);
                click(Form11->Button9);
                EXPECT_TRUE(Form11->isVisible());
                EXPECT_EQ(Form11->fio_smena_gds->recordCount(), 1);
            } else {
                EXPECT_EQ(Form11->fio_smena_gds->recordCount(), 0);
            }
            ASSERT_EQ(messages.texts().size(), 1);
            // One error box, starting with the save failure text and carrying the database's
            // refusal.
            EXPECT_TRUE(messages.texts().front().startsWith("Невозможно сохранить данные в БД!\n")) << messages.texts().front().toStdString();
            EXPECT_TRUE(messages.texts().front().contains("отказ на отмеченной строке"));
        });
        EXPECT_EQ(records(), c.records);
        // "Выход" still clears the brigade added, even after the failures.
        EXPECT_EQ(count("accounts_dep.person_temp"), 0);
    }
}

// A change is refused when the record was accepted or deleted elsewhere since
// the board listed it; nothing of it is written.
TEST_F(ShiftRecords, ChangeOfARecordChangedElsewhere) {
    // The other workstation's SQL runs after the entry screen has read the record. The digest
    // taken right after it must match the end, so the change wrote nothing. It must also differ
    // from before, proving that the other change happened.
    struct Case {
        const char* name;
        QString elsewhere;
        QString message;
    };
    // The deletion case replays what clearing the works does for 2 units: it gives back 1.2
    // material (0.6 × 2) to row 1 and 0.1 paint (0.05 × 2) to row 5.
    const std::vector<Case> cases = {
        {"accepted", "update accounts_dep.smena set ok = 'ok' where id = %1", "Запись %1 уже принята: изменить её нельзя"},
        {"deleted by clearing the line's works",
         "delete from accounts_dep.smena where id = %1; update mnf_app.app_spec set done = 0 where id = 100;"
         "update mnf_proc_tech.tp_operation set done = 0 where app_spec_id = 100;"
         "update stk_stocks.stock set count = count + 1.2, reserve = reserve + 1.2 where id = 1;"
         "update stk_stocks.stock set count = count + 0.1, reserve = reserve + 0.1 where id = 5",
         "Запись %1 не найдена: её удалили на другом рабочем месте"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        issuedLine();
        Entry e;
        e.quantity = QStringLiteral("2");
        record(e);
        // max(id) is the record just made.
        const QString id = text("select max(id) from accounts_dep.smena");
        const QString before = digest();
        messages.expectError(c.message.arg(id));
        modals.on("Form45", [](zui::TForm&) {
            pickDate(Form45->DateT, kDay);
            click(Form45->Button2);
        });
        QString after;
        modals.on("Form11", [&](zui::TForm& f) {
            sql(c.elsewhere.arg(id));
            after = digest();
            Form11->Edit6->setText("3");
            click(Form11->Button1);
            // A refused change keeps the entry screen open.
            EXPECT_TRUE(f.isVisible());
        });
        Form45->showModal();
        EXPECT_EQ(digest(), after);
        EXPECT_NE(after, before);
        EXPECT_EQ(messages.texts(), QStringList{c.message.arg(id)});
    }
}

// The board sorts on a title click and keeps that order when it re-reads its
// list after an entry, with the new record as the current row.
TEST_F(ShiftRecords, BoardKeepsItsSortOrderAfterAnEntry) {
    issuedLine();
    for (const char* worker : {"Иванов", "Смирнов"}) {
        Entry e;
        e.worker = QString::fromUtf8(worker);
        e.quantity = QStringLiteral("1");
        record(e);
    }
    // The first title click sorts on fio ascending and the second descending. The re-read after a
    // new entry keeps "fio DESC", listing Смирнов, Попов, Иванов, so the new record of Попов is
    // current at row 2.
    modals.on("Form45", [](zui::TForm&) {
        pickDate(Form45->DateT, kDay);
        clickTitle(Form45->DBGrid2, 0);
        EXPECT_EQ(DataModule6->Smena1->sort(), "fio ASC");
        clickTitle(Form45->DBGrid2, 0);
        EXPECT_EQ(DataModule6->Smena1->sort(), "fio DESC");
        click(Form45->Button1);
        EXPECT_EQ(DataModule6->Smena1->sort(), "fio DESC");
        EXPECT_EQ(DataModule6->Smena1->recordCount(), 3);
        EXPECT_EQ(DataModule6->Smena1->fieldByName("fio").asString(), "Попов Михаил Игоревич");
        EXPECT_EQ(DataModule6->Smena1->recNo(), 2);
    });
    // Captures this for pickWorker, a fixture member.
    modals.on("Form11", [this](zui::TForm&) {
        chooseLookup(Form11->LCB_id_doc, 41);
        chooseLookup(Form11->LCB_id_doc_item, 100);
        pickWorker(Form11->Button3, "Попов");
        Form11->Edit3->setText("1");
        click(Form11->Button1);
        click(Form11->Button2);
    });
    Form45->showModal();
}
