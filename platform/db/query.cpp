/*
 * Runs SQL through ODBC for the dataset classes and reads results into column descriptions and
 * rows of QVariant. parseSql rewrites :name parameters to ? markers and records them in order.
 * executeParsed binds each marker from Params into buffers that must outlive the execution, then
 * runs the statement. fetchResult reads a result in blocks of rows bound by column, reading long
 * texts and decimals whole apart and sharing repeated cell values. Query, Command and Table build
 * on these; Table's post writes one edited row back only if the fields it changed still hold the
 * values it read.
 */
#include "odbc_util.h"

#include <QHash>

#include <cctype>
#include <cstring>

namespace zdb {

// ---- statement text --------------------------------------------------------

ParsedSql parseSql(const QString& sql) {
    // Copies the text and replaces each :name outside quotes and comments with ?. occurrences gets
    // one entry per marker, in order, and names gets each name once, compared without case: :a and
    // :A are two occurrences but one name.
    ParsedSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    auto identChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text and identifiers pass through whole; a doubled quote stays inside.
            qsizetype j = i + 1;
            // An unclosed quote runs to the end of the text, so nothing after it is taken as a
            // parameter.
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    ++j;
                    break;
                }
                ++j;
            }
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A -- comment runs to the end of its line and is copied unchanged, so a :name inside
            // it is not a parameter.
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            out.text += QStringLiteral("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_')) &&
                   !(i > 0 && identChar(sql[i - 1]))) {
            qsizetype j = i + 1;
            while (j < n && identChar(sql[j])) ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            out.occurrences << name;
            bool known = false;
            for (const QString& x : out.names) known = known || x.compare(name, Qt::CaseInsensitive) == 0;
            if (!known) out.names << name;
            out.text += QLatin1Char('?');
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

namespace odbc {

// Marker i+1 is bound to the value of the i-th occurrence, so a name used twice is bound twice.
SQLRETURN executeParsed(SQLHSTMT h, const ParsedSql& parsed, const Params& params, BoundParams& b) {
    const size_t count = size_t(parsed.occurrences.size());
    // Pointers into these vectors go to the driver: no reallocation after this point.
    b.texts.reserve(count);
    b.indicators.reserve(count);
    b.dates.reserve(count);
    b.stamps.reserve(count);
    b.ints.reserve(count);
    b.doubles.reserve(count);
    b.numbers.reserve(count);
    // Each occurrence pushes one indicator and at most one value, so reserving count elements in
    // every vector is enough.
    for (size_t i = 0; i < count; ++i) {
        const QString& name = parsed.occurrences[qsizetype(i)];
        const Param* p = params.find(name);
        // A missing parameter fails before the statement runs.
        if (!p) throw DbError(QStringLiteral("Параметр «%1» не задан").arg(name));
        const QVariant& v = p->value;
        const SQLUSMALLINT no = SQLUSMALLINT(i + 1);
        SQLRETURN rc;
        // A null of any type is sent as a null varchar.
        if (!v.isValid() || v.isNull()) {
            b.indicators.push_back(SQL_NULL_DATA);
            rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &b.indicators.back());
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
                // Every integer width is sent as one 64-bit signed value.
                b.ints.push_back(v.toLongLong());
                b.indicators.push_back(0);
                rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.ints.back(), 0, &b.indicators.back());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                b.doubles.push_back(v.toDouble());
                b.indicators.push_back(0);
                rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.doubles.back(), 0, &b.indicators.back());
                break;
            case QMetaType::QByteArray: {
                // A decimal read from a numeric column goes back with every digit.
                b.numbers.push_back(v.toByteArray().toStdString());
                std::string& t = b.numbers.back();
                const size_t point = t.find('.');
                // The scale is the number of digits after the point: 12.345 gives scale 3 and
                // column size 6, its text length. SQL_NTS lets the driver find the end at the
                // terminator.
                const SQLSMALLINT scale = point == std::string::npos ? 0 : SQLSMALLINT(t.size() - point - 1);
                b.indicators.push_back(SQL_NTS);
                rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_NUMERIC, std::max<SQLULEN>(t.size(), 1), scale,
                                      t.data(), SQLLEN(t.size() + 1), &b.indicators.back());
                break;
            }
            case QMetaType::Bool:
                // A bool is sent as the text 1 or 0 to a bit parameter; the buffer length 2 counts
                // the terminator.
                b.numbers.push_back(v.toBool() ? "1" : "0");
                b.indicators.push_back(SQL_NTS);
                rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_BIT, 1, 0, b.numbers.back().data(), 2, &b.indicators.back());
                break;
            case QMetaType::QDate: {
                QDate d = v.toDate();
                b.dates.push_back(SQL_DATE_STRUCT{SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())});
                b.indicators.push_back(0);
                // Column size 10 is the length of yyyy-mm-dd.
                rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &b.dates.back(), 0, &b.indicators.back());
                break;
            }
            case QMetaType::QDateTime: {
                QDateTime t = v.toDateTime();
                QDate d = t.date();
                QTime tm = t.time();
                b.stamps.push_back(SQL_TIMESTAMP_STRUCT{SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day()),
                                                        SQLUSMALLINT(tm.hour()), SQLUSMALLINT(tm.minute()), SQLUSMALLINT(tm.second()), 0});
                b.indicators.push_back(0);
                // Size 19 is yyyy-mm-dd hh:mm:ss, and the fraction is set to 0, so milliseconds
                // are not sent.
                rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, &b.stamps.back(), 0,
                                      &b.indicators.back());
                break;
            }
            default: {
                // Any other type is sent as UTF-16 text from toString. The indicator holds its
                // length in bytes, and an empty text still declares column size 1.
                b.texts.push_back(wide(v.toString()));
                std::u16string& s = b.texts.back();
                b.indicators.push_back(SQLLEN(s.size() * sizeof(char16_t)));
                rc = SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, std::max<SQLULEN>(s.size(), 1), 0,
                                      wptr(s), SQLLEN(s.size() * sizeof(char16_t)), &b.indicators.back());
                break;
            }
            }
        }
        check(rc, SQL_HANDLE_STMT, h, "SQLBindParameter");
    }
    std::u16string text = wide(parsed.text);
    SQLRETURN rc = SQLExecDirectW(h, wptr(text), SQLINTEGER(text.size()));
    check(rc, SQL_HANDLE_STMT, h, "SQLExecDirect");
    // The return code goes back to the caller, so post can tell SQL_NO_DATA apart before it asks
    // for the row count.
    return rc;
}

}  // namespace odbc

