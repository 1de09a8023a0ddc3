// Makes the writing statements of a user action fail one at a time: every
// table of the database gets a statement trigger that counts the writes
// (insert, update, delete, truncate, also those of server functions and of
// cascades) and raises at the chosen one.
#pragma once

#include "shopfloor_fixture.h"

#include <QAction>

#include <functional>
#include <vector>

class FaultTest : public ShopFloorTest {
public:
    // For the tables of actions, which drive the screens from outside the fixture.
    using ScreenTest::db;
    using ScreenTest::modals;
    using ShopFloorTest::issuedLine;

    // The user's gesture, armed to fail at the current step.
    void press(const std::function<void()>& gesture);

protected:
    // One user action: what the database holds before it, and how the user gets
    // to it through the screens. 'drive' calls press() with the user's gesture
    // that starts the action (the click, the double click, the menu command).
    struct Action {
        const char* name;
        std::function<void(FaultTest&)> setup;
        std::function<void(FaultTest&)> drive;
        std::vector<bool> answers;  // to the questions the gesture brings
    };

    // Runs the action once to count its writes (in a transaction rolled back
    // afterwards), then once for each write failing, and checks that each
    // failure leaves the whole database as it was when the gesture started
    // and shows the database's text.
    void check(const Action& a);

    // Every table as "schema.table=md5" of its rows: what a failed action must not change.
    QString snapshot();
    // The tables whose rows differ between two snapshots.
    static QStringList changed(const QString& before, const QString& after);

private:
    void install();
    int failAt_ = 0;
    QString snapshotSql_;
    QString atPress_, afterPress_;  // the snapshots around the gesture
    int writes_ = 0;                // writes counted during the gesture
    QStringList log_;               // "table:operation" of each write of the counting run
};

// An item of the menu window's menu, as the user chooses it.
QAction* menuItem(const QString& menu, const QString& item);
