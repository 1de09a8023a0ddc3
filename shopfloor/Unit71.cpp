/*
 * Shows one worker's shift records for a month in a modal grid. The constructor sets up the
 * columns, binds the records query and colours the rows. showWorker sets the query's worker and
 * date range, opens it, shows the screen, and closes the query when the screen is dismissed. Each
 * row's summa is worked out by the query itself as (kol_vo − brak) × cena, rounded to 2 places.
 */
#include "Unit71.h"

#include "Unit6.h"
#include "Unit70.h"

#include <QLabel>

TForm71* Form71 = nullptr;

namespace {

// The joins are left joins, so a record with no item or operation still shows, with those columns
// empty. The date range is half-open, d_from <= data < d_to. Records whose ok is 'ta' are left
// out, while a null ok is kept, because "is distinct from" treats null as a distinct value.
// Example: kol_vo 10, brak 2, cena 1.255 gives summa 8 × 1.255 = 10.04.
const char* kRecords =
    "select s.id, s.w_id, s.data, s.smena, ii.marka, ot.s_caption as vid_oper, s.kol_vo, s.brak, s.cena, "
    "round((s.kol_vo - s.brak) * s.cena, 2) as summa, s.time, s.ok, s.id_doc "
    "from accounts_dep.smena s "
    "left join cmn_inventory_items.inventory_items ii on ii.id = s.i_id "
    "left join mnf_operation.operation o on o.id = s.o_id "
    "left join mnf_operation.operation_type ot on ot.id = o.id_type "
    "where s.w_id = :w_id and s.data >= :d_from and s.data < :d_to and s.ok is distinct from 'ta' "
    "order by s.data, s.smena, s.id";

}  // namespace

using A = zui::DBGrid::Align;

TForm71::TForm71(QWidget* parent)
    : zui::GridScreen({"Form71", QStringLiteral("Записи смен работника (71)"), zui::Placement::CentredOnDesktop, nullptr, 980, 380},
                      {{QStringLiteral("Дата"), QStringLiteral("data"), A::Centre, 85},
                       {QStringLiteral("Смена"), QStringLiteral("smena"), A::Centre, 50},
                       {QStringLiteral("Марка изделия"), QStringLiteral("marka"), A::Auto, 220},
                       {QStringLiteral("Операция"), QStringLiteral("vid_oper"), A::Auto, 120},
                       {QStringLiteral("Кол-во"), QStringLiteral("kol_vo"), A::Auto, 60},
                       {QStringLiteral("Брак"), QStringLiteral("brak"), A::Auto, 50},
                       {QStringLiteral("Цена"), QStringLiteral("cena"), A::Auto, 70},
                       {QStringLiteral("Итого (р.)"), QStringLiteral("summa"), A::Auto, 85},
                       {QStringLiteral("Часы"), QStringLiteral("time"), A::Auto, 50},
                       {QStringLiteral("OK"), QStringLiteral("ok"), A::Centre, 40},
                       {QStringLiteral("№ ЗВП"), QStringLiteral("id_doc"), A::Auto, 60}},
                      parent) {
    smena = ownQuery(this, "smena", QString::fromUtf8(kRecords));
    setList(smena);
    // The row lambda captures this query pointer by value, so colouring reads the query directly
    // rather than through the form.
    zdb::Query* records = smena;
    // Records not yet accepted stand out, as on the pay sheet.
    DBGridEh1->setRowColors([records](int row) {
        zui::DBGrid::RowColors c;
        // The field is looked up on every call; when the query has no ok field the index is below
        // 0 and the row keeps its default colours.
        const int ok = records->fieldIndex(QStringLiteral("ok"));
        // The value is trimmed, so "ok " with padding counts as accepted; a null ok reads as an
        // empty string and is coloured.
        if (ok >= 0 && records->value(row, ok).toString().trimmed() != QLatin1String("ok")) c.background = QColor(255, 238, 238);
        return c;
    });
    Label1 = zparts::label("Label1", {});
    addAbove(Label1);
}

void TForm71::showWorker(int w_id, const QString& fio, int month, int year) {
    const auto [from, to] = monthBounds(month, year);
    Label1->setText(fio + QStringLiteral(", ") + monthName(month) + QLatin1Char(' ') +
                    QString::number(year));
    // Closed before the parameters change, so the next open reads the new worker and month.
    smena->close();
    smena->setParam(QStringLiteral("w_id"), w_id);
    smena->setParam(QStringLiteral("d_from"), from);
    smena->setParam(QStringLiteral("d_to"), to);
    smena->open();
    showModal();
    // Closing after the modal screen returns keeps no rows between calls.
    smena->close();
}
