/*
 * Records one piece of work in a single transaction. It locks the request line and checks that the
 * quantity fits what is left of the line and of its operation. It checks that the operation is the
 * line's first unfinished one. For a first operation it also works out, locks and checks the
 * material and paint to take from the issuing warehouses. It then inserts the shift record,
 * refreshes the timesheet cell, adds to the done counters, settles the line's state and takes the
 * stock. Any failed check throws zdb::DbError before commit is reached.
 */
#include "shift.h"

#include "reserve.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace shift {

namespace {

const QString kTooMany = QStringLiteral("Количество изделий не может быть больше требуемого!");

// The piece rate as the statements write it: rounded to 4 places, a point, no trailing zeros.
QString rateSql(double value) {
    // Examples: 12.34567 becomes "12.3457"; 5.5 becomes "5.5000", then "5.5"; 3 becomes "3.0000",
    // then "3.", then "3".
    QString t = QString::number(std::round(value * 10000.0) / 10000.0, 'f', 4);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    // A tiny negative value such as -0.00001 rounds to "-0.0000" and is trimmed to "-0", which is
    // returned as "0".
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

struct Row {
    // The query runs as soon as the row is built. A temporary Row therefore just executes its
    // statement, as the lock statements below rely on.
    explicit Row(zdb::Connection& db, const QString& sql) : q(&db) {
        q.setSql(sql);
        q.open();
    }
    bool found() const { return !q.isEmpty(); }
    zdb::Field operator[](const char* f) const { return q.fieldByName(QLatin1String(f)); }
    zdb::Query q;
};

// What the first operation takes out of stock: 'amount' (SQL number) of 'item'.
struct Take {
    int item = 0;
    // Held as SQL-ready text so it can be pasted into the check and update statements unchanged.
    QString amount;
    // The id of the stock row to take from.
    qlonglong row = 0;
};

// The stock row of the warehouse that the line's issue line of 'item' names
// (the first such line, as clearing the works gives back to it).
qlonglong issuingRow(zdb::Connection& db, int line, int item) {
    const Row r(db, QStringLiteral("select so.id_stock_out, st.id as stock_id, ii.marka from stk_stocks.spec_out so\n"
                                   "join cmn_inventory_items.inventory_items ii on ii.id = so.id_gds\n"
                                   "left join stk_stocks.stock st on st.id_stock = so.id_stock_out and st.id_ii = so.id_gds\n"
                                   "where so.id_app_spec = %1 and so.id_gds = %2 order by so.id limit 1")
                        .arg(line)
                        .arg(item));
    // The name is fetched even when no issue line is found, so the error message can name the
    // item.
    QString name;
    if (r.found()) {
        name = r["marka"].asString();
    } else {
        const Row n(db, QStringLiteral("select marka from cmn_inventory_items.inventory_items where id = %1").arg(item));
        if (n.found()) name = n["marka"].asString();
    }
    // Fails if there is no issue line, or if the line has no issuing warehouse.
    if (!r.found() || r["id_stock_out"].asInteger() == 0)
        throw zdb::DbError(QStringLiteral("«%1» не отпущен со склада для строки заявки %2: работа не записана").arg(name).arg(line));
    // The left join leaves stock_id null when the issuing warehouse holds no row for this item.
    if (r["stock_id"].isNull())
        throw zdb::DbError(QStringLiteral("На складе, с которого отпущен «%1», нет его остатка: работа не записана").arg(name));
    return r["stock_id"].asInteger();
}

}  // namespace

Saved saveNew(zdb::Connection& db, const NewRecord& r) {
    const QString line = QString::number(r.line);
    const QString quantity = r.quantity;
    Saved saved;
    zdb::Transaction t(db);
    // The line first, then its figures afresh: a second master waits here
    // and decides on what the first one recorded.
    if (!Row(db, QStringLiteral("select id from mnf_app.app_spec where id = %1 for update").arg(line)).found())
        throw zdb::DbError(QStringLiteral("Строка заявки %1 не найдена: её удалили на другом рабочем месте").arg(line));
    // Read in a statement of its own, after the lock, so that it sees what the other master committed.
    {
        // fits requires quantity <= cnt − done of the line, and quantity <= cnt − done of the
        // first plan row for this operation. When there is no such plan row, coalesce makes the
        // second limit 0. Example: cnt 100, done 95, quantity 6 gives fits false.
        const Row rest(db, QStringLiteral("select as1.state, (%2 <= as1.cnt - as1.done and %2 <= coalesce((select t.cnt - t.done from "
                                          "mnf_proc_tech.tp_operation t where t.app_spec_id = as1.id and t.operation_id = %3 "
                                          "order by t.orderby limit 1), 0)) as fits from mnf_app.app_spec as1 where as1.id = %1")
                               .arg(line)
                               .arg(quantity)
                               .arg(r.operation));
        // A state other than 2 is also reported with the too-many message.
        if (rest["state"].asInteger() != 2 || !rest["fits"].asBoolean()) throw zdb::DbError(kTooMany);
    }
    // The line's current operation: the first of its work plan not yet done.
    const Row op(db, QStringLiteral("select to2.operation_id, to2.tp_id, to2.orderby, o.price from mnf_proc_tech.tp_operation to2\n"
                                    "left join mnf_operation.operation o on o.id = to2.operation_id\n"
                                    "where to2.app_spec_id = %1 and to2.cnt > to2.done order by to2.orderby limit 1")
                         .arg(line));
    if (!op.found() || op["operation_id"].asInteger() != r.operation)
        throw zdb::DbError(QStringLiteral("Работы по строке изменены на другом рабочем месте: выберите строку заново"));
    const int tpId = int(op["tp_id"].asInteger());
    // Only the operation at orderby 1 takes stock.
    const bool first = op["orderby"].asInteger() == 1;
    saved.price = op["price"].asFloat();
    {
        const Row gds(db, QStringLiteral("select ii.id as id_gds from mnf_operation.operation o, mnf_proc_tech.proc_tech pt, "
                                         "cmn_inventory_items.inventory_items ii where o.id_proc_tech = pt.id and o.id = %1 and ii.id = pt.id_gds")
                              .arg(r.operation));
        // When the operation has no goods, material is 0, and add below skips it.
        saved.material = gds.found() ? int(gds["id_gds"].asInteger()) : 0;
    }

    // The material and, for a painted line, the paint of the first operation,
    // from the rows of the issuing warehouses, locked in the order of their ids.
    std::vector<Take> takes;
    if (first) {
        // Example: ii.massa 2.5 and quantity 4 give massa 10. Paint is 0 unless the line has an
        // id_ral.
        const Row need(db, QStringLiteral("select coalesce(ii.massa, 0) * %2 as massa, as1.id_ral, "
                                          "case when as1.id_ral <> 0 then coalesce(ii.ral_cons, 0) * %2 else 0 end as paint\n"
                                          "from mnf_app.app_spec as1 join cmn_inventory_items.inventory_items ii on ii.id = as1.id_ii "
                                          "where as1.id = %1")
                               .arg(line)
                               .arg(quantity));
        // An item of 0 or an amount of 0 or less adds nothing. issuingRow may throw here, before
        // any stock is locked.
        const auto add = [&](int item, const zdb::Field& amount) {
            if (item != 0 && amount.asFloat() > 0) takes.push_back({item, reserve::sqlNumber(amount), issuingRow(db, r.line, item)});
        };
        add(saved.material, need["massa"]);
        add(int(need["id_ral"].asInteger()), need["paint"]);
        // Sorting by row id and locking in one ordered statement makes concurrent savers taking
        // the same rows wait for each other, rather than each holding a row the other needs.
        std::sort(takes.begin(), takes.end(), [](const Take& a, const Take& b) { return a.row < b.row; });
        if (!takes.empty()) {
            QStringList ids;
            for (const Take& take : takes) ids << QString::number(take.row);
            Row(db, QStringLiteral("select id from stk_stocks.stock where id in (%1) order by id for update").arg(ids.join(QLatin1Char(','))));
        }
        for (const Take& take : takes) {
            // There must be enough both in count and in reserve.
            const Row row(db, QStringLiteral("select s.count >= %2 and s.reserve >= %2 as enough, s.count, s.reserve, ii.marka, "
                                             "d.s_caption from stk_stocks.stock s join cmn_inventory_items.inventory_items ii on ii.id = s.id_ii "
                                             "join cmn_department.department d on d.id = s.id_stock where s.id = %1")
                                  .arg(take.row)
                                  .arg(take.amount));
            if (!row.found()) throw zdb::DbError(QStringLiteral("Строка склада %1 не найдена: работа не записана").arg(take.row));
            // The message shows the amount with a decimal comma.
            if (!row["enough"].asBoolean())
                throw zdb::DbError(QStringLiteral("Недостаточно «%1» на складе «%2»: нужно %3, в резерве %4, в наличии %5. Работа не записана")
                                       .arg(row["marka"].asString(), row["s_caption"].asString(),
                                            QString(take.amount).replace(QLatin1Char('.'), QLatin1Char(',')), row["reserve"].asString(),
                                            row["count"].asString()));
        }
    }
    // The record keeps what it took of the material, so that clearing the works gives it back.
    QString used = QStringLiteral("0");
    // used stays "0" when nothing of the material was taken, such as for a later operation or a
    // paint-only take.
    for (const Take& take : takes)
        if (take.item == saved.material) used = take.amount;

    const QString day = r.day.toString(QStringLiteral("dd.MM.yyyy"));
    // zdb::insertedId returns the new record's id; 0 is treated as failure below. The record is
    // written with color 0, ok 'no', prize 0 and vvod set to the current time.
    saved.id = zdb::insertedId(
        db, QStringLiteral("insert into accounts_dep.SMENA(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod,ok, "
                           "prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values(") +
                QString::number(r.worker) + ", " + QString::number(r.item) + ", " + QString::number(r.operation) + ", " +
                rateSql(saved.price) + "," + quantity + ", " + r.rejects + ", to_date('" + day + "', 'DD.MM.YYYY HH24:MI:SS'), " +
                QString::number(r.shift) + ", 0, " + r.hours + ", now(), 'no', 0, " + QString::number(r.request) + ", " + line + ", " +
                used + ", " + QString::number(saved.material) + ", 0)");
    if (saved.id == 0) throw zdb::DbError(QStringLiteral("Невозможно сохранить данные в БД!"));
    // The worker's timesheet cell of that day and shift, from the records as they stand in this transaction.
    db.execute(QStringLiteral("select accounts_dep.h_tabel_refresh(%1, %2, to_date('%3', 'DD.MM.YYYY'))").arg(r.worker).arg(r.shift).arg(day));

    reserve::writeRows(&db, QStringLiteral("UPDATE mnf_app.app_spec SET done=done+") + quantity + " WHERE id=" + line, 1,
                       QStringLiteral("Строка заявки %1 не найдена").arg(line));
    // The plan row is matched by line, plan and operation; fewer than one written row fails the
    // save.
    if (zdb::rowsWritten(db, QStringLiteral("UPDATE mnf_proc_tech.tp_operation SET done=done+") + quantity + " WHERE app_spec_id=" + line +
                                 " and tp_id=" + QString::number(tpId) + " and operation_id=" + QString::number(r.operation)) < 1)
        throw zdb::DbError(QStringLiteral("Операция строки заявки %1 не найдена").arg(line));
    // This is read after the increment. Example: cnt 10, done 7 and quantity 3 leave 0. If plan
    // operations still have cnt > done, the line's done restarts at 0 for the next operation;
    // otherwise its state is set to 3.
    if (Row(db, QStringLiteral("SELECT sum(as1.cnt-as1.done) as cnt_done FROM mnf_app.app_spec as1 where id = %1").arg(line))["cnt_done"].asFloat() <= 0) {
        const bool opsLeft = Row(db, QStringLiteral("select 1 from mnf_proc_tech.tp_operation where app_spec_id = %1 and cnt > done").arg(line)).found();
        db.execute(opsLeft ? QStringLiteral("UPDATE mnf_app.app_spec SET done=0 WHERE id=") + line
                           : QStringLiteral("UPDATE mnf_app.app_spec SET state=3 WHERE id=") + line);
    }
    // Both reserve and count drop by the amount checked above.
    for (const Take& take : takes)
        reserve::writeRows(&db, QStringLiteral("UPDATE stk_stocks.stock SET reserve=reserve-%1, count=count-%1 WHERE id=%2").arg(take.amount).arg(take.row),
                           1, QStringLiteral("Строка склада %1 не найдена: работа не записана").arg(take.row));
    // Only reached once every step has succeeded.
    t.commit();
    return saved;
}

}  // namespace shift
