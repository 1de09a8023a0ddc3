/*
 * These tests make sure that an action either finishes or, when any one of its database writes
 * fails, shows an error and leaves every table unchanged. install() puts a per-statement trigger
 * on every user table: it counts writes in a sequence, logs "schema.table:OP" in a session setting
 * and raises an exception at the step given by zorna.fault_at. It also builds a query that hashes
 * every table. check() first runs the action inside a transaction that is rolled back, to count
 * its writes. It then reruns the action once for each write, failing at that write. The action's
 * drive must call press(), because check() fails when press never took its snapshots.
 */
#include "fault_fixture.h"

#include "Unit1.h"

#include <QMenuBar>

using namespace zui::testing;

namespace {

// The counter is a sequence: it counts across transactions and survives the rollback.
const char* kInstall = R"SQL(
create sequence public.fault_step;
create function public.fault_step() returns trigger language plpgsql as $$
declare
  n bigint := nextval('public.fault_step');
begin
  perform set_config('zorna.fault_log', coalesce(current_setting('zorna.fault_log', true), '') || ' ' || TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME || ':' || TG_OP, false);
  if n = coalesce(nullif(current_setting('zorna.fault_at', true), ''), '0')::bigint then
    raise exception 'сбой на шаге %', n;
  end if;
  return null;
end $$;
do $$
declare t record;
begin
  for t in select schemaname, tablename from pg_tables where schemaname not in ('pg_catalog', 'information_schema') loop
    execute format('create trigger zz_fault_step before insert or update or delete or truncate on %I.%I '
                   'for each statement execute function public.fault_step()', t.schemaname, t.tablename);
  end loop;
end $$;
)SQL";

// This is the exception text the trigger raises at step n; check looks for it in the last message.
QString failure(int step) { return QStringLiteral("сбой на шаге %1").arg(step); }

}  // namespace

void FaultTest::install() {
    sql(QString::fromUtf8(kInstall));
    // The query is built once from pg_tables. For each table it gives "schema.table=" followed by
    // the md5 of its rows sorted as text, or "-" when the table is empty; the entries are joined
    // by spaces in table order.
    snapshotSql_ = text(QStringLiteral(
        "select 'select concat_ws('' '', ' || string_agg(format('%L || ''='' || coalesce((select md5(string_agg(x::text, '','' "
        "order by x::text)) from %I.%I x), ''-'')', schemaname || '.' || tablename, schemaname, tablename), ', ' "
        "order by schemaname, tablename) || ')' from pg_tables where schemaname not in ('pg_catalog', 'information_schema')"));
}

QString FaultTest::snapshot() { return text(snapshotSql_); }

void FaultTest::press(const std::function<void()>& gesture) {
    // setval with false makes the next nextval return 1, so the first write is step 1. With
    // fault_at 0 no step ever matches.
    sql(QStringLiteral("select setval('public.fault_step', 1, false); set zorna.fault_log = ''; set zorna.fault_at = '%1'").arg(failAt_));
    if (failAt_ > 0) messages.expectError();
    messages.clear();
    atPress_ = snapshot();
    gesture();
    sql(QStringLiteral("set zorna.fault_at = '0'"));
    // is_called stays false until the first nextval after the reset, so no writes reads as 0.
    writes_ = scalar(QStringLiteral("select case when is_called then last_value else 0 end from public.fault_step")).toInt();
    afterPress_ = snapshot();
    // The log is kept only from the counting run, where it names each step in the traces of the
    // failing runs.
    if (failAt_ == 0) log_ = text(QStringLiteral("select current_setting('zorna.fault_log', true)")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The two snapshots are compared entry by entry by position, and the names of tables whose hash
// differs are returned. The comparison assumes both snapshots list the tables in the same order.
QStringList FaultTest::changed(const QString& before, const QString& after) {
    const QStringList a = before.split(QLatin1Char(' ')), b = after.split(QLatin1Char(' '));
    QStringList out;
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) out << a.value(i).section(QLatin1Char('='), 0, 0);
    return out;
}

void FaultTest::check(const Action& a) {
    SCOPED_TRACE(a.name);
    fresh();
    if (a.setup) a.setup(*this);
    // install runs after setup, so the setup's writes are not counted and the tables it creates
    // also get the trigger.
    install();

    // The writes of the action, counted in a transaction that the action joins.
    failAt_ = 0;
    atPress_.clear();
    const QString before = snapshot();
    for (bool answer : a.answers) messages.answers.push(answer);
    // The counting run joins this transaction, and the rollback must return every table to its
    // earlier state.
    db().beginTransaction();
    a.drive(*this);
    ASSERT_TRUE(db().inTransaction()) << "the action ended the transaction it joined";
    db().rollback();
    ASSERT_EQ(changed(before, snapshot()), QStringList{});
    const int writes = writes_;
    ASSERT_FALSE(atPress_.isEmpty()) << "the action was never reached";
    ASSERT_NE(afterPress_, atPress_) << "the action wrote nothing: " << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_GE(writes, 1);

    // For each counted write, the rerun fails at that step. It expects no transaction left open,
    // an error naming the step, and the same snapshot after the press as at the press.
    for (failAt_ = 1; failAt_ <= writes; ++failAt_) {
        SCOPED_TRACE(QStringLiteral("%1 of %2: %3").arg(failure(failAt_)).arg(writes).arg(log_.value(failAt_ - 1)).toStdString());
        for (bool answer : a.answers) messages.answers.push(answer);
        a.drive(*this);
        EXPECT_FALSE(db().inTransaction());
        ASSERT_FALSE(messages.messages().empty());
        const Message& last = messages.messages().back();
        EXPECT_EQ(last.kind, zui::msg::Kind::Error);
        EXPECT_TRUE(last.text.contains(failure(failAt_))) << last.text.toStdString();
        EXPECT_EQ(changed(atPress_, afterPress_), QStringList{});
    }
    failAt_ = 0;
}

// Finds the item by its top-level menu's text and then by its own text. If either is missing, it
// records a failure and returns nullptr.
QAction* menuItem(const QString& menu, const QString& item) {
    for (QAction* top : Form1->MainMenu->actions())
        if (top->text() == menu && top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == item) return a;
    ADD_FAILURE() << "no menu item " << menu.toStdString() << " / " << item.toStdString();
    return nullptr;
}