namespace {

// Consumes the results after the first, so that a fault in a later statement
// of a multi-statement text is reported rather than lost.
void drainResults(SQLHSTMT h) {
    while (true) {
        SQLRETURN rc = SQLMoreResults(h);
        if (rc == SQL_NO_DATA) return;
        odbc::check(rc, SQL_HANDLE_STMT, h, "SQLMoreResults");
    }
}

// Bound room of a text column, in characters; and of a whole rowset.
constexpr SQLULEN kBoundChars = 128;
constexpr SQLLEN kRowsetBytes = 1 << 20;
constexpr SQLULEN kMaxRowset = 2048;

// A type name of bool takes precedence over the SQL type code. Unlisted codes, character and
// binary ones among them, become Text.
FieldType mapType(SQLSMALLINT sqlType, const QString& typeName) {
    if (typeName.compare(QLatin1String("bool"), Qt::CaseInsensitive) == 0) return FieldType::Boolean;
    switch (sqlType) {
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_TINYINT:
        return FieldType::Integer;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        return FieldType::Float;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return FieldType::DateTime;
    case SQL_BIT:
        return FieldType::Boolean;
    default:
        return FieldType::Text;
    }
}

// Bind state of one column: the C type asked of the driver, and elemBytes per row in buffer, which
// holds one element per rowset row side by side. ind holds one length or null indicator per row.
struct Binding {
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLLEN elemBytes = 0;
    bool decimal = false;  // numeric/decimal read as its text, never through a double
    std::unique_ptr<char[]> buffer;  // left uninitialised: the driver writes what is read
    std::unique_ptr<SQLLEN[]> ind;
};

// Text (or a decimal's digits) longer than its bound buffer, read whole in pieces.
QByteArray readWhole(SQLHSTMT h, SQLULEN row, SQLUSMALLINT column, SQLSMALLINT cType) {
    // SQLGetData reads from the current row, so the cursor is first placed on that row of the
    // rowset; row is 0-based here and 1-based for SQLSetPos.
    odbc::check(SQLSetPos(h, SQLSETPOSIROW(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE), SQL_HANDLE_STMT, h, "SQLSetPos");
    QByteArray out;
    const SQLLEN unit = cType == SQL_C_WCHAR ? SQLLEN(sizeof(SQLWCHAR)) : 1;
    std::vector<char> piece(size_t(64 * 1024));
    while (true) {
        SQLLEN ind = 0;
        SQLRETURN rc = SQLGetData(h, column, cType, piece.data(), SQLLEN(piece.size()), &ind);
        if (rc == SQL_NO_DATA) break;
        odbc::check(rc, SQL_HANDLE_STMT, h, "SQLGetData");
        // A null value gives an empty array.
        if (ind == SQL_NULL_DATA) return {};
        // Each piece but the last fills the buffer less its terminator.
        const SQLLEN room = SQLLEN(piece.size()) - unit;
        // When the total is unknown or larger than the room, the piece filled the buffer;
        // otherwise ind is the bytes left, which makes this the last piece. With the 65536-byte
        // buffer and UTF-16 text, each full piece adds 65534 bytes.
        const SQLLEN got = (ind == SQL_NO_TOTAL || ind > room) ? room : ind;
        out.append(piece.data(), qsizetype(got));
        // SQL_SUCCESS means nothing is left; SQL_SUCCESS_WITH_INFO means the value was cut short
        // and another call continues it.
        if (rc == SQL_SUCCESS) break;
    }
    return out;
}

// Lists repeat the same few values down a column (a joined caption, a unit, a
// price): each distinct value is kept once and shared by its cells, which
// spares an allocation per cell when reading and a free when closing. A column
// whose values hardly repeat stops trying.
template <class T>
class Interner {
public:
    template <class Make>
    T get(const char* bytes, size_t len, Make make) {
        // Once a column has stopped trying, slots_ is null and every value is made anew.
        if (!slots_) return make();
        // Decided once, when the 4096th value arrives: with fewer than 410 hits so far (hits*10 <
        // 4096), the table is dropped for good.
        if (++seen_ == kTrial && hits_ * 10 < kTrial) {
            slots_.reset();
            return make();
        }
        // One slot per hash and no chaining: a different value landing in the same slot replaces
        // the old one. The mask needs kSlots to be a power of two. len is in bytes, so for QString
        // the comparison runs over the UTF-16 data.
        Entry& e = slots_[qHashBits(bytes, len) & (kSlots - 1)];
        if (e.used && e.len == len && std::memcmp(e.value.constData(), bytes, len) == 0) {
            ++hits_;
            // The stored QString or QByteArray is returned as a copy that shares its data with the
            // cell.
            return e.value;
        }
        e.value = make();
        e.len = len;
        e.used = true;
        return e.value;
    }

private:
    static constexpr size_t kSlots = 1024, kTrial = 4096;
    struct Entry {
        T value;
        size_t len = 0;
        bool used = false;
    };
    std::unique_ptr<Entry[]> slots_{new Entry[kSlots]};
    size_t seen_ = 0, hits_ = 0;
};

// Fetches the current result set of h into columns/rows with block cursors.
void fetchResult(SQLHSTMT h, std::vector<Column>& columns, std::vector<std::vector<QVariant>>& rows) {
    SQLSMALLINT ncols = 0;
    odbc::check(SQLNumResultCols(h, &ncols), SQL_HANDLE_STMT, h, "SQLNumResultCols");
    std::vector<Binding> binds;
    binds.resize(size_t(ncols));
    SQLLEN rowBytes = 0;
    // The first pass describes each column and picks its bind type and per-row width. rowBytes
    // adds up the widths plus one indicator per column.
    for (SQLSMALLINT c = 1; c <= ncols; ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        odbc::check(SQLDescribeColW(h, SQLUSMALLINT(c), name, SQLSMALLINT(std::size(name)), &nameLen, &type, &size, &digits, &nullable),
                    SQL_HANDLE_STMT, h, "SQLDescribeCol");
        SQLWCHAR tname[64];
        SQLSMALLINT tlen = 0;
        SQLColAttributeW(h, SQLUSMALLINT(c), SQL_DESC_TYPE_NAME, tname, sizeof(tname), &tlen, nullptr);
        // tlen is in bytes, hence the division by the size of SQLWCHAR.
        const QString typeName = QString::fromUtf16(reinterpret_cast<const char16_t*>(tname), tlen / SQLSMALLINT(sizeof(SQLWCHAR)));
        Column col;
        // A name longer than the 255 characters that fit in name is cut to 255.
        col.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(name), std::min<SQLSMALLINT>(nameLen, 255));
        col.type = mapType(type, typeName);
        columns.push_back(col);
        Binding& b = binds[size_t(c - 1)];
        switch (col.type) {
        case FieldType::Integer: b.cType = SQL_C_SBIGINT; b.elemBytes = sizeof(SQLBIGINT); break;
        case FieldType::Float:
            // Numeric and decimal columns are bound as text of up to 63 characters plus a
            // terminator and kept as digit strings, so no precision is lost.
            if (type == SQL_NUMERIC || type == SQL_DECIMAL) {
                b.cType = SQL_C_CHAR;
                b.decimal = true;
                b.elemBytes = 64;
            } else {
                b.cType = SQL_C_DOUBLE;
                b.elemBytes = sizeof(double);
            }
            break;
        case FieldType::Date: b.cType = SQL_C_TYPE_DATE; b.elemBytes = sizeof(SQL_DATE_STRUCT); break;
        case FieldType::DateTime: b.cType = SQL_C_TYPE_TIMESTAMP; b.elemBytes = sizeof(SQL_TIMESTAMP_STRUCT); break;
        // A boolean is bound as text in 8 bytes; its first character decides the value below.
        case FieldType::Boolean: b.cType = SQL_C_CHAR; b.elemBytes = 8; break;
        case FieldType::Text: {
            // Texts are mostly short whatever their declared size (a text
            // column claims 8190): the bound room stays small, so that a
            // rowset holds many rows, and a longer value is read whole apart.
            SQLULEN chars = (size == 0 || size > kBoundChars) ? kBoundChars : size;
            b.cType = SQL_C_WCHAR;
            // With a 2-byte SQLWCHAR, varchar(20) binds 21 units = 42 bytes, and an unsized or
            // long column binds 129 units = 258 bytes.
            b.elemBytes = SQLLEN((chars + 1) * sizeof(SQLWCHAR));
            break;
        }
        }
        rowBytes += b.elemBytes + SQLLEN(sizeof(SQLLEN));
    }
    // A result with no columns leaves columns and rows as they were.
    if (ncols == 0) return;
    // The driver has the whole result by now and knows its size: the rowset
    // is no larger than the result, and the rows are reserved at once.
    SQLLEN total = -1;
    if (!SQL_SUCCEEDED(SQLRowCount(h, &total))) total = -1;
    // With an 8-byte SQLLEN, ten 128-character text columns take 10*(258+8) = 2660 bytes a row, so
    // a rowset holds 1048576/2660 = 394 rows.
    SQLULEN arraySize = std::clamp<SQLULEN>(SQLULEN(kRowsetBytes / std::max<SQLLEN>(rowBytes, 1)), 1, kMaxRowset);
    if (total >= 0) {
        // A count of 0 still gives a one-row rowset. A 50-row result gets a 50-row rowset even
        // though 394 would fit.
        arraySize = std::clamp<SQLULEN>(SQLULEN(total), 1, arraySize);
        // rows is appended to, not cleared, so the reservation adds to its current size.
        rows.reserve(rows.size() + size_t(total));
    }
    SQLULEN fetched = 0;
    std::vector<SQLUSMALLINT> status(arraySize);
    // With column-wise binding, row r of a column sits at buffer + elemBytes*r.
    SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    odbc::check(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(arraySize), 0), SQL_HANDLE_STMT, h, "ROW_ARRAY_SIZE");
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0);
    for (SQLSMALLINT c = 1; c <= ncols; ++c) {
        Binding& b = binds[size_t(c - 1)];
        b.buffer.reset(new char[size_t(b.elemBytes) * arraySize]);
        b.ind.reset(new SQLLEN[arraySize]);
        odbc::check(SQLBindCol(h, SQLUSMALLINT(c), b.cType, b.buffer.get(), b.elemBytes, b.ind.get()), SQL_HANDLE_STMT, h, "SQLBindCol");
    }
    // Interners are per column, so equal values in different columns are not shared.
    std::vector<Interner<QString>> texts(static_cast<size_t>(ncols));
    std::vector<Interner<QByteArray>> decimals(static_cast<size_t>(ncols));
    while (true) {
        SQLRETURN rc = SQLFetch(h);
        // Each SQLFetch fills up to arraySize rows and sets fetched; SQL_NO_DATA ends the result.
        if (rc == SQL_NO_DATA) break;
        odbc::check(rc, SQL_HANDLE_STMT, h, "SQLFetch");
        for (SQLULEN r = 0; r < fetched; ++r) {
            // Rows marked as failed or absent are skipped, so rows may grow by fewer than fetched.
            if (status[r] == SQL_ROW_ERROR || status[r] == SQL_ROW_NOROW) continue;
            std::vector<QVariant>& row = rows.emplace_back(size_t(ncols));
            for (SQLSMALLINT c = 0; c < ncols; ++c) {
                const Binding& b = binds[size_t(c)];
                const SQLLEN ind = b.ind[r];
                // A null cell stays a default QVariant, which compareValues and executeParsed both
                // treat as null.
                if (ind == SQL_NULL_DATA) continue;
                const char* p = b.buffer.get() + size_t(b.elemBytes) * r;
                QVariant& v = row[size_t(c)];
                switch (columns[size_t(c)].type) {
                case FieldType::Integer: { SQLBIGINT x; std::memcpy(&x, p, sizeof x); v = qlonglong(x); break; }
                case FieldType::Float: {
                    if (b.decimal) {
                        // ind is the full length in bytes without the terminator. 64 or more, or
                        // an unknown length, means the digits did not fit the 64 bound bytes, so
                        // they are read again whole.
                        if (ind == SQL_NO_TOTAL || ind >= b.elemBytes) {
                            v = readWhole(h, r, SQLUSMALLINT(c + 1), SQL_C_CHAR).trimmed();
                        } else {
                            // White space around the digits is trimmed before interning, so '
                            // 12.50' and '12.50' give the same array.
                            qsizetype from = 0, to = qsizetype(ind);
                            while (from < to && std::isspace(static_cast<unsigned char>(p[from]))) ++from;
                            while (to > from && std::isspace(static_cast<unsigned char>(p[to - 1]))) --to;
                            v = decimals[size_t(c)].get(p + from, size_t(to - from),
                                                        [&] { return QByteArray(p + from, to - from); });
                        }
                    } else {
                        double x;
                        std::memcpy(&x, p, sizeof x);
                        v = x;
                    }
                    break;
                }
                case FieldType::Date: {
                    SQL_DATE_STRUCT d; std::memcpy(&d, p, sizeof d);
                    v = QDate(d.year, d.month, d.day);
                    break;
                }
                case FieldType::DateTime: {
                    SQL_TIMESTAMP_STRUCT t; std::memcpy(&t, p, sizeof t);
                    // The fraction is in billionths of a second; dividing by 1000000 keeps
                    // milliseconds.
                    v = QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
                    break;
                }
                // A first character of 1, t, T or - counts as true; anything else, such as 0 or f,
                // is false.
                case FieldType::Boolean: v = (p[0] == '1' || p[0] == 't' || p[0] == 'T' || p[0] == '-'); break;
                case FieldType::Text: {
                    // room is the bound bytes less the terminator: with 258 bytes, a value of up
                    // to 128 characters (256 bytes) fits.
                    const SQLLEN room = b.elemBytes - SQLLEN(sizeof(SQLWCHAR));
                    if (ind == SQL_NO_TOTAL || ind > room) {
                        const QByteArray whole = readWhole(h, r, SQLUSMALLINT(c + 1), SQL_C_WCHAR);
                        v = QString::fromUtf16(reinterpret_cast<const char16_t*>(whole.constData()), whole.size() / qsizetype(sizeof(SQLWCHAR)));
                    } else {
                        // ind is in bytes, and the interner key is the raw UTF-16 bytes of the
                        // cell.
                        const qsizetype n = qsizetype(ind / SQLLEN(sizeof(SQLWCHAR)));
                        v = texts[size_t(c)].get(p, size_t(n) * sizeof(SQLWCHAR),
                                                 [&] { return QString::fromUtf16(reinterpret_cast<const char16_t*>(p), n); });
                    }
                    break;
                }
                }
            }
        }
    }
    // fetched and status are local and die with this call, so their pointers are cleared from the
    // statement.
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
}

