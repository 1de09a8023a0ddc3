// The issue of reserved request lines to production: the choice of the issuing
// warehouse and the issue, through the stock list's "Расход". After every case
// the stock rules hold over the whole stock table.
#include "Unit36.h"
#include "Unit47.h"
#include "Unit57.h"
#include "stock_fixture.h"
#include "warehouse.h"

#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace zui::testing;

// Demo line 6 (two fences, RAL 7024) is reserved: issue line 1 holds 19 of the
// tube (item 12), issue line 2 1.6 of the paint (item 21), both without a
// warehouse. The tube lies in warehouse 9 (stock row 3, 300 free) and in the
// workshop's store 10 (row 12: 38, all reserved: 19 for line 6, 19 still held
// by the half-made line 7).
constexpr int kTube = 1;
constexpr int kPaint = 2;

// Line 20: two unpainted fences, reserved with the tube on warehouse 9, where
// row 3 holds just those 19 units.
const char* kUnpainted =
    "insert into mnf_app.app_spec (id, id_app_doc, id_ii, cnt, id_ral, id_gds, price, cost_price, state, accept) "
    "values (20, 4, 43, 2, 0, 12, 5200, 2900, 1, true);"
    "insert into stk_stocks.spec_out (id, id_gds, id_stock_out, cnt_gds, price, accept, id_app_doc, id_app_spec) "
    "values (20, 12, 9, 19, 115, false, 4, 20);"
    "update stk_stocks.stock set count = 19, reserve = 19 where id = 3";

class Issue : public StockTest {
protected:
    // Runs 'act' in the issue lines, opened as the storekeeper opens them.
    void inForm47(const std::function<void()>& act) {
        modals.on(QStringLiteral("Form47"), [act](zui::TForm&) { act(); });
        Form36->Button3Click();
    }
    static void at(int issueLine) {
        ASSERT_TRUE(DataModule6->spec_out->locate(QStringLiteral("id"), issueLine)) << issueLine;
    }
    // The "..." of "Склад отгрузки", then "Выбрать" (warehouse 0: the box left alone).
    void choose(int issueLine, int warehouse) {
        at(issueLine);
        modals.on(QStringLiteral("Form57"), [warehouse](zui::TForm&) {
            if (warehouse != 0) chooseLookup(Form57->LCB_stk_id, warehouse);
            click(Form57->Button1);
            // A refusal keeps the screen open; the user leaves it.
            if (Form57->isVisible()) click(Form57->Button2);
        });
        clickCellButton(Form47->DBGridEh1, DataModule6->spec_out->currentRow(), 1);
    }
    void issue(int issueLine) {
        at(issueLine);
        doubleClickRow(Form47->DBGridEh1, DataModule6->spec_out->currentRow());
    }
    // Issue lines "id:warehouse:issued" and the tube's and paint's reserves by row.
    QString issueState() {
        return text("select (select string_agg(id || ':' || id_stock_out || ':' || accept, ' ' order by id) from stk_stocks.spec_out "
                    "where id_app_spec in (6, 20)) || ' | ' || (select string_agg(id || ':' || reserve::float8, ' ' order by id) "
                    "from stk_stocks.stock where id_ii in (12, 21))");
    }
    // The request line's stage and material cost, and its work plan "operation:done/cnt@order".
    QString lineState(int line) {
        return text(QString("select (select state || ' ' || gds_price::float8 from mnf_app.app_spec where id = %1) || ' | ' || "
                            "coalesce((select string_agg(operation_id || ':' || done::float8 || '/' || cnt::float8 || '@' || orderby, ' ' "
                            "order by orderby) from mnf_proc_tech.tp_operation where app_spec_id = %1), '-')")
                        .arg(line));
    }
};

