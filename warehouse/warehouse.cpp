/*
 * Implements the server-side stock actions behind the warehouse screens: accepting a receipt line
 * at a weighted-average cost, moving stock between warehouses, taking produced request lines into
 * a receipt order, shipping and unshipping, choosing an issue warehouse, and issuing a request
 * line. The stock-changing functions open a zdb::Transaction and take row locks in a fixed order
 * (header, then request or issue line, then item, then stock rows by id) before reading the
 * figures they decide on. An early return skips commit. Row wraps one-row reads, and the Fixed
 * helpers compute averages in exact four-place decimals.
 */
#include "warehouse.h"

#include "Unit6.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zwh {

namespace {

// One row of a read, or none.
struct Row {
    // The Row owns its query, so the fields stay readable while it lives. Reads kept only for
    // their locks drop the query at once, but the row locks themselves last until the transaction
    // ends.
    std::unique_ptr<zdb::Query> q;
    // False on an empty result. Callers test it before reading fields.
    bool found() const { return !q->isEmpty(); }
    zdb::Field operator[](const char* f) const { return q->fieldByName(QLatin1String(f)); }
};

// The query is opened immediately on the caller's connection, inside whatever transaction that
// connection has open.
Row read(zdb::Connection& db, const QString& sql) {
    Row r{std::make_unique<zdb::Query>(&db)};
    r.q->setSql(sql);
    r.q->open();
    return r;
}

// An SQL number as the C++ value it stands for, whatever the separator.
double valueOf(const QString& sqlNumber) { return QString(sqlNumber).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

QString key(qlonglong id) { return QString::number(id); }

}  // namespace

// Prints a price with about 15 significant digits, dropping trailing zeros and a bare point. NaN,
// infinity and 0 print as 0. Example: 1234.5 has 4 digits before the point, so 11 places are asked
// for, giving 1234.50000000000, which trims to 1234.5.
QString priceText(double price) {
    if (!std::isfinite(price) || price == 0) return QStringLiteral("0");
    // before is at least 1, so a price below 1, such as 0.005, still gets 14 places.
    const int before = std::max(1, int(std::floor(std::log10(std::fabs(price)))) + 1);
    QString s = QString::number(price, 'f', std::max(0, 15 - before));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

// Accepts one receipt line into its order's warehouse and reprices the item everywhere at the
// weighted average of the stock held and the quantity arriving. stockRow receives the key of the
// upserted stock row.
Outcome acceptReceiptLine(zdb::Connection& db, qlonglong lineId, qlonglong* stockRow) {
    zdb::Transaction t(db);
    // The line first, then the item, then its stock rows by id: the same order
    // on every workstation, so two acceptances wait for each other instead of
    // both reading the old figures.
    const Row line = read(db, QStringLiteral("select si.accept, si.id_gds, si.cnt_gds, si.price, so.id_department "
                                             "from stk_stocks.spec_in si join stk_stocks.stock_in so on so.id = si.id_stock_in "
                                             "where si.id = ") + key(lineId) + QStringLiteral(" for update of si"));
    // Gone covers a line deleted since the screen read it. AlreadyDone covers one accepted by
    // another workstation, which waited on the lock above.
    if (!line.found()) return Outcome::Gone;
    if (line["accept"].asBoolean()) return Outcome::AlreadyDone;
    const QString item = key(line["id_gds"].asInteger());
    const QString warehouse = key(line["id_department"].asInteger());
    // Quantity and price stay SQL text, so the statements carry the figures exactly as the server
    // returned them.
    const QString q = DataModule6->NumToSql(line["cnt_gds"].asString(), false);
    const QString p = DataModule6->NumToSql(line["price"].asString(), false);
    // No key update: the other actions' inserts that name the item (issue
    // lines, purchase lines, a new stock row) take a key share of it while
    // they hold the item's stock rows, and must not wait for this one, which
    // waits for those rows next.
    read(db, QStringLiteral("select id from cmn_inventory_items.inventory_items where id = ") + item + QStringLiteral(" for no key update"));
    // Every stock row of the item is locked in every warehouse, because the new average is written
    // to all of them.
    read(db, QStringLiteral("select id from stk_stocks.stock where id_ii = ") + item + QStringLiteral(" order by id for update"));

    // All rows of an item carry one price; the value sums count, should they not.
    const Row held = read(db, QStringLiteral("select coalesce(sum(count), 0) as c, coalesce(sum(count * price), 0) as v "
                                             "from stk_stocks.stock where id_ii = ") + item);
    const double c = held["c"].asFloat(), v = held["v"].asFloat();
    const double qty = valueOf(q);
    // Nothing held and nothing arriving leaves no divisor.
    if (c + qty == 0) return Outcome::NothingToPrice;
    // Example: 10 held worth 1000 plus 5 arriving at 130 gives (1000 + 650) / 15 = 110.
    const QString a = priceText((v + valueOf(p) * qty) / (c + qty));

    // An existing row for the item in that warehouse has the quantity added to its count. The
    // price set here is written again to every row just below.
    const qlonglong row = zdb::insertedId(db, QStringLiteral("INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price) VALUES (") +
                                                  warehouse + ", " + item + ", " + q + ", " + a +
                                                  QStringLiteral(") ON CONFLICT (id_stock, id_ii) DO UPDATE SET count = "
                                                                 "stk_stocks.stock.count + EXCLUDED.count, price = EXCLUDED.price"));
    db.execute(QStringLiteral("UPDATE stk_stocks.spec_in SET accept=true WHERE id=") + key(lineId));
    db.execute(QStringLiteral("UPDATE stk_stocks.stock SET price=") + a + QStringLiteral(" WHERE id_ii=") + item);
    db.execute(QStringLiteral("UPDATE cmn_inventory_items.inventory_items set cost_price = ") + a + QStringLiteral(" WHERE id=") + item);
    t.commit();
    // The key is written only after commit, so a refused action leaves the caller's variable
    // untouched.
    if (stockRow) *stockRow = row;
    return Outcome::Done;
}

// Moves a quantity from one stock row to the same item's row in toWarehouse, creating that row if
// needed, and logs the move. free receives the source's free quantity whenever it was read,
// including on AboveFree.
Outcome moveStock(zdb::Connection& db, qlonglong fromRow, int toWarehouse, const QString& quantity, QString* free,
                  qlonglong* toRow) {
    zdb::Transaction t(db);
    const Row from = read(db, QStringLiteral("select id_ii, id_stock from stk_stocks.stock where id = ") + key(fromRow));
    if (!from.found()) return Outcome::Gone;
    const QString item = key(from["id_ii"].asInteger());
    const QString source = key(from["id_stock"].asInteger());
    // Both rows, by id, before the free quantity is read.
    read(db, QStringLiteral("select id from stk_stocks.stock where id_ii = ") + item + QStringLiteral(" and id_stock in (") + source +
                 ", " + QString::number(toWarehouse) + QStringLiteral(") order by id for update"));
    // The server does the comparison, so quantity is compared as the SQL number it is. Example:
    // count 8, reserve 5 and quantity 4 give free 3 and fits false.
    const Row fits = read(db, QStringLiteral("select count - reserve as free, count - reserve >= ") + quantity +
                                  QStringLiteral(" as fits from stk_stocks.stock where id = ") + key(fromRow));
    // The source row can be deleted between the first read and the lock.
    if (!fits.found()) return Outcome::Gone;
    if (free) *free = fits["free"].asString();
    if (!fits["fits"].asBoolean()) return Outcome::AboveFree;

    // Only count falls. Reserve stays, and the check above keeps the count at or above it.
    db.execute(QStringLiteral("UPDATE stk_stocks.stock SET count = count - ") + quantity + QStringLiteral(" WHERE id = ") + key(fromRow));
    // A new row takes the item's prices from the row it comes from.
    const qlonglong to = zdb::insertedId(
        db, QStringLiteral("INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price, gds_price, job_price) SELECT ") +
                QString::number(toWarehouse) + ", id_ii, " + quantity +
                QStringLiteral(", price, gds_price, job_price FROM stk_stocks.stock WHERE id = ") + key(fromRow) +
                QStringLiteral(" ON CONFLICT (id_stock, id_ii) DO UPDATE SET count = stk_stocks.stock.count + EXCLUDED.count"));
    // One log row per move, with both warehouse keys.
    db.execute(QStringLiteral("INSERT INTO stk_stocks.stock_move (id_ii, id_stock_from, id_stock_to, cnt) VALUES (") + item + ", " +
               source + ", " + QString::number(toWarehouse) + ", " + quantity + ")");
    t.commit();
    if (toRow) *toRow = to;
    return Outcome::Done;
}

namespace {

// Fixed-point decimals with 4 places, held exactly.
using Fixed = __int128;
constexpr Fixed kScale = 10000;
// The limit is checked on the scaled value, so a whole part of 10^14 or more is refused.
constexpr Fixed kLimit = Fixed(1000000000000000000LL);  // 10^18: products stay far inside 128 bits

QString tooLarge(const QString& number) { return QStringLiteral("Число «%1» слишком велико для расчёта себестоимости.").arg(number); }

// q = n / d rounded to an integer, a half to the even neighbour.
Fixed divideHalfEven(Fixed n, Fixed d) {
    const bool negative = (n < 0) != (d < 0);
    if (n < 0) n = -n;
    if (d < 0) d = -d;
    Fixed q = n / d;
    const Fixed r2 = (n % d) * 2;
    if (r2 > d || (r2 == d && q % 2 != 0)) ++q;
    return negative ? -q : q;
}

// Reads a decimal with a point or a comma and an optional leading minus into Fixed, rounding past
// four places. An empty number, a second point or any other character raises zdb::DbError.
Fixed parseFixed(const QString& number) {
    QString t = number.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    const int dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    // ".5" and "5." are accepted, but "." and "" are not.
    if ((whole.isEmpty() && frac.isEmpty()) || t.count(QLatin1Char('.')) > 1)
        throw zdb::DbError(QStringLiteral("«%1» не является числом.").arg(number));
    Fixed v = 0;
    // The whole digits are followed by exactly four fraction digits, padded with zeros. Example:
    // 2.5 reads as 2 then 5000, giving 25000.
    for (QChar ch : whole + frac.left(4).leftJustified(4, QLatin1Char('0'))) {
        if (!ch.isDigit()) throw zdb::DbError(QStringLiteral("«%1» не является числом.").arg(number));
        v = v * 10 + ch.digitValue();
        if (v >= kLimit) throw zdb::DbError(tooLarge(number));
    }
    // The digits past the fourth place decide the rounding: above a half up,
    // exactly a half to the even neighbour.
    const QString rest = frac.mid(4);
    for (QChar ch : rest)
        if (!ch.isDigit()) throw zdb::DbError(QStringLiteral("«%1» не является числом.").arg(number));
    if (!rest.isEmpty()) {
        const int first = rest.at(0).digitValue();
        const bool beyond = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        // Examples: 0.00005 stays 0 because 0 is even, and 0.00015 becomes 0.0002.
        if (first > 5 || (first == 5 && (beyond || v % 2 != 0))) ++v;
    }
    return negative ? -v : v;
}

// Prints up to four places with trailing zeros dropped. Examples: 15000 prints 1.5, 12346 prints
// 1.2346, and 0 prints 0. The whole part is built digit by digit from the 128-bit value.
QString fixedText(Fixed v) {
    const bool negative = v < 0;
    if (negative) v = -v;
    QString whole;
    Fixed w = v / kScale;
    do {
        whole.prepend(QChar('0' + int(w % 10)));
        w /= 10;
    } while (w > 0);
    // The remainder is below 10000, so it fits in an int.
    QString frac = QString::number(int(v % kScale)).rightJustified(4, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    QString s = whole + (frac.isEmpty() ? QString() : QStringLiteral(".") + frac);
    return negative && v != 0 ? QStringLiteral("-") + s : s;
}

}  // namespace

// Example: 3.14159 reads as 31415 with 9 beyond, giving 31416, which prints 3.1416.
QString round4(const QString& number) { return fixedText(parseFixed(number)); }

// Returns (p × c + cost) / (c + d) at four places, half to even. cost is a total added as it
// stands, not a unit price. The result is empty when c + d is 0.
QString average4(const QString& p, const QString& c, const QString& cost, const QString& d) {
    const Fixed P = parseFixed(p), C = parseFixed(c), K = parseFixed(cost), D = parseFixed(d);
    if (C + D == 0) return {};
    // P x C has 8 places; the cost is brought to 8 too, and the quotient by a
    // 4-place count has 4 again.
    return fixedText(divideHalfEven(P * C + K * kScale, C + D));
}

namespace {

QString keyList(const QList<qlonglong>& keys) {
    QStringList out;
    for (qlonglong k : keys) out << QString::number(k);
    return out.join(QStringLiteral(", "));
}

}  // namespace

// Takes the given request lines into a receipt order that has no lines yet, all at the order's
// warehouse, in one transaction. Lines no longer eligible are skipped, and result.taken counts
// those written.
TakeIn takeIn(zdb::Connection& db, qlonglong order, const QList<qlonglong>& lines) {
    TakeIn result;
    zdb::Transaction t(db);
    // The order first: a second workstation filling it waits here and then
    // finds its lines.
    const Row head = read(db, QStringLiteral("select id_department from stk_stocks.stock_in where id = ") + key(order) +
                                  QStringLiteral(" for update"));
    if (!head.found()) return {Outcome::Gone, 0, {}};
    // Any existing line marks the order as filled already. A second workstation that waited on the
    // lock above stops here.
    if (read(db, QStringLiteral("select id from stk_stocks.spec_in where id_stock_in = ") + key(order) + QStringLiteral(" limit 1"))
            .found())
        return {Outcome::AlreadyDone, 0, {}};
    // An empty selection writes nothing and returns the default result.
    if (lines.isEmpty()) return result;
    const QString w = key(head["id_department"].asInteger());

    // Then the request lines, the products and their stock rows, each by id.
    Row marked = read(db, QStringLiteral("select as2.id, as2.id_ii, as2.done, as2.job_price, as2.gds_price, "
                                         "(as2.job_price + as2.gds_price)::t_money as one_price, ii.marka "
                                         "from mnf_app.app_spec as2 join cmn_inventory_items.inventory_items ii on ii.id = as2.id_ii "
                                         "where as2.id in (") + keyList(lines) +
                              QStringLiteral(") and as2.state = 3 and as2.accept_stock = 1 order by as2.id for update of as2"));
    if (!marked.found()) return result;
    read(db, QStringLiteral("select id from cmn_inventory_items.inventory_items where id in (select id_ii from mnf_app.app_spec "
                            "where id in (") + keyList(lines) + QStringLiteral(")) order by id for no key update"));
    read(db, QStringLiteral("select id from stk_stocks.stock where id_ii in (select id_ii from mnf_app.app_spec where id in (") +
                 keyList(lines) + QStringLiteral(")) order by id for update"));

    // Lines follow the caller's order. held is read afresh for each line, so a product repeated
    // across lines is averaged with what the previous line just added.
    for (qlonglong id : lines) {
        if (!marked.q->locate(QStringLiteral("id"), id)) continue;  // taken in or unmarked meanwhile
        const QString item = key(marked["id_ii"].asInteger());
        const QString d = marked["done"].asString();
        const QString c = marked["one_price"].asString();
        // Every row of a product carries its unit costs; should rows disagree,
        // each counts with its quantity. The count is the product's whole stock.
        auto avg = [](const char* f) {
            // Examples: rows of 10 at 100 and 5 at 130 give 110. Rows that agree keep their price
            // as it stands, and a total count of 0 gives 0.
            return QStringLiteral("case when min(%1) = max(%1) then min(%1) when sum(count) = 0 then 0 "
                                  "else sum(count * %1) / sum(count) end as %1").arg(QLatin1String(f));
        };
        const Row held = read(db, QStringLiteral("select coalesce(sum(count), 0) as cnt, ") + avg("price") +
                                      QStringLiteral(", ") + avg("job_price") + QStringLiteral(", ") + avg("gds_price") +
                                      QStringLiteral(" from stk_stocks.stock where id_ii = ") + item);
        // A product with no stock rows gives null averages, which read as 0.
        auto fig = [&held](const char* f) {
            const zdb::Field v = held[f];
            return v.isNull() ? QStringLiteral("0") : v.asString();
        };
        const QString C = fig("cnt");
        // one_price, the line's job and goods costs together, is the arriving total for the done
        // quantity. job_price and gds_price are averaged separately the same way.
        const QString p = average4(fig("price"), C, c, d);
        // This return happens before commit, so nothing of this call is committed, and the
        // product's name goes back for the message.
        if (p.isEmpty()) return {Outcome::NothingToPrice, 0, marked["marka"].asString().trimmed()};
        const QString j = DataModule6->NumToSql(average4(fig("job_price"), C, marked["job_price"].asString(), d), false);
        const QString g = DataModule6->NumToSql(average4(fig("gds_price"), C, marked["gds_price"].asString(), d), false);
        const QString pp = DataModule6->NumToSql(p, false);
        const QString dd = DataModule6->NumToSql(d, false);
        const QString L = key(id);

        // The receipt line is written already accepted. Its price is the request line's combined
        // cost, and it is linked to the request line.
        db.execute(QStringLiteral("INSERT INTO stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price, id_app_spec, accept) VALUES(") +
                   item + ", " + key(order) + ", 4, " + dd + ", " + DataModule6->NumToSql(c, false) + ", " + L + ", true)");
        db.execute(QStringLiteral("INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price, job_price, gds_price) VALUES (") + w +
                   ", " + item + ", " + dd + ", " + pp + ", " + j + ", " + g +
                   QStringLiteral(") ON CONFLICT (id_stock, id_ii) DO UPDATE SET count = stk_stocks.stock.count + EXCLUDED.count"));
        // Every row of the product, in every warehouse, takes the new unit costs.
        db.execute(QStringLiteral("UPDATE stk_stocks.stock SET price=") + pp + ", job_price=" + j + ", gds_price=" + g +
                   QStringLiteral(" WHERE id_ii=") + item);
        db.execute(QStringLiteral("UPDATE cmn_inventory_items.inventory_items set cost_price = ") + pp + QStringLiteral(" WHERE id=") + item);
        // The request line is marked taken in and tied to this order. This is what the eligibility
        // filter above checks next time.
        db.execute(QStringLiteral("UPDATE mnf_app.app_spec SET accept_stock=2, id_stock_in=") + key(order) + QStringLiteral(" where id=") + L);
        db.execute(QStringLiteral("UPDATE accounts_dep.smena SET ok='ok' where id_doc_item=") + L);
        ++result.taken;
    }
    t.commit();
    return result;
}

namespace {

// What a request line has taken into stock and not yet shipped.
const char* kLeft =
    "(select coalesce(sum(si.cnt_gds), 0) from stk_stocks.spec_in si where si.id_app_spec = %1 and si.accept) - "
    "(select coalesce(sum(ss.cnt), 0) from stk_stocks.shipment_spec ss where ss.id_app_spec = %1)";

}  // namespace

// Ships a quantity of a request line on a shipment, at the unit price of the item's row in the
// shipment's warehouse. free and left receive the server's figures before any check, so the screen
// can show them on a refusal.
Outcome shipLine(zdb::Connection& db, qlonglong shipment, qlonglong line, const QString& quantity, QString* free, QString* left) {
    zdb::Transaction t(db);
    // The shipment is kept from being deleted meanwhile; then the request
    // line, then the product's rows by id.
    const Row head = read(db, QStringLiteral("select id_department, id_app_doc from stk_stocks.shipment where id = ") + key(shipment) +
                                  QStringLiteral(" for share"));
    if (!head.found()) return Outcome::Gone;
    // The line must belong to the shipment's request and must have been taken in.
    const Row spec = read(db, QStringLiteral("select id_ii from mnf_app.app_spec where id = ") + key(line) +
                                  QStringLiteral(" and id_app_doc = ") + key(head["id_app_doc"].asInteger()) +
                                  QStringLiteral(" and accept_stock = 2 for update"));
    if (!spec.found()) return Outcome::Gone;
    const QString item = key(spec["id_ii"].asInteger());
    const QString w = key(head["id_department"].asInteger());
    read(db, QStringLiteral("select id from stk_stocks.stock where id_ii = ") + item + QStringLiteral(" order by id for update"));
    // Example: taken 10, shipped 4 gives left 6. Count 8 and reserve 5 give free 3, so a quantity
    // of 4 fits the line but not the stock.
    const Row figs = read(db, QStringLiteral("select l.left, l.left >= ") + quantity + QStringLiteral(" as fits_line, "
                                             "coalesce(s.count - s.reserve, 0) as free, coalesce(s.count - s.reserve, 0) >= ") +
                                  quantity + QStringLiteral(" as fits, s.id, s.price from (select ") +
                                  QString::fromUtf8(kLeft).arg(key(line)) +
                                  QStringLiteral(" as left) l left join stk_stocks.stock s on s.id_ii = ") + item +
                                  QStringLiteral(" and s.id_stock = ") + w);
    if (free) *free = figs["free"].asString();
    if (left) *left = figs["left"].asString();
    // The line's remainder is checked before the stock, so the screen reports AboveLeft when both
    // fail.
    if (!figs["fits_line"].asBoolean()) return Outcome::AboveLeft;
    if (!figs["fits"].asBoolean()) return Outcome::AboveFree;
    // With no stock row at the warehouse, free is 0, so any positive quantity has already stopped
    // at AboveFree.
    const QString row = key(figs["id"].asInteger());
    db.execute(QStringLiteral("INSERT INTO stk_stocks.shipment_spec (id_shipment, id_app_spec, id_ii, cnt, price) VALUES (") +
               key(shipment) + ", " + key(line) + ", " + item + ", " + quantity + ", " +
               DataModule6->NumToSql(figs["price"].asString(), false) + ")");
    // Only count falls, and reserve is left as it is.
    db.execute(QStringLiteral("UPDATE stk_stocks.stock SET count = count - ") + quantity + QStringLiteral(" WHERE id = ") + row);
    t.commit();
    return Outcome::Done;
}

Outcome unship(zdb::Connection& db, qlonglong shipment, qlonglong line) {
    zdb::Transaction t(db);
    const Row head = read(db, QStringLiteral("select id_department from stk_stocks.shipment where id = ") + key(shipment) +
                                  (line ? QStringLiteral(" for share") : QStringLiteral(" for update")));
    if (!head.found()) return Outcome::Gone;
    const QString which = QStringLiteral(" from stk_stocks.shipment_spec where id_shipment = ") + key(shipment) +
                          (line ? QStringLiteral(" and id = ") + key(line) : QString());
    const Row lines = read(db, QStringLiteral("select id") + which + QStringLiteral(" order by id for update"));
    // A whole shipment with no lines still goes, but a named line that has disappeared is Gone.
    if (line && !lines.found()) return Outcome::Gone;
    read(db, QStringLiteral("select id from stk_stocks.stock where id_ii in (select id_ii") + which +
                 QStringLiteral(") order by id for update"));
    // Back onto the warehouse's rows; a row gone meanwhile comes back with the shipped unit cost.
    db.execute(QStringLiteral("INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price) SELECT ") +
               key(head["id_department"].asInteger()) + QStringLiteral(", id_ii, sum(cnt), max(price)") + which +
               QStringLiteral(" group by id_ii ON CONFLICT (id_stock, id_ii) DO UPDATE SET count = stk_stocks.stock.count + EXCLUDED.count"));
    if (line) db.execute(QStringLiteral("delete") + which);
    else db.execute(QStringLiteral("delete from stk_stocks.shipment where id = ") + key(shipment));
    t.commit();
    return Outcome::Done;
}

// Deletes a receipt order unless one of its lines is accepted. Returns true when the order is
// deleted or already gone, and false when it is kept.
bool deleteOrderUnlessAccepted(zdb::Connection& db, qlonglong order) {
    zdb::Transaction t(db);
    if (!read(db, QStringLiteral("select id from stk_stocks.stock_in where id = ") + key(order) + QStringLiteral(" for update")).found())
        return true;  // gone already
    const Row accepted = read(db, QStringLiteral("select id from stk_stocks.spec_in where id_stock_in = ") + key(order) +
                                      QStringLiteral(" and accept for update"));
    // Returning before commit leaves the order and its lines as they were.
    if (accepted.found()) return false;
    db.execute(QStringLiteral("delete from stk_stocks.stock_in where id=") + key(order));
    t.commit();
    return true;
}

namespace {

// The item's stock rows, each with the reserve that no other issue line named
// there still holds: an issue line holds its quantity less what the records of
// its line's first operation took (docs/STOCK.md). %1 the item, %2 the issue
// line left out.
const char* kIssueRows =
    "with held as (\n"
    "  select so.id_stock_out as w, so.cnt_gds - coalesce(t.q, 0) as q\n"
    "  from stk_stocks.spec_out so\n"
    "  join mnf_app.app_spec as1 on as1.id = so.id_app_spec\n"
    "  join cmn_inventory_items.inventory_items pr on pr.id = as1.id_ii\n"
    "  left join lateral (\n"
    "    select case when so.id_gds = as1.id_ral then sum(pr.ral_cons * s.kol_vo)\n"
    "                else sum(s.f_gds_qty_use) filter (where s.id_gds_use = so.id_gds) end as q\n"
    "    from accounts_dep.smena s\n"
    "    where s.id_doc_item = so.id_app_spec and exists (select 1 from mnf_proc_tech.tp_operation t\n"
    "      where t.app_spec_id = s.id_doc_item and t.operation_id = s.o_id and t.orderby = 1)) t on true\n"
    "  where so.id_gds = %1 and so.id_stock_out <> 0 and so.id <> %2)\n"
    "select st.id, st.id_stock, st.count, st.reserve,\n"
    "  st.reserve - coalesce((select sum(h.q) from held h where h.w = st.id_stock), 0) as unclaimed\n"
    "from stk_stocks.stock st where st.id_ii = %1";

}  // namespace

// Sets the issue line's warehouse. When the reserve free there for this line falls short, it first
// moves reserve from the item's other warehouses. It returns Short when the chosen warehouse has
// no row of the item or the shortfall cannot be covered.
Outcome chooseIssueWarehouse(zdb::Connection& db, qlonglong lineId, int warehouse) {
    zdb::Transaction t(db);
    const Row line = read(db, QStringLiteral("select id_gds, cnt_gds, accept from stk_stocks.spec_out where id = ") + key(lineId) +
                                  QStringLiteral(" for update"));
    if (!line.found()) return Outcome::Gone;
    if (line["accept"].asBoolean()) return Outcome::AlreadyDone;
    const QString item = key(line["id_gds"].asInteger());
    read(db, QStringLiteral("select id from stk_stocks.stock where id_ii = ") + item + QStringLiteral(" order by id for update"));
    // Another line's choice of the same item waits here, then reads what this one held.
    const QString rows = QString::fromUtf8(kIssueRows).arg(item, key(lineId));
    const QString w = QString::number(warehouse);
    // d is the line's quantity minus the unclaimed reserve at the chosen warehouse, never below 0.
    // Example: a quantity of 10 with 3 unclaimed gives d 7. movable needs count − reserve there of
    // at least 7, and at least 7 unclaimed across the other rows.
    const Row plan = read(db, QStringLiteral("with r as (") + rows + QStringLiteral("), m as (select r.*, greatest(") +
                                  DataModule6->NumToSql(line["cnt_gds"].asString(), false) +
                                  QStringLiteral(" - r.unclaimed, 0) as d from r where r.id_stock = ") + w +
                                  QStringLiteral(")\nselect m.d, m.d = 0 as enough, m.count - m.reserve >= m.d and "
                                                 "(select coalesce(sum(greatest(o.unclaimed, 0)), 0) from r o where o.id_stock <> ") +
                                  w + QStringLiteral(") >= m.d as movable from m"));
    if (!plan.found()) return Outcome::Short;
    if (!plan["enough"].asBoolean()) {
        if (!plan["movable"].asBoolean()) return Outcome::Short;
        // The missing part leaves the other rows' unclaimed reserve, lowest id first.
        const QString d = DataModule6->NumToSql(plan["d"].asString(), false);
        // Example: other rows id 3 with 5 unclaimed and id 8 with 4 see before values of 0 and 5,
        // so they give up 5 and min(4, 2) = 2.
        db.execute(QStringLiteral("with r as (") + rows + QStringLiteral("), o as (select r.id, greatest(r.unclaimed, 0) as u, ") +
                   QStringLiteral("coalesce(sum(greatest(r.unclaimed, 0)) over (order by r.id rows between unbounded preceding and 1 "
                                  "preceding), 0) as before from r where r.id_stock <> ") +
                   w + QStringLiteral("), take as (select id, least(u, greatest(") + d +
                   QStringLiteral(" - before, 0)) as q from o)\n"
                                  "update stk_stocks.stock s set reserve = s.reserve - take.q from take where s.id = take.id and take.q > 0"));
        // The same d goes onto the chosen row, so the item's total reserve stays as it was.
        db.execute(QStringLiteral("update stk_stocks.stock set reserve = reserve + ") + d + QStringLiteral(" where id_ii = ") + item +
                   QStringLiteral(" and id_stock = ") + w);
    }
    // Runs also when the reserve already sufficed.
    db.execute(QStringLiteral("UPDATE stk_stocks.spec_out SET id_stock_out=") + w + QStringLiteral(" WHERE id=") + key(lineId));
    t.commit();
    return Outcome::Done;
}

namespace {

// Lists the operations of the process technology for the line's product, and yields rows only
// while the request line has state 1.
const char* kTpOperation =
    "SELECT as1.id , as1.cnt, pt.id as id_tp, o.id as id_operation, o.orderby\n"
    "from mnf_proc_tech.proc_tech pt, mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, mnf_operation.operation o, "
    "mnf_operation.operation_type ot\n"
    "where id_ii = ii.id and as1.state=1 and pt.id_inventory_items = ii.id and o.id_proc_tech = pt.id and o.id_type =ot.id "
    "and as1.id=:id_app_spec";

const char* kRalStk =
    "SELECT so.id_stock_out, so.id_gds FROM stk_stocks.spec_out so, mnf_app.app_spec as2\n"
    "where so.id_gds = as2.id_ral and so.id_app_spec=:id_app_spec";

const char* kRalPrice =
    "SELECT (so.price*so.cnt_gds)::t_money as price, so.id_stock_out FROM stk_stocks.spec_out so\n"
    "where so.id_gds = :ii_id and id_app_spec=:id_app_spec";

}  // namespace

// The three queries belong to owner and run on db.
Issue::Issue(QObject* owner, zdb::Connection* db)
    : tp_operation(ownQuery(owner, db, "tp_operation", QString::fromUtf8(kTpOperation))),
      ral_stk(ownQuery(owner, db, "ral_stk", QString::fromUtf8(kRalStk))),
      ral_price(ownQuery(owner, db, "ral_price", QString::fromUtf8(kRalPrice))),
      db_(db) {}

// Issues one request line. It copies its product's operations into tp_operation, accepts every
// issue line of that request line, and sets the request line to state 2 with a goods cost equal to
// this line's amount plus the value of its id_ral issue line.
Issue::Result Issue::issue(qlonglong lineId) {
    zdb::Connection& db = *db_;
    // Closes the three queries on every return path, including an exception, so each call reopens
    // them with fresh parameters.
    struct Closer {
        Issue* i;
        ~Closer() {
            i->tp_operation->close();
            i->ral_price->close();
            i->ral_stk->close();
        }
    } closer{this};
    zdb::Transaction t(db);
    // This read is unlocked and only finds the request line. The decisions below rest on the
    // reread made after the locks.
    const Row line = read(db, QStringLiteral("select id_app_spec, id_gds, id_stock_out, accept, price*cnt_gds::t_money as amount "
                                             "from stk_stocks.spec_out where id = ") + key(lineId));
    if (!line.found()) return Result::NothingToDo;
    const qlonglong s = line["id_app_spec"].asInteger();
    // The request line, then its issue lines: what a second workstation waits for.
    const Row spec = read(db, QStringLiteral("select id_ral from mnf_app.app_spec where id = ") + key(s) + QStringLiteral(" for update"));
    if (!spec.found()) return Result::NothingToDo;
    read(db, QStringLiteral("select id from stk_stocks.spec_out where id_app_spec = ") + key(s) + QStringLiteral(" order by id for update"));
    // A second workstation that waited on the locks finds accept set here and does nothing.
    const Row fresh = read(db, QStringLiteral("select so.accept, so.id_stock_out, ii.id_nom from stk_stocks.spec_out so "
                                              "join cmn_inventory_items.inventory_items ii on ii.id = so.id_gds where so.id = ") + key(lineId));
    if (!fresh.found() || fresh["accept"].asBoolean() || fresh["id_nom"].asInteger() == 7) return Result::NothingToDo;
    if (fresh["id_stock_out"].asInteger() == 0) return Result::NoWarehouse;

    ral_stk->params().byName(QStringLiteral("id_app_spec")).value = s;
    ral_stk->open();
    // When the request line names an id_ral item, that item's issue line must also have a
    // warehouse.
    if (spec["id_ral"].asInteger() > 0 && (ral_stk->isEmpty() || ral_stk->fieldByName(QStringLiteral("id_stock_out")).asInteger() == 0))
        return Result::NoPaintWarehouse;

    tp_operation->params().byName(QStringLiteral("id_app_spec")).value = s;
    tp_operation->open();
    if (tp_operation->isEmpty()) return Result::NoOperations;
    // One tp_operation row per operation, each starting with done 0 and the request line's
    // quantity.
    for (tp_operation->first(); !tp_operation->eof(); tp_operation->next()) {
        db.execute(QStringLiteral("INSERT INTO mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, done, cnt, orderby)VALUES(") +
                   key(s) + ", " + key(tp_operation->fieldByName(QStringLiteral("id_tp")).asInteger()) + ", " +
                   key(tp_operation->fieldByName(QStringLiteral("id_operation")).asInteger()) + ", 0, " +
                   DataModule6->NumToSql(tp_operation->fieldByName(QStringLiteral("cnt")).asString(), false) + ", " +
                   key(tp_operation->fieldByName(QStringLiteral("orderby")).asInteger()) + ")");
    }

    // With no id_ral issue line the parameter is 0. An empty result then leaves r as 0.
    ral_price->params().byName(QStringLiteral("ii_id")).value = ral_stk->isEmpty() ? 0 : ral_stk->fieldByName(QStringLiteral("id_gds")).asInteger();
    ral_price->params().byName(QStringLiteral("id_app_spec")).value = s;
    ral_price->open();
    const QString r = ral_price->isEmpty() ? QStringLiteral("0")
                                           : DataModule6->NumToSql(ral_price->fieldByName(QStringLiteral("price")).asString(), false);
    // Accepts every issue line of the request line at once, not only lineId.
    db.execute(QStringLiteral("UPDATE stk_stocks.spec_out SET accept=true WHERE id_app_spec=") + key(s));
    // Summed by the server: the exact amount, never a rounded double.
    db.execute(QStringLiteral("UPDATE mnf_app.app_spec SET state=2, gds_price=") +
               DataModule6->NumToSql(line["amount"].asString(), false) + " + " + r + QStringLiteral(" WHERE id=") + key(s));
    t.commit();
    return Result::Issued;
}

}  // namespace zwh
