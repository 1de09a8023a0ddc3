// Paper and spreadsheets from the working screens, over the demo data: each
// document's "Печать" saved as PDF and read back with pdftotext (title,
// parties, lines, totals), and a document list exported as its grid shows it.
#include "screen_fixture.h"

#include "Unit37.h"
#include "Unit38.h"
#include "Unit41.h"
#include "Unit42.h"
#include "Unit60.h"
#include "Unit62.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace zui::testing;

namespace {

// Fixture for the printing and export tests. SetUp runs the usual screen setup and then sets the
// user name to "storekeeper". The receipt-order test expects that name under the printed signature
// line.
class Paper : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        zui::setUserName("storekeeper");
    }

    // A money sum as the documents print it.
    QString money(const QString& sql) {
        // Wraps the given SQL as a subquery and always prints two decimals. With 'FM', to_char
        // drops padding, and the '0' keeps a digit before the point. The point then becomes a
        // comma. For example, 2506.26 becomes "2506,26" and 0.5 becomes "0,50". This matches how
        // the documents print sums.
        return scalar("select replace(to_char((" + sql + "), 'FM999999999990.00'), '.', ',')").toString();
    }

    // Each fragment only has to appear somewhere in the extracted text, in any order. A failure
    // prints the missing fragment followed by the whole text.
    void expectAll(const QString& text, const QStringList& wanted) {
        for (const QString& w : wanted) EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n" << text.toStdString();
    }
};

}  // namespace

TEST_F(Paper, TheReceiptOrderPrintsWithItsLinesAndTotal) {
    // Order 4 is a demo receipt order. The extra line at 3 × 1.005 = 3.015 rounds to 3.02, which
    // is the "3,02" expected on paper.
    constexpr int kOrder = 4;
    // A line whose sum needs rounding on paper.
    db().execute("insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds, price) values (4, 13, 2, 3, 1.005)");
    // The total is computed after the insert, so it includes the new line. Each line is rounded
    // before summing, as the printed total is expected to be.
    const QString total = money("select sum(round(price*cnt_gds, 2)) from stk_stocks.spec_in where id_stock_in = 4");
    // The line count is also taken after the insert, so it matches the printed "Всего строк".
    const int lines = int(count("stk_stocks.spec_in where id_stock_in = 4"));
    QString text;
    Form38->spec_in->close();
    DataModule6->stock_in->open();
    // Each handler is registered before the action that shows its screen. The Form37 handler is
    // registered before showModal. The Form38 handler is registered inside it, before the
    // double-click that opens Form38.
    modals.on("Form37", [&](zui::TForm&) {
        ASSERT_TRUE(DataModule6->stock_in->locate("id", kOrder));
        modals.on("Form38", [&](zui::TForm&) { text = printToPdf(Form38->Button5, "receipt-order"); });
        doubleClickRow(Form37->DBGridEh1, DataModule6->stock_in->currentRow());
    });
    Form37->showModal();
    DataModule6->stock_in->close();
    expectAll(text, {"Приходный ордер № 4", "Поставщик:", "\"МеталлТорг\"", "Склад:", "1102", "1,005", "3,02", "Итого:", total,
                     QString("Всего строк: %1").arg(lines), "Сдал", "storekeeper"});
}

