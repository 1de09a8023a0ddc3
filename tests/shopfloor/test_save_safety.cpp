// The save of a new shift record is all or nothing, and two masters recording
// the last units of a line at once cannot both have them. Also: what each
// login may do on the board, and the whole way of a demo line to produced.
#include "shopfloor_fixture.h"

#include "Unit1.h"
#include "Unit11.h"
#include "Unit23.h"
#include "Unit45.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <future>
#include <thread>

using namespace zui::testing;

namespace {

const QString kTooMany = QStringLiteral("Количество изделий не может быть больше требуемого!");

// Another workstation records on line 100 in a transaction of its own: it
// locks the line, writes what a save writes, and commits only once this
// workstation is seen waiting for the line's lock, so the race is certain.
class OtherMaster {
public:
    explicit OtherMaster(QString writes)
        : thread_([this, writes] {
              try {
                  zdb::Connection c;
                  testdb::connectSys(c);
                  zdb::Transaction t(c);
                  c.execute(QStringLiteral("select id from mnf_app.app_spec where id = 100 for update"));
                  c.execute(writes);
                  locked_.set_value();
                  testdb::waitForLockWaiter(c);
                  t.commit();
              } catch (...) {
                  try {
                      locked_.set_exception(std::current_exception());
                  } catch (...) {
                  }
              }
          }) {}
    ~OtherMaster() {
        if (thread_.joinable()) thread_.join();
    }
    void waitLocked() { locked_.get_future().get(); }

private:
    std::promise<void> locked_;
    std::thread thread_;
};

// What a save of 'qty' units of the first operation by worker 11 writes.
QString firstOperationRecord(const char* qty, bool completesOperation) {
    const QString q = QString::fromUtf8(qty);
    return QStringLiteral(
               "insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, time, ok, id_doc, id_doc_item, "
               "f_gds_qty_use, id_gds_use) values (11, 41, 4, 6.5, %1, 0, '09.02.2026', 1, 4, 'no', 100, 100, 0.6 * %1, 10);"
               "select accounts_dep.h_tabel_refresh(11, 1, '09.02.2026');"
               "update mnf_app.app_spec set done = %2 where id = 100;"
               "update mnf_proc_tech.tp_operation set done = done + %1 where id = 100;"
               "update stk_stocks.stock set count = count - 0.6 * %1, reserve = reserve - 0.6 * %1 where id = 1;"
               "update stk_stocks.stock set count = count - 0.05 * %1, reserve = reserve - 0.05 * %1 where id = 5;")
        .arg(q, completesOperation ? QStringLiteral("0") : QStringLiteral("done + ") + q);
}

}  // namespace

class SaveSafety : public ShopFloorTest {};

// A failure at any statement of the save leaves nothing of it: no record, no
// hours, no progress, no stock change, and the screen as it was.
TEST_F(SaveSafety, AFailureAnywhereLeavesNothing) {
    struct Case {
        const char* table;
        const char* event;
        const char* when;
        QString setup;
    };
    const Case cases[] = {
        {"accounts_dep.smena", "insert", "true", {}},
        {"accounts_dep.h_tabel", "insert or update", "true", {}},
        {"mnf_app.app_spec", "update", "new.id = 100", {}},
        {"mnf_proc_tech.tp_operation", "update", "new.app_spec_id = 100", {}},
        {"mnf_app.app_spec", "update", "new.state = 3",
         "update mnf_proc_tech.tp_operation set done = 10 where id in (100, 101); update mnf_app.app_spec set done = 0 where id = 100;"
         "update mnf_proc_tech.tp_operation set done = 0 where id = 102"},
        {"stk_stocks.stock", "update", "new.id = 1", {}},
        {"stk_stocks.stock", "update", "new.id = 5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.when);
        fresh();
        issuedLine();
        if (!c.setup.isEmpty()) sql(c.setup);
        failOn(QString::fromUtf8(c.table), QString::fromUtf8(c.event), QString::fromUtf8(c.when));
        const QString before = digest();
        messages.expectError();
        Entry e;
        EXPECT_EQ(record(e, [] {
                      EXPECT_EQ(Form11->Label10->text(), "");
                      EXPECT_FALSE(Form11->Button9->isEnabled());
                      EXPECT_EQ(Form11->Edit1->text(), "Иванов Пётр Сергеевич");
                  }),
                  "entry");
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().front().contains("отказ на отмеченной строке")) << messages.texts().front().toStdString();
        EXPECT_EQ(digest(), before);
    }
}