TEST_F(Issue, ChoosingTheIssuingWarehouse) {
    struct Case {
        const char* name;
        const char* setup;
        int line;
        int warehouse;
        const char* refusal;  // nullptr: chosen
        const char* after;    // issueState()
    };
    const Case cases[] = {
        {"the reserve lies there", "", kTube, 10, nullptr, "1:10:false 2:0:false | 3:0 6:0 12:38 13:1.6"},
        {"the reserve moves onto a row with free units", "", kTube, 9, nullptr, "1:9:false 2:0:false | 3:19 6:0 12:19 13:1.6"},
        {"too few free units to take the reserve", "update stk_stocks.stock set count = 10 where id = 3", kTube, 9,
         "Недостаточно ТМЦ на складе!", "1:0:false 2:0:false | 3:0 6:0 12:38 13:1.6"},
        // Row 3 has 19 reserved, enough by its own figure, but all of it is line 20's.
        {"another line's reserve is not taken", kUnpainted, kTube, 9, "Недостаточно ТМЦ на складе!",
         "1:0:false 2:0:false 20:9:false | 3:19 6:0 12:38 13:1.6"},
        {"the paint where its reserve lies", "", kPaint, 10, nullptr, "1:0:false 2:10:false | 3:0 6:0 12:38 13:1.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (*c.setup) sql(QString::fromUtf8(c.setup));
        if (c.refusal) messages.expectError(QString::fromUtf8(c.refusal));
        inForm47([&] {
            choose(c.line, c.warehouse);
            EXPECT_EQ(DataModule6->spec_out->fieldByName("id").asInteger(), c.line) << "the row is kept";
        });
        EXPECT_EQ(issueState(), QString::fromUtf8(c.after));
        EXPECT_EQ(stockFaults(), QStringList{});
    }
}

TEST_F(Issue, SelectWithTheBoxLeftAloneTakesTheFirstWarehouse) {
    int first = -1;
    inForm47([&] {
        at(kPaint);
        modals.on(QStringLiteral("Form57"), [&](zui::TForm&) {
            Form57->stk_id->first();
            first = Form57->stk_id->fieldByName("id").asInteger();
            click(Form57->Button1);
        });
        clickCellButton(Form47->DBGridEh1, DataModule6->spec_out->currentRow(), 1);
    });
    EXPECT_EQ(scalar("select id_stock_out from stk_stocks.spec_out where id = 2").toInt(), first);
}

TEST_F(Issue, IssuingARequestLine) {
    struct Case {
        const char* name;
        const char* setup;
        int issueLine;
        int requestLine;
        const char* refusal;  // nullptr: none
        const char* line;     // lineState(requestLine) after
    };
    const char* chosen = "update stk_stocks.spec_out set id_stock_out = 10 where id in (1, 2)";
    const Case cases[] = {
        // 19 x 115 of tube and 1.6 x 455 of paint; three operations, none done.
        {"painted", chosen, kTube, 6, nullptr, "2 2913 | 9:0/2@1 10:0/2@2 11:0/2@3"},
        {"unpainted", kUnpainted, 20, 20, nullptr, "2 2185 | 9:0/2@1 10:0/2@2 11:0/2@3"},
        {"the paint line alone does nothing", chosen, kPaint, 6, nullptr, "1 0 | -"},
        {"no warehouse", "", kTube, 6, "Необходимо указать склад отгрузки ТМЦ!", "1 0 | -"},
        {"no warehouse for the paint", "update stk_stocks.spec_out set id_stock_out = 10 where id = 1", kTube, 6,
         "Необходимо указать склад отгрузки для краски!", "1 0 | -"},
        {"not at stage 1", "update stk_stocks.spec_out set id_stock_out = 10 where id in (1, 2); update mnf_app.app_spec set state = 0 where id = 6",
         kTube, 6, "Нет опреаций!", "0 0 | -"},
        {"issued already", "", 3, 7, nullptr, "2 6002 | 9:2/4@1 10:0/4@2 11:0/4@3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        if (*c.setup) sql(QString::fromUtf8(c.setup));
        if (c.refusal) messages.expectError(QString::fromUtf8(c.refusal));
        inForm47([&] { issue(c.issueLine); });
        EXPECT_EQ(lineState(c.requestLine), QString::fromUtf8(c.line));
        const bool issued = QString::fromUtf8(c.line).startsWith('2');
        EXPECT_EQ(count(QString("stk_stocks.spec_out where id_app_spec = %1 and accept <> %2").arg(c.requestLine).arg(issued ? "true" : "false")), 0);
        EXPECT_EQ(stockFaults(), QStringList{});
    }
}

TEST_F(Issue, ChosenAndIssuedFromTheScreensTheLineReachesTheShopFloor) {
    inForm47([&] {
        choose(kTube, 9);
        choose(kPaint, 10);
        issue(kTube);
        EXPECT_EQ(DataModule6->spec_out->fieldByName("yesno").asString(), "Да");
    });
    EXPECT_EQ(lineState(6), "2 2913 | 9:0/2@1 10:0/2@2 11:0/2@3");
    EXPECT_EQ(issueState(), "1:9:true 2:10:true | 3:19 6:0 12:19 13:1.6");
}

TEST_F(Issue, AFailingStatementLeavesNothingOfTheIssue) {
    const char* at[][3] = {{"mnf_proc_tech.tp_operation", "insert", "new.orderby = 3"},
                           {"stk_stocks.spec_out", "update", "new.id = 2"},
                           {"mnf_app.app_spec", "update", "new.id = 6"}};
    for (const auto& f : at) {
        SCOPED_TRACE(f[0]);
        fresh();
        sql("update stk_stocks.spec_out set id_stock_out = 10 where id in (1, 2)");
        const QString before = digest();
        failOn(QString::fromUtf8(f[0]), QString::fromUtf8(f[1]), QString::fromUtf8(f[2]));
        messages.expectError();
        inForm47([&] { issue(kTube); });
        EXPECT_TRUE(messages.texts().join("").contains("отказ на отмеченной строке")) << messages.texts().join("|").toStdString();
        EXPECT_EQ(digest(), before);
    }
}

// The other workstation issues the same line and holds its transaction until
// this one is seen waiting: the work plan is written once.
TEST_F(Issue, TwoStorekeepersIssueTheSameLine) {
    sql("update stk_stocks.spec_out set id_stock_out = 10 where id in (1, 2)");
    std::promise<void> locked;
    std::thread other([&] {
        try {
            zdb::Connection c;
            testdb::connectSys(c);
            QObject owner;
            zwh::Issue op(&owner, &c);
            zdb::Transaction t(c);
            EXPECT_EQ(op.issue(kTube), zwh::Issue::Result::Issued);
            locked.set_value();
            testdb::waitForLockWaiter(c);
            t.commit();
        } catch (...) {
            locked.set_exception(std::current_exception());
        }
    });
    locked.get_future().get();
    inForm47([&] { issue(kTube); });
    other.join();
    EXPECT_EQ(lineState(6), "2 2913 | 9:0/2@1 10:0/2@2 11:0/2@3");
}

}  // namespace