TEST_F(Paper, TheProductionRequestPrintsWithItsLinesAndTheirSums) {
    // The new request's id comes back from "returning id", so the expected title can name it.
    const int doc = scalar("insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out) "
                           "values (4, 3, '2026-03-02', '2026-03-09') returning id").toInt();
    // Two lines are made from the first two process-technology rows, each 12.5 at 100.25.
    db().execute(QString("insert into mnf_app.app_spec(id_app_doc, id_ii, cnt, id_ral, id_gds, price, cost_price) "
                         "select %1, pt.id_inventory_items, 12.5, 0, pt.id_gds, 100.25, 50 from mnf_proc_tech.proc_tech pt "
                         "order by pt.id limit 2").arg(doc));
    // This guards the expected sums. With fewer than two technology rows, "2506,26" and "Всего
    // строк: 2" could not appear.
    ASSERT_EQ(count(QString("mnf_app.app_spec where id_app_doc = %1").arg(doc)), 2);
    QString text;
    DataModule6->app_doc->open();
    modals.on("Form41", [&](zui::TForm&) {
        ASSERT_TRUE(DataModule6->app_doc->locate("id", doc));
        modals.on("Form42", [&](zui::TForm&) { text = printToPdf(Form42->Button5, "production-request"); });
        doubleClickRow(Form41->DBGridEh1, DataModule6->app_doc->currentRow());
    });
    Form41->showModal();
    DataModule6->app_doc->close();
    // 12,5 × 100,25 = 1253,125: 1253,13 a line, 2506,26 the two.
    expectAll(text, {QString("Заявка в производство № %1").arg(doc), "Дата производства:", "02.03.2026", "09.03.2026",
                     "Заказчик:", "Д'Арт", "Лаврова Людмила Юрьевна", "12,5", "100,25", "1253,13", "Итого:", "2506,26", "Всего строк: 2",
                     "Заявку составил"});
}

TEST_F(Paper, ThePurchaseRequestPrintsWithItsLinesAndTotal) {
    constexpr int kRequest = 4;
    // Demo request 4's total, rounding each line before summing, as the receipt test does. The
    // fixed "Всего строк: 3" below depends on that request having three lines.
    const QString total =
        money("select sum(round(cnt*gds_price, 2)) from stk_purchase.purchase_spec where id_purchase_doc = 4");
    QString text;
    Form60->purchase_doc->open();
    modals.on("Form60", [&](zui::TForm&) {
        ASSERT_TRUE(Form60->purchase_doc->locate("id", kRequest));
        modals.on("Form62", [&](zui::TForm&) { text = printToPdf(Form62->Button5, "purchase-request"); });
        doubleClickRow(Form60->DBGridEh1, Form60->purchase_doc->currentRow());
    });
    Form60->showModal();
    Form60->purchase_doc->close();
    expectAll(text, {"Заявка на закупку № 4", "Дата поставки:", "Исполнитель:", "Трубный двор", "Болт М10х30 DIN 933", "6450,00", "Закупка", "Итого:", total,
                     "Всего строк: 3", "Утверждаю"});
}

// A document list as the user sorted it, to a workbook that a second reader opens.
TEST_F(Paper, AListExportsAsItsGridShowsIt) {
    // The folder and the CSV inside it are removed when the test ends, after the file has been
    // read.
    QTemporaryDir dir;
    DataModule6->stock_in->open();
    DataModule6->stock_in->setSort("id DESC");
    modals.on("Form37", [&](zui::TForm&) {
        // The save dialog that the export raises is answered with this path. The answer is queued
        // inside the handler, before the key press that triggers the export.
        SavedFiles files;
        files.answers.push(dir.filePath("orders.csv"));
        pressKey(Form37->DBGridEh1, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    });
    Form37->showModal();
    // The row count and the first row's id are read before the dataset closes, because the
    // comparisons below need them.
    const int rows = DataModule6->stock_in->recordCount();
    const QString first = DataModule6->stock_in->text(0, DataModule6->stock_in->fieldIndex("id"));
    DataModule6->stock_in->close();
    QFile f(dir.filePath("orders.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    // The file starts with the UTF-8 byte-order mark. The next line skips those three bytes before
    // decoding.
    EXPECT_TRUE(raw.startsWith("\xEF\xBB\xBF"));
    // Rows end in CRLF. SkipEmptyParts drops the empty piece after the final line break.
    const QStringList lines = QString::fromUtf8(raw.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), "Дата;№ ордера;№ сопр. док-та;Контрагент;Склад");
    // The file holds one header row plus one row per record the grid held.
    EXPECT_EQ(lines.size(), rows + 1);
    // Fields are separated by ';'. Field 1 is the "№ ордера" column of the header.
    EXPECT_EQ(lines.value(1).section(';', 1, 1), first);
}
