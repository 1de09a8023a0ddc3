// What the warehouse screens share: the acceptance of a receipt line, the
// move of stock between warehouses, the choice of an issuing warehouse, the
// issue to production, the take-in of produced lines and the shipment to the
// customer, each one all-or-nothing on the connection it is given, so that
// another workstation's connection can run it too.
#pragma once

#include "zdb.h"

namespace zwh {

// A price as SQL digits: at most 15 significant digits, never an exponent.
QString priceText(double price);

enum class Outcome {
    Done,
    Gone,            // the line or stock row was deleted meanwhile
    AlreadyDone,     // the line was accepted meanwhile
    NothingToPrice,  // no stock of the item and quantity 0: no average to take
    AboveFree,       // more than the row's free quantity
    Short,           // the warehouse cannot hold the issue line's reserve
    AboveLeft,       // more than the request line has left to ship
};

// Decimal arithmetic of the take-in, exact: every figure is rounded to 4
// places (a half to the even neighbour) before it is used, and so is the
// result. Numbers are decimal texts with a point or a comma ("92,5");
// results are SQL digits with a point, without trailing zeros.
QString round4(const QString& number);
// (p x c + cost) / (c + d): the unit figure after d units costing 'cost' in
// all join c units at p. Empty when c + d is 0 (nothing to average over).
QString average4(const QString& p, const QString& c, const QString& cost, const QString& d);

// Takes the produced request lines 'lines' (in this order) into the
// finished-goods order 'order', all or nothing. Only lines still marked for
// taking in (stage 3, accept_stock 1) are taken; each becomes a line of the
// order, adds its count to the stock of the order's warehouse, and gives its
// product new unit costs (cost, work, materials), weighted over the
// product's whole stock. The order, the lines, the products and their stock
// rows are locked first, so that an order is filled once and the figures are
// those no other workstation is changing.
struct TakeIn {
    Outcome outcome = Outcome::Done;  // AlreadyDone: the order has lines; Gone: the order was deleted;
                                      // NothingToPrice: 'product' has no stock and a line counts 0
    int taken = 0;                    // lines taken in
    QString product;                  // the product that could not be priced
};
TakeIn takeIn(zdb::Connection& db, qlonglong order, const QList<qlonglong>& lines);

// Ships 'quantity' (an SQL number from NumToSql, above 0) of the request line
// 'line' in the shipment 'shipment': out of the stock row of the line's
// product in the shipment's warehouse, at most that row's free quantity
// (count minus reserve) and at most what the line has taken in and not yet
// shipped, at the row's unit cost. The request line and then the product's
// stock rows are locked before the figures are read. 'free' and 'left'
// receive the figures read under lock.
Outcome shipLine(zdb::Connection& db, qlonglong shipment, qlonglong line, const QString& quantity, QString* free = nullptr,
                 QString* left = nullptr);

// Gives back to stock what the shipment's line 'line' took, and deletes the
// line; with 'line' 0, every line of the shipment and the shipment itself.
Outcome unship(zdb::Connection& db, qlonglong shipment, qlonglong line = 0);

// Deletes the receipt order 'order' unless it has an accepted line, locking
// the order before its lines, so that an acceptance or a take-in running on
// another workstation is waited for and then seen. False: refused.
bool deleteOrderUnlessAccepted(zdb::Connection& db, qlonglong order);

// Accepts the receipt line 'lineId' into the stock of its order's warehouse:
// the stock row (created when missing), the line's mark, the new weighted
// average price on every row of the item and the item's cost price. The line,
// the item and its stock rows (by id) are locked before the figures are read,
// so two storekeepers accepting the same item at once both count.
// 'stockRow' receives the key of the receiving stock row.
Outcome acceptReceiptLine(zdb::Connection& db, qlonglong lineId, qlonglong* stockRow = nullptr);

// Moves 'quantity' (an SQL number from NumToSql) of the stock row 'fromRow' to
// the warehouse 'toWarehouse', at most the row's free quantity (count minus
// reserve), and records the move. 'free' receives the free quantity read
// under lock; 'toRow' the key of the receiving row (created when missing).
Outcome moveStock(zdb::Connection& db, qlonglong fromRow, int toWarehouse, const QString& quantity,
                  QString* free = nullptr, qlonglong* toRow = nullptr);

// Names 'warehouse' as the one that gives out the issue line 'lineId'. The
// line's quantity must lie reserved on that warehouse's row, over what the
// other issue lines named there still hold; when the reserve lies on other
// rows of the item, the missing part moves onto this row, as far as the row's
// free quantity and the others' unclaimed reserve allow (the item's total
// reserve stays). Otherwise Short, and nothing is written.
Outcome chooseIssueWarehouse(zdb::Connection& db, qlonglong lineId, int warehouse);

// Issues a reserved request line to production, all or nothing: its work plan
// (one row per operation of its product's process, done 0), every issue line
// marked issued, the line at stage 2 with the cost of its material and paint.
// The request line and its issue lines are locked first, so a line issued from
// two workstations at once gets its work plan once. Stock rows are untouched:
// the shift records take the reserve out.
class Issue {
public:
    Issue(QObject* owner, zdb::Connection* db);

    zdb::Query* tp_operation;
    zdb::Query* ral_stk;
    zdb::Query* ral_price;

    enum class Result {
        Issued,
        NothingToDo,       // a paint line, an issued line, or gone meanwhile
        NoWarehouse,       // "Необходимо указать склад отгрузки ТМЦ!"
        NoPaintWarehouse,  // "Необходимо указать склад отгрузки для краски!"
        NoOperations,      // "Нет опреаций!"
    };
    // 'lineId' is the issue line the storekeeper chose.
    Result issue(qlonglong lineId);

private:
    zdb::Connection* db_;
};

}  // namespace zwh
