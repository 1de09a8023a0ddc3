/*
 * Gives the tests their database: the sys password from the environment or the demo file, a fresh
 * zorna_erp copied from its template over a maintenance connection, connections as sys or as a
 * given login, one-value reads, SQL run by psql as the cluster superuser, and a poll for sessions
 * waiting on locks. A namespace-scope initializer stores the sys account in the data module before
 * main runs. Every later stored-account connection therefore uses sys until a test sets another
 * account.
 */
#include "testdb.h"

#include "Unit6.h"
#include "zorna_config.h"

#include <QFile>
#include <QProcess>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <string>

namespace testdb {

// As scripts/db sets it: the environment, else the demo file. The client
// under test need not have it compiled in.
QString sysPassword() {
    // An empty variable counts as unset and falls through to the file.
    const QString env = qEnvironmentVariable("ZORNA_MAVORET");
    if (!env.isEmpty()) return env;
    QFile f(QStringLiteral(ZORNA_SOURCE_DIR "/data/demo/sys_password"));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no ZORNA_MAVORET and no data/demo/sys_password");
    // Only the first line is read, with its newline and surrounding blanks trimmed.
    return QString::fromUtf8(f.readLine()).trimmed();
}

namespace {
// Test programs set up and inspect the database as the system account before
// any login; the tests of the start-up account switch back to it themselves.
const bool storedAsSys = [] {
    // An exception from sysPassword here escapes a static initializer, so std::terminate ends the
    // program before any test runs.
    TDataModule6::setStoredAccount(QStringLiteral("sys"), sysPassword());
    return true;
}();
}  // namespace

QString startupPassword() {
    const QString env = qEnvironmentVariable("ZORNA_STARTUP_PASSWORD");
    return env.isEmpty() ? QStringLiteral("zorna-startup") : env;
}

void recreate() {
    zdb::Connection maint;
    // The maintenance data source is needed because PostgreSQL refuses to drop the database a
    // session is connected to.
    maint.setConnectionString(QStringLiteral("DSN=zorna_erp_maint;UID=sys;PWD=") + sysPassword());
    maint.open();
    maint.execute(QStringLiteral("DROP DATABASE IF EXISTS zorna_erp WITH (FORCE)"));
    maint.execute(QStringLiteral("CREATE DATABASE zorna_erp TEMPLATE zorna_tpl"));
    maint.execute(QStringLiteral("ALTER DATABASE zorna_erp SET datestyle = 'ISO, DMY'"));
}

void connectSys(zdb::Connection& c) {
    c.close();
    c.setConnectionString(QStringLiteral("Provider=MSDASQL.1;Password=") + sysPassword() +
                          QStringLiteral(";Persist Security Info=True;User ID=sys;Data Source=zorna_erp_dev"));
    c.open();
}

void connectAs(zdb::Connection& c, const QString& login, const QString& password) {
    c.close();
    c.setConnectionString(TDataModule6::connectionString({}, login, password));
    c.open();
}

QVariant scalar(zdb::Connection& c, const QString& sql) {
    zdb::Query q(&c);
    q.setSql(sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0, 0);
}

bool waitForLockWaiter(zdb::Connection& c, qlonglong pid) {
    const QString waiting = QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and ") +
                            (pid ? QStringLiteral("pid = %1").arg(pid) : QStringLiteral("datname = current_database()"));
    // 1500 polls 10 ms apart give the 15 s bound, plus the time the queries themselves take. A pid
    // of 0 widens the match to any session of the current database.
    for (int i = 0; i < 1500; ++i) {
        if (scalar(c, waiting).toInt() > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace testdb

namespace testdb {

void superuserSql(const QString& sql) {
    QProcess p;
    p.setProgram(QStringLiteral(ZORNA_SOURCE_DIR "/scripts/db"));
    p.setArguments({QStringLiteral("psql"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                    QStringLiteral("-d"), QStringLiteral("postgres"), QStringLiteral("-c"), sql});
    p.start();
    // Only a psql that ran to its end with status 0 has done the command.
    if (!p.waitForStarted(10000)) throw std::runtime_error("psql did not start: " + p.errorString().toStdString());
    if (!p.waitForFinished(60000)) {
        // The child is killed and briefly waited for, so it does not outlive the throw.
        p.kill();
        p.waitForFinished(5000);
        throw std::runtime_error("psql did not finish within 60 s: " + sql.toStdString());
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("psql failed (" + std::to_string(p.exitCode()) + "): " + p.readAllStandardError().toStdString());
}

}  // namespace testdb
