#include "warehouse.h"

#include "Unit6.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zwh {

namespace {

// One row of a read, or none.
struct Row {
    std::unique_ptr<zdb::Query> q;
    bool found() const { return !q->isEmpty(); }
    zdb::Field operator[](const char* f) const { return q->fieldByName(QLatin1String(f)); }
};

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

QString priceText(double price) {
    if (!std::isfinite(price) || price == 0) return QStringLiteral("0");
    const int before = std::max(1, int(std::floor(std::log10(std::fabs(price)))) + 1);
    QString s = QString::number(price, 'f', std::max(0, 15 - before));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

Outcome acceptReceiptLine(zdb::Connection& db, qlonglong lineId, qlonglong* stockRow) {
    zdb::Transaction t(db);
    // The line first, then the item, then its stock rows by id: the same order
    // on every workstation, so two acceptances wait for each other instead of
    // both reading the old figures.
    const Row line = read(db, QStringLiteral("select si.accept, si.id_gds, si.cnt_gds, si.price, so.id_department "
                                             "from stk_stocks.spec_in si join stk_stocks.stock_in so on so.id = si.id_stock_in "
                                             "where si.id = ") + key(lineId) + QStringLiteral(" for update of si"));
    if (!line.found()) return Outcome::Gone;
    if (line["accept"].asBoolean()) return Outcome::AlreadyDone;
    const QString item = key(line["id_gds"].asInteger());
    const QString warehouse = key(line["id_department"].asInteger());
    const QString q = DataModule6->NumToSql(line["cnt_gds"].asString(), false);
    const QString p = DataModule6->NumToSql(line["price"].asString(), false);
    // No key update: the other actions' inserts that name the item (issue
    // lines, purchase lines, a new stock row) take a key share of it while
    // they hold the item's stock rows, and must not wait for this one, which
    // waits for those rows next.
    read(db, QStringLiteral("select id from cmn_inventory_items.inventory_items where id = ") + item + QStringLiteral(" for no key update"));
    read(db, QStringLiteral("select id from stk_stocks.stock where id_ii = ") + item + QStringLiteral(" order by id for update"));

    // All rows of an item carry one price; the value sums count, should they not.
    const Row held = read(db, QStringLiteral("select coalesce(sum(count), 0) as c, coalesce(sum(count * price), 0) as v "
                                             "from stk_stocks.stock where id_ii = ") + item);
    const double c = held["c"].asFloat(), v = held["v"].asFloat();
    const double qty = valueOf(q);
    if (c + qty == 0) return Outcome::NothingToPrice;
    const QString a = priceText((v + valueOf(p) * qty) / (c + qty));

    const qlonglong row = zdb::insertedId(db, QStringLiteral("INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price) VALUES (") +
                                                  warehouse + ", " + item + ", " + q + ", " + a +
                                                  QStringLiteral(") ON CONFLICT (id_stock, id_ii) DO UPDATE SET count = "
                                                                 "stk_stocks.stock.count + EXCLUDED.count, price = EXCLUDED.price"));
    db.execute(QStringLiteral("UPDATE stk_stocks.spec_in SET accept=true WHERE id=") + key(lineId));
    db.execute(QStringLiteral("UPDATE stk_stocks.stock SET price=") + a + QStringLiteral(" WHERE id_ii=") + item);
    db.execute(QStringLiteral("UPDATE cmn_inventory_items.inventory_items set cost_price = ") + a + QStringLiteral(" WHERE id=") + item);
    t.commit();
    if (stockRow) *stockRow = row;
    return Outcome::Done;
}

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
    const Row fits = read(db, QStringLiteral("select count - reserve as free, count - reserve >= ") + quantity +
                                  QStringLiteral(" as fits from stk_stocks.stock where id = ") + key(fromRow));
    if (!fits.found()) return Outcome::Gone;
    if (free) *free = fits["free"].asString();
    if (!fits["fits"].asBoolean()) return Outcome::AboveFree;

    db.execute(QStringLiteral("UPDATE stk_stocks.stock SET count = count - ") + quantity + QStringLiteral(" WHERE id = ") + key(fromRow));
    // A new row takes the item's prices from the row it comes from.
    const qlonglong to = zdb::insertedId(
        db, QStringLiteral("INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price, gds_price, job_price) SELECT ") +
                QString::number(toWarehouse) + ", id_ii, " + quantity +
                QStringLiteral(", price, gds_price, job_price FROM stk_stocks.stock WHERE id = ") + key(fromRow) +
                QStringLiteral(" ON CONFLICT (id_stock, id_ii) DO UPDATE SET count = stk_stocks.stock.count + EXCLUDED.count"));
    db.execute(QStringLiteral("INSERT INTO stk_stocks.stock_move (id_ii, id_stock_from, id_stock_to, cnt) VALUES (") + item + ", " +
               source + ", " + QString::number(toWarehouse) + ", " + quantity + ")");
    t.commit();
    if (toRow) *toRow = to;
    return Outcome::Done;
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
        db.execute(QStringLiteral("with r as (") + rows + QStringLiteral("), o as (select r.id, greatest(r.unclaimed, 0) as u, ") +
                   QStringLiteral("coalesce(sum(greatest(r.unclaimed, 0)) over (order by r.id rows between unbounded preceding and 1 "
                                  "preceding), 0) as before from r where r.id_stock <> ") +
                   w + QStringLiteral("), take as (select id, least(u, greatest(") + d +
                   QStringLiteral(" - before, 0)) as q from o)\n"
                                  "update stk_stocks.stock s set reserve = s.reserve - take.q from take where s.id = take.id and take.q > 0"));
        db.execute(QStringLiteral("update stk_stocks.stock set reserve = reserve + ") + d + QStringLiteral(" where id_ii = ") + item +
                   QStringLiteral(" and id_stock = ") + w);
    }
    db.execute(QStringLiteral("UPDATE stk_stocks.spec_out SET id_stock_out=") + w + QStringLiteral(" WHERE id=") + key(lineId));
    t.commit();
    return Outcome::Done;
}

