// Export of what a grid shows, read back by other programs (python3-openpyxl
// and Python's csv module, xlsx2csv) and compared cell by cell with the grid.
#include "zui_testing.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zui::testing;
using zdb::FieldType;

namespace {

// Reads an .xlsx with openpyxl or a .csv with Python's csv module, as JSON.
const char* kReader = R"(
import csv, io, json, sys
path = sys.argv[1]
if path.endswith('.csv'):
    raw = open(path, 'rb').read()
    text = raw.decode('utf-8-sig')
    out = {'bom': raw.startswith(b'\xef\xbb\xbf'), 'crlf': raw.count(b'\r\n') >= 1,
           'rows': list(csv.reader(io.StringIO(text, newline=''), delimiter=';'))}
else:
    import openpyxl
    from openpyxl.utils import get_column_letter
    ws = openpyxl.load_workbook(path).worksheets[0]
    rows = [[{'t': type(c.value).__name__,
              'v': c.value.isoformat() if hasattr(c.value, 'isoformat') else c.value,
              'f': c.number_format} for c in row] for row in ws.iter_rows()]
    out = {'rows': rows, 'sheet': ws.title, 'freeze': ws.freeze_panes,
           'widths': [ws.column_dimensions[get_column_letter(i + 1)].width for i in range(ws.max_column)]}
print(json.dumps(out, ensure_ascii=False))
)";

