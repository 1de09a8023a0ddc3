/*
 * Wraps one ODBC connection for the program. It keeps a process-wide environment handle, one
 * connection handle per Connection, statements allocated on that handle, and Transaction guards
 * that switch autocommit off. ODBC results go through odbc::check, which turns a failure into a
 * DbError carrying the driver's messages and first SQLSTATE. Connection::fail reads that state; on
 * a lost session it frees the handle, and the next Statement or beginTransaction reopens it
 * through recover. A transaction cut off this way sets transactionLost_, and recover refuses all
 * work until rollback or close clears it. Connection strings in OLE DB provider form are rewritten
 * to DSN/UID/PWD before connecting.
 */
#include "odbc_util.h"

#include <QRegularExpression>

#include <malloc.h>

namespace zdb {

// The text and SQLSTATE are kept separately, and the text is also handed to runtime_error for
// what().
DbError::DbError(const QString& text, const QString& state)
    : std::runtime_error(text.toStdString()), text_(text), state_(state) {}

// Always wraps the value in braces and doubles each closing brace, so "a}b" becomes "{a}}b}". It
// is used for passwords whatever their content.
QString connectionValue(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

namespace odbc {

// Reads diagnostic records from number 1 upward until SQLGetDiagRecW stops succeeding, which it
// does past the last record. Empty and repeated messages are dropped, and the rest are joined with
// newlines. Only record 1's state goes to firstState.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, QString* firstState) {
    QStringList parts;
    for (SQLSMALLINT i = 1;; ++i) {
        // An SQLSTATE is five characters plus the terminator.
        SQLWCHAR state[6];
        SQLINTEGER native = 0;
        SQLWCHAR msg[4096];
        SQLSMALLINT len = 0;
        SQLRETURN rc = SQLGetDiagRecW(handleType, handle, i, state, &native, msg, SQLSMALLINT(std::size(msg)), &len);
        if (!SQL_SUCCEEDED(rc)) break;
        if (i == 1 && firstState) *firstState = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
        // len reports the message's full length even when it was cut off, so it is clamped to the
        // buffer minus the terminator: a 5000-character message gives 4095.
        len = std::min<SQLSMALLINT>(len, SQLSMALLINT(std::size(msg) - 1));
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(msg), len).trimmed();
        // The driver manager's and driver's bracketed names mean nothing to a user.
        static const QRegularExpression brackets(QStringLiteral("^(\\[[^\\]]*\\])+\\s*"));
        text.remove(brackets);
        if (!text.isEmpty() && !parts.contains(text)) parts << text;
    }
    return parts.join(QLatin1Char('\n'));
}

// SQL_NO_DATA counts as success. Without a handle there are no records to read, so the message
// falls back to naming the failed call.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char* what) {
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
    QString state;
    QString text = handle ? diagnostics(handleType, handle, &state) : QString();
    if (text.isEmpty()) text = QStringLiteral("Ошибка ODBC (%1)").arg(QLatin1String(what));
    throw DbError(text, state);
}

// recover runs first, so a connection lost earlier is reopened before a statement is allocated. It
// also throws while a lost transaction blocks the connection.
Statement::Statement(Connection* c) {
    if (c) c->recover();
    if (!c || !c->connected()) throw DbError(QStringLiteral("Нет подключения к базе данных"));
    SQLHDBC dbc = static_cast<SQLHDBC>(c->handle());
    // The statement handle does not exist on failure, so the diagnostics come from the connection
    // handle.
    check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h), SQL_HANDLE_DBC, dbc, "SQLAllocHandle");
}

Statement::~Statement() {
    if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
}

}  // namespace odbc

namespace {

// Allocated on first use through a static local. If the allocation throws, the initialisation is
// tried again at the next call. ODBC requires the version attribute to be set before connection
// handles are allocated on the environment.
SQLHENV environment() {
    static SQLHENV env = [] {
        SQLHENV e = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e)))
            throw DbError(QStringLiteral("Не удалось инициализировать ODBC"));
        SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return e;
    }();
    return env;
}

// Splits "a=1;b=2" into pairs, honouring ODBC's {braced} values.
QList<std::pair<QString, QString>> splitPairs(const QString& cs) {
    // Example: "DSN={a;b}}c};UID=x" gives ("DSN", "a;b}c") and ("UID", "x"). Text after a closing
    // brace up to the next ';' is dropped, a missing closing brace takes the rest of the string,
    // and pairs with an empty key are skipped.
    QList<std::pair<QString, QString>> out;
    int i = 0;
    const int n = int(cs.size());
    while (i < n) {
        int eq = int(cs.indexOf(QLatin1Char('='), i));
        if (eq < 0) break;
        QString key = cs.mid(i, eq - i).trimmed();
        QString value;
        int j = eq + 1;
        if (j < n && cs[j] == QLatin1Char('{')) {
            ++j;
            while (j < n) {
                if (cs[j] == QLatin1Char('}')) {
                    if (j + 1 < n && cs[j + 1] == QLatin1Char('}')) { value += QLatin1Char('}'); j += 2; continue; }
                    ++j;
                    break;
                }
                value += cs[j++];
            }
            int semi = int(cs.indexOf(QLatin1Char(';'), j));
            i = semi < 0 ? n : semi + 1;
        } else {
            int semi = int(cs.indexOf(QLatin1Char(';'), j));
            value = cs.mid(j, (semi < 0 ? n : semi) - j);
            i = semi < 0 ? n : semi + 1;
        }
        if (!key.isEmpty()) out.append({key, value});
    }
    return out;
}

