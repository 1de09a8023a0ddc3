// Four workstations at once, each on a connection and a thread of its own,
// run a seeded random mix of the stock actions on a few lines and items. What
// each committed action did is tallied; at the end the database must hold
// exactly that, with the stock rules kept. ZORNA_SOAK_ROUNDS sets the actions
// per workstation (a longer soak), ZORNA_SOAK_SEED repeats a failed mix.
#include "stock_fixture.h"

#include "reserve.h"
#include "shift.h"
#include "warehouse.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <latch>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace {

constexpr int kWorkstations = 4;
constexpr int kDefaultRounds = 80;
// Items the lines use: sheet (material of the brackets), tube (of the feet), paint.
constexpr int kSheet = 10, kTube = 13, kPaint = 20;
constexpr int kItems[] = {kSheet, kTube, kPaint};
// The products of the lines (brackets, feet), taken into the finished-goods warehouse and shipped from it.
constexpr int kProducts[] = {41, 42};
constexpr int kFinished = 7;
// The two raw-materials warehouses of the demo plant, so that an item's reserve can lie on several rows.
constexpr int kRaw = 9, kRaw2 = 10;

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

struct Line {
    int id = 0, gds = 0, ral = 0;
    double gdsNeed = 0, ralNeed = 0;  // the whole line's
    double gdsPerUnit = 0, ralPerUnit = 0;
};

// Shift records go to two workers on one day, so that workstations meet on
// the same timesheet cells too.
constexpr int kWorkers[] = {8, 9};
const QDate kDay(2026, 12, 11);

// What the committed actions of one workstation did.
struct Tally {
    std::map<int, double> received, reserved, moved, consumed, takenIn, shipped;
    std::map<int, int> hours;  // by worker
    int reservedLines = 0, issueLines = 0, issued = 0, accepted = 0, moves = 0, choices = 0, records = 0, refusedRecords = 0;
    int takeIns = 0, shipments = 0, unshipped = 0;
    double units = 0;  // of all the shift records
    std::map<QString, int> retries;  // by SQLSTATE and action
    QStringList gaveUp;              // retried to the limit: reported, nothing kept
    QStringList faults;              // anything else the database refused

    void add(const Tally& o) {
        for (const auto& [k, v] : o.received) received[k] += v;
        for (const auto& [k, v] : o.reserved) reserved[k] += v;
        for (const auto& [k, v] : o.moved) moved[k] += v;
        for (const auto& [k, v] : o.consumed) consumed[k] += v;
        for (const auto& [k, v] : o.hours) hours[k] += v;
        for (const auto& [k, v] : o.takenIn) takenIn[k] += v;
        for (const auto& [k, v] : o.shipped) shipped[k] += v;
        takeIns += o.takeIns;
        shipments += o.shipments;
        unshipped += o.unshipped;
        records += o.records;
        refusedRecords += o.refusedRecords;
        units += o.units;
        reservedLines += o.reservedLines;
        issueLines += o.issueLines;
        issued += o.issued;
        accepted += o.accepted;
        moves += o.moves;
        choices += o.choices;
        for (const auto& [k, v] : o.retries) retries[k] += v;
        gaveUp << o.gaveUp;
        faults << o.faults;
    }
};

bool transient(const QString& state) {
    // deadlock, serialization failure, lock wait timed out
    return state == QLatin1String("40P01") || state == QLatin1String("40001") || state == QLatin1String("55P03");
}

class Workstation {
public:
    // 'records': the login may write shift records.
    Workstation(const QString& login, bool records, const QString& lockTimeout, unsigned seed, const std::vector<Line>& lines,
                const std::vector<qlonglong>& shipments)
        : login_(login), records_(records), lockTimeout_(lockTimeout), rng_(seed), lines_(lines), shipments_(shipments) {}

