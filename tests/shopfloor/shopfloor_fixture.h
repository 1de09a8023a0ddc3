// The shop floor through its real screens: the production board opens the
// shift record entry, which records work on an issued request line.
#pragma once

#include "stock_fixture.h"

#include <QDate>
#include <QStringList>

#include <functional>

// One shift record as a master enters it on the board.
struct Entry {
    int line = 100;
    int product = 41;
    QString worker = QStringLiteral("Иванов");  // typed into the picker's search; empty: nobody chosen
    QString quantity = QStringLiteral("10");
    QString hours = QStringLiteral("8");
    QString rejects = QStringLiteral("0");
    int shift = 1;
    QDate day = QDate(2026, 2, 9);     // the board's date
    QStringList brigade;                 // surnames added after the save
    QStringList removed;                 // of them, removed again
    bool divide = false;                 // "Сохранить" rather than "Выход"
};

class ShopFloorTest : public StockTest {
protected:
    void SetUp() override;

    // Line 100: 10 brackets (product 41, RAL 9016) issued to production, with
    // the three operations of their process open. The material (0.6 per unit)
    // and the paint (0.05 per unit) are reserved on the rows of the raw
    // materials warehouse (1 and 5); the workshop's store holds more of the
    // material (row 100), which the line does not touch.
    void issuedLine();

    // Records 'e' through the board and the entry screen; 'during' runs in the
    // entry screen after "Запись" (and the brigade), before it closes.
    // Returns "saved" or "entry": the state the entry screen was left in.
    QString record(const Entry& e, const std::function<void()>& during = {});

    // The surname typed into the worker picker, then "Выбрать".
    void pickWorker(QPushButton* opener, const QString& surname);

    // "state 2 done 0 ops 10,0,0"
    QString line(int id = 100);
    // "1:844/0 5:59.5/0 100:50/0": count/reserve of the rows
    QString stock(const QString& rows = QStringLiteral("1,5,100"));
    // The line's records in id order: "worker qty/rejects hours shift took"
    QString records(int id = 100);
    // The hours of a worker's timesheet cell; "-" when the worker has no row.
    QString cell(int worker, int shift, const QDate& day);
    // Every timesheet cell of February 2026 (the tests' month) that holds
    // hours: "worker/shift/month/year dDAY=h ..."
    QString timesheet();
};
