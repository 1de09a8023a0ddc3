// The server stops or restarts under an open client: the next action says so
// within seconds, and once the server is back the following one reconnects by
// itself as the same login. Driven through the menu's needs list and its
// "new purchase request" (a header and its lines, one transaction).
//
// This program stops the tests' own cluster; it runs alone (the database
// tests hold one lock) and always starts the cluster again.
#include "Unit1.h"
#include "Unit45.h"
#include "Unit59.h"
#include "Unit62.h"
#include "screen_fixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>

namespace {

using namespace zui::testing;

// pg_ctl on the tests' cluster, as its owner. The server must not inherit this
// process's open files (a caller's build lock among them).
void pgCtl(const QString& args) {
    const QString dir = qEnvironmentVariable("ZORNA_DB_DIR");
    ASSERT_FALSE(dir.isEmpty());
    const QString ctl = QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl -D '%1/data' %2").arg(dir, args);
    QProcess p;
    p.start(QStringLiteral("bash"),
            {QStringLiteral("-c"),
             QStringLiteral("for fd in /proc/self/fd/*; do n=${fd##*/}; [ \"$n\" -gt 2 ] && eval \"exec $n>&-\"; done 2>/dev/null; "
                            "if [ \"$(id -u)\" = 0 ]; then exec runuser -u postgres -- %1; else exec %1; fi")
                 .arg(ctl)});
    ASSERT_TRUE(p.waitForFinished(90000)) << ctl.toStdString();
    ASSERT_EQ(p.exitCode(), 0) << ctl.toStdString() << ": " << p.readAllStandardError().toStdString();
}

void stopServer() { pgCtl(QStringLiteral("-m fast -w stop")); }
void startServer() {
    pgCtl(QStringLiteral("-l '%1/log/postgres.log' -w -t 60 start").arg(qEnvironmentVariable("ZORNA_DB_DIR")));
}

// Starts the cluster again however the test ends.
struct ServerStopped {
    ServerStopped() { stopServer(); }
    ~ServerStopped() {
        if (!up) startServer();
    }
    void start() {
        startServer();
        up = true;
    }
    bool up = false;
};

class ServerGone : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The user works with a login of its own, as after the login screen.
        testdb::connectAs(db(), "planner", "planner");
        Form45->person_id = 4;
        modals.always("Form59", [this](zui::TForm&) {
            ASSERT_TRUE(Form59->gds_needed->locate("id_gds", 12));  // tube 40х20: more needed than in stock
            clickRow(Form59->DBGridEh1, Form59->gds_needed->currentRow());
            click(Form59->Button1);
        });
        modals.always("Form62", [this](zui::TForm&) { ++requestsShown; });
    }

    // The menu's "Потребность" and a new request from one line; the number of
    // error boxes it showed, which must come within seconds.
    int newRequest() {
        QAction* needs = nullptr;
        for (QAction* top : Form1->MainMenu->actions())
            if (top->text() == "Снабжение")
                for (QAction* a : top->menu()->actions())
                    if (a->text() == "Потребность") needs = a;
        EXPECT_NE(needs, nullptr);
        if (!needs) return -1;
        const size_t before = messages.messages().size();
        QElapsedTimer clock;
        clock.start();
        needs->trigger();
        EXPECT_LT(clock.elapsed(), 20000) << "the action hung";
        return int(messages.messages().size() - before);
    }

    QString lastMessage() const { return messages.messages().empty() ? QString() : messages.messages().back().text; }

    // The system account's own connection, for what the test sets up and checks.
    QVariant sysScalar(const QString& sql) {
        zdb::Connection sys;
        testdb::connectSys(sys);
        return testdb::scalar(sys, sql);
    }
    qlonglong requests() { return sysScalar("select count(*) from stk_purchase.purchase_doc").toLongLong(); }

    // The action after the server came back runs, as the same login.
    void nextActionRunsAsTheUser(qlonglong requestsBefore) {
        const int shown = requestsShown;
        EXPECT_EQ(newRequest(), 0) << messages.texts().join("; ").toStdString();
        EXPECT_EQ(requestsShown, shown + 1);
        EXPECT_EQ(requests(), requestsBefore + 1);
        EXPECT_EQ(scalar("select current_user").toString(), "planner");
        EXPECT_EQ(scalar("show lock_timeout").toString(), "15s");  // the session's own settings again
    }

    int requestsShown = 0;
};

TEST_F(ServerGone, RestartedServerEndsTheSessionAndTheNextActionReconnects) {
    const qlonglong before = requests();
    const qlonglong pid = scalar("select pg_backend_pid()").toLongLong();
    EXPECT_TRUE(sysScalar(QString("select pg_terminate_backend(%1)").arg(pid)).toBool());
    messages.expectError();
    EXPECT_EQ(newRequest(), 1);
    EXPECT_TRUE(lastMessage().startsWith("Соединение с базой данных потеряно")) << lastMessage().toStdString();
    EXPECT_EQ(requests(), before);
    nextActionRunsAsTheUser(before);
}

TEST_F(ServerGone, StoppedServerIsAClearMessageUntilItIsBack) {
    const qlonglong before = requests();
    {
        ServerStopped stopped;
        // The action under which the server went away, and one while it is still away.
        messages.expectError();
        EXPECT_EQ(newRequest(), 1);
        EXPECT_TRUE(lastMessage().startsWith("Соединение с базой данных потеряно")) << lastMessage().toStdString();
        messages.expectError();
        EXPECT_EQ(newRequest(), 1);
        EXPECT_TRUE(lastMessage().startsWith("Нет соединения с базой данных")) << lastMessage().toStdString();
        EXPECT_EQ(requestsShown, 0);
        stopped.start();
    }
    EXPECT_EQ(requests(), before);
    nextActionRunsAsTheUser(before);
}

TEST_F(ServerGone, ConnectionLostBetweenTheStatementsOfAnActionLeavesNothing) {
    // The lines' insert ends the session, after the header was written.
    sysScalar("create function stk_purchase.end_session() returns trigger language plpgsql as "
              "$$ begin perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); return new; end $$;"
              "create trigger end_session before insert on stk_purchase.purchase_spec "
              "for each row execute function stk_purchase.end_session();"
              "select 1");
    const qlonglong before = requests();
    messages.expectError();
    EXPECT_EQ(newRequest(), 1);
    EXPECT_TRUE(lastMessage().startsWith("Соединение с базой данных потеряно")) << lastMessage().toStdString();
    EXPECT_EQ(requests(), before);  // no header without its lines
    EXPECT_EQ(requestsShown, 0);
    sysScalar("drop trigger end_session on stk_purchase.purchase_spec; select 1");
    nextActionRunsAsTheUser(before);
}

}  // namespace
