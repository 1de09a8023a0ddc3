/*
 * Holds a query result in memory and shows it as a navigable, filterable, sortable set of rows.
 * fetch fills columns_ and rows_ (the store), and rebuildView derives view_, a list of store row
 * indices, from filterTree_ and sort_. pos_ indexes view_, so filtering and sorting reorder
 * indices and never move data. Two lazy per-column caches sit beside the store: case-folded text,
 * used by filter comparisons and text sorting, and integer ranks, used by sorting; setRowValue
 * keeps both consistent when a cell changes. Field pairs a dataset with a column and reads the
 * current row, and the sort and filter setters restore their old setting and view if the rebuild
 * throws.
 */
#include "dataset_internal.h"

#include <algorithm>
#include <numeric>

namespace zdb {

// ---- Params ---------------------------------------------------------------

Param& Params::byName(const QString& name) {
    // Names match case-insensitively. A missing name throws here, whereas find returns null.
    for (auto& p : params_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p;
    throw DbError(QStringLiteral("Параметр «%1» не найден").arg(name));
}

const Param* Params::find(const QString& name) const {
    for (const auto& p : params_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

// Rebuilds the list in the order given. Values are kept for names already present, new names start
// with an empty QVariant, and names not listed are dropped.
void Params::setNames(const QStringList& names) {
    std::vector<Param> next;
    for (const QString& n : names) {
        const Param* old = find(n);
        next.push_back(old ? Param{n, old->value} : Param{n, {}});
    }
    params_ = std::move(next);
}

// ---- Field ----------------------------------------------------------------

QVariant Field::value() const {
    // Returns an invalid QVariant when the dataset is closed or has no current row.
    if (!ds_->active_ || ds_->pos_ < 0) return {};
    return ds_->value(ds_->pos_, col_);
}
bool Field::isNull() const {
    QVariant v = value();
    return !v.isValid() || v.isNull();
}
QString Field::asString() const { return displayText(value()); }
qlonglong Field::asInteger() const {
    QVariant v = value();
    // A double is truncated toward zero: 2.9 gives 2, and -2.9 gives -2.
    if (v.typeId() == QMetaType::Double) return qlonglong(v.toDouble());
    if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray d = v.toByteArray();
        const qsizetype point = d.indexOf('.');
        // Only the digits before a '.' are parsed: "123.45" gives 123. An unparseable value gives
        // 0.
        return (point < 0 ? d : d.left(point)).toLongLong();
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
        // Falls back to a decimal that may use a comma: "3,7" gives 3. Text that fails both parses
        // gives 0.
        double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? qlonglong(d) : 0;
    }
    return v.toLongLong();
}
double Field::asFloat() const {
    QVariant v = value();
    // A decimal comma is accepted, so "1,5" gives 1.5.
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return v.toDouble();
}
bool Field::asBoolean() const {
    QVariant v = value();
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed().toLower();
        // Only "1", "t" and "true", trimmed and in any case, count as true; "yes" gives false.
        return s == QLatin1String("1") || s == QLatin1String("t") || s == QLatin1String("true");
    }
    return v.toBool();
}
QDate Field::asDate() const {
    QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
QDateTime Field::asDateTime() const {
    QVariant v = value();
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}
// at() throws on a column index out of range.
QString Field::name() const { return ds_->columns_.at(size_t(col_)).name; }
FieldType Field::type() const { return ds_->columns_.at(size_t(col_)).type; }

// ---- Dataset --------------------------------------------------------------

Dataset::Dataset(Connection* connection, QObject* parent) : QObject(parent), connection_(connection) {}
Dataset::~Dataset() = default;

// Leaves active_, the filter and the sort as they are; only the data, the view and the caches go.
void Dataset::resetData() {
    columns_.clear();
    rows_.clear();
    view_.clear();
    foldCache_.clear();
    rankCache_.clear();
    passed_.clear();
    passedTree_.reset();
    pos_ = -1;
    eof_ = bof_ = true;
}

void Dataset::open() {
    if (active_) return;
    resetData();
    try {
        // Any failure, from the fetch or from building the view with an unknown field in the
        // filter or sort, wipes the store and leaves the dataset closed.
        fetch();
        active_ = true;
        rebuildView();
    } catch (...) {
        resetData();
        active_ = false;
        throw;
    }
    pos_ = view_.empty() ? -1 : 0;
    eof_ = bof_ = view_.empty();
    emit changed(Change::Opened);
}

void Dataset::close() {
    if (!active_) return;
    active_ = false;
    resetData();
    emit changed(Change::Closed);
}

// Counts visible rows, so a filter changes it. recNo is 1-based and gives 0 when there is no
// current row.
int Dataset::recordCount() const { return active_ ? int(view_.size()) : 0; }
int Dataset::recNo() const { return pos_ + 1; }
int Dataset::storeRow(int viewRow) const { return view_.at(size_t(viewRow)); }

// Clamps the target: with 5 rows, 9 gives 4 and -3 gives 0. Both flags are cleared unless the view
// is empty.
void Dataset::moveTo(int row, bool notify) {
    const int n = int(view_.size());
    eof_ = bof_ = false;
    if (n == 0) {
        pos_ = -1;
        eof_ = bof_ = true;
    } else {
        pos_ = std::clamp(row, 0, n - 1);
    }
    if (notify) emit changed(Change::RowMoved);
}

void Dataset::setRecNo(int n) { if (active_) moveTo(n - 1); }
void Dataset::setCurrentRow(int row) { if (active_) moveTo(row); }
void Dataset::first() {
    if (!active_) return;
    moveTo(0);
    // bof_ is set after moving to the first row; eof_ is set only when there are no rows.
    bof_ = true;
    eof_ = view_.empty();
}
void Dataset::last() {
    if (!active_) return;
    moveTo(int(view_.size()) - 1);
    // eof_ stays false on the last row until next() is called there.
    eof_ = view_.empty();
}
void Dataset::next() {
    if (!active_) return;
    // At the last row, eof_ is set without moving or notifying, so a loop of the form while (!eof)
    // {...; next();} handles the last row once.
    if (pos_ + 1 >= int(view_.size())) { eof_ = true; return; }
    moveTo(pos_ + 1);
}
void Dataset::prior() {
    if (!active_) return;
    if (pos_ <= 0) { bof_ = true; return; }
    moveTo(pos_ - 1);
}

// Linear and case-insensitive. The first match wins when names repeat, and -1 means absent.
int Dataset::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

Field Dataset::fieldByName(const QString& name) const {
    int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Поле «%1» не найдено").arg(name));
    return Field(this, i);
}

QVariant Dataset::value(int viewRow, int column) const {
    // Out-of-range arguments give an invalid QVariant rather than throwing. The view row is
    // translated to its store row.
    if (!active_ || viewRow < 0 || viewRow >= int(view_.size()) || column < 0 || column >= int(columns_.size())) return {};
    return rows_[size_t(view_[size_t(viewRow)])][size_t(column)];
}

QString Dataset::text(int viewRow, int column) const { return displayText(value(viewRow, column)); }

// store is a store index, not a view row, and at() throws when it is out of range. The view is not
// rebuilt here.
void Dataset::setRowValue(int store, int column, const QVariant& v) {
    rows_.at(size_t(store)).at(size_t(column)) = v;
    // The column's ranks are rebuilt lazily the next time they are needed. Resetting passedTree_
    // makes the next filter pass evaluate every row instead of reusing passed_.
    if (size_t(column) < rankCache_.size()) rankCache_[size_t(column)].clear();
    passedTree_.reset();
    // Only a folded column that has already been built is patched. The new text is appended and
    // the span pointed at it; the old characters stay in chars.
    if (size_t(column) < foldCache_.size() && !foldCache_[size_t(column)].empty()) {
        FoldedColumn& f = foldCache_[size_t(column)];
        const QString text = displayText(v).toCaseFolded();
        f.spans[size_t(store)] = {f.chars.size(), text.size()};
        f.chars += text;
    }
}

const FoldedColumn& Dataset::folded(int column) const {
    if (foldCache_.size() < columns_.size()) foldCache_.resize(columns_.size());
    FoldedColumn& f = foldCache_[size_t(column)];
    // Built once per column on first use. With no rows, the cache is returned empty.
    if (!f.empty() || rows_.empty()) return f;
    const size_t n = rows_.size();
    f.spans.resize(n);
    // Cells that share one string (as read, a repeated value does) are folded once.
    const void* lastData = nullptr;
    std::pair<qsizetype, qsizetype> lastSpan{0, 0};
    for (size_t r = 0; r < n; ++r) {
        const QVariant& v = rows_[r][size_t(column)];
        if (v.typeId() == QMetaType::QString) {
            const QString& s = *static_cast<const QString*>(v.constData());
            // Only a row whose string shares storage with the previous row reuses its span. For
            // rows "A", "A", "B", "A" sharing one "A", A is folded twice and B once.
            if (s.constData() == lastData && lastData) { f.spans[r] = lastSpan; continue; }
            lastData = s.constData();
            const QString t = s.toCaseFolded();
            lastSpan = {f.chars.size(), t.size()};
            f.chars += t;
        } else {
            lastData = nullptr;
            // A non-string cell is folded from its display text.
            const QString t = displayText(v).toCaseFolded();
            lastSpan = {f.chars.size(), t.size()};
            f.chars += t;
        }
        f.spans[r] = lastSpan;
    }
    f.chars.squeeze();
    return f;
}

// Each row's place in the column's order, equal values sharing one: a sort by
// several keys then compares integers, and toggling a sort direction is cheap.
const std::vector<int>& Dataset::ranks(int column) const {
    if (rankCache_.size() < columns_.size()) rankCache_.resize(columns_.size());
    auto& r = rankCache_[size_t(column)];
    // Example: the values 5, null, 3, 5 get the ranks 2, 0, 1, 2.
    if (!r.empty() || rows_.empty()) return r;
    const size_t n = rows_.size();
    const FieldType type = columns_[size_t(column)].type;
    // Keys copied into contiguous arrays first: comparing in place would chase
    // every row's own allocation.
    std::vector<char> nulls(n);
    // isNull is read once per row into a byte array, in keeping with the comment above.
    for (size_t i = 0; i < n; ++i) nulls[i] = rows_[i][size_t(column)].isNull();
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    auto rankBy = [&](auto less, auto equal) {
        // Nulls first, then the values in order.
        auto nonNull = std::stable_partition(order.begin(), order.end(), [&](int i) { return nulls[size_t(i)] != 0; });
        // sort needs a strict order, so both comparators return false for equal values.
        std::sort(nonNull, order.end(), less);
        r.assign(n, 0);
        int rank = 0;
        for (auto it = nonNull; it != order.end(); ++it) {
            if (it != nonNull && !equal(*(it - 1), *it)) ++rank;
            r[size_t(*it)] = rank + 1;  // nulls keep 0
        }
    };
    if (type == FieldType::Text) {
        const FoldedColumn& f = folded(column);
        const QChar* base = f.chars.constData();
        auto view = [&](int i) { return QStringView(base + f.spans[size_t(i)].first, f.spans[size_t(i)].second); };
        rankBy(
            [&](int a, int b) {
                // Equal span starts mean one stored string, so the values are equal without
                // comparing characters. Otherwise the folded texts are compared by character code,
                // not by locale.
                if (f.spans[size_t(a)].first == f.spans[size_t(b)].first) return false;  // one shared value
                return view(a).compare(view(b)) < 0;
            },
            [&](int a, int b) { return f.spans[size_t(a)].first == f.spans[size_t(b)].first || view(a) == view(b); });
    } else {
        std::vector<double> numbers(n);
        // Dates become Julian day numbers and date-times become milliseconds since the epoch, so
        // every non-text type is ranked as a double.
        if (type == FieldType::DateTime)
            for (size_t i = 0; i < n; ++i) numbers[i] = double(rows_[i][size_t(column)].toDateTime().toMSecsSinceEpoch());
        else if (type == FieldType::Date)
            for (size_t i = 0; i < n; ++i) numbers[i] = double(rows_[i][size_t(column)].toDate().toJulianDay());
        else
            for (size_t i = 0; i < n; ++i) numbers[i] = rows_[i][size_t(column)].toDouble();
        rankBy([&](int a, int b) { return numbers[size_t(a)] < numbers[size_t(b)]; },
               [&](int a, int b) { return numbers[size_t(a)] == numbers[size_t(b)]; });
    }
    return r;
}

namespace {

struct SortKey {
    int column;
    bool desc;
};

// Example: "Name DESC, Code" gives Name descending, then Code ascending. Empty parts are skipped,
// square brackets around a name are stripped, and an unknown name throws.
std::vector<SortKey> parseSort(const QString& sort, const Dataset& ds) {
    std::vector<SortKey> keys;
    const QStringList parts = sort.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& raw : parts) {
        QStringList words = raw.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        bool desc = false;
        if (words.size() > 1) {
            QString dir = words.last().toUpper();
            // With more than one word, the last must be ASC or DESC in any case; anything else
            // throws.
            if (dir == QLatin1String("DESC")) desc = true;
            else if (dir != QLatin1String("ASC"))
                throw DbError(QStringLiteral("Неверный порядок сортировки «%1»").arg(sort));
            words.removeLast();
        }
        QString name = words.join(QLatin1Char(' '));
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2);
        int c = ds.fieldIndex(name);
        if (c < 0) throw DbError(QStringLiteral("Поле «%1» не найдено").arg(name));
        keys.push_back({c, desc});
    }
    return keys;
}

}  // namespace

using FoldColumns = std::vector<FoldedColumn>;
bool evalNode(const FilterNode& n, int store, const std::vector<Column>& cols, const std::vector<std::vector<QVariant>>& rows,
              const FoldColumns& fold);

namespace {

bool sameTree(const FilterNode* a, const FilterNode* b) {
    if (!a || !b) return a == b;
    // Field names match case-insensitively. The literals must match in type as well as value, so
    // an integer 1 and a double 1.0 differ.
    return a->kind == b->kind && a->constValue == b->constValue && a->field.compare(b->field, Qt::CaseInsensitive) == 0 &&
           a->op == b->op && a->literal == b->literal && a->literal.typeId() == b->literal.typeId() &&
           sameTree(a->left.get(), b->left.get()) && sameTree(a->right.get(), b->right.get());
}

// Whether every row 'now' passes also passed 'before': the same expression
// where a like pattern at most grew (a letter more in a filter box's text).
bool narrows(const FilterNode& now, const FilterNode& before) {
    if (now.kind != before.kind) return false;
    switch (now.kind) {
    case FilterNode::And:
    case FilterNode::Or:
        // And and Or narrow only when each side narrows its counterpart.
        return narrows(*now.left, *before.left) && narrows(*now.right, *before.right);
    case FilterNode::Compare:
        if (now.like && before.like && now.field.compare(before.field, Qt::CaseInsensitive) == 0 && now.likeShape == before.likeShape) {
            // "%ab%" narrowing to "%abc%" holds because the new core contains the old one. A
            // prefix pattern must instead start with the old core, as "ab%" to "abc%".
            if (now.likeShape == FilterNode::Contains) return now.likeCore.contains(before.likeCore);
            if (now.likeShape == FilterNode::Prefix) return now.likeCore.startsWith(before.likeCore);
        }
        return sameTree(&now, &before);
    default:
        return sameTree(&now, &before);
    }
}

}  // namespace

void Dataset::rebuildView() {
    // Remembers the current store row so the same record stays current after the rebuild.
    const int keep = (pos_ >= 0 && pos_ < int(view_.size())) ? view_[size_t(pos_)] : -1;
    view_.clear();
    view_.reserve(rows_.size());
    if (filtered_ && filterTree_) {
        // Resolve names now: a filter may be set before the dataset is opened.
        std::function<void(FilterNode&)> resolve = [&](FilterNode& n) {
            if (n.left) resolve(*n.left);
            if (n.right) resolve(*n.right);
            if (n.kind == FilterNode::Compare || n.kind == FilterNode::IsNull) {
                n.column = fieldIndex(n.field);
                if (n.column < 0) throw DbError(QStringLiteral("Поле «%1» не найдено").arg(n.field));
            }
        };
        resolve(*filterTree_);
        // evalNode gets foldCache_ as a const reference and indexes it directly, so every compared
        // column must be folded before evaluation.
        std::function<void(const FilterNode&)> warm = [&](const FilterNode& n) {
            if (n.left) warm(*n.left);
            if (n.right) warm(*n.right);
            if (n.kind == FilterNode::Compare && !rows_.empty()) folded(n.column);
        };
        warm(*filterTree_);
        // The same tree object, for example when only the sort changed, reuses the earlier result
        // without evaluating anything.
        if (passedTree_ == filterTree_) {
            view_ = passed_;
        } else if (passedTree_ && narrows(*filterTree_, *passedTree_)) {
            for (int r : passed_)
                if (evalNode(*filterTree_, r, columns_, rows_, foldCache_)) view_.push_back(r);
        } else {
            for (int r = 0; r < int(rows_.size()); ++r)
                if (evalNode(*filterTree_, r, columns_, rows_, foldCache_)) view_.push_back(r);
        }
        // passed_ holds the filter result in store order, before sorting, for the next rebuild to
        // narrow from.
        passed_ = view_;
        passedTree_ = filterTree_;
    } else {
        view_.resize(rows_.size());
        std::iota(view_.begin(), view_.end(), 0);
    }
    if (!sort_.trimmed().isEmpty()) {
        const auto keys = parseSort(sort_, *this);
        std::vector<const std::vector<int>*> keyRanks;
        for (const auto& k : keys) keyRanks.push_back(&ranks(k.column));
        if (keys.size() <= 2) {
            // The usual one or two keys packed into one integer per row, with
            // the row's place as the last key: a plain sort is then stable.
            std::vector<std::pair<quint64, int>> packed(view_.size());
            for (size_t i = 0; i < view_.size(); ++i) {
                const size_t row = size_t(view_[i]);
                quint64 key = 0;
                for (size_t k = 0; k < keys.size(); ++k) {
                    const quint32 rank = quint32((*keyRanks[k])[row]);
                    // Ranks fit in 32 bits, so two keys fill one 64-bit integer: ranks 2 and 5
                    // give (2 << 32) | 5. A descending key uses ~rank, which also puts nulls (rank
                    // 0, becoming 0xFFFFFFFF) last.
                    key = (key << 32) | (keys[k].desc ? ~rank : rank);
                }
                // The second half of each pair is the row's place in view_, so ties keep their
                // order from before the sort.
                packed[i] = {key, int(i)};
            }
            std::sort(packed.begin(), packed.end());
            std::vector<int> sorted(view_.size());
            for (size_t i = 0; i < packed.size(); ++i) sorted[i] = view_[size_t(packed[i].second)];
            view_ = std::move(sorted);
        } else {
            std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
                for (size_t i = 0; i < keys.size(); ++i) {
                    const int ra = (*keyRanks[i])[size_t(a)], rb = (*keyRanks[i])[size_t(b)];
                    if (ra != rb) return keys[i].desc ? ra > rb : ra < rb;
                }
                return false;
            });
        }
    }
    int row = -1;
    if (keep >= 0) {
        auto it = std::find(view_.begin(), view_.end(), keep);
        if (it != view_.end()) row = int(it - view_.begin());
    }
    // The old row is kept if it is still visible; otherwise the first row becomes current.
    pos_ = view_.empty() ? -1 : std::max(row, 0);
    eof_ = bof_ = view_.empty();
}

