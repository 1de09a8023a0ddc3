// Paper: exact sums, documents rendered to PDF and read back with pdftotext,
// and lists printed as their grids show them.
#include "zui_testing.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace zui::testing;
using zdb::FieldType;
using zui::Decimal;

namespace {

// Pictures for a person to look at: ZORNA_SHOTS=<folder> (nothing otherwise).
void shot(QWidget* w, const QString& name) {
    // Nothing happens unless ZORNA_SHOTS is set. The widget is shown and events are processed so
    // that it is laid out and painted before grab.
    const QString folder = qEnvironmentVariable("ZORNA_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(QDir(folder).filePath(name));
}

}  // namespace

// Each case parses two texts, adds or multiplies them and prints the result. With places −1 the
// result is printed exactly; a place count rounds or pads it to that many decimals. Both a comma
// and a point are read as the decimal mark, and an empty text is 0. For example, 0,125 × 1 at 2
// places gives 0,13.
TEST(Decimal, SumsAndProductsAreExact) {
    struct Case {
        QString expr;  // a op b
        QString a, b;
        char op;
        int places;
        QString want;
    };
    const Case cases[] = {
        {"tenths add up", "0,1", "0,2", '+', -1, "0,3"},
        {"a point is read too", "1.5", "2,25", '+', -1, "3,75"},
        {"scales align", "1234,5000", "0,000001", '+', -1, "1234,500001"},
        {"negative", "-0,25", "0,1", '+', -1, "-0,15"},
        {"empty is 0", "", "7", '+', -1, "7"},
        {"product", "12,5", "3", '*', -1, "37,5"},
        {"money rounds half away from zero", "0,125", "1", '*', 2, "0,13"},
        {"negative money too", "-0,125", "1", '*', 2, "-0,13"},
        {"small product keeps its zeros", "0,001", "0,5", '*', 4, "0,0005"},
        {"large values", "123456789012,123456", "1000000", '*', 2, "123456789012123456,00"},
        {"whole places", "2", "3", '*', 2, "6,00"},
    };
    for (const Case& c : cases) {
        const Decimal a = Decimal::parse(c.a), b = Decimal::parse(c.b);
        EXPECT_EQ((c.op == '+' ? a + b : a * b).text(c.places), c.want) << c.expr.toStdString();
    }
    // Trailing letters make the parse fail.
    EXPECT_FALSE(Decimal::parse("12 шт").ok());
    // "," alone is not a number, and a sum with an invalid operand must be invalid too.
    EXPECT_FALSE((Decimal::parse("1") + Decimal::parse(",")).ok());
    const Decimal huge = Decimal::parse("99999999999999999999999999");
    EXPECT_FALSE((huge * huge).ok());  // no overflow into a wrong figure
}

namespace {

// The document has two lines, and its supplier text holds &, < and > so that escaping is tested.
// Columns 1 and 3 carry the true flag, and their totals are the ones the tests read. The first
// line's 1050,125 prints as 1050,13, and the second line's name holds a line break. field and
// signature return the document, so the calls chain.
zui::PaperDocument receipt() {
    using K = zui::PaperDocument::Kind;
    zui::PaperDocument doc("Приходный ордер № 17");
    doc.field("Дата:", "05.03.2024").field("Поставщик:", "ООО \"Металл & Ко\" <опт>");
    doc.columns({{"ТМЦ"}, {"Кол-во", K::Number, true}, {"Цена", K::Price}, {"Сумма", K::Money, true}});
    doc.line({"Лист 2 мм", "10,5", "100", "1050,125"});
    doc.line({"Уголок\n50х50", "2", "33,333", "66,666"});
    doc.signature("Сдал").signature("Принял");
    return doc;
}

}  // namespace

TEST(PaperDocument, TotalsAddThePrintedFiguresAndTheTextIsEscaped) {
    const zui::PaperDocument doc = receipt();
    EXPECT_EQ(doc.lineCount(), 2);
    // 10,5 + 2 gives 12,5, keeping the places the figures have.
    EXPECT_EQ(doc.total(1), "12,5");
    EXPECT_EQ(doc.total(3), "1116,80");  // 1050,13 + 66,67: the sum of the lines as printed
    QTextDocument text;
    doc.fill(text);
    const QString plain = text.toPlainText();
    EXPECT_TRUE(plain.contains("ООО \"Металл & Ко\" <опт>")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("1050,13"));
    EXPECT_FALSE(plain.contains("1050,125"));
    // Prices keep every place they have, and two at least.
    EXPECT_TRUE(plain.contains("\n100,00\n")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("\n33,333\n"));
}

TEST(PaperDocument, SavesAsPdfWithItsTitleFiguresAndSignatures) {
    ensureApp();
    // The test expects this user name in the PDF, next to today's date.
    zui::setUserName("ivanova");
    QTemporaryDir dir;
    QTextDocument text;
    receipt().fill(text);
    const QString file = dir.filePath("order.pdf");
    zui::savePdf(text, file);
    // pdfText reads the saved file back as text, so only what reached the PDF counts.
    const QString pdf = pdfText(file);
    for (const char* want : {"Приходный ордер № 17", "Поставщик:", "ООО \"Металл & Ко\" <опт>", "Лист 2 мм", "1050,13",
                             "Итого:", "12,5", "1116,80", "Сдал", "Принял", "расшифровка подписи", "ivanova",
                             "Всего строк: 2"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(want))) << want << "\n" << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QDate::currentDate().toString("dd.MM.yyyy")));

    // A missing folder must make savePdf throw and leave no file behind.
    EXPECT_THROW(zui::savePdf(text, dir.filePath("none/order.pdf")), std::runtime_error);
    EXPECT_FALSE(QFile::exists(dir.filePath("none/order.pdf")));
}