// Braces only when needed: "prod" stays as it is, while "my dsn" becomes "{my dsn}". splitPairs
// removed the escaping, so it has to be added back here.
QString braced(const QString& v) {
    if (!v.contains(QRegularExpression(QStringLiteral("[;{}=\\s]")))) return v;
    QString b = v;
    b.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + b + QLatin1Char('}');
}

}  // namespace

// A null handle means the connection is not open; connected() tests exactly that.
struct Connection::Impl {
    SQLHDBC dbc = SQL_NULL_HDBC;
};

namespace {
// Lists are read whole, cell by cell, and dropped at every reopen. By default
// glibc hands such memory back to the system at once and faults it in again
// at the next reading, which doubled the time of opening a list of 100,000
// request lines; the process keeps it instead.
void keepFreedMemory() {
    static const bool done = [] {
        // 32 << 20 is 32 MiB: blocks below that come from the heap rather than from separate
        // mappings. The 1 GiB trim threshold keeps that much freed memory at the heap top.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        return true;
    }();
    (void)done;
}
}  // namespace

Connection::Connection(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) { keepFreedMemory(); }

Connection::~Connection() {
    // close rolls back and releases the handle; any exception is swallowed because a destructor
    // must not throw.
    try { close(); } catch (...) {}
}

void Connection::setConnectionString(const QString& cs) { connectionString_ = cs; }

// A string without a Provider key passes through unchanged. Example: "Provider=X;Data Source=My
// DB;User ID=ann;Password=pw1;Persist Security Info=False" becomes "DSN={My
// DB};UID=ann;PWD={pw1}". Other keys are kept with their values re-braced as needed.
QString Connection::odbcConnectionString(const QString& cs) {
    const auto pairs = splitPairs(cs);
    bool provider = false;
    for (const auto& [k, v] : pairs)
        if (k.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0) provider = true;
    if (!provider) return cs;
    // The OLE DB provider form names a data source; the driver manager wants DSN/UID/PWD.
    QStringList out;
    for (const auto& [k, v] : pairs) {
        if (k.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0) out << QStringLiteral("DSN=") + braced(v);
        else if (k.compare(QLatin1String("User ID"), Qt::CaseInsensitive) == 0) out << QStringLiteral("UID=") + braced(v);
        else if (k.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) out << QStringLiteral("PWD=") + connectionValue(v);
        else if (k.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0 ||
                 k.compare(QLatin1String("Persist Security Info"), Qt::CaseInsensitive) == 0) continue;
        else out << k + QLatin1Char('=') + braced(v);
    }
    return out.join(QLatin1Char(';'));
}

// Does nothing when already connected. On failure, the diagnostics are read before the handle is
// freed, because they live on it.
void Connection::open() {
    if (connected()) return;
    SQLHENV env = environment();
    SQLHDBC dbc = SQL_NULL_HDBC;
    odbc::check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, "SQLAllocHandle");
    // Logging in is limited to 10 seconds.
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
    std::u16string cs = odbc::wide(odbcConnectionString(connectionString_));
    SQLWCHAR out[2048];
    SQLSMALLINT outLen = 0;
    SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, odbc::wptr(cs), SQLSMALLINT(cs.size()), out,
                                     SQLSMALLINT(std::size(out)), &outLen, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        QString text = odbc::diagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        throw DbError(text.isEmpty() ? QStringLiteral("Не удалось подключиться к базе данных") : text);
    }
    // The handle is stored and both flags cleared before the setup SQL runs, so the connection
    // counts as connected for it.
    d->dbc = dbc;
    inTransaction_ = false;
    lost_ = false;
    if (!sessionSetup_.trimmed().isEmpty()) {
        try {
            execute(sessionSetup_);
        } catch (...) {
            // A failing setup statement closes the connection, so it is never left open without
            // its session settings.
            close();
            throw;
        }
    }
}

namespace {

// The server or the way to it is gone: 08 is the class of connection
// exceptions, 57P01..57P03 a server shutting down or restarting.
bool connectionLostState(const QString& s) {
    return s.startsWith(QLatin1String("08")) || s == QLatin1String("57P01") || s == QLatin1String("57P02") ||
           s == QLatin1String("57P03");
}

}  // namespace

