/*
 * Shows one finished-goods receipt order, the current row of Form51's list, in one of two modes.
 * An order that already has lines shows them in DBGridEh2 and can only be printed. An empty order
 * shows DBGridEh1, the produced request lines not yet taken into stock; lines there are marked
 * with "Принять" or "Принять все", and "Сохранить" hands the marked ones to zwh::takeIn. Each mark
 * is written to mnf_app.app_spec at once, so marks outlive the screen, and every write rereads the
 * list. The mode is chosen again each time the screen becomes active.
 */
#include "Unit53.h"

#include "Unit50.h"
#include "Unit51.h"
#include "Unit6.h"
#include "supply.h"
#include "warehouse.h"
#include "zui_msg.h"

TForm53* Form53 = nullptr;

namespace {

// Here price is the line total, so the unit price is price divided by quantity: 300.00 over 4
// gives 75.00. A quantity of 0 gives null rather than a division error.
const char* kSpecIn =
    "select ii.marka, si.*, (si.price/nullif(si.cnt_gds, 0))::t_money as one_price, m.s_identification as msm_caption, as2.id_app_doc, "
    "case when si.accept then 'ok' else 'no' end as plus\n"
    "from stk_stocks.spec_in si, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, mnf_app.app_spec as2\n"
    "where si.id_gds = ii.id and si.id_msm = m.id and as2.id = si.id_app_spec and si.id_stock_in = :id_stock_in order by ii.marka";

// Selects request lines in state 3 whose accept_stock is not 2; accept_stock 1 shows as '+'.
// job_price_s sums cena times kol_vo over the shift records of the same item and request line, and
// is null when there are none.
const char* kAppSpecIn =
    "select as2.*, ii.marka, ii2.marka as ral_s_caption, (select sum(s.cena*s.kol_vo)::t_money from accounts_dep.smena s "
    "where s.i_id=as2.id_ii and s.id_doc_item=as2.id)::t_money as job_price_s, (as2.job_price + as2.gds_price)::t_money as one_price, "
    "case when as2.accept_stock=1 then '+' else '-' end as plus\n"
    "from mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii, cmn_inventory_items.inventory_items ii2\n"
    "where as2.state = 3 and ii.id=as2.id_ii and accept_stock<>2 and ii2.id = as2.id_ral order by ii.marka, id_app_doc";

const char* kCntStock =
    "select count(id) as cnt from stk_stocks.stock s where id_stock = :p_id_stock and s.id_ii = :p_id_ii";

const char* kStockPrice =
    "select price as price,job_price as job_price, gds_price as gds_price, sum(count) as cnt\n"
    "from stk_stocks.stock s where id_ii=:id_ii group by s.price, s.job_price, s.gds_price";

}  // namespace

TForm53::TForm53(QWidget* parent)
    : zui::DocumentScreen({"Form53", QStringLiteral("Приход готовой продукци (53)"), QStringLiteral("Приходный ордер")}, parent) {
    spec_in = ownQuery(this, "spec_in", QString::fromUtf8(kSpecIn));
    app_spec_in = ownQuery(this, "app_spec_in", QString::fromUtf8(kAppSpecIn));
    cnt_stock = ownQuery(this, "cnt_stock", QString::fromUtf8(kCntStock));
    stock_price = ownQuery(this, "stock_price", QString::fromUtf8(kStockPrice));

    DBText1 = headerField("DBText1", QStringLiteral("Дата:"), QStringLiteral("date_in"));
    DBText2 = headerField("DBText2", QStringLiteral("Подразделение:"), QStringLiteral("jp_caption"), 300);
    DBText3 = headerField("DBText3", QStringLiteral("Склад отгрузки:"), QStringLiteral("dep_caption"), 300);

    using A = zui::DBGrid::Align;
    DBGridEh1 = linesGrid("DBGridEh1", app_spec_in,
                          {{QStringLiteral("Продукция"), QStringLiteral("marka"), A::Auto, 240},
                           {QStringLiteral("Кол-во"), QStringLiteral("done"), A::Auto, 80},
                           {QStringLiteral("Краска"), QStringLiteral("ral_s_caption"), A::Auto, 120},
                           {QStringLiteral("Работа (р.)"), QStringLiteral("job_price_s"), A::Auto, 90},
                           {QStringLiteral("Заявка"), QStringLiteral("id_app_doc")},
                           {QString(), QStringLiteral("plus"), A::Centre, 40}},
                          720, 320);
    DBGridEh1->setMultiSelect(true);
    DBGridEh2 = linesGrid("DBGridEh2", spec_in,
                          {{QStringLiteral("Продукция"), QStringLiteral("marka"), A::Auto, 240},
                           {QStringLiteral("Кол-во"), QStringLiteral("cnt_gds"), A::Auto, 80},
                           {QStringLiteral("Ед. изм."), QStringLiteral("msm_caption")},
                           {QStringLiteral("Цена"), QStringLiteral("one_price"), A::Auto, 90},
                           {QStringLiteral("Сумма"), QStringLiteral("price"), A::Auto, 90},
                           {QStringLiteral("Заявка"), QStringLiteral("id_app_doc")}},
                          720, 320);
    DBGridEh2->setVisible(false);

    Button1 = zparts::button("Button1", QStringLiteral("Принять"));
    Button2 = zparts::button("Button2", QStringLiteral("Принять все"));
    Button3 = zparts::button("Button3", QStringLiteral("Сохранить"));
    Button4 = zparts::button("Button4", QStringLiteral("Отмена"));
    Button5 = printButton("Button5", [this] { return paper(); });
    buttons({Button1, Button2, Button3, Button5}, Button4, Button1);
    zui::on(Button1, &QPushButton::clicked, this, &TForm53::Button1Click);
    zui::on(Button2, &QPushButton::clicked, this, &TForm53::Button2Click);
    zui::on(Button3, &QPushButton::clicked, this, &TForm53::Button3Click);
    zui::on(DBGridEh1, &zui::DBGrid::rowDoubleClicked, this, &TForm53::Button1Click);
}