// buffers must stay alive until the statement has run, and it does, since it lives for the whole
// function.
void runAndFetchOn(Connection* conn, const QString& sql, const Params& params, std::vector<Column>& columns,
                   std::vector<std::vector<QVariant>>& rows) {
    odbc::Statement st(conn);
    odbc::BoundParams buffers;
    odbc::executeParsed(st.h, parseSql(sql), params, buffers);
    // The first result that has columns is the one read.
    while (true) {
        SQLSMALLINT ncols = 0;
        odbc::check(SQLNumResultCols(st.h, &ncols), SQL_HANDLE_STMT, st.h, "SQLNumResultCols");
        if (ncols > 0) {
            fetchResult(st.h, columns, rows);
            break;
        }
        SQLRETURN rc = SQLMoreResults(st.h);
        // Every result lacked columns: nothing is read and nothing is left to drain.
        if (rc == SQL_NO_DATA) return;
        odbc::check(rc, SQL_HANDLE_STMT, st.h, "SQLMoreResults");
    }
    drainResults(st.h);
}

void runAndFetch(Connection* conn, const QString& sql, const Params& params, std::vector<Column>& columns,
                 std::vector<std::vector<QVariant>>& rows) {
    odbc::onConnection(conn, [&] { runAndFetchOn(conn, sql, params, columns, rows); });
}

}  // namespace

