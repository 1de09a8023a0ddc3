/*
 * Shows finished-goods shipments, newest first, each with its customer, warehouse and total value.
 * "Добавить" resets Form82, runs it modally and reopens the list on the key it wrote. "Удалить"
 * returns a whole shipment to stock through zwh::unship. A double-click, or the button in column
 * kLines, opens the shipment's lines in Form81.
 */
#include "Unit80.h"

#include "Unit6.h"
#include "Unit81.h"
#include "Unit82.h"
#include "supply.h"
#include "warehouse.h"
#include "zui_msg.h"

#include <QDate>
#include <QLineEdit>

TForm80* Form80 = nullptr;

namespace {

// summa is the server-side sum of cnt × price over the shipment's lines. It is coalesced, so a
// shipment with no lines shows 0.
const char* kShipment =
    "select sh.*, jp.s_full_caption as jp_caption, d.s_caption as dep_caption,\n"
    " (select coalesce(sum(ss.cnt * ss.price), 0) from stk_stocks.shipment_spec ss where ss.id_shipment = sh.id)::t_money as summa\n"
    "from stk_stocks.shipment sh\n"
    "join cmn_contractor.jur_person jp on jp.id = sh.id_jur_person\n"
    "join cmn_department.department d on d.id = sh.id_department\n"
    "order by sh.id desc";

// The same constant places the cell button and filters its clicks, so the two cannot drift apart.
enum { kLines = 6 };

}  // namespace

using A = zui::DBGrid::Align;

TForm80::TForm80(QWidget* parent)
    : zui::GridScreen({"Form80", QStringLiteral("Отгрузка ГП (80)"), zui::Placement::CentredOnDesktop, nullptr, 1120, 400},
                      {{QStringLiteral("Дата"), QStringLiteral("date_out"), A::Auto, 90},
                       {QStringLiteral("№ накладной"), QStringLiteral("id")},
                       {QStringLiteral("Заказчик"), QStringLiteral("jp_caption"), A::Auto, 440},
                       {QStringLiteral("Заявка"), QStringLiteral("id_app_doc")},
                       {QStringLiteral("Склад"), QStringLiteral("dep_caption"), A::Auto, 210},
                       {QStringLiteral("Сумма"), QStringLiteral("summa"), A::Auto, 100},
                       {QString(), QString(), A::Auto, 24}},
                      parent) {
    shipment = ownQuery(this, "shipment", QString::fromUtf8(kShipment));
    setList(shipment);
    DBGridEh1->setCellButton(kLines);
    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    setDefaultButton(Button1);
    zui::on(Button1, &QPushButton::clicked, this, &TForm80::Button1Click);
    zui::on(Button3, &QPushButton::clicked, this, &TForm80::Button3Click);
    zui::on(DBGridEh1, &zui::DBGrid::rowDoubleClicked, this, &TForm80::showLines);
    zui::on(DBGridEh1, &zui::DBGrid::cellButtonClicked, this, [this](int column) {
        if (column == kLines) showLines();
    });
}

// A key of -1 leaves both lookups unchosen, and Form82 refuses such a key (≤ 0). written is zeroed
// so that a cancelled dialog hands 0 to reopenAt. Both lists are open only while the dialog runs.
void TForm80::Button1Click() {
    Form82->Tag = 1;
    Form82->DateTimePicker1->setDate(QDate::currentDate());
    Form82->LCB_app_doc->setKeyValue(-1);
    Form82->LCB_department->setKeyValue(-1);
    Form82->Edit1->clear();
    Form82->written = 0;
    Form82->app_doc_out->open();
    Form82->dep_out->open();
    Form82->showModal();
    Form82->app_doc_out->close();
    Form82->dep_out->close();
    zui::reopenAt(shipment, Form82->written);
}

// The key and row number are taken before the question, because the reopen afterwards loses the
// cursor.
void TForm80::Button3Click() {
    if (!hasRows()) return;
    const qlonglong id = currentId();
    const int recNo = shipment->recNo();
    if (!zui::msg::question(QStringLiteral("Удалить накладную? Отгруженное вернётся на склад."))) return;
    // With no line argument, the whole shipment and all of its lines come back to stock.
    const zwh::Outcome done = zwh::unship(*DataModule6->ADO_DB, id);
    shipment->reopen();
    zui::restoreRow(shipment, recNo);
    // The error is shown after the list is refreshed, so it already reflects the change made
    // elsewhere.
    if (done != zwh::Outcome::Done) zui::msg::error(zsup::kChangedElsewhere);
}

// The spec query is closed after the dialog, so the next opening rereads it with the new
// id_shipment parameter.
void TForm80::showLines() {
    if (!hasRows()) return;
    Form81->id_shipment_sel = currentId();
    Form81->Tag = 1;
    Form81->spec->setParam(QStringLiteral("id_shipment"), Form81->id_shipment_sel);
    Form81->spec->open();
    Form81->showModal();
    Form81->spec->close();
}