// The order list is created before this screen.
void TForm53::FormCreate() { bindHeader(Form51->stock_in); }

// Runs on every activation, so the contents follow whichever order is current in Form51's list at
// that time.
void TForm53::FormActivate() { showContents(); }

void TForm53::showContents() {
    zdb::Query* orders = Form51->stock_in;
    if (!orders->active() || orders->isEmpty()) {
        // No order to show or fill.
        spec_in->close();
        app_spec_in->close();
        // Only "Отмена" stays, so the screen can still be closed.
        for (QPushButton* b : {Button1, Button2, Button3, Button5}) b->setVisible(false);
        return;
    }
    spec_in->close();
    spec_in->setParam(QStringLiteral("id_stock_in"), orders->fieldByName(QStringLiteral("id")).asInteger());
    spec_in->open();
    // Any line in the order means it was saved already. In that case its lines are shown and only
    // printing is offered; otherwise the request lines are listed for marking.
    const bool filled = !spec_in->isEmpty();
    // Hidden first, so the screen never makes room for both grids.
    (filled ? DBGridEh1 : DBGridEh2)->setVisible(false);
    (filled ? DBGridEh2 : DBGridEh1)->setVisible(true);
    for (QPushButton* b : {Button1, Button2, Button3}) b->setVisible(!filled);
    Button5->setVisible(filled);
    app_spec_in->close();
    // The request list is open only in the filling mode; Button1 to Button3 return early when it
    // is closed.
    if (!filled) app_spec_in->open();
}

void TForm53::FormClose() {
    spec_in->close();
    app_spec_in->close();
}

void TForm53::Button1Click() {
    if (!app_spec_in->active() || app_spec_in->isEmpty()) return;
    const QString id = zui::idOf(app_spec_in);
    // Only a line still as listed: one taken in elsewhere meanwhile keeps its mark.
    const bool marked = app_spec_in->fieldByName(QStringLiteral("accept_stock")).asInteger() == 1;
    const QString sql = marked ? QStringLiteral("UPDATE mnf_app.app_spec SET accept_stock=0, job_price=0 where id=") + id +
                                     QStringLiteral(" and accept_stock=1")
                               : QStringLiteral("UPDATE mnf_app.app_spec SET accept_stock=1, job_price=") +
                                     DataModule6->NumToSql(app_spec_in->fieldByName(QStringLiteral("job_price_s")).asString(), false) +
                                     QStringLiteral(" where id=") + id + QStringLiteral(" and accept_stock=0");
    // No row written means the line's mark changed elsewhere since the last reread; the list is
    // reread either way.
    const bool written = zdb::rowsWritten(*DataModule6->ADO_DB, sql) > 0;
    zui::reopenKeepingRow(app_spec_in);
    if (!written) zui::msg::error(zsup::kChangedElsewhere);
}

