// The save of a new shift record, all or nothing on the connection it is
// given: the shift record entry (Form11) runs it on the shared connection,
// another workstation's connection in tests. What it takes from stock is told
// in docs/STOCK.md.
#pragma once

#include "zdb.h"

#include <QDate>

namespace shift {

struct NewRecord {
    int worker = 0;
    int item = 0;       // the product
    int operation = 0;  // the operation the screen showed; refused when it is no longer the line's current one
    int request = 0;
    int line = 0;
    int shift = 1;
    QDate day;
    QString quantity, hours, rejects;  // SQL numbers
};

struct Saved {
    qlonglong id = 0;
    double price = 0;  // the operation's piece rate, as written on the record
    int material = 0;  // the material of the operation's process
};

// Locks the line, then reads afresh what is left of it and of the operation (a
// second master waits and is refused with "Количество изделий не может быть
// больше требуемого!" when the first took the last units); on the line's first
// operation locks the issuing warehouses' stock rows and takes the material
// and paint from them. Then the record, the worker's timesheet cell, the
// progress of the line and the operation, and the completion. Every refusal
// throws DbError and leaves nothing written.
Saved saveNew(zdb::Connection& db, const NewRecord& r);

}  // namespace shift
