/*
 * Exports a grid's visible, data-bound columns to a CSV or XLSX file. exportGridAs builds a file
 * name from the window caption and asks for a path through askSaveFile, which uses the save-file
 * hook when one is installed and a file dialog otherwise. exportGrid then collects the shown
 * columns with their dataset field index and type, and picks the writer by file suffix. The CSV
 * writer writes the dataset's display text through QSaveFile. The XLSX writer writes typed values
 * with libxlsxwriter into a hidden file beside the target, then renames it over the target. Every
 * failure is thrown as std::runtime_error.
 */
#include "zui_export.h"

#include "zui_form.h"
#include "zui_grid.h"
#include "zui_hooks.h"

#include "zdb.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace zui {

namespace {

// Excel's own limits: rows of a sheet (with the title row), characters of a cell.
constexpr int kMaxSheetRows = 1048576;
constexpr int kMaxCellChars = 32767;

// One exported column: header text, dataset field index (-1 when there is no dataset or the field
// is unknown), that field's type (Text when unresolved) and on-screen width for the XLSX column.
struct Shown {
    QString title;
    int field = -1;
    zdb::FieldType type = zdb::FieldType::Text;
    int width = 0;  // pixels
};

// Follows shownColumns, so order is the grid's visual order and hidden, zero-width and unbound
// columns are already gone; with no dataset every field stays -1 and cells come out empty.
std::vector<Shown> shownOf(const DBGrid& grid, const zdb::Dataset* ds) {
    std::vector<Shown> shown;
    for (int c : grid.shownColumns()) {
        Shown s;
        s.title = grid.columnTitle(c);
        s.width = grid.columnWidth(c);
        if (ds) {
            s.field = ds->fieldIndex(grid.columnField(c));
            if (s.field >= 0) s.type = ds->columns()[size_t(s.field)].type;
        }
        shown.push_back(s);
    }
    return shown;
}

// Every write failure ends here, so callers see one message form naming the native path.
[[noreturn]] void cannotWrite(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("Не удалось записать файл \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(path), why)
                                 .toStdString());
}

// Zero rows when there is no dataset or it is inactive, so both writers then emit the title row
// alone.
int rowsOf(const zdb::Dataset* ds) { return ds && ds->active() ? ds->recordCount() : 0; }

// ---- CSV ---------------------------------------------------------------------

void appendCsvCell(QString& line, const QString& text) {
    // Quotes a cell only if it holds the separator, a quote or a line break, doubling inner
    // quotes: a"b becomes "a""b", while plain text goes in unchanged.
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('\r'))) {
        line += QLatin1Char('"');
        for (QChar ch : text) {
            if (ch == QLatin1Char('"')) line += QLatin1Char('"');
            line += ch;
        }
        line += QLatin1Char('"');
    } else {
        line += text;
    }
}

// QSaveFile writes to its own temporary and replaces the target only at commit, so a failed export
// leaves any earlier file untouched.
int writeCsv(const std::vector<Shown>& columns, const zdb::Dataset* ds, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) cannotWrite(path, file.errorString());
    QString line;
    // One UTF-8 write per line, each ended with CRLF.
    const auto flush = [&] {
        line += QLatin1String("\r\n");
        file.write(line.toUtf8());
        line.clear();
    };
    // UTF-8 byte-order mark, so spreadsheet programs that look for it read the Cyrillic text
    // correctly.
    file.write("\xEF\xBB\xBF");
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c) line += QLatin1Char(';');
        appendCsvCell(line, columns[c].title);
    }
    flush();
    const int rows = rowsOf(ds);
    for (int r = 0; r < rows; ++r) {
        for (size_t c = 0; c < columns.size(); ++c) {
            // The separator goes out before every column but the first, even when the cell stays
            // empty, so every line has the same column count.
            if (c) line += QLatin1Char(';');
            // The text as the grid shows it: decimal commas, days DD.MM.YYYY.
            if (columns[c].field >= 0) appendCsvCell(line, ds->text(r, columns[c].field));
        }
        flush();
    }
    if (!file.commit()) cannotWrite(path, file.errorString());
    // Count of data rows, title row excluded.
    return rows;
}

// ---- XLSX --------------------------------------------------------------------

QString sheetName(const QString& caption) {
    // Strips the characters Excel forbids in sheet names and cuts to Excel's 31-character limit,
    // trimming again after the cut; "Clients [all]" becomes "Clients all", and an empty result
    // falls back to a fixed default.
    QString name = caption;
    name.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\']")));
    name = name.trimmed().left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Лист1") : name;
}

// Boolean counts as numeric, so a boolean column whose value arrives as text is still written as a
// number when it parses.
bool isNumber(const Shown& c) {
    return c.type == zdb::FieldType::Integer || c.type == zdb::FieldType::Float || c.type == zdb::FieldType::Boolean;
}