    void run(int rounds, std::latch& start) {
        try {
            db_.setSessionSetup(QStringLiteral("SET statement_timeout = '60s'; SET lock_timeout = '%1';").arg(lockTimeout_));
            testdb::connectAs(db_, login_, login_);
        } catch (const zdb::DbError& e) {
            tally.faults << login_ + QStringLiteral(": connect: ") + e.text();
        }
        start.arrive_and_wait();
        if (!tally.faults.isEmpty()) return;
        QObject owner;
        reserve::Operation reserveOp(&owner, &db_, {false, true, false, {}, {}, {}});
        zwh::Issue issueOp(&owner, &db_);
        for (int i = 0; i < rounds; ++i) {
            const int n = pick(records_ ? 10 : 8);
            switch (n < 8 ? n : 8) {
            case 0: attempt("reserve", [&] { reserveOne(reserveOp); }); break;
            case 1: attempt("choose", [&] { chooseOne(); }); break;
            case 2: attempt("issue", [&] { issueOne(issueOp); }); break;
            case 3: attempt("accept", [&] { acceptOne(); }); break;
            case 4: attempt("move", [&] { moveOne(); }); break;
            case 5: attempt("take-in", [&] { takeInOne(); }); break;
            case 6: attempt("ship", [&] { shipOne(); }); break;
            case 7: attempt("unship", [&] { unshipOne(); }); break;
            default: attempt("record", [&] { recordOne(); }); break;
            }
        }
    }

    Tally tally;

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    template <class T>
    const T& pickOf(const std::vector<T>& v) { return v[size_t(pick(int(v.size())))]; }

    std::vector<qlonglong> ids(const QString& sql) {
        zdb::Query q(&db_);
        q.setSql(sql);
        q.open();
        std::vector<qlonglong> out;
        for (q.first(); !q.eof(); q.next()) out.push_back(q.value(q.currentRow(), 0).toLongLong());
        return out;
    }

    QString lineList() const {
        QStringList l;
        for (const Line& x : lines_) l << QString::number(x.id);
        return l.join(QLatin1Char(','));
    }

    // An action is tallied only once it returned, that is committed; a
    // deadlock or lock timeout is retried a few times, then reported.
    template <class F>
    void attempt(const char* what, F act) {
        for (int i = 0;; ++i) {
            try {
                act();
                return;
            } catch (const zdb::DbError& e) {
                const QString where = login_ + QLatin1Char(' ') + QLatin1String(what) + QStringLiteral(": ");
                if (transient(e.state())) {
                    ++tally.retries[e.state() + QLatin1Char(' ') + QLatin1String(what)];
                    if (i < 8) continue;
                    tally.gaveUp << where + e.text();
                } else {
                    tally.faults << where + e.text() + QStringLiteral(" [") + e.state() + QLatin1Char(']');
                }
                return;
            }
        }
    }

    void reserveOne(reserve::Operation& op) {
        const Line& l = pickOf(lines_);
        const reserve::Outcome out = op.reserveLine(l.id, l.gds);
        if (!out.reserved) return;
        ++tally.reservedLines;
        tally.reserved[l.gds] += l.gdsNeed;
        ++tally.issueLines;
        if (l.ral != 0) {
            tally.reserved[l.ral] += l.ralNeed;
            ++tally.issueLines;
        }
    }

    void chooseOne() {
        const auto open = ids(QStringLiteral("select id from stk_stocks.spec_out where not accept and id_app_spec in (%1) order by id").arg(lineList()));
        if (open.empty()) return;
        if (zwh::chooseIssueWarehouse(db_, pickOf(open), pick(2) ? kRaw : kRaw2) == zwh::Outcome::Done) ++tally.choices;
    }

    void issueOne(zwh::Issue& op) {
        // The material's issue line: the storekeeper issues from it, never from the paint's.
        const auto open = ids(QStringLiteral("select so.id from stk_stocks.spec_out so join mnf_app.app_spec as1 on as1.id = so.id_app_spec "
                                             "where not so.accept and so.id_gds = as1.id_gds and as1.id in (%1) order by so.id")
                                  .arg(lineList()));
        if (open.empty()) return;
        if (op.issue(pickOf(open)) == zwh::Issue::Result::Issued) ++tally.issued;
    }

