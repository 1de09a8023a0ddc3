/*
 * Adds one line to a shipment. to_ship lists the request lines that still have taken-in quantity
 * left to ship, each with the free stock at the shipment's warehouse. Choosing a line shows both
 * figures and proposes the smaller as the quantity. Button1Click hands the line to zwh::shipLine,
 * always refreshes Form81's lines, and either closes or stays open with the server's current
 * figures.
 */
#include "Unit83.h"

#include "Unit6.h"
#include "Unit81.h"
#include "supply.h"
#include "warehouse.h"
#include "zui_msg.h"

#include <QGroupBox>
#include <QLineEdit>

TForm83* Form83 = nullptr;

namespace {

// left_cnt is the accepted receipt quantity less the shipped quantity. free is count − reserve of
// the item's row at :id_stock, or 0 when that warehouse has no row. Example: 10 taken, 4 shipped
// gives left_cnt 6.
const char* kToShip =
    "select as2.id, ii.marka || ', строка ' || as2.id as s_caption, l.taken - l.shipped as left_cnt,\n"
    " coalesce((select s.count - s.reserve from stk_stocks.stock s where s.id_ii = as2.id_ii and s.id_stock = :id_stock), 0) as free\n"
    "from mnf_app.app_spec as2 join cmn_inventory_items.inventory_items ii on ii.id = as2.id_ii\n"
    "cross join lateral (select\n"
    " (select coalesce(sum(si.cnt_gds), 0) from stk_stocks.spec_in si where si.id_app_spec = as2.id and si.accept) as taken,\n"
    " (select coalesce(sum(ss.cnt), 0) from stk_stocks.shipment_spec ss where ss.id_app_spec = as2.id) as shipped) l\n"
    "where as2.id_app_doc = :id_app_doc and as2.accept_stock = 2 and l.taken > l.shipped\n"
    "order by ii.marka, as2.id";

double number(const QString& text) { return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

}  // namespace

TForm83::TForm83(QWidget* parent)
    : zui::EditorScreen({"Form83", QStringLiteral("Ведение строки накладной (83)"), zui::Placement::CentredOnDesktop, DataModule6->ADO_DB,
                         QStringLiteral("Расходная накладная № ")},
                        parent) {
    to_ship = ownQuery(this, "to_ship", QString::fromUtf8(kToShip));
    GroupBox1 = group();
    LCB_app_spec = addLookup("LCB_app_spec", QStringLiteral("Строка заявки:"), to_ship);
    LCB_app_spec->setMinimumWidth(340);
    Edit1 = addEdit("Edit1", QStringLiteral("Осталось отгрузить:"), 120);
    Edit2 = addEdit("Edit2", QStringLiteral("Свободно на складе:"), 120);
    for (QLineEdit* e : {Edit1, Edit2}) e->setReadOnly(true);
    Edit3 = addEdit("Edit3", QStringLiteral("Количество:"), 120);
    // Only digits and separators can be typed, and a point is shown as a comma.
    zui::setKeyFilter(Edit3, zui::Keys::DigitsCommaPoint | zui::Keys::PointToComma);
    // The list's cursor stands on the chosen line: its figures, and as much
    // as may leave proposed.
    zui::on(LCB_app_spec, &zui::LookupBox::choiceChanged, this, [this] {
        Edit1->setText(to_ship->fieldByName(QStringLiteral("left_cnt")).asString());
        Edit2->setText(to_ship->fieldByName(QStringLiteral("free")).asString());
        // Example: left 6 and free 3 propose 3. When the smaller figure is 0 or less, the field
        // stays empty and filled() will ask for it.
        const QString smaller = number(Edit1->text()) <= number(Edit2->text()) ? Edit1->text() : Edit2->text();
        Edit3->setText(number(smaller) > 0 ? smaller : QString());
    });
}

// The checks run in order: a line is chosen, a quantity is entered, and the quantity is above 0,
// before anything reaches the server.
void TForm83::Button1Click() {
    if (keyOr0(LCB_app_spec) <= 0) return zui::msg::error(QStringLiteral("Все поля должны быть заполнены!"));
    if (!filled({Edit3})) return;
    const QString quantity = DataModule6->NumToSql(Edit3->text(), false);
    if (number(quantity) <= 0) return zui::msg::error(QStringLiteral("Количество должно быть больше 0!"));
    QString free, left;
    const zwh::Outcome done =
        zwh::shipLine(*DataModule6->ADO_DB, Form81->id_shipment_sel, keyOr0(LCB_app_spec), quantity, &free, &left);
    // The lines are refreshed for every outcome, since a change made elsewhere may already show in
    // them.
    zui::reopenKeepingRow(Form81->spec);
    switch (done) {
    case zwh::Outcome::Done:
        close();
        return;
    // The dialog stays open with the server's fresh left and free figures, so the user can correct
    // the quantity.
    case zwh::Outcome::AboveFree:
        Edit1->setText(left);
        Edit2->setText(free);
        return zui::msg::error(QStringLiteral("Можно отгрузить не больше свободного остатка на складе: ") + free +
                               QStringLiteral(". Ничего не отгружено."));
    case zwh::Outcome::AboveLeft:
        Edit1->setText(left);
        Edit2->setText(free);
        return zui::msg::error(QStringLiteral("По строке заявки осталось отгрузить: ") + left + QStringLiteral(". Ничего не отгружено."));
    // Gone and any other outcome close the dialog, because the chosen line or shipment no longer
    // fits.
    default:
        close();
        return zui::msg::error(zsup::kChangedElsewhere);
    }
}