// ---- Query -----------------------------------------------------------------

Query::Query(Connection* connection, QObject* parent) : Dataset(connection, parent) {}

// An open query is closed first, so a new text never sits beside rows from the old one. params_
// gets the names found in the new text.
void Query::setSql(const QString& sql) {
    if (active()) close();
    sql_ = sql;
    params_.setNames(parseSql(sql_).names);
}

void Query::clearSql() { setSql(QString()); }

// Lines are joined with a newline, which also ends any -- comment on the line before.
void Query::addSql(const QString& line) {
    setSql(sql_.isEmpty() ? line : sql_ + QLatin1Char('\n') + line);
}

// Text made only of spaces fails before any database work.
void Query::fetch() {
    if (sql_.trimmed().isEmpty()) throw DbError(QStringLiteral("Текст запроса пуст"));
    runAndFetch(connection_, sql_, params_, columns_, rows_);
}

// ---- Command ---------------------------------------------------------------

Command::Command(Connection* connection, QObject* parent) : QObject(parent), connection_(connection) {}

void Command::setText(const QString& sql) {
    sql_ = sql;
    params_.setNames(parseSql(sql_).names);
}

// Every result, the first included, is drained and discarded; only faults are reported.
void Command::execute() {
    if (sql_.trimmed().isEmpty()) throw DbError(QStringLiteral("Текст команды пуст"));
    odbc::onConnection(connection_, [&] {
        odbc::Statement st(connection_);
        odbc::BoundParams buffers;
        odbc::executeParsed(st.h, parseSql(sql_), params_, buffers);
        drainResults(st.h);
    });
}