void Dataset::setSort(const QString& sort) {
    const QString old = sort_;
    sort_ = sort;
    // A sort set while closed is stored and applied at the next open.
    if (!active_) return;
    try {
        rebuildView();
    } catch (...) {
        // On a bad key, the old sort and its view are restored and the error rethrown; no Resorted
        // signal is sent.
        sort_ = old;
        rebuildView();
        throw;
    }
    emit changed(Change::Resorted);
}

void Dataset::setFilter(const QString& filter) {
    // A parse error throws before anything changes. Blank text means no filter.
    auto tree = filter.trimmed().isEmpty() ? nullptr : parseFilter(filter);
    auto oldTree = filterTree_;
    const QString old = filter_;
    filter_ = filter;
    filterTree_ = tree;
    // Stored without effect while closed or unfiltered, and applied when the dataset is opened or
    // filtering is switched on.
    if (!active_ || !filtered_) return;
    try {
        rebuildView();
    } catch (...) {
        filter_ = old;
        filterTree_ = oldTree;
        rebuildView();
        throw;
    }
    emit changed(Change::Refiltered);
}

void Dataset::setFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    if (!active_) return;
    try {
        rebuildView();
    } catch (...) {
        // On failure, the old mode and its view come back before rethrowing.
        filtered_ = !on;
        rebuildView();
        throw;
    }
    emit changed(Change::Refiltered);
}

