// The blanks path: racks made of shelf blanks that the plant makes itself.
// Too few blanks: the reserve makes a request for them; the blanks are
// reserved, issued, made and taken into the blanks warehouse; the reserve of
// the racks then succeeds.
#include "scenario_fixture.h"

namespace {

const QDate kDay(2026, 2, 16);

}  // namespace

TEST_F(Scenario, BlanksPathFromAShortLineToItsReserve) {
    // 10 racks (item 40, RAL 7024 = item 21) need 10 x 5 = 50 shelf blanks (item 30)
    // and 10 x 0.35 = 3.5 of paint; the blanks warehouse 8 holds 20 on row 9: 30 short.
    const int doc = newRequest(4);
    const int line = newLine(doc, 40, 21, "10", "3900");
    invariants("the request");

    // 1. The reserve makes a request for 30 blanks of sheet 08пс (item 11), made out
    // for the racks' request, and reserves nothing.
    reserve(line);
    EXPECT_EQ(messages.texts(), QStringList{"Создана заявка на производство заготовок"});
    const int blanksDoc = scalar(QString("select id from mnf_app.app_doc where id_app_spec = %1").arg(line)).toInt();
    ASSERT_GT(blanksDoc, doc);
    EXPECT_EQ(effects(line), QString("issue - | line 0 | buy - | blanks for %1 30x30 ral0 of11 cost420 price0 | reserve 12:38 13:1.6 14:1.6")
                                 .arg(doc));
    const int blanks = scalar(QString("select id from mnf_app.app_spec where id_app_doc = %1").arg(blanksDoc)).toInt();
    invariants("the reserve that asks for blanks");

    // 2. The blanks' production: reserved (30 x 4.2 = 126 of sheet on row 2, 400 at 92),
    // issued from warehouse 9 (materials 126 x 92 = 11592), Резка by Иванов
    // (taking the 126 out), Гибка by Смирнов.
    reserve(blanks);
    EXPECT_EQ(issueOf(blanks), "11@0 x126 false");
    EXPECT_EQ(stock("2,9"), "2:400/126 9:20/0");
    invariants("the blanks' reserve");
    inIssue([&] {
        chooseWarehouse(blanks, 11, 9);
        issue(blanks, 11);
    });
    EXPECT_EQ(lifeOf(blanks), "state 2R gds 11592 job 0 stock 0 | 15:0/30 16:0/30");
    invariants("the blanks' issue");

    Entry cut;
    cut.line = blanks;
    cut.product = 30;
    cut.quantity = "30";
    cut.day = kDay;
    record(cut);
    EXPECT_EQ(stock("2,9"), "2:274/0 9:20/0");
    invariants("the blanks' first operation");
    Entry bend = cut;
    bend.worker = "Смирнов";
    bend.hours = "7";
    record(bend);
    EXPECT_EQ(records(blanks), "8 30/0 8h s1 took 126 | 9 30/0 7h s1 took 0");
    EXPECT_EQ(text(QString("select state || ' ' || done::float8 from mnf_app.app_spec where id = %1").arg(blanks)), "3 30");
    invariants("the blanks made");

    // 3. The take-in into the blanks warehouse 8. Work 30 x 4 + 30 x 3.5 = 225.
    // Row 9: 50 blanks; cost (20 x 420 + 11592 + 225) / 50 = 20217 / 50 = 404.34;
    // work (20 x 33.6 + 225) / 50 = 897 / 50 = 17.94; materials (20 x 386.4 + 11592) / 50 = 386.4.
    takeIn(5, 8, {blanks});
    EXPECT_EQ(lifeOf(blanks), "state 3R gds 11592 job 225 stock 2 | 15:30/30 16:30/30");
    EXPECT_EQ(text("select string_agg(id || ':' || id_stock || ' ' || count::float8 || '/' || reserve::float8 || ' ' || price::float8 || ' ' || "
                   "job_price::float8 || ' ' || gds_price::float8, ' ' order by id) from stk_stocks.stock where id_ii = 30"),
              "9:8 50/0 404.34 17.94 386.4");
    invariants("the take-in of the blanks");

    // 4. The reserve of the racks: all 50 blanks of row 9 and 3.5 of paint on row 6 (40 of RAL 7024).
    messages.clear();
    reserve(line);
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(issueOf(line), "21@0 x3.5 false 30@0 x50 false");
    EXPECT_EQ(lifeOf(line), "state 1R gds 0 job 0 stock 0 | -");
    EXPECT_EQ(stock("6,9"), "6:40/3.5 9:50/50");
    invariants("the reserve that succeeds");
}