// Without a valid time the time fields stay zero (midnight); milliseconds become a fraction of a
// second, so 12:30:05.250 gives sec 5.25.
lxw_datetime toLxw(const QDate& d, const QTime& t = {}) {
    lxw_datetime x{};
    x.year = d.year();
    x.month = uint8_t(d.month());
    x.day = uint8_t(d.day());
    if (t.isValid()) {
        x.hour = uint8_t(t.hour());
        x.min = uint8_t(t.minute());
        x.sec = t.second() + t.msec() / 1000.0;
    }
    return x;
}

// Checks the row limit before touching the disk, then writes the title row and data rows in order,
// closes the book and renames the part file over the target; with 1048575 data rows plus the title
// the sheet is exactly full, and one more row is refused.
int writeXlsx(const std::vector<Shown>& columns, const zdb::Dataset* ds, const QString& path, const QString& caption) {
    const int rows = rowsOf(ds);
    if (rows + 1 > kMaxSheetRows)
        throw std::runtime_error(QStringLiteral("Список слишком длинный для Excel: %1 строк (лист вмещает %2). "
                                                "Сохраните его в CSV.")
                                     .arg(rows)
                                     .arg(kMaxSheetRows - 1)
                                     .toStdString());

    // Written beside the target and moved over it once complete.
    const QFileInfo target(path);
    // A hidden, uniquely named file in the target's own folder, so the final rename stays within
    // one directory.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open()) cannotWrite(path, part.errorString());
    // Only the unique name is needed; libxlsxwriter reopens it by name, and QTemporaryFile still
    // deletes it on any throw below because auto-removal is still on.
    part.close();
    const QByteArray partName = QFile::encodeName(part.fileName());

    // Rows go out as they are written: memory stays flat whatever the length of the list.
    lxw_workbook_options options{};
    // In this mode libxlsxwriter needs cells written row by row in ascending order, which is why
    // the title row goes first and data rows follow strictly in sequence.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(partName.constData(), &options);
    if (!book) cannotWrite(path, QStringLiteral("не удалось создать книгу"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName(caption).toUtf8().constData());
    // If the cleaned caption is refused as a sheet name, a null name lets the library pick its
    // default.
    if (!sheet) sheet = workbook_add_worksheet(book, nullptr);

    lxw_format* title = workbook_add_format(book);
    format_set_bold(title);
    format_set_bottom(title, LXW_BORDER_THIN);
    format_set_text_wrap(title);
    format_set_align(title, LXW_ALIGN_VERTICAL_TOP);
    lxw_format* day = workbook_add_format(book);
    format_set_num_format(day, "dd.mm.yyyy");
    format_set_align(day, LXW_ALIGN_LEFT);
    lxw_format* moment = workbook_add_format(book);
    format_set_num_format(moment, "dd.mm.yyyy hh:mm:ss");
    format_set_align(moment, LXW_ALIGN_LEFT);
    lxw_format* wrapped = workbook_add_format(book);
    format_set_text_wrap(wrapped);

    const auto ncols = lxw_col_t(columns.size());
    // Keeps every column at least 8 pixels wide.
    for (lxw_col_t c = 0; c < ncols; ++c) worksheet_set_column_pixels(sheet, c, c, uint32_t(std::max(columns[c].width, 8)), nullptr);
    // Skipped with no columns, because ncols - 1 would wrap in the unsigned column type; the
    // filter spans the title row 0 through the last data row, whose index equals rows.
    if (ncols > 0) {
        worksheet_freeze_panes(sheet, 1, 0);
        worksheet_autofilter(sheet, 0, 0, lxw_row_t(rows), lxw_col_t(ncols - 1));
    }

    lxw_error err = LXW_NO_ERROR;
    // Records only the first error, so the message names the earliest cause, and the row loop
    // stops once one is set.
    const auto keep = [&err](lxw_error e) {
        if (err == LXW_NO_ERROR) err = e;
    };
    // Takes the string by value so it can rewrite line breaks: "a\r\nb" becomes "a\nb". It cuts to
    // the cell limit in UTF-16 units and uses the given format, or else the wrapping format when a
    // line feed remains.
    const auto text = [&](lxw_row_t r, lxw_col_t c, QString s, lxw_format* f) {
        // A cell's line break is a line feed; a carriage return would show as a code.
        if (s.contains(QLatin1Char('\r'))) s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QString cut = s.size() > kMaxCellChars ? s.left(kMaxCellChars) : s;
        keep(worksheet_write_string(sheet, r, c, cut.toUtf8().constData(),
                                    f ? f : (cut.contains(QLatin1Char('\n')) ? wrapped : nullptr)));
    };
    for (lxw_col_t c = 0; c < ncols; ++c) text(0, c, columns[c].title, title);

    // Stops at the first error, but the book is still closed below so its memory is released.
    for (int r = 0; r < rows && err == LXW_NO_ERROR; ++r) {
        const auto row = lxw_row_t(r + 1);
        for (lxw_col_t c = 0; c < ncols; ++c) {
            const Shown& col = columns[c];
            if (col.field < 0) continue;
            const QVariant v = ds->value(r, col.field);
            // Null and invalid values leave the cell blank rather than writing empty text.
            if (!v.isValid() || v.isNull()) continue;
            // The value's own type decides first: dates and date-times become Excel dates with
            // their formats, and booleans become 1 or 0 whatever the column type.
            switch (v.typeId()) {
            case QMetaType::QDate:
                // The temporary array gives worksheet_write_datetime a pointer that stays valid
                // for the whole call.
                keep(worksheet_write_datetime(sheet, row, c, std::array{toLxw(v.toDate())}.data(), day));
                continue;
            case QMetaType::QDateTime: {
                const QDateTime m = v.toDateTime();
                keep(worksheet_write_datetime(sheet, row, c, std::array{toLxw(m.date(), m.time())}.data(), moment));
                continue;
            }
            case QMetaType::Bool:
                keep(worksheet_write_number(sheet, row, c, v.toBool() ? 1 : 0, nullptr));
                continue;
            default:
                break;
            }
            if (isNumber(col)) {
                bool ok = false;
                // Numeric columns hold their exact digits, with a point.
                const double x = v.typeId() == QMetaType::QByteArray ? v.toByteArray().toDouble(&ok) : v.toDouble(&ok);
                if (ok) {
                    keep(worksheet_write_number(sheet, row, c, x, nullptr));
                    continue;
                }
            }
            // Anything not written as a date, a boolean or a number is written as the dataset's
            // display text.
            text(row, c, zdb::displayText(v), nullptr);
        }
    }
    // Closing assembles and writes the file; its error counts only if nothing failed earlier.
    const lxw_error closed = workbook_close(book);
    keep(closed);
    if (err != LXW_NO_ERROR) cannotWrite(path, QString::fromUtf8(lxw_strerror(err)));

    // QTemporaryFile creates its file readable by the owner only; this gives the saved workbook
    // ordinary read permissions for group and others.
    QFile::setPermissions(part.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    std::error_code ec;
    // Replaces an existing target in one step.
    std::filesystem::rename(partName.constData(), QFile::encodeName(path).constData(), ec);
    if (ec) cannotWrite(path, QString::fromLocal8Bit(ec.message().c_str()));
    // Auto-removal goes off only after a successful rename, so every failure path above still
    // deletes the part file.
    part.setAutoRemove(false);
    return rows;
}

// Process-wide folder of the last chosen path, empty until the first successful choice.
QString& lastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

// Any suffix other than csv (case-insensitive), including none, produces XLSX; returns the number
// of data rows written and lets writer exceptions through.
int exportGrid(const DBGrid& grid, const QString& path) {
    const zdb::Dataset* ds = grid.dataset();
    const std::vector<Shown> columns = shownOf(grid, ds);
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) return writeCsv(columns, ds, path);
    return writeXlsx(columns, ds, path, screenCaption(&grid));
}

// Takes the top-level window's title and drops a trailing parenthesised count: "Clients (125)"
// becomes "Clients"; a null widget gives an empty string.
QString screenCaption(const QWidget* w) {
    QString caption = w ? w->window()->windowTitle() : QString();
    caption.remove(QRegularExpression(QStringLiteral("\\s*\\(\\d+\\)\\s*$")));
    return caption.trimmed();
}

// The start folder is the last one used, else Documents, else home when the folder is empty or
// missing; an empty return means the user cancelled.
QString askSaveFile(QWidget* parent, const QString& caption, const QString& suggested, const QString& filters) {
    QString folder = lastFolder();
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const QString offered = QDir(folder).filePath(suggested);
    QString path;
    // An installed hook answers instead of the dialog, and its answer gets no extension added
    // here.
    if (const auto& asker = hooks::saveFileAsker()) {
        path = asker(caption, offered, filters);
    } else {
        QString chosen;
        path = QFileDialog::getSaveFileName(parent, caption, offered, filters, &chosen);
        // A name typed without an extension takes the chosen type's.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(chosen);
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && m.hasMatch()) path += QLatin1Char('.') + m.captured(1);
    }
    // Remembered only on a real choice, so cancelling keeps the previous folder.
    if (!path.isEmpty()) lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

// Turns the caption into a default file name, replacing characters Windows forbids in file names
// with "_"; exportGrid's exceptions are not caught here.
void exportGridAs(DBGrid* grid) {
    QString name = screenCaption(grid);
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    if (name.isEmpty()) name = QStringLiteral("Список");
    QString path = askSaveFile(grid, QStringLiteral("Экспорт списка"), name + QStringLiteral(".xlsx"),
                               QStringLiteral("Книга Excel (*.xlsx);;Текст CSV, разделитель \";\" (*.csv)"));
    if (path.isEmpty()) return;
    // Covers a hook answer without an extension, so the file is written as XLSX.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
    BusyCursor busy;
    exportGrid(*grid, path);
}

}  // namespace zui