    void acceptOne() {
        const auto open = ids(QStringLiteral("select si.id from stk_stocks.spec_in si where not si.accept and si.id_gds in (%1, %2, %3) order by si.id")
                                  .arg(kSheet)
                                  .arg(kTube)
                                  .arg(kPaint));
        if (open.empty()) return;
        const qlonglong line = pickOf(open);
        zdb::Query q(&db_);
        q.setSql(QStringLiteral("select id_gds, cnt_gds::float8 as q from stk_stocks.spec_in where id = %1").arg(line));
        q.open();
        const int item = int(q.fieldByName(QStringLiteral("id_gds")).asInteger());
        const double qty = q.fieldByName(QStringLiteral("q")).asFloat();
        if (zwh::acceptReceiptLine(db_, line) != zwh::Outcome::Done) return;
        ++tally.accepted;
        tally.received[item] += qty;
    }

    void moveOne() {
        const auto rows = ids(QStringLiteral("select id from stk_stocks.stock where id_ii in (%1, %2, %3) and id_stock in (%4, %5) "
                                             "and count > reserve order by id")
                                  .arg(kSheet)
                                  .arg(kTube)
                                  .arg(kPaint)
                                  .arg(kRaw)
                                  .arg(kRaw2));
        if (rows.empty()) return;
        const qlonglong row = pickOf(rows);
        zdb::Query q(&db_);
        q.setSql(QStringLiteral("select id_ii, id_stock from stk_stocks.stock where id = %1").arg(row));
        q.open();
        if (q.isEmpty()) return;
        const int item = int(q.fieldByName(QStringLiteral("id_ii")).asInteger());
        const int to = q.fieldByName(QStringLiteral("id_stock")).asInteger() == kRaw ? kRaw2 : kRaw;
        // Now and then more than is free: refused on the locked figures, nothing written.
        const int qty = 1 + pick(pick(4) == 0 ? 400 : 20);
        if (zwh::moveStock(db_, row, to, QString::number(qty)) != zwh::Outcome::Done) return;
        ++tally.moves;
        tally.moved[item] += qty;
    }

    // A shift record on an issued line's current operation; now and then more
    // than is left, which the save refuses under its lock.
    void recordOne() {
        zdb::Query q(&db_);
        q.setSql(QStringLiteral("select as1.id, as1.id_app_doc, as1.id_ii, t.operation_id, t.orderby, (t.cnt - t.done)::float8 as left_ "
                                "from mnf_app.app_spec as1 join lateral (select * from mnf_proc_tech.tp_operation t where t.app_spec_id = as1.id "
                                "and t.cnt > t.done order by t.orderby limit 1) t on true where as1.state = 2 and as1.id in (%1) order by as1.id")
                     .arg(lineList()));
        q.open();
        if (q.isEmpty()) return;
        q.setRecNo(1 + pick(q.recordCount()));
        const auto f = [&q](const char* n) { return q.fieldByName(QLatin1String(n)); };
        const int lineId = int(f("id").asInteger());
        const Line& l = *std::find_if(lines_.begin(), lines_.end(), [lineId](const Line& x) { return x.id == lineId; });
        const int left = int(f("left_").asFloat());
        const int qty = pick(6) == 0 ? left + 1 : 1 + pick(std::max(1, std::min(left, 30)));
        const int worker = kWorkers[pick(2)];
        const int hours = 1 + pick(3);
        try {
            shift::saveNew(db_, {worker, int(f("id_ii").asInteger()), int(f("operation_id").asInteger()), int(f("id_app_doc").asInteger()),
                                 lineId, 1, kDay, QString::number(qty), QString::number(hours), QStringLiteral("0")});
        } catch (const zdb::DbError& e) {
            // The save's own refusals: nothing written, the master is told.
            if (!e.state().isEmpty()) throw;
            ++tally.refusedRecords;
            return;
        }
        ++tally.records;
        tally.units += qty;
        tally.hours[worker] += hours;
        if (f("orderby").asInteger() == 1) {
            tally.consumed[l.gds] += l.gdsPerUnit * qty;
            if (l.ral != 0) tally.consumed[l.ral] += l.ralPerUnit * qty;
        }
    }