namespace {

// Twelve records are filtered to id > 3 and sorted by id descending, which shows 9 rows, ids 12
// down to 4. The hidden column holds the same text on every row, and that text must never be
// printed. cnt holds the bytes of id × 1.5, for example "18" for id 12. Rows whose "ok" field is
// "no" (ids divisible by 3) are light red.
class ListPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        zui::setUserName("petrov");
        ds.setColumns({{"id", FieldType::Integer}, {"marka", FieldType::Text}, {"cnt", FieldType::Float},
                       {"ok", FieldType::Text}, {"hidden", FieldType::Text}});
        std::vector<std::vector<QVariant>> rows;
        for (int i = 1; i <= 12; ++i)
            rows.push_back({i, QStringLiteral("Изделие %1").arg(i, 2, 10, QLatin1Char('0')), QByteArray::number(i * 1.5),
                            i % 3 ? "ok" : "no", "секрет"});
        ds.setRows(rows);
        grid.addColumn("№", "id", zui::DBGrid::Align::Auto, 40);
        grid.addColumn("Изделие", "marka", zui::DBGrid::Align::Auto, 200);
        grid.addColumn("Кол-во", "cnt", zui::DBGrid::Align::Auto, 80);
        grid.addColumn("", "ok", zui::DBGrid::Align::Centre, 40);
        grid.setColumnVisible(grid.addColumn("Скрытая", "hidden"), false);
        grid.setRowColors([this](int row) {
            zui::DBGrid::RowColors c;
            if (ds.value(row, 3).toString() == "no") c.background = QColor(255, 238, 238);
            return c;
        });
        grid.setDataset(&ds);
        window.setWindowTitle("Склад ТМЦ (36)");
        // The grid sits in a window whose caption the printed list and the file name are taken
        // from.
        grid.setParent(&window);
        window.resize(500, 300);
        grid.resize(480, 280);
        ds.open();
        // The filter and sort are set after the open, so the grid has to follow both changes.
        ds.setFilter("id>3");
        ds.setFiltered(true);
        ds.setSort("id DESC");
    }

    RecordedMessages messages;
    MemoryDataset ds;
    QWidget window;
    zui::DBGrid grid;
};

}  // namespace

