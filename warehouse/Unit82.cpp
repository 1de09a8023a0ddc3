/*
 * Provides the form that writes a new shipment header for a request and a warehouse. app_doc_out
 * lists requests that still have something taken into stock but not shipped. Choosing one fills
 * the read-only customer field from the same row. Button1Click inserts the header, taking the
 * customer from the server's copy of the request, keeps the new key in written and closes.
 */
#include "Unit82.h"

#include "Unit6.h"
#include "supply.h"
#include "zui_msg.h"

#include <QLineEdit>

TForm82* Form82 = nullptr;

namespace {

// Requests of customers (not requests for blanks) with a line taken into
// stock and not all of it shipped.
const char* kAppDocOut =
    "select ad.id, '№ ' || ad.id || ', ' || jp.s_caption as s_caption, jp.s_full_caption\n"
    "from mnf_app.app_doc ad join cmn_contractor.jur_person jp on jp.id = ad.id_jur_person\n"
    "where ad.id_app_spec = 0 and exists (select 1 from mnf_app.app_spec as2 where as2.id_app_doc = ad.id and as2.accept_stock = 2\n"
    " and (select coalesce(sum(si.cnt_gds), 0) from stk_stocks.spec_in si where si.id_app_spec = as2.id and si.accept)\n"
    "   > (select coalesce(sum(ss.cnt), 0) from stk_stocks.shipment_spec ss where ss.id_app_spec = as2.id))\n"
    "order by ad.id desc";

}  // namespace

TForm82::TForm82(QWidget* parent)
    : zui::EditorScreen({"Form82", QStringLiteral("Ведение расходных накладных (82)"), zui::Placement::CentredOnDesktop,
                         DataModule6->ADO_DB, QStringLiteral("Расходная накладная")},
                        parent) {
    app_doc_out = ownQuery(this, "app_doc_out", QString::fromUtf8(kAppDocOut));
    // The same type filter as Form54's receiving warehouses.
    dep_out = ownQuery(this, "dep_out",
                       QStringLiteral("SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =0 or d.type=1"));
    GroupBox1 = group();
    DateTimePicker1 = zparts::named(new zui::DatePicker, "DateTimePicker1");
    addRow(QStringLiteral("Дата:"), DateTimePicker1);
    LCB_app_doc = addLookup("LCB_app_doc", QStringLiteral("Заявка:"), app_doc_out);
    LCB_app_doc->setMinimumWidth(440);
    Edit1 = addEdit("Edit1", QStringLiteral("Заказчик:"), 440);
    Edit1->setReadOnly(true);
    LCB_department = addLookup("LCB_department", QStringLiteral("Склад:"), dep_out);
    // The list's cursor stands on the chosen request.
    zui::on(LCB_app_doc, &zui::LookupBox::choiceChanged, this, [this] {
        Edit1->setText(app_doc_out->fieldByName(QStringLiteral("s_full_caption")).asString().trimmed());
    });
}

// A key of 0 or less, including the -1 set by the opener, counts as unchosen.
void TForm82::Button1Click() {
    if (keyOr0(LCB_app_doc) <= 0 || keyOr0(LCB_department) <= 0)
        return zui::msg::error(QStringLiteral("Все поля должны быть заполнены!"));
    // The customer is the request's, as the server holds it.
    written = zdb::insertedId(*DataModule6->ADO_DB,
                              QStringLiteral("INSERT INTO stk_stocks.shipment (date_out, id_app_doc, id_jur_person, id_department) SELECT ") +
                                  zdb::quoted(DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy"))) +
                                  QStringLiteral(", ad.id, ad.id_jur_person, ") + QString::number(keyOr0(LCB_department)) +
                                  QStringLiteral(" FROM mnf_app.app_doc ad WHERE ad.id_jur_person IS NOT NULL AND ad.id = ") +
                                  QString::number(keyOr0(LCB_app_doc)));
    close();
    // The form closes first, so the opener's reopenAt receives 0 and only the message remains.
    if (written == 0) zui::msg::error(zsup::kChangedElsewhere);
}
