// The main path: ten painted brackets ordered by a customer, reserved, issued
// from the raw-materials warehouse, made through their three operations (the
// second by a brigade), taken into finished goods, shipped, and paid for.
#include "scenario_fixture.h"

namespace {

// Bracket К-200 (item 41): 0.6 of sheet (item 10) and 0.05 of paint per unit;
// Резка 6.5, Гибка 4, Покраска 3.5 a unit. Raw materials warehouse 9 holds
// the sheet on row 1 (850 at 78.5) and RAL 9016 (item 20) on row 5 (60 at 420);
// finished goods warehouse 7 holds 50 brackets on row 11 (48: materials 39.5, work 8.5).
const QDate kDay(2026, 2, 9);

}  // namespace

TEST_F(Scenario, MainPathFromRequestToPay) {
    // 1. The request: 10 brackets in RAL 9016 at 95 for "СтройМеталл".
    const int doc = newRequest(2);
    ASSERT_GT(doc, 6);
    EXPECT_EQ(text(QString("select id_jur_person || ' ' || id_person from mnf_app.app_doc where id = %1").arg(doc)), "2 3");
    const int line = newLine(doc, 41, 20, "10", "95");
    ASSERT_GT(line, 31);
    EXPECT_EQ(text(QString("select id_ii || ' x' || cnt::float8 || ' ral' || id_ral || ' of' || id_gds || ' @' || price::float8 || "
                           "' cost' || cost_price::float8 from mnf_app.app_spec where id = %1").arg(line)),
              "41 x10 ral20 of10 @95 cost48");
    EXPECT_EQ(lifeOf(line), "state 0 gds 0 job 0 stock 0 | -");
    invariants("the request");

    // 2. The reserve: 10 x 0.6 = 6 of sheet, 10 x 0.05 = 0.5 of paint.
    reserve(line);
    EXPECT_EQ(lifeOf(line), "state 1R gds 0 job 0 stock 0 | -");
    EXPECT_EQ(issueOf(line), "10@0 x6 false 20@0 x0.5 false");
    EXPECT_EQ(stock("1,5,11"), "1:850/6 5:60/0.5 11:50/0");
    invariants("the reserve");

    // 3. The issue from warehouse 9: materials 6 x 78.5 + 0.5 x 420 = 471 + 210 = 681.
    inIssue([&] {
        chooseWarehouse(line, 10, 9);
        chooseWarehouse(line, 20, 9);
        issue(line, 10);
    });
    EXPECT_EQ(issueOf(line), "10@9 x6 true 20@9 x0.5 true");
    EXPECT_EQ(lifeOf(line), "state 2R gds 681 job 0 stock 0 | 4:0/10 5:0/10 6:0/10");
    EXPECT_EQ(stock("1,5,11"), "1:850/6 5:60/0.5 11:50/0");
    invariants("the issue");

    // 4. The records: Резка by Иванов (8 h), which takes the sheet and the paint out;
    // Гибка by Иванов and Смирнов, divided 5 and 5 (6 h each); Покраска by Васильев (4 h).
    Entry cut;
    cut.line = line;
    cut.day = kDay;
    EXPECT_EQ(record(cut), "saved");
    EXPECT_EQ(lifeOf(line), "state 2R gds 681 job 0 stock 0 | 4:10/10 5:0/10 6:0/10");
    EXPECT_EQ(stock("1,5,11"), "1:844/0 5:59.5/0 11:50/0");
    invariants("the first operation");

    Entry bend = cut;
    bend.hours = "6";
    bend.day = kDay.addDays(1);
    bend.brigade = QStringList{"Смирнов"};
    bend.divide = true;
    record(bend);
    EXPECT_EQ(lifeOf(line), "state 2R gds 681 job 0 stock 0 | 4:10/10 5:10/10 6:0/10");
    invariants("the brigade's operation");

    Entry paint = cut;
    paint.worker = "Васильев";
    paint.hours = "4";
    paint.day = kDay.addDays(2);
    record(paint);
    EXPECT_EQ(records(line), "8 10/0 8h s1 took 6 | 8 5/0 6h s1 took 0 | 9 5/0 6h s1 took 0 | 12 10/0 4h s1 took 0");
    // Made: stage 3, done 10.
    EXPECT_EQ(text(QString("select state || ' ' || done::float8 from mnf_app.app_spec where id = %1").arg(line)), "3 10");
    EXPECT_EQ(stock("1,5,11"), "1:844/0 5:59.5/0 11:50/0");
    EXPECT_EQ(timesheet(), "8/1/2/2026 d9=8 8/1/2/2026 d10=6 9/1/2/2026 d10=6 12/1/2/2026 d11=4");
    invariants("the last operation");

    // 5. The take-in into warehouse 7 from the workshop (5). Work 10 x 6.5 + 10 x 4 + 10 x 3.5 = 140.
    // Row 11: 60 units; cost (50 x 48 + 681 + 140) / 60 = 3221 / 60 = 53.6833;
    // work (50 x 8.5 + 140) / 60 = 565 / 60 = 9.4167; materials (50 x 39.5 + 681) / 60 = 2656 / 60 = 44.2667.
    const int order = takeIn(5, 7, {line});
    ASSERT_GT(order, 7);
    EXPECT_EQ(lifeOf(line), "state 3R gds 681 job 140 stock 2 | 4:10/10 5:10/10 6:10/10");
    EXPECT_EQ(text(QString("select id_gds || ' x' || cnt_gds::float8 || ' @' || price::float8 || ' ' || accept || ' order ' || id_stock_in "
                           "from stk_stocks.spec_in where id_app_spec = %1").arg(line)),
              QString("41 x10 @821 true order %1").arg(order));
    EXPECT_EQ(text("select count::float8 || ':' || reserve::float8 || ' ' || price::float8 || ' ' || job_price::float8 || ' ' || "
                   "gds_price::float8 from stk_stocks.stock where id = 11"),
              "60:0 53.6833 9.4167 44.2667");
    EXPECT_EQ(text("select cost_price::float8 from cmn_inventory_items.inventory_items where id = 41"), "53.6833");
    EXPECT_EQ(text(QString("select string_agg(distinct ok, ',') from accounts_dep.smena where id_doc_item = %1").arg(line)), "ok");
    invariants("the take-in");

    // 6. The shipment of all ten to the customer: row 11 back to 50.
    const int shipment = ship(doc, 7, line, "10");
    ASSERT_GT(shipment, 1);
    EXPECT_EQ(text(QString("select id_app_doc || ' ' || id_jur_person || ' ' || id_department from stk_stocks.shipment where id = %1")
                       .arg(shipment)),
              QString("%1 2 7").arg(doc));
    EXPECT_EQ(text(QString("select string_agg(id_app_spec || ' ' || id_ii || ' x' || cnt::float8 || ' @' || price::float8, ' ') "
                           "from stk_stocks.shipment_spec where id_shipment = %1").arg(shipment)),
              QString("%1 41 x10 @53.6833").arg(line));
    EXPECT_EQ(stock("1,5,11"), "1:844/0 5:59.5/0 11:50/0");
    invariants("the shipment");

    // 7. The month's pay, all accepted at the take-in: Васильев 10 x 3.5 = 35;
    // Иванов 10 x 6.5 + 5 x 4 = 85 over 8 + 6 = 14 h; Смирнов 5 x 4 = 20; in all 140.
    QString total;
    EXPECT_EQ(pay(&total), (QStringList{"Васильев Николай Петрович|Участок порошковой окраски|10|0|4|35|35|0",
                                        "Иванов Пётр Сергеевич|Цех металлоконструкций|15|0|14|85|85|0",
                                        "Смирнов Алексей Николаевич|Цех металлоконструкций|5|0|6|20|20|0"}));
    EXPECT_EQ(total, "Итого сдельно: 140,00 р., из них принято: 140,00 р.; не принято записей: 0");
    invariants("the pay");
}