namespace {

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

Issue::Issue(QObject* owner, zdb::Connection* db)
    : tp_operation(ownQuery(owner, db, "tp_operation", QString::fromUtf8(kTpOperation))),
      ral_stk(ownQuery(owner, db, "ral_stk", QString::fromUtf8(kRalStk))),
      ral_price(ownQuery(owner, db, "ral_price", QString::fromUtf8(kRalPrice))),
      db_(db) {}

Issue::Result Issue::issue(qlonglong lineId) {
    zdb::Connection& db = *db_;
    struct Closer {
        Issue* i;
        ~Closer() {
            i->tp_operation->close();
            i->ral_price->close();
            i->ral_stk->close();
        }
    } closer{this};
    zdb::Transaction t(db);
    const Row line = read(db, QStringLiteral("select id_app_spec, id_gds, id_stock_out, accept, price*cnt_gds::t_money as amount "
                                             "from stk_stocks.spec_out where id = ") + key(lineId));
    if (!line.found()) return Result::NothingToDo;
    const qlonglong s = line["id_app_spec"].asInteger();
    // The request line, then its issue lines: what a second workstation waits for.
    const Row spec = read(db, QStringLiteral("select id_ral from mnf_app.app_spec where id = ") + key(s) + QStringLiteral(" for update"));
    if (!spec.found()) return Result::NothingToDo;
    read(db, QStringLiteral("select id from stk_stocks.spec_out where id_app_spec = ") + key(s) + QStringLiteral(" order by id for update"));
    const Row fresh = read(db, QStringLiteral("select so.accept, so.id_stock_out, ii.id_nom from stk_stocks.spec_out so "
                                              "join cmn_inventory_items.inventory_items ii on ii.id = so.id_gds where so.id = ") + key(lineId));
    if (!fresh.found() || fresh["accept"].asBoolean() || fresh["id_nom"].asInteger() == 7) return Result::NothingToDo;
    if (fresh["id_stock_out"].asInteger() == 0) return Result::NoWarehouse;

    ral_stk->params().byName(QStringLiteral("id_app_spec")).value = s;
    ral_stk->open();
    if (spec["id_ral"].asInteger() > 0 && (ral_stk->isEmpty() || ral_stk->fieldByName(QStringLiteral("id_stock_out")).asInteger() == 0))
        return Result::NoPaintWarehouse;

    tp_operation->params().byName(QStringLiteral("id_app_spec")).value = s;
    tp_operation->open();
    if (tp_operation->isEmpty()) return Result::NoOperations;
    for (tp_operation->first(); !tp_operation->eof(); tp_operation->next()) {
        db.execute(QStringLiteral("INSERT INTO mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, done, cnt, orderby)VALUES(") +
                   key(s) + ", " + key(tp_operation->fieldByName(QStringLiteral("id_tp")).asInteger()) + ", " +
                   key(tp_operation->fieldByName(QStringLiteral("id_operation")).asInteger()) + ", 0, " +
                   DataModule6->NumToSql(tp_operation->fieldByName(QStringLiteral("cnt")).asString(), false) + ", " +
                   key(tp_operation->fieldByName(QStringLiteral("orderby")).asInteger()) + ")");
    }

    ral_price->params().byName(QStringLiteral("ii_id")).value = ral_stk->isEmpty() ? 0 : ral_stk->fieldByName(QStringLiteral("id_gds")).asInteger();
    ral_price->params().byName(QStringLiteral("id_app_spec")).value = s;
    ral_price->open();
    const QString r = ral_price->isEmpty() ? QStringLiteral("0")
                                           : DataModule6->NumToSql(ral_price->fieldByName(QStringLiteral("price")).asString(), false);
    db.execute(QStringLiteral("UPDATE stk_stocks.spec_out SET accept=true WHERE id_app_spec=") + key(s));
    // Summed by the server: the exact amount, never a rounded double.
    db.execute(QStringLiteral("UPDATE mnf_app.app_spec SET state=2, gds_price=") +
               DataModule6->NumToSql(line["amount"].asString(), false) + " + " + r + QStringLiteral(" WHERE id=") + key(s));
    t.commit();
    return Result::Issued;
}

}  // namespace zwh
