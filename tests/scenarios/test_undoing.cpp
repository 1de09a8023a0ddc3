// Undoing: the works of a half-made line cleared from the board's requests,
// then the line made again. Stock, records, timesheet and pay end as if the
// cleared records had never been made.
#include "scenario_fixture.h"

namespace {

const QDate kDay(2026, 2, 9);

}  // namespace

TEST_F(Scenario, ClearingAHalfMadeLineThenMakingItAgain) {
    const int line = issuedBrackets("10");
    // Reserved on the raw-materials rows: 10 x 0.6 = 6 of sheet, 10 x 0.05 = 0.5 of paint.
    EXPECT_EQ(stock("1,5"), "1:850/6 5:60/0.5");
    EXPECT_EQ(lifeOf(line), "state 2R gds 681 job 0 stock 0 | 4:0/10 5:0/10 6:0/10");

    // Half made: Резка of all 10 by Иванов (8 h, day 9), Гибка of 5 by Смирнов (6 h, day 10).
    Entry cut;
    cut.line = line;
    cut.day = kDay;
    record(cut);
    Entry bend = cut;
    bend.worker = "Смирнов";
    bend.quantity = "5";
    bend.hours = "6";
    bend.day = kDay.addDays(1);
    record(bend);
    EXPECT_EQ(lifeOf(line), "state 2R gds 681 job 0 stock 0 | 4:10/10 5:5/10 6:0/10");
    EXPECT_EQ(stock("1,5"), "1:844/0 5:59.5/0");
    EXPECT_EQ(timesheet(), "8/1/2/2026 d9=8 9/1/2/2026 d10=6");
    invariants("the half-made line");

    // The clearing gives the 6 of sheet and 0.5 of paint back to count and reserve
    // of the same rows; the line stays issued with its reserve.
    clearWorks(line);
    EXPECT_EQ(records(line), "");
    EXPECT_EQ(lifeOf(line), "state 2R gds 681 job 0 stock 0 | 4:0/10 5:0/10 6:0/10");
    EXPECT_EQ(text(QString("select done::float8 from mnf_app.app_spec where id = %1").arg(line)), "0");
    EXPECT_EQ(issueOf(line), "10@9 x6 true 20@9 x0.5 true");
    EXPECT_EQ(stock("1,5"), "1:850/6 5:60/0.5");
    EXPECT_EQ(timesheet(), "");
    invariants("the clearing");

    // Made again, on the same days and cells: Иванов 5 h on day 9 (not 8 + 5),
    // Смирнов Гибка of all 10 in 4 h on day 10, Васильев Покраска in 4 h on day 11.
    Entry again = cut;
    again.hours = "5";
    record(again);
    Entry bendAgain = bend;
    bendAgain.quantity = "10";
    bendAgain.hours = "4";
    record(bendAgain);
    Entry paint = cut;
    paint.worker = "Васильев";
    paint.hours = "4";
    paint.day = kDay.addDays(2);
    record(paint);
    EXPECT_EQ(records(line), "8 10/0 5h s1 took 6 | 9 10/0 4h s1 took 0 | 12 10/0 4h s1 took 0");
    EXPECT_EQ(text(QString("select state || ' ' || done::float8 from mnf_app.app_spec where id = %1").arg(line)), "3 10");
    EXPECT_EQ(stock("1,5"), "1:844/0 5:59.5/0");
    EXPECT_EQ(timesheet(), "8/1/2/2026 d9=5 9/1/2/2026 d10=4 12/1/2/2026 d11=4");
    invariants("the line made again");

    // The pay knows only the new records, none accepted before the take-in:
    // Васильев 10 x 3.5 = 35, Иванов 10 x 6.5 = 65, Смирнов 10 x 4 = 40; in all 140.
    QString total;
    EXPECT_EQ(pay(&total), (QStringList{"Васильев Николай Петрович|Участок порошковой окраски|10|0|4|35|0|1",
                                        "Иванов Пётр Сергеевич|Цех металлоконструкций|10|0|5|65|0|1",
                                        "Смирнов Алексей Николаевич|Цех металлоконструкций|10|0|4|40|0|1"}));
    EXPECT_EQ(total, "Итого сдельно: 140,00 р., из них принято: 0,00 р.; не принято записей: 3");
}
