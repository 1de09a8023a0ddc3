/*
 * Shop-floor test helpers: SetUp puts the production board in the state the login leaves it, and
 * issuedLine seeds one issued request line with its issue rows, reserves, a stock row and three
 * operations. record walks the board and its entry screen through one shift record. The remaining
 * helpers read the database back as short strings for comparison. record works through modal
 * handlers: the Form45 handler's Button1 click shows Form11, whose handler fills the entry and
 * closes it. Each handler must therefore be registered before the click that shows its screen.
 */
#include "shopfloor_fixture.h"

#include "Unit11.h"
#include "Unit45.h"
#include "Unit5.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace zui::testing;

// The stock setup runs first. The board's shift parameters, radio button and current shift are
// then set as the login sets them, shift 1 included.
void ShopFloorTest::SetUp() {
    StockTest::SetUp();
    // As the login leaves the board.
    for (int shift = 1; shift <= 4; ++shift) DataModule6->smena(shift)->setParam(QStringLiteral("OK"), QStringLiteral("ta"));
    Form45->RadioButton1->setChecked(true);
    Form45->current_shift = 1;
}

void ShopFloorTest::issuedLine() {
    sql("insert into mnf_app.app_doc (id, id_jur_person, id_person, d_mnf, d_out) values (100, 2, 3, current_date, current_date);"
        "insert into mnf_app.app_spec (id, id_app_doc, id_ii, cnt, done, id_ral, id_gds, price, cost_price, state, accept) "
        "  values (100, 100, 41, 10, 0, 20, 10, 95, 48, 2, true);"
        "insert into stk_stocks.spec_out (id, id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec) "
        "  values (100, 10, 9, 6, 78.5, now(), true, 100, 100), (101, 20, 9, 0.5, 420, now(), true, 100, 100);"
        "update stk_stocks.stock set reserve = 6 where id = 1;"
        "update stk_stocks.stock set reserve = 0.5 where id = 5;"
        "insert into stk_stocks.stock (id, id_stock, id_ii, count, reserve, price) values (100, 10, 10, 50, 0, 78.5);"
        "insert into mnf_proc_tech.tp_operation (id, app_spec_id, tp_id, operation_id, done, cnt, orderby) "
        "  values (100, 100, 2, 4, 0, 10, 1), (101, 100, 2, 5, 0, 10, 2), (102, 100, 2, 6, 0, 10, 3);");
}

// The surname is captured by value because the handler runs only when the opener's click shows
// Form5. The surname is typed into the search field and confirmed with Button2.
void ShopFloorTest::pickWorker(QPushButton* opener, const QString& surname) {
    modals.on(QStringLiteral("Form5"), [surname](zui::TForm&) {
        typeText(Form5->Edit1, surname);
        click(Form5->Button2);
    });
    click(opener);
}

// Returns "entry" or "saved", read while Form11 is still shown. The optional during callback runs
// after the entry and brigade changes, just before that state is read.
QString ShopFloorTest::record(const Entry& e, const std::function<void()>& during) {
    QString state;
    modals.on(QStringLiteral("Form45"), [&e](zui::TForm&) {
        pickDate(Form45->DateT, e.day);
        QRadioButton* shifts[] = {Form45->RadioButton1, Form45->RadioButton2, Form45->RadioButton3, Form45->RadioButton4};
        // e.shift must lie between 1 and 4, since it indexes the four radio buttons. The button is
        // clicked only when it is not already checked.
        if (!shifts[e.shift - 1]->isChecked()) click(shifts[e.shift - 1]);
        click(Form45->Button1);
    });
    modals.on(QStringLiteral("Form11"), [&](zui::TForm&) {
        chooseLookup(Form11->LCB_id_doc, e.product);
        chooseLookup(Form11->LCB_id_doc_item, e.line);
        // An empty worker leaves the entry screen's own worker in place.
        if (!e.worker.isEmpty()) pickWorker(Form11->Button3, e.worker);
        Form11->Edit3->setText(e.quantity);
        Form11->Edit6->setText(e.hours);
        Form11->Edit4->setText(e.rejects);
        click(Form11->Button1);
        for (const QString& s : e.brigade) pickWorker(Form11->Button7, s);
        for (const QString& s : e.removed) {
            // A brigade member to remove must be found by caption in the list. Otherwise the
            // handler stops with a failure naming them.
            ASSERT_TRUE(Form11->fio_smena_gds->locate(QStringLiteral("s_caption"), QVariantList{s}, false, true)) << s.toStdString();
            clickRow(Form11->DBGrid2, Form11->fio_smena_gds->currentRow());
            click(Form11->Button8);
        }
        if (during) during();
        // "entry" means Button1 and GroupBox1 are still enabled and record_id is still 0. Any
        // other combination counts as "saved".
        state = Form11->Button1->isEnabled() && Form11->GroupBox1->isEnabled() && Form11->record_id == 0 ? QStringLiteral("entry")
                                                                                                          : QStringLiteral("saved");
        // Button9 is used only when the entry asks for it and the button is enabled. Otherwise
        // Button2 closes the screen.
        click(e.divide && Form11->Button9->isEnabled() ? Form11->Button9 : Form11->Button2);
    });
    Form45->showModal();
    return state;
}