// ---- Table -----------------------------------------------------------------

Table::Table(Connection* connection, const QString& tableName, QObject* parent) : Dataset(connection, parent), table_(tableName) {}

// Drops any edit in progress. The table name goes into the statement as written, so a name that
// needs quotes must carry them.
void Table::fetch() {
    if (table_.trimmed().isEmpty()) throw DbError(QStringLiteral("Не задано имя таблицы"));
    editing_ = false;
    runAndFetch(connection_, QStringLiteral("select * from ") + table_, Params(), columns_, rows_);
}

// Copies the current row into original_ and edited_. Changes go only to edited_ until post or
// cancel.
void Table::edit() {
    if (!active() || currentRow() < 0) throw DbError(QStringLiteral("Нет записи для изменения"));
    original_.clear();
    for (int c = 0; c < fieldCount(); ++c) original_.push_back(value(currentRow(), c));
    edited_ = original_;
    editing_ = true;
}

void Table::setFieldValue(const QString& field, const QVariant& v) {
    // Starts an edit of the current row if none is open.
    if (!editing_) edit();
    fieldByName(field);  // an unknown name is an error
    edited_.at(size_t(fieldIndex(field))) = v;
}

// The shown row was never changed during the edit, so nothing needs restoring.
void Table::cancel() { editing_ = false; }

