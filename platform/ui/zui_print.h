// Paper: lists as their grids show them, and documents laid out as a plant's
// paper documents (title, numbers and dates, parties, a table of lines with
// totals, lines to sign). Everything printable is a QTextDocument, shown in a
// print preview that prints or saves a PDF.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QTextDocument;
class QWidget;

namespace zdb {
class Dataset;
}

namespace zui {

class DBGrid;

// The login printed on every page; the application sets it at the login
// (the toolkit knows no session).
void setUserName(const QString& login);
QString userName();

// An exact decimal number as the workstation shows it ("1234,5"; a point is
// read too), for the sums of documents.
class Decimal {
public:
    Decimal() = default;
    // Empty text is 0; text that is no number gives ok() false.
    static Decimal parse(const QString& text);
    bool ok() const { return ok_; }
    Decimal operator+(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    // Rounded half away from zero to 'places' and shown with them all ("12,50");
    // places < 0: as exact as held, without trailing zeros ("12,5").
    QString text(int places = -1) const;

private:
    __int128 units_ = 0;  // the value times 10^scale_
    int scale_ = 0;
    bool ok_ = true;
};

// A document for paper. Build it, then show it with printPreview.
//
//     zui::PaperDocument doc(QStringLiteral("Приходный ордер № 4"));
//     doc.field(QStringLiteral("Поставщик:"), supplier);
//     doc.columns({{QStringLiteral("ТМЦ")}, {QStringLiteral("Кол-во"), Kind::Number},
//                  {QStringLiteral("Цена"), Kind::Price}, {QStringLiteral("Сумма"), Kind::Money, true}});
//     doc.line({name, qty, price, sum});
//     doc.signature(QStringLiteral("Сдал"));
class PaperDocument {
public:
    enum class Kind {
        Text,    // left
        Number,  // right, as given
        Money,   // right, rounded to two places (sums)
        Price,   // right, two places at least, never rounded (a price of 1,005 stays)
    };
    struct Column {
        QString title;
        Kind kind = Kind::Text;
        bool total = false;  // summed under the lines ("Итого"), as the cells are printed
    };

    explicit PaperDocument(QString title);

    const QString& title() const { return title_; }
    // A labelled value under the title: numbers, dates, the parties.
    PaperDocument& field(const QString& label, const QString& value);
    // The table of lines; the first column "№" numbers them.
    PaperDocument& columns(std::vector<Column> columns);
    PaperDocument& line(const QStringList& cells);
    // One line per row of the dataset's view, the cells as a grid shows the fields.
    PaperDocument& lines(const zdb::Dataset& rows, const QStringList& fields);
    // A line to sign under the table: "Сдал", "Принял".
    PaperDocument& signature(const QString& who);

    // Wide tables (a month's days) go on landscape paper.
    PaperDocument& landscape(bool on = true) {
        landscape_ = on;
        return *this;
    }
    bool isLandscape() const { return landscape_; }

    int lineCount() const { return int(lines_.size()); }
    // The printed total of a column with 'total' set.
    QString total(int column) const;

    QString html() const;
    // The document's text and its paper font, ready for printPreview or savePdf.
    void fill(QTextDocument& document) const;

private:
    QString cell(int column, const QString& text) const;

    QString title_;
    std::vector<std::pair<QString, QString>> fields_;
    std::vector<Column> columns_;
    std::vector<QStringList> lines_;
    QStringList signatures_;
    bool landscape_ = false;
};

// What a grid shows, for paper: the caption, the date and the user, then the
// shown columns and the rows of the view in their filter and sort, with the
// row colours the screen gives.
void fillGridDocument(QTextDocument& document, const DBGrid& grid, const QString& caption);

// The context menu's print: the grid's document under its screen's caption, in a preview.
void printGrid(DBGrid* grid);

// A print preview of 'document' (tests take it through hooks::setPreviewRunner):
// its tool bar prints, and "Сохранить в PDF" writes a file.
void printPreview(const QTextDocument& document, const QString& title, bool landscape = false, QWidget* parent = nullptr);
void printPreview(const PaperDocument& document, QWidget* parent = nullptr);

// Writes 'document' as an A4 PDF. The file appears whole or not at all; a
// failure throws std::runtime_error with a message for the user.
void savePdf(const QTextDocument& document, const QString& path, bool landscape = false);

}  // namespace zui