// Runs kReader under python3 with the file as its only argument and parses what it prints as one
// JSON object. It uses /usr/bin/python3 when that exists and otherwise whatever python3 the PATH
// finds. If the reader takes over 60 s or exits non-zero, it records a non-fatal failure with the
// reader's stderr and returns an empty object. Callers then see empty arrays and fail on a size
// check rather than on a missing key.
QJsonObject readBack(const QString& path) {
    QProcess p;
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(kReader), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "the reader failed on " << path.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Five records hold quotes, semicolons, LF and CRLF breaks, an empty name, nulls, dates,
// date-times and booleans. The grid shows them through eight data columns, of which "note" is
// hidden, plus a field-less cell-button column. An export must leave out both of those.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ds.setColumns({{"id", FieldType::Integer},
                       {"marka", FieldType::Text},
                       {"cnt", FieldType::Float},
                       {"price", FieldType::Float},
                       {"d_in", FieldType::Date},
                       {"d_date", FieldType::DateTime},
                       {"accept", FieldType::Boolean},
                       {"note", FieldType::Text}});
        // Numeric columns arrive as their exact digits, float8 ones as doubles.
        ds.setRows({
            {1, QStringLiteral("Болт \"М10\"; оцинк."), QByteArray("1234.5000"), 12.5, QDate(2024, 3, 5),
             QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)), true, "a"},
            {2, QStringLiteral("Две\nстроки"), QByteArray("-0.250000"), 0.1, QDate(2023, 12, 31), QVariant(), false, "b"},
            {3, QStringLiteral("Уголок 50х50"), QByteArray("7"), QVariant(), QVariant(), QVariant(), true, "c"},
            {4, QStringLiteral("Краска; RAL \"9005\"\r\nчёрная"), QByteArray("123456789.123456"), 1e-3, QDate(2000, 1, 1),
             QDateTime(QDate(2000, 1, 1), QTime(0, 0)), false, "d"},
            {5, QString(), QByteArray("0"), 3.0, QDate(2024, 2, 29), QVariant(), true, "e"},
        });
        // These pixel widths are what the xlsx test compares the workbook's column widths against.
        grid.addColumn("№", "id", zui::DBGrid::Align::Auto, 40);
        grid.addColumn("Наименование", "marka", zui::DBGrid::Align::Auto, 220);
        grid.addColumn("Кол-во", "cnt", zui::DBGrid::Align::Auto, 90);
        grid.addColumn("Цена", "price", zui::DBGrid::Align::Auto, 70);
        grid.addColumn("Дата", "d_in", zui::DBGrid::Align::Auto, 80);
        grid.addColumn("Заведено", "d_date", zui::DBGrid::Align::Auto, 130);
        grid.addColumn("Принят", "accept", zui::DBGrid::Align::Centre, 50);
        // The note column gets index 7 and the button column 8, so the shown columns are 0 to 6.
        const int note = grid.addColumn("Примечание", "note");
        grid.setColumnVisible(note, false);
        // addColumn returns the new column's index, and that index is what setCellButton takes.
        grid.setCellButton(grid.addColumn("", {}, zui::DBGrid::Align::Auto, 24));
        grid.setDataset(&ds);
        // Both the sheet name and the suggested file name come from this title; the tests expect "
        // (37)" to be dropped from each.
        grid.setWindowTitle("Приходные ордера (37)");
        // The dataset is opened after setDataset, so the grid receives the open as it happens.
        ds.open();
    }

    // Every export goes into the temporary folder, which is removed when the fixture is destroyed.
    QString path(const QString& name) const { return dir.filePath(name); }
    // With ZORNA_SHOTS=<folder> the file is left there for a person to open.
    void keep(const QString& name) const {
        const QString folder = qEnvironmentVariable("ZORNA_SHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(QDir(folder).filePath(name));
        QFile::copy(path(name), QDir(folder).filePath(name));
    }
    // What the grid shows in a cell, by view row and grid column.
    QString shown(int row, int column) const { return grid.model()->index(row, column).data().toString(); }

    // The shown columns of the fixture, in order: every one but the note and the button column.
    const QList<int> columns{0, 1, 2, 3, 4, 5, 6};

    // A list filtered and sorted otherwise than it was read.
    void filterAndSort() {
        // Dropping id 3 and then sorting by name descending leaves 4 of the 5 records, in an order
        // unlike the read order. The export must follow what the view shows, not the dataset as
        // read.
        ds.setFilter("id<>3");
        ds.setFiltered(true);
        ds.setSort("marka DESC");
        ASSERT_EQ(ds.recordCount(), 4);
    }

    // Workbook row 0 must hold the titles of the shown columns, and workbook row r+1 the record at
    // view row r. Each cell's check is chosen by the dataset value's type, so dates must be real
    // date cells and numbers real numbers. Text is compared with what the grid displays.
    void expectSameAsGrid(const QJsonObject& book) {
        const QJsonArray rows = book["rows"].toArray();
        // One extra row holds the titles: 4 records give 5 rows.
        ASSERT_EQ(rows.size(), ds.recordCount() + 1);
        const QJsonArray titles = rows[0].toArray();
        ASSERT_EQ(titles.size(), columns.size());
        for (int c = 0; c < columns.size(); ++c) EXPECT_EQ(titles[c].toObject()["v"].toString(), grid.columnTitle(columns[c]));
        for (int r = 0; r < ds.recordCount(); ++r) {
            const QJsonArray cells = rows[r + 1].toArray();
            for (int c = 0; c < columns.size(); ++c) {
                SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(c));
                const QJsonObject cell = cells[c].toObject();
                const QString type = cell["t"].toString();
                // The value is found through the grid column's field name, so the grid's column
                // order need not match the dataset's.
                const QVariant v = ds.value(r, ds.fieldIndex(grid.columnField(columns[c])));
                // An empty spreadsheet cell is read by openpyxl as None.
                if (v.isNull()) {
                    EXPECT_EQ(type, "NoneType");
                } else if (v.typeId() == QMetaType::QDate) {
                    EXPECT_EQ(type, "datetime");
                    EXPECT_EQ(cell["v"].toString(), v.toDate().toString(Qt::ISODate) + "T00:00:00");
                    EXPECT_EQ(cell["f"].toString(), "dd.mm.yyyy");
                } else if (v.typeId() == QMetaType::QDateTime) {
                    // A date-time must keep its seconds: the first record must read
                    // "2024-03-05T14:30:15".
                    EXPECT_EQ(type, "datetime");
                    EXPECT_EQ(cell["v"].toString(), v.toDateTime().toString(Qt::ISODate));
                } else if (c == 1) {
                    // A spreadsheet's line break is a line feed; an empty text is an empty cell.
                    const QString text = shown(r, columns[c]).replace("\r\n", "\n");
                    // Record 4's CRLF must come back as a single LF, and record 5's empty name as
                    // an empty cell.
                    EXPECT_EQ(type, text.isEmpty() ? "NoneType" : "str");
                    if (!text.isEmpty()) {
                        EXPECT_EQ(cell["v"].toString(), text);
                    }
                } else {
                    // id, cnt, price and accept must all be numeric cells. The boolean is
                    // included, because the grid shows it as 0 or 1.
                    EXPECT_TRUE(type == "int" || type == "float") << type.toStdString();
                    // The number the grid shows, as a number.
                    EXPECT_DOUBLE_EQ(cell["v"].toDouble(), shown(r, columns[c]).replace(',', '.').toDouble());
                }
            }
        }
    }

    RecordedMessages messages;
    QTemporaryDir dir;
    // Members are destroyed in reverse order, so the grid, declared after the dataset it points
    // to, goes first.
    MemoryDataset ds;
    zui::DBGrid grid;
};

}  // namespace

