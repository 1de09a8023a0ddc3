/*
 * Shows one shipment's lines. The header fields are bound to the current row of Form80's shipment
 * list, and the lines come from spec, keyed by id_shipment_sel. "Добавить" primes Form83 with the
 * shipment's request and warehouse. "Удалить" sends one line back to stock through zwh::unship. On
 * closing, the shipment list is refreshed so its totals follow, and paper() builds the printed
 * form from the same header and lines.
 */
#include "Unit81.h"

#include "Unit6.h"
#include "Unit80.h"
#include "Unit83.h"
#include "supply.h"
#include "warehouse.h"
#include "zui_msg.h"

#include <QGroupBox>
#include <QLineEdit>

TForm81* Form81 = nullptr;

namespace {

// summa is cnt × price for each line. The left join keeps items that have no unit of measure,
// which then show an empty unit.
const char* kSpec =
    "select ss.*, ii.marka, m.s_identification as msm_caption, (ss.cnt * ss.price)::t_money as summa\n"
    "from stk_stocks.shipment_spec ss\n"
    "join cmn_inventory_items.inventory_items ii on ii.id = ss.id_ii\n"
    "left join cmn_msm.msm m on m.id = ii.id_msm\n"
    "where ss.id_shipment = :id_shipment order by ii.marka, ss.id";

}  // namespace

TForm81::TForm81(QWidget* parent)
    : zui::DocumentScreen({"Form81", QStringLiteral("Расходная накладная (81)"), QStringLiteral("Расходная накладная")}, parent) {
    spec = ownQuery(this, "spec", QString::fromUtf8(kSpec));

    // Each header field reads the named column of the bound shipment row, so the columns must
    // exist in Form80's query.
    DBText1 = headerField("DBText1", QStringLiteral("Номер:"), QStringLiteral("id"));
    DBText2 = headerField("DBText2", QStringLiteral("Дата:"), QStringLiteral("date_out"));
    DBText3 = headerField("DBText3", QStringLiteral("Заказчик:"), QStringLiteral("jp_caption"), 300);
    DBText4 = headerField("DBText4", QStringLiteral("Заявка:"), QStringLiteral("id_app_doc"));
    DBText5 = headerField("DBText5", QStringLiteral("Склад:"), QStringLiteral("dep_caption"), 300);

    using A = zui::DBGrid::Align;
    DBGridEh1 = linesGrid("DBGridEh1", spec,
                          {{QStringLiteral("Продукция"), QStringLiteral("marka"), A::Auto, 240},
                           {QStringLiteral("Кол-во"), QStringLiteral("cnt"), A::Auto, 80},
                           {QStringLiteral("Ед. изм."), QStringLiteral("msm_caption")},
                           {QStringLiteral("Цена"), QStringLiteral("price"), A::Auto, 90},
                           {QStringLiteral("Сумма"), QStringLiteral("summa"), A::Auto, 100},
                           {QStringLiteral("Строка заявки"), QStringLiteral("id_app_spec"), A::Auto, 100}},
                          720, 300);

    Button1 = zparts::button("Button1", QStringLiteral("Добавить"));
    Button3 = zparts::button("Button3", QStringLiteral("Удалить"));
    Button4 = zparts::button("Button4", QStringLiteral("Выход"));
    // The lambda runs at print time, so the paper shows the figures current at that moment.
    Button5 = printButton("Button5", [this] { return paper(); });
    buttons({Button1, Button3, Button5}, Button4, Button1);
    zui::on(Button1, &QPushButton::clicked, this, &TForm81::Button1Click);
    zui::on(Button3, &QPushButton::clicked, this, &TForm81::Button3Click);
}

// The shipment list is created before this screen.
void TForm81::FormCreate() { bindHeader(Form80->shipment); }

// to_ship is closed before its parameters change, so open() reruns the query. The request comes
// from the header's id_app_doc and the warehouse from its id_department, which Form83's lookup
// uses for the free quantity.
void TForm81::Button1Click() {
    zdb::Query* head = Form80->shipment;
    Form83->GroupBox1->setTitle(QStringLiteral("Расходная накладная № ") + QString::number(id_shipment_sel));
    Form83->Tag = 1;
    Form83->LCB_app_spec->setKeyValue(-1);
    for (QLineEdit* e : {Form83->Edit1, Form83->Edit2, Form83->Edit3}) e->clear();
    Form83->to_ship->close();
    Form83->to_ship->setParam(QStringLiteral("id_app_doc"), head->fieldByName(QStringLiteral("id_app_doc")).asInteger());
    Form83->to_ship->setParam(QStringLiteral("id_stock"), head->fieldByName(QStringLiteral("id_department")).asInteger());
    Form83->to_ship->open();
    Form83->showModal();
    Form83->to_ship->close();
}

// Nothing happens on a closed or empty list, and the row number is saved before the question.
void TForm81::Button3Click() {
    if (!spec->active() || spec->isEmpty()) return;
    const int recNo = spec->recNo();
    if (!zui::msg::question(QStringLiteral("Удалить строку? Отгруженное вернётся на склад."))) return;
    // The server locks the shipment header for share, so the line cannot be removed from a
    // shipment that is being deleted at the same moment.
    const zwh::Outcome done = zwh::unship(*DataModule6->ADO_DB, id_shipment_sel, spec->fieldByName(QStringLiteral("id")).asInteger());
    spec->reopen();
    zui::restoreRow(spec, recNo);
    if (done != zwh::Outcome::Done) zui::msg::error(zsup::kChangedElsewhere);
}

// The refresh is skipped when the list has already been closed.
void TForm81::FormClose() {
    if (Form80->shipment->active()) zui::reopenKeepingRow(Form80->shipment);
}

// The header values come from the bound shipment row. The title is the shipment's number, and the
// customer appears as the consignee.
zui::PaperDocument TForm81::paper() const {
    using K = zui::PaperDocument::Kind;
    zui::PaperDocument doc(QStringLiteral("Расходная накладная № ") + headerValue(QStringLiteral("id")));
    doc.field(QStringLiteral("Дата:"), headerValue(QStringLiteral("date_out")));
    doc.field(QStringLiteral("Грузополучатель:"), headerValue(QStringLiteral("jp_caption")));
    doc.field(QStringLiteral("Основание: заявка №"), headerValue(QStringLiteral("id_app_doc")));
    doc.field(QStringLiteral("Склад:"), headerValue(QStringLiteral("dep_caption")));
    doc.columns({{QStringLiteral("Продукция")},
                 {QStringLiteral("Кол-во"), K::Number, true},
                 {QStringLiteral("Ед. изм.")},
                 {QStringLiteral("Цена"), K::Price},
                 {QStringLiteral("Сумма"), K::Money, true}});
    // When spec is not open, the paper carries the header and signatures without lines.
    if (spec->active())
        doc.lines(*spec, {QStringLiteral("marka"), QStringLiteral("cnt"), QStringLiteral("msm_caption"), QStringLiteral("price"),
                          QStringLiteral("summa")});
    return doc.signature(QStringLiteral("Отпустил (кладовщик)")).signature(QStringLiteral("Получил"));
}