void TForm53::Button2Click() {
    // Stopping on an empty list keeps the id list from being empty, which would leave the IN
    // clause without values.
    if (!app_spec_in->active() || app_spec_in->isEmpty()) return;
    // Ids of every listed row are collected, selected or not. Rows already marked are skipped by
    // the statement's accept_stock=0 condition and keep their job_price.
    QStringList ids;
    for (int row = 0; row < app_spec_in->recordCount(); ++row)
        ids << app_spec_in->text(row, app_spec_in->fieldIndex(QStringLiteral("id")));
    // The listed lines only (produced, not taken in), each with the work
    // booked on it, as "Принять" gives it.
    DataModule6->cmd_all->execute(
        QStringLiteral("UPDATE mnf_app.app_spec as2 SET accept_stock=1, job_price=coalesce((select sum(s.cena*s.kol_vo)::t_money "
                       "from accounts_dep.smena s where s.i_id=as2.id_ii and s.id_doc_item=as2.id), 0) "
                       "where as2.state=3 and as2.accept_stock=0 and as2.id in (") +
        ids.join(QStringLiteral(", ")) + QStringLiteral(")"));
    zui::reopenKeepingRow(app_spec_in);
}

void TForm53::Button3Click() {
    if (!app_spec_in->active()) return;
    // The order is the current row of Form51's list, the same row that the header and spec_in
    // show.
    const qlonglong order = Form51->stock_in->fieldByName(QStringLiteral("id")).asInteger();
    QList<qlonglong> lines;
    const int mark = app_spec_in->fieldIndex(QStringLiteral("accept_stock"));
    const int key = app_spec_in->fieldIndex(QStringLiteral("id"));
    // Marked rows are read from the list as last reread, so a mark made elsewhere after that is
    // not included.
    for (int row = 0; row < app_spec_in->recordCount(); ++row)
        if (app_spec_in->value(row, mark).toInt() == 1) lines << app_spec_in->value(row, key).toLongLong();
    const zwh::TakeIn done = zwh::takeIn(*DataModule6->ADO_DB, order, lines);
    switch (done.outcome) {
    case zwh::Outcome::Done:
        // Marks existed but none was taken in, because they were changed elsewhere; the screen
        // stays open on the reread list.
        if (!lines.isEmpty() && done.taken == 0) {
            zui::reopenKeepingRow(app_spec_in);
            return zui::msg::error(QStringLiteral("Отмеченные строки уже приняты или сняты на другом рабочем месте. Ничего не принято."));
        }
        // This is success, even when no line was marked. The order list is reread onto the order,
        // the stock screen's list is reread if open, and the screen closes.
        zui::reopenAt(Form51->stock_in, order);
        if (Form50->stock->active()) zui::reopenKeepingRow(Form50->stock);
        close();
        return;
    case zwh::Outcome::AlreadyDone:
        // Switches to the filled view, since the order now has lines.
        showContents();
        return zui::msg::error(QStringLiteral("Ордер уже заполнен на другом рабочем месте. Ничего не принято."));
    // The screen stays open with the marks as they were, so the named product can be unmarked.
    case zwh::Outcome::NothingToPrice:
        return zui::msg::error(QStringLiteral("Продукции «") + done.product +
                               QStringLiteral("» нет на складе, а количество в строке равно 0: себестоимость рассчитать нельзя. "
                                              "Ничего не принято."));
    // Any other outcome closes the screen after rereading the order list, then reports the change
    // made elsewhere.
    default:
        zui::reopenAt(Form51->stock_in, order);
        close();
        return zui::msg::error(zsup::kChangedElsewhere);
    }
}

zui::PaperDocument TForm53::paper() const {
    using K = zui::PaperDocument::Kind;
    zui::PaperDocument doc(QStringLiteral("Приходный ордер готовой продукции № ") + headerValue(QStringLiteral("id")));
    doc.field(QStringLiteral("Дата:"), headerValue(QStringLiteral("date_in")));
    doc.field(QStringLiteral("Сдал (подразделение):"), headerValue(QStringLiteral("jp_caption")));
    doc.field(QStringLiteral("Склад:"), headerValue(QStringLiteral("dep_caption")));
    doc.columns({{QStringLiteral("Продукция")},
                 {QStringLiteral("Заявка"), K::Number},
                 {QStringLiteral("Кол-во"), K::Number, true},
                 {QStringLiteral("Ед. изм.")},
                 {QStringLiteral("Цена"), K::Price},
                 {QStringLiteral("Сумма"), K::Money, true}});
    // With spec_in closed, the paper gets the header fields and signatures only.
    if (spec_in->active())
        doc.lines(*spec_in, {QStringLiteral("marka"), QStringLiteral("id_app_doc"), QStringLiteral("cnt_gds"),
                             QStringLiteral("msm_caption"), QStringLiteral("one_price"), QStringLiteral("price")});
    return doc.signature(QStringLiteral("Сдал (мастер)")).signature(QStringLiteral("Принял (кладовщик)"));
}