TEST_F(ExportTest, XlsxHoldsTheShownColumnsAndRowsWithNumbersAndDaysAsSuch) {
    filterAndSort();
    // The return value is the number of data rows written, which is 4 after the filter.
    EXPECT_EQ(zui::exportGrid(grid, path("list.xlsx")), 4);
    keep("list.xlsx");
    const QJsonObject book = readBack(path("list.xlsx"));
    expectSameAsGrid(book);
    EXPECT_EQ(book["sheet"].toString(), "Приходные ордера");
    // In openpyxl, a freeze at A2 fixes everything above row 2, which is the title row.
    EXPECT_EQ(book["freeze"].toString(), "A2");
    // Widths follow the grid: Excel counts characters of about seven pixels.
    const QJsonArray widths = book["widths"].toArray();
    ASSERT_EQ(widths.size(), columns.size());
    for (int c = 0; c < columns.size(); ++c)
        EXPECT_NEAR(widths[c].toDouble() * 7 + 5, grid.columnWidth(columns[c]), 8) << "column " << c;
}

// The CSV must be UTF-8 with a BOM, use CRLF line ends and use semicolons as separators. Python's
// csv module undoes the quoting, so each field must equal the grid's shown text exactly.
TEST_F(ExportTest, CsvHoldsTheShownTextsQuotedWhereNeeded) {
    filterAndSort();
    EXPECT_EQ(zui::exportGrid(grid, path("list.csv")), 4);
    keep("list.csv");
    const QJsonObject book = readBack(path("list.csv"));
    EXPECT_TRUE(book["bom"].toBool());
    EXPECT_TRUE(book["crlf"].toBool());
    const QJsonArray rows = book["rows"].toArray();
    // 1 title row plus the 4 filtered records.
    ASSERT_EQ(rows.size(), 5);
    QStringList titles;
    for (const auto& t : rows[0].toArray()) titles << t.toString();
    // The hidden note column and the untitled button column are both left out.
    EXPECT_EQ(titles, (QStringList{"№", "Наименование", "Кол-во", "Цена", "Дата", "Заведено", "Принят"}));
    for (int r = 0; r < 4; ++r) {
        const QJsonArray cells = rows[r + 1].toArray();
        ASSERT_EQ(cells.size(), columns.size());
        for (int c = 0; c < columns.size(); ++c) EXPECT_EQ(cells[c].toString(), shown(r, columns[c])) << r << "," << c;
    }
    // Decimal commas and days as the workstation writes them.
    const QByteArray raw = [&] {
        QFile f(path("list.csv"));
        // An unreadable file yields empty bytes, so the search below fails instead of crashing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // This is record 4's row after its id. The name is quoted because it holds a semicolon, quotes
    // and CRLF, and its inner quotes are doubled. 1e-3 is written as 0,001, both date columns are
    // present, and false is written as 0.
    EXPECT_TRUE(raw.contains(";\"Краска; RAL \"\"9005\"\"\r\nчёрная\";123456789,123456;0,001;01.01.2000;01.01.2000 00:00:00;0\r\n"))
        << raw.toStdString();
}

// A second reader of the workbook: xlsx2csv takes it without complaint.
TEST_F(ExportTest, XlsxOpensInASecondReader) {
    // The row count is not checked here; only whether a separate tool opens the file.
    zui::exportGrid(grid, path("list.xlsx"));
    QProcess p;
    // xlsx2csv must be on the PATH. "-d ;" makes its output use the same separator as the
    // workbook's text.
    p.start("xlsx2csv", {"-d", ";", path("list.xlsx")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Уголок 50х50")) << out.toStdString();
    // xlsx2csv quotes the name itself, because it holds a semicolon, and doubles the inner quotes.
    EXPECT_TRUE(out.contains("\"Болт \"\"М10\"\"; оцинк.\"")) << out.toStdString();
}

// A closed dataset still exports, returning 0 rows; both formats must hold the title row alone.
TEST_F(ExportTest, AClosedListGivesTheTitlesAlone) {
    ds.close();
    for (const QString name : {"empty.xlsx", "empty.csv"}) {
        EXPECT_EQ(zui::exportGrid(grid, path(name)), 0);
        const QJsonArray rows = readBack(path(name))["rows"].toArray();
        ASSERT_EQ(rows.size(), 1) << name.toStdString();
    }
}

// A file that cannot be written is a message, and what was there stays.
TEST_F(ExportTest, AFileThatCannotBeWrittenIsAMessageAndLeavesNothingHalfWritten) {
    // The "none" subfolder does not exist, so the file cannot be created. The message must start
    // with the fixed text and the quoted path, followed by a reason after the colon.
    for (const QString name : {"none/list.xlsx", "none/list.csv"}) {
        // try/catch is used instead of EXPECT_THROW so that the exception's text can be checked.
        try {
            zui::exportGrid(grid, path(name));
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Не удалось записать файл \"" + path(name) + "\": ")) << e.what();
        }
    }
    // A folder in the file's place: the workbook is written beside it, then cannot take its place.
    QDir(dir.path()).mkdir("taken.xlsx");
    // A folder already has the target's name, so the export must throw.
    EXPECT_THROW(zui::exportGrid(grid, path("taken.xlsx")), std::runtime_error);
    // Hidden files are listed too; the only entry left is the folder, so the list of files must be
    // empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// SavedFiles answers save dialogs from its queue in order and records each suggested path. The
// first export is started from the shortcut, the rest from the action.
TEST_F(ExportTest, TheContextMenuAndTheShortcutAskForTheFile) {
    QStringList menu;
    for (QAction* a : grid.actions()) menu << a->text() + " " + a->shortcut().toString();
    EXPECT_EQ(menu, (QStringList{"Экспорт в Excel или CSV... Ctrl+Shift+E", "Печать... Ctrl+P"}));

    showAndActivate(&grid);
    SavedFiles files;
    files.answers.push(path("chosen"));  // no extension: a workbook
    pressKey(&grid, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // The suggestion is the window title without its count, with .xlsx, in whatever folder is
    // offered.
    EXPECT_EQ(files.offered().value(0), QFileInfo(files.offered().value(0)).dir().filePath("Приходные ордера.xlsx"));
    // The file is read back as chosen.xlsx, so a path with no extension gets .xlsx. No filter is
    // set here, so all 5 records plus the title row are written.
    EXPECT_EQ(readBack(path("chosen.xlsx"))["rows"].toArray().size(), 6);

    files.answers.push(path("list.csv"));
    grid.exportAction()->trigger();
    EXPECT_EQ(readBack(path("list.csv"))["rows"].toArray().size(), 6);
    // The folder chosen last is offered next.
    EXPECT_EQ(QFileInfo(files.offered().value(1)).absolutePath(), QFileInfo(path("x")).absolutePath());

    // An empty answer means the dialog was cancelled.
    files.answers.push(QString());  // cancelled: nothing written, nothing said
    grid.exportAction()->trigger();
    // Only chosen.xlsx and list.csv exist, so the cancelled export wrote nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);

    // The handler's failure reaches the user as an error box with the reason.
    messages.expectError();
    files.answers.push(path("none/x.csv"));
    grid.exportAction()->trigger();
    // Exactly one error box is shown, carrying the same text the exception had.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].text.startsWith("Не удалось записать файл \"" + path("none/x.csv") + "\": "))
        << messages.messages()[0].text.toStdString();
}