bool Dataset::locate(const QString& fields, const QVariantList& values, bool caseInsensitive, bool partialKey) {
    if (!active_) return false;
    // Field names are separated by ';'. Their count must equal the number of values.
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size()) throw DbError(QStringLiteral("Число полей и значений поиска не совпадает"));
    std::vector<int> cols;
    for (const QString& n : names) {
        fieldByName(n.trimmed());  // an unknown name is an error, not a miss
        cols.push_back(fieldIndex(n.trimmed()));
    }
    // Searches the visible rows in view order and moves to the first match, with notification.
    // When nothing matches, it returns false and the position is unchanged.
    for (int v = 0; v < int(view_.size()); ++v) {
        bool all = true;
        for (size_t i = 0; i < cols.size() && all; ++i) {
            const Column& col = columns_[size_t(cols[i])];
            const QVariant& cell = rows_[size_t(view_[size_t(v)])][size_t(cols[i])];
            const QVariant& want = values[qsizetype(i)];
            // A null search value matches only null cells, and a null cell matches nothing else.
            if (want.isNull() || !want.isValid()) { all = cell.isNull() || !cell.isValid(); continue; }
            if (cell.isNull() || !cell.isValid()) { all = false; continue; }
            if (col.type == FieldType::Text) {
                const QString a = cell.toString(), b = want.toString();
                const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                // For text, partialKey turns the test into a prefix match.
                all = partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            } else {
                all = compareValues(cell, want, col.type) == 0;
            }
        }
        if (all) {
            moveTo(v);
            return true;
        }
    }
    return false;
}