QString ShopFloorTest::line(int id) {
    return text(QStringLiteral("select 'state ' || as1.state || ' done ' || as1.done::float8 || ' ops ' || coalesce((select "
                               "string_agg(t.done::float8::text, ',' order by t.orderby) from mnf_proc_tech.tp_operation t "
                               "where t.app_spec_id = as1.id), '') from mnf_app.app_spec as1 where as1.id = %1")
                    .arg(id));
}

// rows goes verbatim into IN (...) as a comma list. For example, "1,5" gives "1:850/6 5:60/0.5",
// meaning id:count/reserve in id order.
QString ShopFloorTest::stock(const QString& rows) {
    return text(QStringLiteral("select string_agg(id || ':' || count::float8 || '/' || reserve::float8, ' ' order by id) "
                               "from stk_stocks.stock where id in (%1)")
                    .arg(rows));
}

// Each shift record becomes "worker qty/rejects hours h s shift took used", and records are joined
// by " | " in id order. The result is an empty string when there are none.
QString ShopFloorTest::records(int id) {
    return text(QStringLiteral("select coalesce(string_agg(s.w_id || ' ' || s.kol_vo::float8 || '/' || s.brak || ' ' || s.time || "
                               "'h s' || s.smena || ' took ' || s.f_gds_qty_use::float8, ' | ' order by s.id), '') "
                               "from accounts_dep.smena s where s.id_doc_item = %1")
                    .arg(id));
}

// The day picks the column, so day 9 reads d9. The result is "-" when there is no row or the cell
// is null.
QString ShopFloorTest::cell(int worker, int shift, const QDate& day) {
    const QVariant v = scalar(QStringLiteral("select d%1 from accounts_dep.h_tabel where w_id = %2 and smena = %3 and month = %4 and year = %5")
                                  .arg(day.day())
                                  .arg(worker)
                                  .arg(shift)
                                  .arg(day.month())
                                  .arg(day.year()));
    return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("-");
}

// Turns columns d1 to d31 into rows with ordinality, so each hour carries its day number. Zero
// hours are dropped, and only February 2026 is read. A cell of 8 hours on day 9 for worker 8,
// shift 1, prints as "8/1/2/2026 d9=8".
QString ShopFloorTest::timesheet() {
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QStringLiteral("h.d%1").arg(d);
    return text(QStringLiteral("select coalesce(string_agg(h.w_id || '/' || h.smena || '/' || h.month || '/' || h.year || ' d' || c.day || "
                               "'=' || c.hours, ' ' order by h.w_id, h.smena, h.year, h.month, c.day), '') from accounts_dep.h_tabel h, "
                               "unnest(array[%1]) with ordinality as c(hours, day) where c.hours <> 0 and h.year = 2026 and h.month = 2")
                    .arg(days.join(QLatin1Char(','))));
}
