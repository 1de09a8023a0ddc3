// A request line's life through the real screens, as the plant's people go
// through it: the drivers of each step, and the figures the steps are
// checked by. The stock rules are checked after every step, over the whole
// database.
#pragma once

#include "shopfloor_fixture.h"

#include <QAction>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class Scenario : public ShopFloorTest {
protected:
    // The stock rules after a step, named in the failure.
    void invariants(const char* step);

    // The item of the menu window's menu.
    static QAction* menuItem(const QString& menu, const QString& item);

    // "Производство" → "Заявки", a double click on the line: its reserve.
    void reserve(int line);

    // "Маркетинг" → "Заявки" → "Добавить": a request of customer 'customer'
    // entered by Лаврова; returns its id.
    int newRequest(int customer);
    // Its lines → "Добавить": a line of 'qty' of 'product' in colour 'ral'
    // (0: none) at 'price'; returns the line's id.
    int newLine(int doc, int product, int ral, const QString& qty, const QString& price);

    // Runs 'act' in the storekeeper's issue lines: the stock list's "Расход".
    void inIssue(const std::function<void()>& act);
    // In the issue lines: "..." of the line's issue line of 'item', warehouse chosen, "Выбрать".
    void chooseWarehouse(int line, int item, int warehouse);
    // In the issue lines: a double click on the line's issue line of 'item'.
    void issue(int line, int item);

    // The finished goods: "Приход" → "Добавить" an order of 'department' into
    // 'warehouse', then its contents, 'lines' taken in by "Принять" and "Сохранить".
    // Returns the order.
    int takeIn(int department, int warehouse, const QList<int>& lines);
    // "Расход" → "Добавить" a shipment of request 'doc' from 'warehouse',
    // then its lines → "Добавить" the line, 'qty'. Returns the shipment.
    int ship(int doc, int warehouse, int line, const QString& qty);

    // Request, line, reserve and issue from warehouse 9 of 'qty' brackets in RAL
    // 9016 for "СтройМеталл", as the main path does them; returns the line.
    int issuedBrackets(const QString& qty);

    // The month's timesheet from the menu, on February 2026: the pay tab's rows
    // "name|department|units|rejects|hours|sum|accepted|not accepted" and its total.
    QStringList pay(QString* total = nullptr);

    // "state 1R gds 681 job 0 stock 0 | 4:0/10 5:0/10 6:0/10": stage (R: reserved), the
    // material and work costs, the mark of the take-in, and the work plan.
    QString lifeOf(int line);
    // The line's issue lines "item@warehouse x qty issued", in item order.
    QString issueOf(int line);
};
