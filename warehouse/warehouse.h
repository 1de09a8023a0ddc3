// What the warehouse screens share: the acceptance of a receipt line, the
// move of stock between warehouses, the choice of an issuing warehouse and the
// issue to production, each one all-or-nothing on the connection
// it is given, so that another workstation's connection can run it too.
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
};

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