// Always throws. A lost session frees the handle without a rollback, since the server side is
// gone. transactionLost_ is ORed in, so it stays set until rollback or close. States 57014 (query
// cancelled) and 55P03 (lock not available) get explanatory messages, and any other error is
// rethrown as it came.
void Connection::fail(const DbError& e) {
    const QString& s = e.state();
    if (connectionLostState(s) && d->dbc) {
        // The handle is of no further use; a transaction on it is gone with the session.
        SQLDisconnect(d->dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
        d->dbc = SQL_NULL_HDBC;
        transactionLost_ = transactionLost_ || inTransaction_;
        inTransaction_ = false;
        lost_ = true;
        throw DbError(QStringLiteral("Соединение с базой данных потеряно; действие не выполнено, ничего из него не записано. "
                                     "Следующее действие восстановит соединение.\n") + e.text(), s);
    }
    if (s == QLatin1String("57014"))
        throw DbError(QStringLiteral("Запрос выполнялся слишком долго и прерван; ничего не изменено.\n") + e.text(), s);
    if (s == QLatin1String("55P03"))
        throw DbError(QStringLiteral("Данные заняты другим пользователем; ничего не изменено, повторите позже.\n") + e.text(), s);
    throw e;
}

// The lost-transaction check comes before reconnecting, so a blocked connection is not reopened.
// An open failure is rethrown with a prefix and its original state.
void Connection::recover() {
    // Whatever the action still sends after its transaction was lost would be
    // written alone: refused until the transaction's guard ends.
    if (transactionLost_)
        throw DbError(QStringLiteral("Соединение с базой данных было потеряно посреди действия; ничего из него не записано. "
                                     "Повторите действие."));
    if (!lost_) return;
    try {
        open();
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("Нет соединения с базой данных.\n") + e.text(), e.state());
    }
}

void Connection::close() {
    // The flags are cleared even when there is no handle, so close also ends a lost state.
    lost_ = false;
    transactionLost_ = false;
    if (!d->dbc) return;
    // Listeners are told while the handle is still open, before the rollback and disconnect.
    emit aboutToClose();
    if (inTransaction_) SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
    inTransaction_ = false;
    SQLDisconnect(d->dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
    d->dbc = SQL_NULL_HDBC;
}

bool Connection::connected() const { return d->dbc != SQL_NULL_HDBC; }

void* Connection::handle() const { return d->dbc; }

void Connection::execute(const QString& sql) {
    Command c(this);
    c.execute(sql);
}

// A call while a transaction is already open does nothing, so transactions are flat. In ODBC,
// switching autocommit off is what starts the transaction.
void Connection::beginTransaction() {
    recover();
    if (!connected()) throw DbError(QStringLiteral("Нет подключения к базе данных"));
    if (inTransaction_) return;
    odbc::check(SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
                SQL_HANDLE_DBC, d->dbc, "SQL_AUTOCOMMIT_OFF");
    inTransaction_ = true;
}

void Connection::commit() {
    if (transactionLost_) recover();  // refuses: a lost transaction must not pass for committed
    if (!inTransaction_) return;
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_COMMIT);
    QString state;
    // The diagnostics are read before the rollback below, whose own call on the handle would
    // replace them.
    QString err = SQL_SUCCEEDED(rc) ? QString() : odbc::diagnostics(SQL_HANDLE_DBC, d->dbc, &state);
    if (!SQL_SUCCEEDED(rc)) SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
    // Autocommit is restored and the flag cleared whatever the outcome; only then may fail throw,
    // possibly reclassifying the error as a lost connection.
    SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    inTransaction_ = false;
    if (!SQL_SUCCEEDED(rc)) fail(DbError(err.isEmpty() ? QStringLiteral("Ошибка фиксации транзакции") : err, state));
}

void Connection::rollback() {
    // Cleared first and always, so a guard ending after a lost session unblocks the connection
    // even though nothing is open.
    transactionLost_ = false;
    if (!inTransaction_ || !d->dbc) return;
    SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    inTransaction_ = false;
}

// Only the guard that began the transaction owns it. Guards created inside an open transaction
// neither commit nor roll back, so the outermost guard decides.
Transaction::Transaction(Connection& connection) : connection_(connection) {
    if (!connection_.inTransaction()) {
        connection_.beginTransaction();
        owner_ = true;
    }
}

Transaction::~Transaction() {
    if (owner_ && !done_) connection_.rollback();
}

void Transaction::commit() {
    // done_ is set only after commit returns. If commit throws, the destructor still rolls back,
    // which also clears transactionLost_.
    if (owner_ && !done_) connection_.commit();
    done_ = true;
}

}  // namespace zdb