// Builds one update from the fields whose edited value differs from the one read: s<column>
// parameters in the set part, w<column> in the where part.
void Table::post() {
    if (!editing_) return;
    QStringList sets, where;
    Params params;
    QStringList names;
    std::vector<QVariant> values;
    for (int c = 0; c < fieldCount(); ++c) {
        if (edited_[size_t(c)] == original_[size_t(c)]) continue;
        const QString p = QStringLiteral("s%1").arg(c);
        sets << QStringLiteral("\"%1\" = :%2").arg(columns_[size_t(c)].name, p);
        names << p;
        values.push_back(edited_[size_t(c)]);
    }
    // With no changed field the edit ends and no statement runs.
    if (sets.isEmpty()) { editing_ = false; return; }
    // The row is found by its key and the original values of the changed fields
    // (without a key, by all of its values), so that a change another workstation
    // made to the same fields in between is refused instead of overwritten.
    const int idCol = fieldIndex(QStringLiteral("id"));
    for (int c = 0; c < fieldCount(); ++c) {
        // With an id column, the where part holds id plus the original value of each changed
        // field; without one, it holds every column. If price (column 3) of row id 7 (column 0)
        // changed, this gives set "price" = :s3 where "id" = :w0 and "price" = :w3.
        if (idCol >= 0 && c != idCol && edited_[size_t(c)] == original_[size_t(c)]) continue;
        const QVariant& o = original_[size_t(c)];
        // A null original becomes is null, because = with a null would match no row.
        if (!o.isValid() || o.isNull()) { where << QStringLiteral("\"%1\" is null").arg(columns_[size_t(c)].name); continue; }
        const QString p = QStringLiteral("w%1").arg(c);
        where << QStringLiteral("\"%1\" = :%2").arg(columns_[size_t(c)].name, p);
        names << p;
        values.push_back(o);
    }
    const QString sql = QStringLiteral("update %1 set %2 where %3").arg(table_, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and ")));
    params.setNames(names);
    // names and values were pushed together, so index i pairs each parameter with its value.
    for (int i = 0; i < names.size(); ++i) params.byName(names[i]).value = values[size_t(i)];
    SQLLEN affected = 0;
    odbc::onConnection(connection_, [&] {
        odbc::Statement st(connection_);
        odbc::BoundParams buffers;
        const SQLRETURN rc = odbc::executeParsed(st.h, parseSql(sql), params, buffers);
        // SQL_NO_DATA means the update touched no row, which leaves affected at 0.
        if (rc != SQL_NO_DATA) SQLRowCount(st.h, &affected);
        drainResults(st.h);
    });
    // Zero rows means the row was changed or removed since it was read. The throw comes before the
    // local row is touched, so the edit stays open and can be cancelled.
    if (affected == 0) throw DbError(QStringLiteral("Запись таблицы %1 изменена или удалена другим пользователем").arg(table_));
    // The local copy is updated only after the database accepted the change; storeRow maps the
    // current row.
    for (int c = 0; c < fieldCount(); ++c) setRowValue(storeRow(currentRow()), c, edited_[size_t(c)]);
    editing_ = false;
    emit changed(Change::DataChanged);
}

// sql must be one statement that accepts a returning clause, as in PostgreSQL. The with clause
// counts the rows it returned.
int rowsWritten(Connection& connection, const QString& sql) {
    Query q(&connection);
    q.setSql(QStringLiteral("with written as (") + sql + QStringLiteral(" returning 1) select count(*) as n from written"));
    q.open();
    return int(q.fieldByName(QStringLiteral("n")).asInteger());
}

// Gives 0 when the statement added no row.
qlonglong insertedId(Connection& connection, const QString& sql) {
    Query q(&connection);
    q.setSql(QStringLiteral("with added as (") + sql + QStringLiteral(" returning id) select id from added"));
    q.open();
    return q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("id")).asInteger();
}

}  // namespace zdb