    // A produced line marked for taking in, as the storekeeper marks it, and
    // taken into an order of its own.
    void takeInOne() {
        zdb::Query q(&db_);
        q.setSql(QStringLiteral("select id, id_ii, done::float8 as done from mnf_app.app_spec where state = 3 and accept_stock < 2 and id in (%1) order by id")
                     .arg(lineList()));
        q.open();
        if (q.isEmpty()) return;
        q.setRecNo(1 + pick(q.recordCount()));
        const qlonglong line = q.fieldByName("id").asInteger();
        db_.execute(QStringLiteral("UPDATE mnf_app.app_spec as2 SET accept_stock=1, job_price=coalesce((select sum(s.cena*s.kol_vo)::t_money "
                                   "from accounts_dep.smena s where s.i_id=as2.id_ii and s.id_doc_item=as2.id), 0) "
                                   "where as2.state=3 and as2.accept_stock=0 and as2.id = %1")
                        .arg(line));
        const qlonglong order = zdb::insertedId(
            db_, QStringLiteral("INSERT INTO stk_stocks.stock_in (id_department, id_jur_pers) VALUES (%1, 5)").arg(kFinished));
        if (zwh::takeIn(db_, order, {line}).taken != 1) return;
        ++tally.takeIns;
        tally.takenIn[int(q.fieldByName("id_ii").asInteger())] += q.fieldByName("done").asFloat();
    }

    void shipOne() {
        const auto open = ids(QStringLiteral("select id from mnf_app.app_spec where accept_stock = 2 and id in (%1) order by id").arg(lineList()));
        if (open.empty()) return;
        const qlonglong line = pickOf(open);
        const int item = scalarOf(QStringLiteral("select id_ii from mnf_app.app_spec where id = %1").arg(line)).toInt();
        // Now and then more than is left of the line: refused, nothing written.
        const int qty = 1 + pick(pick(4) == 0 ? 1000 : 20);
        if (zwh::shipLine(db_, pickOf(shipments_), line, QString::number(qty)) != zwh::Outcome::Done) return;
        ++tally.shipments;
        tally.shipped[item] += qty;
    }

    void unshipOne() {
        zdb::Query q(&db_);
        QStringList mine;
        for (qlonglong id : shipments_) mine << QString::number(id);
        q.setSql(QStringLiteral("select id, id_shipment, id_ii, cnt::float8 as cnt from stk_stocks.shipment_spec where id_shipment in (%1) order by id")
                     .arg(mine.join(QLatin1Char(','))));
        q.open();
        if (q.isEmpty()) return;
        q.setRecNo(1 + pick(q.recordCount()));
        if (zwh::unship(db_, q.fieldByName("id_shipment").asInteger(), q.fieldByName("id").asInteger()) != zwh::Outcome::Done) return;
        ++tally.unshipped;
        tally.shipped[int(q.fieldByName("id_ii").asInteger())] -= q.fieldByName("cnt").asFloat();
    }

    QVariant scalarOf(const QString& sql) { return testdb::scalar(db_, sql); }

    QString login_;
    bool records_;
    QString lockTimeout_;
    std::mt19937 rng_;
    const std::vector<Line>& lines_;
    const std::vector<qlonglong>& shipments_;
    zdb::Connection db_;
};

class Soak : public StockTest {
protected:
    double number(const QString& sql) { return scalar(sql).toDouble(); }
    int hoursOf(int worker) {
        return scalar(QStringLiteral("select coalesce(sum(time), 0)::integer from accounts_dep.smena where w_id = %1 and smena = 1 and data = '%2'")
                          .arg(worker)
                          .arg(kDay.toString(Qt::ISODate)))
            .toInt();
    }