// Ctrl+P: the caption, the date and the user, the shown columns, the rows in
// their filter and sort, the colours that mark rows; saved as PDF from the preview.
TEST_F(ListPrintTest, PrintsWhatTheGridShows) {
    showAndActivate(&window);
    {
        // The menu is built from the grid's actions only for the screenshot and is discarded at
        // the end of the block.
        QMenu menu;  // the grid's context menu, as a user sees it
        menu.addActions(grid.actions());
        shot(&menu, "grid-context-menu.png");
    }
    QTemporaryDir dir;
    SavedFiles files;
    // The answer has no extension, and the PDF is later read back as list.pdf.
    files.answers.push(dir.filePath("list"));
    PrintPreviews previews;
    QStringList marked;  // the rows painted light red, by their number
    // The handler walks the top-level tables and skips row 0, which holds the titles. It collects
    // the first-column text of every light red row, then saves the preview as a PDF through the
    // dialog.
    previews.on([&marked](QPrintPreviewDialog& dialog, const QTextDocument& document) {
        for (QTextFrame* f : document.rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(f);
            for (int r = 1; table && r < table->rows(); ++r) {
                const QTextTableCell cell = table->cellAt(r, 0);
                if (cell.format().background().color() == QColor(255, 238, 238))
                    marked << document.toPlainText().mid(cell.firstPosition(), cell.lastPosition() - cell.firstPosition());
            }
        }
        shot(&dialog, "list-preview.png");
        savePreviewAsPdf(dialog);
    });
    grid.setFocus();
    pressKey(&grid, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(previews.titles()[0], "Предварительный просмотр: Склад ТМЦ (36)");
    // The suggested name is the caption without its count, with .pdf.
    EXPECT_EQ(files.offered().value(0), QFileInfo(files.offered().value(0)).dir().filePath("Склад ТМЦ.pdf"));

    const QStringList text = previews.texts()[0].split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(text.value(0), "Склад ТМЦ (36)");
    EXPECT_TRUE(text.value(1).contains("Пользователь: petrov")) << text.value(1).toStdString();
    EXPECT_TRUE(text.value(1).contains(QDate::currentDate().toString("dd.MM.yyyy")));
    EXPECT_TRUE(text.value(1).contains("Строк: 9"));
    EXPECT_FALSE(previews.texts()[0].contains("Скрытая"));
    EXPECT_FALSE(previews.texts()[0].contains("секрет"));
    // Rows in the view's order: 12 down to 4.
    const QString all = previews.texts()[0];
    int at = 0;
    for (int id = 12; id >= 4; --id) {
        const int next = all.indexOf(QStringLiteral("Изделие %1").arg(id, 2, 10, QLatin1Char('0')), at);
        // Each id must be found after the previous one, which proves the order 12, 11 and so on
        // down to 4.
        ASSERT_GT(next, at) << id;
        at = next;
    }
    EXPECT_FALSE(all.contains("Изделие 03"));
    // Ids 12, 9 and 6 are the shown multiples of 3, in view order.
    EXPECT_EQ(marked, (QStringList{"12", "9", "6"}));

    const QString pdf = pdfText(dir.filePath("list.pdf"));
    // "18" is id 12's quantity, 12 × 1.5.
    for (const char* want : {"Склад ТМЦ (36)", "petrov", "Изделие 12", "Изделие 04", "18", "Кол-во"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(want))) << want << "\n" << pdf.toStdString();
}

TEST_F(ListPrintTest, APdfThatCannotBeWrittenIsAMessage) {
    SavedFiles files;
    files.answers.push("/nonexistent-folder/list.pdf");
    PrintPreviews previews;
    previews.on([](QPrintPreviewDialog& dialog, const QTextDocument&) { savePreviewAsPdf(dialog); });
    messages.expectError();
    grid.printAction()->trigger();
    ASSERT_EQ(messages.messages().size(), 1u);
    // The missing folder must give exactly one error box, naming the path.
    EXPECT_TRUE(messages.messages()[0].text.startsWith("Не удалось записать файл \"/nonexistent-folder/list.pdf\": "));
}
