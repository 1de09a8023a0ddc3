/*
 * Turns paper documents and data-grid lists into printable HTML, lays that HTML out in a
 * QTextDocument, and shows it in a print preview that can also save a PDF. Decimal stores a
 * fixed-point number as a 128-bit count of units plus a scale, the number of digits after the
 * comma. PaperDocument uses it to format Money and Price cells and to add up column totals
 * exactly. PaperDocument collects a title, label/value fields, columns, lines and signatures
 * through chained calls; html() renders them, and fill() sets the font and loads the HTML.
 * fillGridDocument renders a DBGrid's shown columns and row colours. Both kinds of print end in
 * printPreview(QTextDocument), which sets up an A4 page and adds the PDF action. Each caption
 * carries the login set by setUserName.
 */
#include "zui_print.h"

#include "zui_export.h"
#include "zui_form.h"
#include "zui_grid.h"
#include "zui_guard.h"
#include "zui_hooks.h"

#include "zdb.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QToolBar>

#include <algorithm>
#include <stdexcept>

namespace zui {

namespace {

// A function-local static holds the login, created on first use; setUserName writes it and
// userName reads it.
QString& userSlot() {
    static QString login;
    return login;
}

// Newlines become <br/> only after escaping, so the tag itself is not escaped and multi-line
// values keep their breaks inside table cells.
QString esc(const QString& text) {
    QString s = text.toHtmlEscaped();
    s.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return s;
}

// The line under a caption: when and by whom it was printed.
QString printedLine() {
    QString s = QStringLiteral("Дата печати: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    // The user part is added only after a login has been set.
    if (!userName().isEmpty()) s += QStringLiteral("&nbsp;&nbsp;&nbsp; Пользователь: ") + esc(userName());
    return s;
}

// Right alignment wins over centre. Left or any other alignment adds no attribute, which leaves
// the HTML default of left.
QString align(Qt::Alignment a) {
    if (a & Qt::AlignRight) return QStringLiteral(" align=\"right\"");
    if (a & Qt::AlignHCenter) return QStringLiteral(" align=\"center\"");
    return {};
}

// A figure keeps to one line.
const QString kFigure = QStringLiteral(" align=\"right\" style=\"white-space: nowrap\"");

// A short word ("Оформление", "шт") is not broken either.
const QString kShort = QStringLiteral(" style=\"white-space: nowrap\"");

// The opening tag shared by the paper table and the grid table: full page width, with collapsed
// thin black borders.
const char* kTable = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                     "style=\"border-collapse: collapse; border-color: #000000; border-style: solid;\">";

// 10 raised to n by repeated multiplication; an n of 0 or less gives 1.
__int128 pow10(int n) {
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Divides by 10^n, rounding half away from zero.
__int128 shiftDown(__int128 v, int n) {
    // A negative n scales up instead, e.g. shiftDown(5, -2) = 500, which pads a value to more
    // places than it has.
    if (n <= 0) return v * pow10(-n);
    const __int128 p = pow10(n);
    const __int128 q = v / p, r = v % p;
    // C++ division truncates toward zero, so r takes the sign of v, and comparing twice |r| with p
    // rounds the half away from zero. For v=-125, n=1: q=-12, r=-5, and 10>=10, so the result is
    // -13. For v=124: r=4, and 8<10, so the result stays 12.
    if (2 * (r < 0 ? -r : r) >= p) return q + (v < 0 ? -1 : 1);
    return q;
}

// Decimal text of a non-negative value; text() passes the magnitude and adds the sign itself.
QString digits(__int128 v) {
    if (v == 0) return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

// The most digits kept after the comma. parse and operator* round longer fractions down to this
// many.
constexpr int kMaxScale = 18;

}  // namespace

void setUserName(const QString& login) { userSlot() = login; }
QString userName() { return userSlot(); }

// ---- Decimal ------------------------------------------------------------------

Decimal Decimal::parse(const QString& text) {
    // Blank text returns a default-constructed Decimal rather than an error.
    Decimal d;
    const QString t = text.trimmed();
    if (t.isEmpty()) return d;
    // An optional sign, digits, and an optional fraction after a dot or a comma, so "1.5" and
    // "1,5" both parse. Spaces and thousands separators do not match.
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:[.,](\\d*))?$"));
    const QRegularExpressionMatch m = number.match(t);
    const QString whole = m.captured(2), frac = m.captured(3);
    // Rejects text that fails to match, a sign or separator with no digits, and more than 36
    // digits. The 36-digit limit keeps the integer below 10^36, well inside the 128-bit range.
    if (!m.hasMatch() || (whole.isEmpty() && frac.isEmpty()) || whole.size() + frac.size() > 36) {
        d.ok_ = false;
        return d;
    }
    // The digits become one integer, with the separator dropped: "12,50" gives units 1250 at scale
    // 2.
    for (QChar c : whole + frac) d.units_ = d.units_ * 10 + (c.unicode() - u'0');
    d.scale_ = int(frac.size());
    // A fraction of 20 digits is shifted down by 2 places, with rounding, to reach scale 18.
    if (d.scale_ > kMaxScale) {
        d.units_ = shiftDown(d.units_, d.scale_ - kMaxScale);
        d.scale_ = kMaxScale;
    }
    if (m.captured(1) == QLatin1String("-")) d.units_ = -d.units_;
    return d;
}

// Scales are aligned before adding: 1,5 (15 at scale 1) + 0,25 (25 at scale 2) gives 150 + 25 =
// 175 at scale 2, i.e. 1,75. One invalid operand makes the sum invalid.
Decimal Decimal::operator+(const Decimal& o) const {
    Decimal d;
    d.ok_ = ok_ && o.ok_;
    d.scale_ = std::max(scale_, o.scale_);
    d.units_ = units_ * pow10(d.scale_ - scale_) + o.units_ * pow10(d.scale_ - o.scale_);
    return d;
}

Decimal Decimal::operator*(const Decimal& o) const {
    Decimal d;
    d.ok_ = ok_ && o.ok_;
    // Beyond 38 digits a product is no figure a document prints.
    const __int128 max = ~(__int128(1) << 127);
    // The magnitudes are checked against max / a before multiplying. A product that would overflow
    // is marked invalid and returned without its units being set.
    const __int128 a = units_ < 0 ? -units_ : units_, b = o.units_ < 0 ? -o.units_ : o.units_;
    if (a != 0 && b > max / a) {
        d.ok_ = false;
        return d;
    }
    d.units_ = units_ * o.units_;
    // The scales add: 1,5 × 2,25 is 15 × 225 = 3375 at scale 3, i.e. 3,375.
    d.scale_ = scale_ + o.scale_;
    if (d.scale_ > kMaxScale) {
        d.units_ = shiftDown(d.units_, d.scale_ - kMaxScale);
        d.scale_ = kMaxScale;
    }
    return d;
}

// If places is 0 or more, the result has exactly that many digits after the comma. For 3,375 with
// places 2, shiftDown(3375, 1) = 338, giving "3,38"; with places 4 it is padded to "3,3750". If
// places is negative, trailing zeros are trimmed instead.
QString Decimal::text(int places) const {
    __int128 v = units_;
    int scale = scale_;
    if (places >= 0) {
        v = shiftDown(v, scale - places);
        scale = places;
    } else {
        // Trimming turns 1,500 into 1,5 and 2,00 into 2.
        while (scale > 0 && v % 10 == 0) {
            v /= 10;
            --scale;
        }
    }
    const bool negative = v < 0;
    QString s = digits(negative ? -v : v);
    if (scale > 0) {
        // Leading zeros make sure one digit stands before the comma: v=5 at scale 2 becomes "005",
        // then "0,05".
        if (s.size() <= scale) s = QString(scale - s.size() + 1, QLatin1Char('0')) + s;
        s.insert(s.size() - scale, QLatin1Char(','));
    }
    // The sign is taken after rounding, so -0,001 at two places prints "0,00" with no minus.
    return negative ? QLatin1Char('-') + s : s;
}

// ---- paper document -------------------------------------------------------------

PaperDocument::PaperDocument(QString title) : title_(std::move(title)) {}

// Each builder method appends to, or replaces, one part of the document and returns *this, so
// calls chain.
PaperDocument& PaperDocument::field(const QString& label, const QString& value) {
    fields_.emplace_back(label, value);
    return *this;
}

PaperDocument& PaperDocument::columns(std::vector<Column> columns) {
    columns_ = std::move(columns);
    return *this;
}

PaperDocument& PaperDocument::line(const QStringList& cells) {
    lines_.push_back(cells);
    return *this;
}

// An inactive dataset adds nothing. Each field name is looked up once, and a name the dataset
// lacks gives an empty cell in every line. Each record becomes one line, with cells in the order
// of fields.
PaperDocument& PaperDocument::lines(const zdb::Dataset& rows, const QStringList& fields) {
    if (!rows.active()) return *this;
    std::vector<int> at;
    for (const QString& f : fields) at.push_back(rows.fieldIndex(f));
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (int i : at) cells << (i >= 0 ? rows.text(r, i) : QString());
        lines_.push_back(cells);
    }
    return *this;
}

PaperDocument& PaperDocument::signature(const QString& who) {
    signatures_ << who;
    return *this;
}

// Only Money and Price columns are reformatted. Other kinds, a column outside columns_, and blank
// or unparseable text are returned unchanged. Money always gets two places. Price keeps its exact
// digits when it already has two or more after the comma, and is padded to two otherwise: "12,5"
// becomes "12,50", "12,125" stays, and "7" becomes "7,00".
QString PaperDocument::cell(int column, const QString& text) const {
    if (column < 0 || column >= int(columns_.size())) return text;
    const Kind kind = columns_[size_t(column)].kind;
    if (kind != Kind::Money && kind != Kind::Price) return text;
    const Decimal d = Decimal::parse(text);
    // Needed because parse reads blank text as zero; without this check an empty cell would print
    // "0,00".
    if (!d.ok() || text.trimmed().isEmpty()) return text;
    if (kind == Kind::Money) return d.text(2);
    const QString exact = d.text();
    const qsizetype comma = exact.indexOf(QLatin1Char(','));
    return comma >= 0 && exact.size() - comma - 1 >= 2 ? exact : d.text(2);
}

// Adds the formatted cells, so a Money total is the sum of the rounded figures as printed. A line
// too short for the column adds zero. Any unparseable cell leaves the total empty. Columns of any
// kind other than Text and Number show the total with two places; the rest trim trailing zeros.
QString PaperDocument::total(int column) const {
    Decimal sum;
    for (const QStringList& l : lines_) sum = sum + Decimal::parse(cell(column, l.value(column)));
    if (!sum.ok()) return {};
    const bool money = column >= 0 && column < int(columns_.size()) && columns_[size_t(column)].kind != Kind::Text &&
                       columns_[size_t(column)].kind != Kind::Number;
    return sum.text(money ? 2 : -1);
}

// Renders, in this order: the centred title, the field table, the line table with its numbering
// column, the totals row, the line count, the signature block, and the printed-by line.
QString PaperDocument::html() const {
    QString h = QStringLiteral("<html><body>");
    h += QStringLiteral("<h2 align=\"center\">") + esc(title_) + QStringLiteral("</h2>");
    if (!fields_.empty()) {
        h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
        for (const auto& [label, value] : fields_)
            h += QStringLiteral("<tr><td>") + esc(label) + QStringLiteral("</td><td><b>") + esc(value) +
                 QStringLiteral("</b></td></tr>");
        h += QStringLiteral("</table><br/>");
    }
    if (!columns_.empty()) {
        h += QLatin1String(kTable);
        h += QStringLiteral("<thead><tr bgcolor=\"#eeeeee\"><th width=\"5%\">№</th>");
        // Widths after the longest text of each column, so that figures keep to one line.
        std::vector<int> weights;
        int sum = 0;
        for (int c = 0; c < int(columns_.size()); ++c) {
            int w = 0;
            // A column's weight is its longest formatted cell plus one.
            for (const QStringList& l : lines_) w = std::max(w, int(cell(c, l.value(c)).size()) + 1);
            // A total is bold, so it gets two characters of room.
            if (columns_[size_t(c)].total) w = std::max(w, int(total(c).size()) + 2);
            // Text columns are capped at 32 so that long names wrap rather than squeeze the
            // figures.
            if (columns_[size_t(c)].kind == Kind::Text) w = std::min(w, 32);
            w = std::max(w, int(columns_[size_t(c)].title.size()) + 2);  // bold titles are wider
            weights.push_back(w);
            sum += w;
        }
        // Each column gets its share of the 95% left after the 5% number column, using integer
        // division and at least 1%. Weights 10, 30, 10 (sum 50) give 19%, 57% and 19%.
        for (int c = 0; c < int(columns_.size()); ++c)
            h += QStringLiteral("<th width=\"%1%\" style=\"white-space: nowrap\">").arg(std::max(1, weights[size_t(c)] * 95 / std::max(sum, 1))) +
                 esc(columns_[size_t(c)].title) + QStringLiteral("</th>");
        h += QStringLiteral("</tr></thead>");
        int n = 0;
        for (const QStringList& l : lines_) {
            h += QStringLiteral("<tr><td align=\"right\">") + QString::number(++n) + QStringLiteral("</td>");
            for (int c = 0; c < int(columns_.size()); ++c)
                h += QStringLiteral("<td") + (columns_[size_t(c)].kind != Kind::Text ? kFigure : weights[size_t(c)] <= 14 ? kShort : QString()) +
                     QStringLiteral(">") + esc(cell(c, l.value(c))) + QStringLiteral("</td>");
            h += QStringLiteral("</tr>");
        }
        // The totals row starts at the first column that has a total. Its label cell spans the
        // number column and every column before that one: if first is 2, colspan 3 covers №,
        // column 0 and column 1.
        int first = -1;
        for (int c = 0; c < int(columns_.size()); ++c)
            if (columns_[size_t(c)].total && first < 0) first = c;
        if (first >= 0) {
            h += QStringLiteral("<tr><td colspan=\"%1\" align=\"right\"><b>Итого:</b></td>").arg(first + 1);
            for (int c = first; c < int(columns_.size()); ++c)
                h += columns_[size_t(c)].total ? QStringLiteral("<td") + kFigure + QStringLiteral("><b>") + total(c) + QStringLiteral("</b></td>")
                                               : QStringLiteral("<td></td>");
            h += QStringLiteral("</tr>");
        }
        h += QStringLiteral("</table>");
        h += QStringLiteral("<p>Всего строк: ") + QString::number(lines_.size()) + QStringLiteral("</p>");
    }
    if (!signatures_.isEmpty()) {
        // Each signer takes two rows: the name with blank lines for the signature and its
        // transcription, then small captions under the blanks.
        h += QStringLiteral("<br/><table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\">");
        for (const QString& who : signatures_) {
            h += QStringLiteral("<tr><td width=\"30%\">") + esc(who) +
                 QStringLiteral("</td><td width=\"30%\" align=\"center\">____________________</td>"
                                "<td width=\"40%\" align=\"center\">/__________________________/</td></tr>"
                                "<tr><td></td><td align=\"center\"><small>подпись</small></td>"
                                "<td align=\"center\"><small>расшифровка подписи</small></td></tr>");
        }
        h += QStringLiteral("</table>");
    }
    h += QStringLiteral("<p><small>") + printedLine() + QStringLiteral("</small></p></body></html>");
    return h;
}

namespace {
// The sans-serif style hint guides font matching when DejaVu Sans is not installed.
void paperFont(QTextDocument& document, int points) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(points);
    document.setDefaultFont(f);
}
}  // namespace

void PaperDocument::fill(QTextDocument& document) const {
    // A landscape page gets 8 pt and a portrait page 10 pt. The title stored here is what savePdf
    // later writes as the PDF title.
    paperFont(document, landscape_ ? 8 : 10);
    document.setMetaInformation(QTextDocument::DocumentTitle, title_);
    document.setHtml(html());
}

// ---- lists ------------------------------------------------------------------------

void fillGridDocument(QTextDocument& document, const DBGrid& grid, const QString& caption) {
    // Only the grid's shown columns are printed, in the grid's order. A null dataset or an unknown
    // field gives an empty column, and an inactive dataset gives no rows.
    const zdb::Dataset* ds = grid.dataset();
    const QList<int> shown = grid.shownColumns();
    std::vector<int> fields;
    int width = 0;
    for (int c : shown) {
        fields.push_back(ds ? ds->fieldIndex(grid.columnField(c)) : -1);
        // Each width counts as at least 1, so the sum used as a divisor below is never zero.
        width += std::max(grid.columnWidth(c), 1);
    }
    const int rows = ds && ds->active() ? ds->recordCount() : 0;

    QString h;
    // Reserves about 40 characters per cell, so the string does not reallocate for every row.
    h.reserve(256 + rows * shown.size() * 40);
    h += QStringLiteral("<html><body><h3>") + esc(caption) + QStringLiteral("</h3><p>") + printedLine() +
         QStringLiteral("&nbsp;&nbsp;&nbsp; Строк: ") + QString::number(rows) + QStringLiteral("</p>");
    h += QLatin1String(kTable);
    h += QStringLiteral("<thead><tr bgcolor=\"#eeeeee\">");
    for (int c : shown)
        h += QStringLiteral("<th width=\"%1%\">").arg(std::max(1, grid.columnWidth(c) * 100 / std::max(width, 1))) +
             esc(grid.columnTitle(c)) + QStringLiteral("</th>");
    h += QStringLiteral("</tr></thead>");
    std::vector<QString> aligns;
    // The alignment attribute is worked out once per column, not once per cell.
    for (int c : shown) aligns.push_back(align(grid.columnAlignment(c)));
    for (int r = 0; r < rows; ++r) {
        // Each row takes the grid's colours: a valid background becomes the row's bgcolor, and a
        // valid text colour wraps every cell in a font tag.
        const DBGrid::RowColors colors = grid.rowColors(r);
        h += colors.background.isValid() ? QStringLiteral("<tr bgcolor=\"") + colors.background.name() + QStringLiteral("\">")
                                         : QStringLiteral("<tr>");
        for (size_t i = 0; i < fields.size(); ++i) {
            h += QStringLiteral("<td") + aligns[i] + QLatin1Char('>');
            // fields[i] is -1 whenever ds is null, so ds is dereferenced only when it exists.
            const QString text = fields[i] >= 0 ? esc(ds->text(r, fields[i])) : QString();
            if (colors.text.isValid())
                h += QStringLiteral("<font color=\"") + colors.text.name() + QStringLiteral("\">") + text + QStringLiteral("</font>");
            else
                h += text;
            h += QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table></body></html>");

    paperFont(document, 8);
    document.setMetaInformation(QTextDocument::DocumentTitle, caption);
    document.setHtml(h);
}

void printGrid(DBGrid* grid) {
    // The document falls back to a fixed caption when the window has no title, but the preview
    // gets the title as it is.
    const QString caption = grid->window()->windowTitle();
    QTextDocument document;
    {
        // The busy cursor lasts only while the HTML is built and is gone before the modal preview
        // opens.
        BusyCursor busy;
        fillGridDocument(document, *grid, caption.isEmpty() ? QStringLiteral("Список") : caption);
    }
    int width = 0;
    // 700 is the threshold compared against the summed widths of the shown columns.
    for (int c : grid->shownColumns()) width += grid->columnWidth(c);
    // A list wider than a portrait page turns the page.
    printPreview(document, caption, width > 700, grid->window());
}

// ---- preview and PDF ----------------------------------------------------------------

namespace {

void pageSetup(QPagedPaintDevice& device, bool landscape) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The document adds its own margin of 2 cm around the text.
    device.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

// Drops a trailing "(number)" such as " (12)" and replaces characters that file names cannot hold
// with "_". If nothing is left, a fixed default name is returned.
QString fileNameFor(const QString& title) {
    QString name = title;
    name.remove(QRegularExpression(QStringLiteral("\\s*\\(\\d+\\)\\s*$")));
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Документ") : name;
}

}  // namespace

// QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed write
// leaves any existing file in place. Failures are thrown as std::runtime_error, with the path in
// native separators.
void savePdf(const QTextDocument& document, const QString& path, bool landscape) {
    QSaveFile file(path);
    const auto fail = [&path](const QString& why) {
        throw std::runtime_error(
            QStringLiteral("Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(path), why).toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
    {
        // The block ends the writer's life before commit(), so all of its output has reached the
        // file.
        QPdfWriter writer(&file);
        pageSetup(writer, landscape);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("ZORNA.ERP"));
        document.print(&writer);
    }
    if (!file.commit()) fail(file.errorString());
}

void printPreview(const QTextDocument& document, const QString& title, bool landscape, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    pageSetup(printer, landscape);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent ? parent : QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Предварительный просмотр: ") + title);
    dialog.resize(900, 700);
    // The document is drawn again on every refresh of the preview. Capturing it by reference is
    // sound because the dialog runs inside this call.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&document](QPrinter* p) { document.print(p); });

    // The action is a child of the dialog and is destroyed with it.
    auto* pdf = new QAction(QStringLiteral("Сохранить в PDF..."), &dialog);
    pdf->setObjectName(QStringLiteral("savePdfAction"));
    on(pdf, &QAction::triggered, &dialog, [&] {
        QString path = askSaveFile(&dialog, QStringLiteral("Сохранить в PDF"), fileNameFor(title) + QStringLiteral(".pdf"),
                                   QStringLiteral("Документ PDF (*.pdf)"));
        if (path.isEmpty()) return;
        // A ".pdf" suffix is added only when the chosen name has none.
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
        BusyCursor busy;
        // The orientation is read from the printer at save time, so a change made in the preview
        // also applies to the PDF.
        savePdf(document, path, printer.pageLayout().orientation() == QPageLayout::Landscape);
    });
    // The action goes onto the preview's own toolbar when there is one; otherwise it is added to
    // the dialog itself.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(pdf);
    } else {
        dialog.addAction(pdf);
    }

    // A registered preview runner takes over showing the dialog in place of exec().
    if (const auto& runner = hooks::previewRunner())
        runner(dialog, document);
    else
        dialog.exec();
}

void printPreview(const PaperDocument& paper, QWidget* parent) {
    QTextDocument document;
    paper.fill(document);
    printPreview(document, paper.title(), paper.isLandscape(), parent);
}

}  // namespace zui