bool evalNode(const FilterNode& n, int store, const std::vector<Column>& cols, const std::vector<std::vector<QVariant>>& rows,
              const FoldColumns& fold) {
    using K = FilterNode::Kind;
    switch (n.kind) {
    // And and Or stop early, so the right side is not evaluated once the result is known.
    case K::And: return evalNode(*n.left, store, cols, rows, fold) && evalNode(*n.right, store, cols, rows, fold);
    case K::Or: return evalNode(*n.left, store, cols, rows, fold) || evalNode(*n.right, store, cols, rows, fold);
    case K::Not: return !evalNode(*n.left, store, cols, rows, fold);
    case K::Const: return n.constValue;
    case K::IsNull: {
        const QVariant& v = rows[size_t(store)][size_t(n.column)];
        return !v.isValid() || v.isNull();
    }
    case K::Compare: break;
    }
    const QVariant& cell = rows[size_t(store)][size_t(n.column)];
    // A null cell or invalid literal makes every comparison false, including "<>".
    if (!cell.isValid() || cell.isNull() || !n.literal.isValid()) return false;
    // Reads the folded text of the cell. rebuildView warms this cache before any evaluation.
    const QStringView text = fold[size_t(n.column)].at(size_t(store));
    if (n.like) return likeMatch(text, n);
    const FieldType type = cols[size_t(n.column)].type;
    int c;
    // A numeric literal against a numeric or boolean column compares as doubles.
    if (n.literal.typeId() == QMetaType::Double && (type == FieldType::Integer || type == FieldType::Float || type == FieldType::Boolean)) {
        double x = cell.toDouble(), y = n.literal.toDouble();
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else if (n.literal.typeId() == QMetaType::Bool) {
        // With a boolean literal, true sorts above false.
        c = int(cell.toBool()) - int(n.literal.toBool());
    } else if ((type == FieldType::Date || type == FieldType::DateTime) && n.literal.typeId() == QMetaType::QString) {
        // The literal is tried as dd.MM.yyyy, then as an ISO date. Date-times are compared by
        // their date alone.
        QDate want = QDate::fromString(n.literal.toString(), QStringLiteral("dd.MM.yyyy"));
        if (!want.isValid()) want = QDate::fromString(n.literal.toString(), Qt::ISODate);
        QDate have = type == FieldType::Date ? cell.toDate() : cell.toDateTime().date();
        c = have < want ? -1 : (have > want ? 1 : 0);
    } else {
        // All other cases compare folded text, so the match ignores case. A numeric literal is
        // folded from its display text.
        QString lit = n.literal.typeId() == QMetaType::Double ? displayText(n.literal).toCaseFolded() : n.foldedLiteral;
        c = text.compare(lit);
    }
    if (n.op == QLatin1String("=")) return c == 0;
    if (n.op == QLatin1String("<>")) return c != 0;
    if (n.op == QLatin1String("<")) return c < 0;
    if (n.op == QLatin1String(">")) return c > 0;
    if (n.op == QLatin1String("<=")) return c <= 0;
    // Any op string not matched above is treated as >=.
    return c >= 0;
}

}  // namespace zdb