    // Per item: its total count and reserve, as one text each for the messages.
    std::map<int, std::pair<double, double>> totals() {
        std::map<int, std::pair<double, double>> out;
        std::vector<int> all(std::begin(kItems), std::end(kItems));
        all.insert(all.end(), std::begin(kProducts), std::end(kProducts));
        for (int item : all)
            out[item] = {number(QStringLiteral("select coalesce(sum(count), 0)::float8 from stk_stocks.stock where id_ii = %1").arg(item)),
                         number(QStringLiteral("select coalesce(sum(reserve), 0)::float8 from stk_stocks.stock where id_ii = %1").arg(item))};
        return out;
    }

    // Rows that hold less than the issue lines naming their warehouse will
    // consume: such a line could not be produced.
    QStringList unheldIssueLines() {
        zdb::Query q(&db());
        q.setSql(QStringLiteral(
            "with held as (\n"
            "  select so.id_gds, so.id_stock_out as w, so.cnt_gds - coalesce(t.q, 0) as q\n"
            "  from stk_stocks.spec_out so\n"
            "  join mnf_app.app_spec as1 on as1.id = so.id_app_spec\n"
            "  join cmn_inventory_items.inventory_items pr on pr.id = as1.id_ii\n"
            "  left join lateral (\n"
            "    select case when so.id_gds = as1.id_ral then sum(pr.ral_cons * s.kol_vo)\n"
            "                else sum(s.f_gds_qty_use) filter (where s.id_gds_use = so.id_gds) end as q\n"
            "    from accounts_dep.smena s\n"
            "    where s.id_doc_item = so.id_app_spec and exists (select 1 from mnf_proc_tech.tp_operation t\n"
            "      where t.app_spec_id = s.id_doc_item and t.operation_id = s.o_id and t.orderby = 1)) t on true\n"
            "  where so.id_stock_out <> 0),\n"
            "h as (select id_gds, w, sum(q) as q from held group by id_gds, w)\n"
            "select 'item ' || h.id_gds || ' in ' || h.w || ': lines hold ' || h.q || ', row reserve ' || coalesce(st.reserve::text, 'none')\n"
            "from h left join stk_stocks.stock st on st.id_ii = h.id_gds and st.id_stock = h.w\n"
            "where coalesce(st.reserve, 0) < h.q"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) out << q.value(q.currentRow(), 0).toString();
        return out;
    }
};

TEST_F(Soak, FourWorkstationsKeepEveryCommittedAction) {
    const int rounds = envInt("ZORNA_SOAK_ROUNDS", kDefaultRounds);
    const unsigned seed = unsigned(envInt("ZORNA_SOAK_SEED", int(std::random_device{}() & 0x7fffffff)));
    SCOPED_TRACE(QStringLiteral("ZORNA_SOAK_SEED=%1 ZORNA_SOAK_ROUNDS=%2").arg(seed).arg(rounds).toStdString());
    std::mt19937 setup(seed);

    // Receipts waiting in both raw-materials warehouses, and lines on the same
    // three items, more than the stock covers at first, and two shipments.
    sql("insert into stk_stocks.stock_in (id, id_department, id_jur_pers) values (50, 9, 6), (51, 10, 6)");
    // A longer soak gets more of them, so that its later rounds still find work.
    const int receipts = 12 + rounds / 8, requestLines = 10 + rounds / 10;
    for (int i = 0; i < receipts; ++i) {
        const int item = kItems[i % 3];
        sql(QStringLiteral("insert into stk_stocks.spec_in (id_stock_in, id_gds, id_msm, cnt_gds, price) values (%1, %2, 1, %3, %4)")
                .arg(50 + i % 2)
                .arg(item)
                .arg(item == kPaint ? 5 + int(setup() % 10) : 20 + int(setup() % 80))
                .arg(50 + int(setup() % 100)));
    }
    const qlonglong lastLine = scalar("select max(id) from mnf_app.app_spec").toLongLong();
    for (int i = 0; i < requestLines; ++i) {
        const bool bracket = i % 2 == 0;
        sql(QStringLiteral("insert into mnf_app.app_spec (id_app_doc, id_ii, cnt, id_ral, id_gds, price, cost_price) values (1, %1, %2, %3, %4, 10, 5)")
                .arg(bracket ? 41 : 42)
                // Most lines small enough to be produced, taken in and shipped
                // within the soak; every third big, so that stock runs short.
                .arg(i % 3 == 2 ? (bracket ? 400 : 300) + int(setup() % 600) : 5 + int(setup() % 25))
                .arg(bracket && i % 4 == 0 ? kPaint : 0)
                .arg(bracket ? kSheet : kTube));
    }
    std::vector<Line> lines;
    {
        zdb::Query q(&db());
        q.setSql("select as1.id, as1.id_gds, as1.id_ral, (ii.massa * as1.cnt)::float8 as g, "
                 "(case when as1.id_ral = 0 then 0 else ii.ral_cons * as1.cnt end)::float8 as r, ii.massa::float8 as gu, ii.ral_cons::float8 as ru "
                 "from mnf_app.app_spec as1 join cmn_inventory_items.inventory_items ii on ii.id = as1.id_ii "
                 "where as1.id > " + QString::number(lastLine) + " order by as1.id");
        q.open();
        for (q.first(); !q.eof(); q.next())
            lines.push_back({int(q.fieldByName("id").asInteger()), int(q.fieldByName("id_gds").asInteger()),
                             int(q.fieldByName("id_ral").asInteger()), q.fieldByName("g").asFloat(), q.fieldByName("r").asFloat(),
                             q.fieldByName("gu").asFloat(), q.fieldByName("ru").asFloat()});
    }
    ASSERT_EQ(int(lines.size()), requestLines);

    std::vector<qlonglong> shipments;
    for (int i = 0; i < 2; ++i)
        shipments.push_back(zdb::insertedId(
            db(), QStringLiteral("insert into stk_stocks.shipment (id_app_doc, id_jur_person, id_department) values (1, 2, %1)").arg(kFinished)));

    const auto before = totals();
    const qlonglong acceptedBefore = count("stk_stocks.spec_in where accept");
    const qlonglong issueLinesBefore = count("stk_stocks.spec_out");
    const qlonglong reservedBefore = count("mnf_app.app_spec where accept");
    std::map<int, int> hoursBefore;
    for (int w : kWorkers) hoursBefore[w] = hoursOf(w);

    // Planner, storekeeper and master are ordinary users; lurevna is one of
    // the restricted logins, whose rights cover all of these actions but the
    // shift record. The first waits for a lock briefly, so that lock timeouts
    // are met and retried.
    const QString logins[kWorkstations] = {"planner", "sklad", "master", "lurevna"};
    std::vector<std::unique_ptr<Workstation>> ws;
    for (int i = 0; i < kWorkstations; ++i)
        ws.push_back(std::make_unique<Workstation>(logins[i], i < 3, i == 0 ? "20ms" : "15s", seed + unsigned(i), lines, shipments));
    {
        std::latch start(kWorkstations);
        std::vector<std::thread> threads;
        for (auto& w : ws) threads.emplace_back([&w, &start, rounds] { w->run(rounds, start); });
        for (auto& t : threads) t.join();
    }
    Tally all;
    for (auto& w : ws) all.add(w->tally);

    EXPECT_EQ(all.faults, QStringList{});
    QStringList retried;
    for (const auto& [state, n] : all.retries) retried << QStringLiteral("%1 x%2").arg(state).arg(n);
    std::printf("soak: seed %u, %d rounds x %d: %d reserved, %d choices, %d issued, %d accepted, %d moves, %d records (%d refused), "
                "%d taken in, %d shipped, %d unshipped; retried %s; gave up %d\n",
                seed, rounds, kWorkstations, all.reservedLines, all.choices, all.issued, all.accepted, all.moves, all.records,
                all.refusedRecords, all.takeIns, all.shipments, all.unshipped, qPrintable(retried.join(", ")), int(all.gaveUp.size()));

    // No update lost, nothing half kept: the figures are the sums of what committed.
    const auto after = totals();
    for (int item : kItems) {
        SCOPED_TRACE(item);
        EXPECT_NEAR(after.at(item).first, before.at(item).first + all.received[item] - all.consumed[item], 1e-6) << "count";
        EXPECT_NEAR(after.at(item).second, before.at(item).second + all.reserved[item] - all.consumed[item], 1e-6) << "reserve";
        EXPECT_NEAR(number(QStringLiteral("select coalesce(sum(cnt), 0)::float8 from stk_stocks.stock_move where id_ii = %1").arg(item)),
                    all.moved[item], 1e-6);
        // One price for all rows of an item, the item's cost price.
        EXPECT_EQ(text(QStringLiteral("select count(distinct s.price) || ' ' || bool_and(s.price = ii.cost_price) from stk_stocks.stock s "
                                      "join cmn_inventory_items.inventory_items ii on ii.id = s.id_ii where s.id_ii = %1")
                           .arg(item)),
                  "1 true");
    }
    for (int product : kProducts) {
        SCOPED_TRACE(product);
        EXPECT_NEAR(after.at(product).first, before.at(product).first + all.takenIn[product] - all.shipped[product], 1e-6) << "count";
        EXPECT_NEAR(after.at(product).second, before.at(product).second, 1e-6) << "reserve";
        if (all.takenIn[product] > 0) {
            EXPECT_EQ(text(QStringLiteral("select count(distinct s.price) || ' ' || bool_and(s.price = ii.cost_price) from stk_stocks.stock s "
                                          "join cmn_inventory_items.inventory_items ii on ii.id = s.id_ii where s.id_ii = %1")
                               .arg(product)),
                      "1 true");
        }
        EXPECT_NEAR(number(QStringLiteral("select coalesce(sum(cnt), 0)::float8 from stk_stocks.shipment_spec where id_ii = %1").arg(product)),
                    all.shipped[product], 1e-6);
    }
    EXPECT_EQ(count("stk_stocks.spec_in where accept"), acceptedBefore + all.accepted + all.takeIns);
    EXPECT_EQ(count("stk_stocks.stock_move"), all.moves);
    EXPECT_EQ(count("stk_stocks.spec_out"), issueLinesBefore + all.issueLines);
    EXPECT_EQ(count("mnf_app.app_spec where accept"), reservedBefore + all.reservedLines);
    QStringList soakLines;
    for (const Line& l : lines) soakLines << QString::number(l.id);
    const QString in = soakLines.join(',');
    EXPECT_EQ(count("mnf_app.app_spec where state >= 2 and id in (" + in + ")"), all.issued);
    EXPECT_EQ(count("accounts_dep.smena where id_doc_item in (" + in + ")"), all.records);
    EXPECT_NEAR(number("select coalesce(sum(kol_vo), 0)::float8 from accounts_dep.smena where id_doc_item in (" + in + ")"), all.units, 1e-9);
    // Each operation's progress is its records; a line's is that of its current operation, or it is produced.
    EXPECT_EQ(text("select coalesce(string_agg(t.app_spec_id || '/' || t.operation_id, ', '), '') from mnf_proc_tech.tp_operation t "
                   "where t.app_spec_id in (" + in + ") and t.done <> (select coalesce(sum(s.kol_vo), 0) from accounts_dep.smena s "
                   "where s.id_doc_item = t.app_spec_id and s.o_id = t.operation_id)"),
              "");
    // Each timesheet cell holds the hours of its worker's records of the day.
    for (int w : kWorkers) {
        EXPECT_EQ(hoursOf(w), hoursBefore[w] + all.hours[w]) << "worker " << w;
        EXPECT_EQ(scalar(QStringLiteral("select coalesce((select d%1 from accounts_dep.h_tabel where w_id = %2 and smena = 1 and month = %3 "
                                        "and year = %4), 0)")
                             .arg(kDay.day())
                             .arg(w)
                             .arg(kDay.month())
                             .arg(kDay.year()))
                      .toInt(),
                  hoursOf(w))
            << "cell of worker " << w;
    }
    EXPECT_EQ(unheldIssueLines(), QStringList{});
    // Taken in once, with its records accepted; never more shipped than taken in.
    EXPECT_EQ(count("mnf_app.app_spec where accept_stock = 2 and id in (" + in + ")"), all.takeIns);
    EXPECT_EQ(count("stk_stocks.spec_in where id_app_spec in (" + in + ")"), all.takeIns);
    EXPECT_EQ(count("accounts_dep.smena s join mnf_app.app_spec a on a.id = s.id_doc_item where a.id in (" + in +
                    ") and (s.ok = 'ok') <> (a.accept_stock = 2)"),
              0);
    EXPECT_EQ(text("select coalesce(string_agg(a.id::text, ', '), '') from mnf_app.app_spec a where a.id in (" + in +
                   ") and (select coalesce(sum(ss.cnt), 0) from stk_stocks.shipment_spec ss where ss.id_app_spec = a.id) > "
                   "(select coalesce(sum(si.cnt_gds), 0) from stk_stocks.spec_in si where si.id_app_spec = a.id and si.accept)"),
              "");
    // stockFaults(): checked by the fixture's TearDown.
}

// Two masters record for the same worker and day at once: the other one
// holds its transaction open until this one is seen waiting, so the race is
// certain. The cell must hold both records' hours.
TEST_F(Soak, TwoRecordsOfOneWorkerAndDayBothReachTheTimesheet) {
    // Feet (line 2) and brackets (line 1) reserved, issued from the raw-materials warehouse.
    {
        QObject owner;
        reserve::Operation r(&owner, &db(), {false, true, false, {}, {}, {}});
        ASSERT_TRUE(r.reserveLine(2, kTube).reserved);
        ASSERT_TRUE(r.reserveLine(1, kSheet).reserved);
        zdb::Query lines(&db());
        lines.setSql("select id from stk_stocks.spec_out where id_app_spec in (1, 2) order by id");
        lines.open();
        for (lines.first(); !lines.eof(); lines.next())
            ASSERT_EQ(zwh::chooseIssueWarehouse(db(), lines.fieldByName("id").asInteger(), kRaw), zwh::Outcome::Done);
        zwh::Issue issue(&owner, &db());
        for (const char* line : {"1", "2"})
            ASSERT_EQ(issue.issue(scalar(QStringLiteral("select min(id) from stk_stocks.spec_out where id_app_spec = %1").arg(line)).toLongLong()),
                      zwh::Issue::Result::Issued);
    }
    const shift::NewRecord first{8, 42, 7, 1, 2, 1, kDay, "10", "3", "0"};
    const int before = hoursOf(8);
    std::promise<void> locked;
    std::thread other([&] {
        try {
            zdb::Connection c;
            // The same login as this one: only then does it see this one waiting.
            testdb::connectSys(c);
            zdb::Transaction t(c);
            shift::saveNew(c, first);
            locked.set_value();
            testdb::waitForLockWaiter(c);
            t.commit();
        } catch (...) {
            locked.set_exception(std::current_exception());
        }
    });
    locked.get_future().get();
    // Another line of the same worker and day: only the timesheet cell is shared.
    EXPECT_NO_THROW(shift::saveNew(db(), {8, 41, 4, 1, 1, 1, kDay, "5", "2", "0"}));
    other.join();
    EXPECT_EQ(hoursOf(8), before + 5);
    EXPECT_EQ(scalar(QStringLiteral("select d%1 from accounts_dep.h_tabel where w_id = 8 and smena = 1 and month = %2 and year = %3")
                         .arg(kDay.day())
                         .arg(kDay.month())
                         .arg(kDay.year()))
                  .toInt(),
              before + 5);
}

}  // namespace
