/*
 * Lists the timesheet cells of a month whose hours differ from the summed hours of the shift
 * records for the same worker, shift and day. checkSql builds a single statement for this, and the
 * constructor binds it to the grid. The statement needs month, year, d_from and d_to; it is opened
 * from outside this screen.
 */
#include "Unit72.h"

#include "Unit6.h"

#include <QLabel>
#include <QStringList>

TForm72* Form72 = nullptr;

namespace {

// Every cell of the month's rows against the records' hours of that worker,
// shift and day, both ways: a cell without records, records without a cell,
// and hours on days the month does not have.
QString checkSql() {
    // This builds the list "h.d1,...,h.d31". Inside array[...] it is unnested with ordinality, so
    // each row's position n becomes its day. Example: h.d5 = 8 gives day 5 with 8 hours.
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QStringLiteral("h.d%1").arg(d);
    // Null cells and null sums become 0. An empty cell therefore matches a day with no records,
    // and only unequal pairs survive the where clause. The full join keeps both one-sided cases: a
    // cell with no records shows smena_hours 0, and records with no cell show tabel_hours 0.
    // Sorting by id after the name keeps namesakes apart.
    return QStringLiteral(
               "with t as (select h.w_id, h.smena, c.n::integer as day, coalesce(c.v, 0) as hours "
               "from accounts_dep.h_tabel h cross join lateral unnest(array[%1]) with ordinality c(v, n) "
               "where h.month = :month and h.year = :year), "
               "r as (select s.w_id, s.smena, extract(day from s.data)::integer as day, sum(s.time) as hours "
               "from accounts_dep.smena s where s.data >= :d_from and s.data < :d_to group by s.w_id, s.smena, s.data) "
               "select coalesce(t.w_id, r.w_id) as w_id, p.s_caption as fio, coalesce(t.smena, r.smena) as smena, "
               "coalesce(t.day, r.day) as day, coalesce(t.hours, 0) as tabel_hours, coalesce(r.hours, 0) as smena_hours "
               "from t full join r on r.w_id = t.w_id and r.smena = t.smena and r.day = t.day "
               "left join cmn_contractor.person p on p.id = coalesce(t.w_id, r.w_id) "
               "where coalesce(t.hours, 0) <> coalesce(r.hours, 0) "
               "order by p.s_caption, coalesce(t.w_id, r.w_id), coalesce(t.smena, r.smena), coalesce(t.day, r.day)")
        .arg(days.join(QLatin1Char(',')));
}

}  // namespace

using A = zui::DBGrid::Align;

TForm72::TForm72(QWidget* parent)
    : zui::GridScreen({"Form72", QStringLiteral("Сверка табеля (72)"), zui::Placement::CentredOnDesktop, nullptr, 620, 320},
                      {{QStringLiteral("Работник"), QStringLiteral("fio"), A::Auto, 250},
                       {QStringLiteral("Смена"), QStringLiteral("smena"), A::Centre, 55},
                       {QStringLiteral("Число"), QStringLiteral("day"), A::Centre, 55},
                       {QStringLiteral("В табеле"), QStringLiteral("tabel_hours"), A::Auto, 80},
                       {QStringLiteral("По записям"), QStringLiteral("smena_hours"), A::Auto, 85}},
                      parent) {
    // The statement is built once here. Its month bounds come only from the parameters.
    tabel_check = ownQuery(this, "tabel_check", checkSql());
    setList(tabel_check);
    Label1 = zparts::label("Label1", {});
    addAbove(Label1);
}