TEST_F(SaveSafety, TwoMastersRecordOnOneLine) {
    struct Case {
        const char* name;
        QString setup;
        const char* other;
        bool otherCompletes;
        const char* mine;
        QStringList errors;
        QString line, records;
    };
    const std::vector<Case> cases = {
        {"the last 2 units: the second master is refused",
         "update mnf_proc_tech.tp_operation set done = 8 where id = 100; update mnf_app.app_spec set done = 8 where id = 100;"
         "update stk_stocks.stock set count = count - 4.8, reserve = reserve - 4.8 where id = 1;"
         "update stk_stocks.stock set count = count - 0.4, reserve = reserve - 0.4 where id = 5;"
         "insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, data, smena, time, id_doc, id_doc_item, f_gds_qty_use, id_gds_use) "
         "values (12, 41, 4, 6.5, 8, '08.02.2026', 1, 8, 100, 100, 4.8, 10)",
         "2", true, "2", {kTooMany}, "state 2 done 0 ops 10,0,0", "12 8/0 8h s1 took 4.8 | 11 2/0 4h s1 took 1.2"},
        {"enough for both: both are recorded, on the figures the first one left", {}, "6", false, "4", {}, "state 2 done 0 ops 10,0,0",
         "11 6/0 4h s1 took 3.6 | 8 4/0 8h s1 took 2.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        issuedLine();
        if (!c.setup.isEmpty()) sql(c.setup);
        for (const QString& e : c.errors) messages.expectError(e);
        Entry e;
        e.quantity = QString::fromUtf8(c.mine);
        std::unique_ptr<OtherMaster> other;
        // The other master saves between this one's reading of the line and its "Запись".
        modals.on("Form45", [&e](zui::TForm&) {
            pickDate(Form45->DateT, e.day);
            click(Form45->Button1);
        });
        modals.on("Form11", [&](zui::TForm&) {
            chooseLookup(Form11->LCB_id_doc, 41);
            chooseLookup(Form11->LCB_id_doc_item, 100);
            pickWorker(Form11->Button3, "Иванов");
            Form11->Edit3->setText(e.quantity);
            Form11->Edit6->setText("8");
            other = std::make_unique<OtherMaster>(firstOperationRecord(c.other, c.otherCompletes));
            other->waitLocked();
            click(Form11->Button1);
            click(Form11->Button2);
        });
        Form45->showModal();
        other.reset();
        EXPECT_EQ(messages.texts(), c.errors);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(records(), c.records);
        EXPECT_EQ(stockFaults(), QStringList{});
    }
}

// Who may record: the board as each login leaves it, and a master's record
// written with the master's own database rights.
TEST_F(SaveSafety, RightsOfEachLogin) {
    issuedLine();
    struct Case {
        const char* login;
        bool record, refresh;
    };
    const Case cases[] = {
        {"econom", false, false}, {"lurevna", false, true}, {"sodira", false, true}, {"ravenko", false, true},
        {"sklad", true, true},    {"master", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        DataModule6->openStoredConnection();
        Form23->Edit1->setText(QString::fromUtf8(c.login));
        Form23->Edit2->setText(QString::fromUtf8(c.login));
        modals.on("Form1", [](zui::TForm&) {});
        click(Form23->Button1);
        EXPECT_EQ(scalar("select current_user").toString(), c.login);
        EXPECT_EQ(Form45->Button1->isEnabled(), c.record);
        EXPECT_EQ(Form45->Button2->isEnabled(), c.record);
        EXPECT_EQ(Form45->Button8->isEnabled(), c.refresh);
        EXPECT_EQ(Form45->DBGrid2->isEnabled(), c.refresh);
        EXPECT_TRUE(Form45->Button7->isEnabled());
        if (QString::fromUtf8(c.login) == "master") {
            Entry e;
            e.quantity = QStringLiteral("5");
            EXPECT_EQ(record(e), "saved");
            EXPECT_EQ(line(), "state 2 done 5 ops 5,0,0");
            EXPECT_EQ(cell(8, 1, e.day), "8");
        }
        for (QWidget* w : std::initializer_list<QWidget*>{Form45->Button1, Form45->Button2, Form45->Button8, Form45->DateT,
                                                         Form45->RadioButton1, Form45->RadioButton2, Form45->RadioButton3,
                                                         Form45->RadioButton4, Form45->CBox1, Form45->DBGrid2})
            w->setEnabled(true);
    }
    DataModule6->ADO_DB->close();
    DataModule6->openStoredConnection();
}

// On the demo plant: the fences of line 7, half through their first operation,
// recorded operation by operation until produced, the first record by a brigade.
// With ZORNA_SHOTS=<folder> it also leaves pictures of the screens on the way.
TEST_F(SaveSafety, ADemoLineRecordedUntilProduced) {
    const QString shots = qEnvironmentVariable("ZORNA_SHOTS");
    if (!shots.isEmpty()) QDir().mkpath(shots);
    const auto shot = [&shots](QWidget* w, const char* name) {
        if (!shots.isEmpty()) w->grab().save(shots + "/" + QString::fromUtf8(name) + ".png");
    };
    issuedLine();  // for the pictures: a line of another product to choose
    Entry first;
    first.line = 7;
    first.product = 43;
    first.quantity = QStringLiteral("2");
    first.brigade = QStringList{"Смирнов"};
    first.divide = true;
    record(first, [&] { shot(Form11, "Form11-brigade"); });
    EXPECT_EQ(line(7), "state 2 done 0 ops 4,0,0");
    // The fences' material and RAL 3020 left the workshop's store, as issued.
    EXPECT_EQ(stock("12,13,14,3,7"), "3:300/0 7:5/0 12:19/19 13:1.6/1.6 14:0/0");

    Entry second = first;
    second.brigade.clear();
    second.divide = false;
    second.quantity = QStringLiteral("4");
    second.worker = QStringLiteral("Морозов");
    second.shift = 2;
    second.hours = QStringLiteral("6");
    record(second, [&] { shot(Form11, "Form11-saved"); });
    EXPECT_EQ(line(7), "state 2 done 0 ops 4,4,0");

    Entry third = second;
    third.worker = QStringLiteral("Васильев");
    third.shift = 4;
    third.hours = QStringLiteral("3");
    third.quantity = QStringLiteral("1,5");
    record(third);
    third.quantity = QStringLiteral("2,5");
    third.shift = 1;
    record(third);
    EXPECT_EQ(line(7), "state 3 done 4 ops 4,4,4");
    EXPECT_EQ(stock("12,13,14,3,7"), "3:300/0 7:5/0 12:19/19 13:1.6/1.6 14:0/0");
    EXPECT_EQ(timesheet(), "8/1/2/2026 d9=8 9/1/2/2026 d9=8 12/1/2/2026 d9=3 12/4/2/2026 d9=3 13/2/2/2026 d9=6");

    // Pictures: the board on the day, shifts 1 and 2; the entry screen of a new
    // record and of a change.
    if (shots.isEmpty()) return;
    modals.on("Form45", [&](zui::TForm& f) {
        pickDate(Form45->DateT, first.day);
        click(Form45->RadioButton1);
        shot(&f, "Form45-shift1");
        click(Form45->RadioButton2);
        shot(&f, "Form45-shift2");
        click(Form45->RadioButton4);
        shot(&f, "Form45-overtime");
        click(Form45->RadioButton1);
        click(Form45->Button1);
        click(Form45->Button2);
    });
    modals.on("Form11", [&](zui::TForm& f) {
        chooseLookup(Form11->LCB_id_doc, 41);
        chooseLookup(Form11->LCB_id_doc_item, 100);
        pickWorker(Form11->Button3, "Попов");
        Form11->Edit3->setText("6");
        Form11->Edit6->setText("8");
        Form11->Edit3Exit();
        shot(&f, "Form11-new");
    });
    modals.on("Form11", [&](zui::TForm& f) { shot(&f, "Form11-change"); });
    Form45->showModal();
}
