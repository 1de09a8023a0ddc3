// The plant after five years (bench/plant_big.sql), all in one run: every list
// screen of the menu opened through the menu itself, the lists opened from
// those screens, the board on the busiest day, and each user action on the
// real code: reserve, choice of the issuing warehouse, issue, shift record
// (through its entry screen), acceptance of a receipt line, take-in of a
// produced line, shipment of a line.
// Goals: a list opens in under 1 s, an action takes under 100 ms, the client
// stays under 500 MB with the largest list open.
// Run with scripts/bench-plant, which builds the plant database.
#include "Unit1.h"
#include "Unit11.h"
#include "Unit36.h"
#include "Unit38.h"
#include "Unit42.h"
#include "Unit45.h"
#include "Unit51.h"
#include "Unit53.h"
#include "Unit6.h"
#include "bench_screens.h"
#include "Unit50.h"
#include "Unit62.h"
#include "Unit80.h"
#include "Unit81.h"
#include "Unit82.h"
#include "Unit83.h"
#include "buildinfo.h"
#include "forms.h"
#include "reserve.h"
#include "warehouse.h"
#include "zui.h"
#include "zui_controls.h"
#include "zui_hooks.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

BuildStamp compiledBuildStamp() { return BuildStamp{20991231, 0}; }

namespace {

// Resident memory of this process in MB.
double rssMb(const char* key = "VmRSS:") {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}

struct Largest {
    double mb = 0;
    QString screen;
} largest;

// What the screen shown last would have let the user see; read at each showing.
QString lastError;

// Ids of one column of a statement, in its order.
std::vector<qlonglong> ids(const QString& sql) {
    zdb::Query q(DataModule6->ADO_DB);
    q.setSql(sql);
    q.open();
    std::vector<qlonglong> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(0).asInteger());
    return out;
}

qlonglong one(const QString& sql) {
    const auto v = ids(sql);
    return v.empty() ? 0 : v.front();
}

void checkErrors(benchmark::State& state) {
    if (!lastError.isEmpty()) state.SkipWithError(lastError.toStdString().c_str());
}

// A menu item or a screen's button: the list opens, the screen is shown (the
// modal runner reads the memory there) and closes at once.
void openScreen(benchmark::State& state, const std::function<void()>& click) {
    lastError.clear();
    for (auto _ : state) click();
    checkErrors(state);
}

// A list a screen opens over its dataset for the chosen header.
void openList(benchmark::State& state, zdb::Query* q, const char* param, qlonglong id) {
    q->close();
    if (param) q->setParam(QLatin1String(param), id);
    zbench::timeReopen(state, q);
}

void registerList(const char* name, const std::function<void(benchmark::State&)>& fn) {
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->MinTime(1);
}

// Runs 'action' on each of 'items' in turn, one per iteration.
template <class F>
void eachOf(benchmark::State& state, const std::vector<qlonglong>& items, F action) {
    lastError.clear();
    size_t i = 0;
    for (auto _ : state) {
        if (i >= items.size()) {
            state.SkipWithError("no more rows to act on: rebuild the plant with --fresh");
            break;
        }
        action(items[i++]);
    }
    checkErrors(state);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    zui::Application app(argc, argv);
    TDataModule6::setStoredAccount(QStringLiteral("sys"), qEnvironmentVariable("PGPASSWORD"));
    const double startMb = rssMb();
    createAllForms();
    Form1->Timer1->stop();
    DataModule6->openStoredConnection();
    DataModule6->delim = QStringLiteral(".");
    // What the login sets: the board leaves out the records never listed.
    for (int shift = 1; shift <= 4; ++shift) DataModule6->smena(shift)->setParam(QStringLiteral("OK"), QStringLiteral("ta"));
    zui::hooks::setModalRunner([](zui::TForm& form) {
        const double mb = rssMb();
        if (mb > largest.mb) largest = {mb, form.objectName()};
    });
    zui::hooks::setMessageSink([](zui::msg::Kind kind, const QString&, const QString& text) {
        if (kind == zui::msg::Kind::Error) lastError = text;
        return false;
    });
    std::printf("memory after start-up: %.0f MB\n", rssMb());

    zdb::Query sizes(DataModule6->ADO_DB);
    sizes.setSql(QStringLiteral(
        "select (select count(*) from mnf_app.app_spec) as lines, (select count(*) from accounts_dep.smena) as records, "
        "(select count(*) from stk_stocks.spec_in) as receipt_lines, (select count(*) from stk_purchase.purchase_spec) as purchase_lines, "
        "(select count(*) from cmn_inventory_items.inventory_items) as items"));
    sizes.open();
    std::printf("request lines %lld, shift records %lld, receipt lines %lld, purchase lines %lld, items %lld\n",
                sizes.fieldByName(QStringLiteral("lines")).asInteger(), sizes.fieldByName(QStringLiteral("records")).asInteger(),
                sizes.fieldByName(QStringLiteral("receipt_lines")).asInteger(),
                sizes.fieldByName(QStringLiteral("purchase_lines")).asInteger(), sizes.fieldByName(QStringLiteral("items")).asInteger());

    // ---- the menu --------------------------------------------------------------
    // Each item as the user picks it: the menu, then the item.
    const char* menu[][3] = {
        {"menu/departments", "Справочники", "Подразделения"},
        {"menu/personnel", "Справочники", "Персонал"},
        {"menu/positions", "Справочники", "Должности"},
        {"menu/roles", "Справочники", "Роли"},
        {"menu/counterparties", "Справочники", "Контрагенты"},
        {"menu/nomenclature_kinds", "Справочники", "Вид номенклатуры"},
        {"menu/items", "Справочники", "ТМЦ"},
        {"menu/operations", "Справочники", "Операции"},
        {"menu/processes", "Справочники", "Техпроцессы"},
        {"menu/administration", "Справочники", "Администрарование"},
        {"menu/needs", "Снабжение", "Потребность"},
        {"menu/purchase_requests", "Снабжение", "Закупка"},
        {"menu/raw_material_stock", "Склады", "Склад сырья и заготовок"},
        {"menu/finished_goods_stock", "Склады", "Склад ГП и заготовок"},
        {"menu/current_production", "Производство", "Номенклатура"},
        {"menu/production_requests", "Производство", "Заявки"},
        {"menu/board_today", "Производство", "Табель"},
        {"menu/month_timesheet_and_pay", "Производство", "Табель за месяц"},
        {"menu/marketing_requests", "Маркетинг", "Заявки"},
    };
    for (const auto& m : menu) {
        QAction* item = nullptr;
        for (QMenu* sub : Form1->MainMenu->findChildren<QMenu*>())
            if (sub->title() == QString::fromUtf8(m[1]))
                for (QAction* a : sub->actions())
                    if (a->text() == QString::fromUtf8(m[2])) item = a;
        if (!item) {
            std::fprintf(stderr, "no menu item %s / %s\n", m[1], m[2]);
            return 1;
        }
        registerList(m[0], [item](benchmark::State& s) { openScreen(s, [item] { item->trigger(); }); });
    }
    registerList("screen/receipt_orders", [](benchmark::State& s) {
        DataModule6->stock->open();
        openScreen(s, [] { Form36->Button1Click(); });
        DataModule6->stock->close();
    });
    registerList("screen/issue_lines", [](benchmark::State& s) {
        DataModule6->stock->open();
        openScreen(s, [] { Form36->Button3Click(); });
        DataModule6->stock->close();
    });
    registerList("screen/finished_goods_orders", [](benchmark::State& s) { openList(s, Form51->stock_in, nullptr, 0); });
    // The shipments, from the finished-goods stock's button: closing the list
    // rereads the stock, as the screen does.
    registerList("screen/shipments", [](benchmark::State& s) {
        Form50->stock->open();
        openScreen(s, [] { Form50->Button3Click(); });
        Form50->stock->close();
    });
    // What "Добавить" offers: the requests with lines left to ship, and the
    // lines left of the newest of them.
    registerList("screen/requests_to_ship", [](benchmark::State& s) { openList(s, Form82->app_doc_out, nullptr, 0); });
    registerList("lines/left_to_ship", [](benchmark::State& s) {
        const qlonglong doc = one(QStringLiteral(
            "select max(as2.id_app_doc) from mnf_app.app_spec as2 where as2.accept_stock = 2 "
            "and not exists (select 1 from stk_stocks.shipment_spec ss where ss.id_app_spec = as2.id)"));
        Form83->to_ship->setParam(QStringLiteral("id_stock"), 7);
        openList(s, Form83->to_ship, "id_app_doc", doc);
    });
    // The lines of the newest header of each document.
    registerList("lines/marketing_request", [](benchmark::State& s) {
        openList(s, Form42->app_spec, "id_app_doc", one(QStringLiteral("select max(id) from mnf_app.app_doc where id_app_doc = 0")));
    });
    registerList("lines/purchase_request", [](benchmark::State& s) {
        openList(s, Form62->purchase_spec, "id_purchase_doc", one(QStringLiteral("select max(id) from stk_purchase.purchase_doc")));
    });
    registerList("lines/receipt_order", [](benchmark::State& s) {
        openList(s, Form38->spec_in, "id_stock_in", one(QStringLiteral("select max(id) from stk_stocks.stock_in where id_department = 9")));
    });
    registerList("lines/finished_goods_order", [](benchmark::State& s) {
        openList(s, Form53->spec_in, "id_stock_in",
                 one(QStringLiteral("select max(si.id) from stk_stocks.stock_in si where si.id_department = 7 "
                                    "and exists (select 1 from stk_stocks.spec_in x where x.id_stock_in = si.id)")));
    });
    registerList("lines/shipment", [](benchmark::State& s) {
        openList(s, Form81->spec, "id_shipment", one(QStringLiteral("select max(id_shipment) from stk_stocks.shipment_spec")));
    });

    // ---- the board on the busiest day ------------------------------------------
    const QDate busiest = [] {
        zdb::Query q(DataModule6->ADO_DB);
        q.setSql(QStringLiteral("select data from accounts_dep.smena group by data order by count(*) desc limit 1"));
        q.open();
        return q.isEmpty() ? QDate::currentDate() : q.fieldByName(QStringLiteral("data")).asDate();
    }();
    registerList("board/busiest_day_all_shifts", [busiest](benchmark::State& s) {
        lastError.clear();
        for (auto _ : s) {
            Form45->DateT->setDate(busiest);
            Form45->DateTChange();
        }
        int rows = 0;
        for (int shift = 1; shift <= 4; ++shift) rows += DataModule6->smena(shift)->recordCount();
        s.counters["rows"] = rows;
        checkErrors(s);
    });

    // ---- the actions -----------------------------------------------------------
    zdb::Connection& db = *DataModule6->ADO_DB;
    QObject owner;
    reserve::Operation reserveOp(&owner, DataModule6->ADO_DB, {false, true, true, {}, {}, {}});
    zwh::Issue issueOp(&owner, DataModule6->ADO_DB);

    // Entered lines, newest first: the reserve takes them one by one.
    benchmark::RegisterBenchmark("action/reserve", [&reserveOp](benchmark::State& s) {
        const auto lines = ids(QStringLiteral("select as1.id from mnf_app.app_spec as1 where as1.state = 0 and not as1.accept "
                                              "and as1.id_gds is not null order by as1.id desc limit 400"));
        int reserved = 0;
        eachOf(s, lines, [&](qlonglong id) {
            s.PauseTiming();
            const qlonglong gds = one(QStringLiteral("select id_gds from mnf_app.app_spec where id = %1").arg(id));
            s.ResumeTiming();
            reserved += reserveOp.reserveLine(int(id), int(gds)).reserved;
        });
        s.counters["reserved"] = reserved;
    })->Unit(benchmark::kMillisecond)->Iterations(200);

    // The storekeeper names the warehouse of each waiting issue line: blanks
    // lie in the blanks' warehouse, the rest in the raw materials'.
    benchmark::RegisterBenchmark("action/choose_issue_warehouse", [&db](benchmark::State& s) {
        const auto lines = ids(QStringLiteral("select so.id from stk_stocks.spec_out so where so.id_stock_out = 0 and not so.accept "
                                              "order by so.id_app_spec, so.id limit 600"));
        int done = 0;
        eachOf(s, lines, [&](qlonglong id) {
            s.PauseTiming();
            const int warehouse = int(one(QStringLiteral("select case when ii.id_type = 1 then 8 else 9 end from stk_stocks.spec_out so "
                                                         "join cmn_inventory_items.inventory_items ii on ii.id = so.id_gds where so.id = %1")
                                              .arg(id)));
            s.ResumeTiming();
            done += zwh::chooseIssueWarehouse(db, id, warehouse) == zwh::Outcome::Done;
        });
        s.counters["named"] = done;
    })->Unit(benchmark::kMillisecond)->Iterations(400);

    // Reserved lines whose issue lines all name a warehouse, issued by their material's line.
    benchmark::RegisterBenchmark("action/issue", [&issueOp](benchmark::State& s) {
        const auto lines = ids(QStringLiteral(
            "select min(so.id) from stk_stocks.spec_out so join mnf_app.app_spec as1 on as1.id = so.id_app_spec "
            "where as1.state = 1 and so.id_gds = as1.id_gds group by so.id_app_spec "
            "having bool_and(not exists (select 1 from stk_stocks.spec_out o where o.id_app_spec = so.id_app_spec and o.id_stock_out = 0)) "
            "order by 1 limit 300"));
        int issued = 0;
        eachOf(s, lines, [&](qlonglong id) { issued += issueOp.issue(id) == zwh::Issue::Result::Issued; });
        s.counters["issued"] = issued;
    })->Unit(benchmark::kMillisecond)->Iterations(150);

    // A new record through the entry screen, as the master fills it in from
    // the board: product, line, worker, quantity 1, hours; only "Запись" is timed.
    benchmark::RegisterBenchmark("action/shift_record", [](benchmark::State& s) {
        const QDate today = QDate::currentDate();
        Form45->FormActivate();
        const auto lines = ids(QStringLiteral(
            "select as1.id from mnf_app.app_spec as1 join mnf_proc_tech.tp_operation t on t.app_spec_id = as1.id and t.orderby = 1 "
            "where as1.state = 2 and t.done + 1 <= t.cnt and as1.cnt - as1.done >= 1 "
            "and (select count(distinct t2.tp_id) from mnf_proc_tech.tp_operation t2 where t2.app_spec_id = as1.id) = 1 "
            "order by as1.id desc limit 400"));
        const qlonglong worker = one(QStringLiteral("select id from cmn_contractor.person where s_caption like 'Рабочий %' order by id limit 1"));
        lastError.clear();
        size_t i = 0;
        int written = 0;
        for (auto _ : s) {
            if (i >= lines.size()) {
                s.SkipWithError("no more lines in production");
                break;
            }
            const qlonglong line = lines[i++];
            double seconds = 0;
            const qlonglong item = one(QStringLiteral("select id_ii from mnf_app.app_spec where id = %1").arg(line));
            zui::hooks::ModalRunner previous = zui::hooks::setModalRunner([&](zui::TForm&) {
                Form11->LCB_id_doc->setKeyValue(item);
                Form11->LCB_id_docCloseUp();
                Form11->LCB_id_doc_item->setKeyValue(line);
                Form11->LCB_id_doc_itemCloseUp();
                Form11->w_id = int(worker);
                Form11->Edit1->setText(QStringLiteral("Рабочий"));
                Form11->Edit3->setText(QStringLiteral("1"));
                Form11->Edit6->setText(QStringLiteral("2"));
                const auto t0 = std::chrono::steady_clock::now();
                // As the button's handler does: a refusal is shown, never thrown further.
                try {
                    Form11->Button1Click();
                } catch (const zdb::DbError& e) {
                    lastError = e.text();
                }
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                written += Form11->record_id != 0;
            });
            Form11->showNew(today);
            zui::hooks::setModalRunner(previous);
            s.SetIterationTime(seconds);
        }
        s.counters["written"] = written;
        checkErrors(s);
    })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

    benchmark::RegisterBenchmark("action/accept_receipt_line", [&db](benchmark::State& s) {
        const auto lines = ids(QStringLiteral("select id from stk_stocks.spec_in where not accept order by id limit 500"));
        int accepted = 0;
        eachOf(s, lines, [&](qlonglong id) { accepted += zwh::acceptReceiptLine(db, id) == zwh::Outcome::Done; });
        s.counters["accepted"] = accepted;
    })->Unit(benchmark::kMillisecond)->Iterations(300);

    // A produced line marked as "Принять" marks it (its work booked), taken
    // into an empty finished-goods order as "Сохранить" does; only the
    // take-in is timed.
    benchmark::RegisterBenchmark("action/take_in", [&db](benchmark::State& s) {
        const auto lines = ids(QStringLiteral("select id from mnf_app.app_spec where state = 3 and accept_stock = 0 order by id desc limit 400"));
        const auto orders = ids(QStringLiteral("select si.id from stk_stocks.stock_in si where si.id_department = 7 "
                                               "and not exists (select 1 from stk_stocks.spec_in x where x.id_stock_in = si.id) "
                                               "order by si.id limit 400"));
        lastError.clear();
        size_t i = 0;
        int taken = 0;
        for (auto _ : s) {
            if (i >= lines.size() || i >= orders.size()) {
                s.SkipWithError("no more produced lines or empty orders: rebuild the plant with --fresh");
                break;
            }
            s.PauseTiming();
            const QString line = QString::number(lines[i]);
            db.execute(QStringLiteral("UPDATE mnf_app.app_spec as2 SET accept_stock=1, job_price=coalesce((select sum(s.cena*s.kol_vo)::t_money "
                                      "from accounts_dep.smena s where s.i_id=as2.id_ii and s.id_doc_item=as2.id), 0) "
                                      "where as2.id=") + line + QStringLiteral(" and as2.state=3 and as2.accept_stock=0"));
            s.ResumeTiming();
            const zwh::TakeIn done = zwh::takeIn(db, orders[i], {lines[i]});
            if (done.outcome != zwh::Outcome::Done) lastError = QStringLiteral("take-in refused for line ") + line;
            taken += done.taken;
            ++i;
        }
        s.counters["taken"] = taken;
        checkErrors(s);
    })->Unit(benchmark::kMillisecond)->Iterations(200);

    // What is left of a taken-in line, shipped in a shipment of its request
    // (the one already made for the other lines); only the line is timed.
    benchmark::RegisterBenchmark("action/ship_line", [&db](benchmark::State& s) {
        const auto lines = ids(QStringLiteral(
            "select as2.id from mnf_app.app_spec as2 where as2.accept_stock = 2 "
            "and exists (select 1 from stk_stocks.shipment sh where sh.id_app_doc = as2.id_app_doc and sh.id_department = 7) "
            "and not exists (select 1 from stk_stocks.shipment_spec ss where ss.id_app_spec = as2.id) order by as2.id desc limit 400"));
        int shipped = 0;
        eachOf(s, lines, [&](qlonglong id) {
            s.PauseTiming();
            const qlonglong shipment = one(QStringLiteral("select max(sh.id) from stk_stocks.shipment sh join mnf_app.app_spec as2 "
                                                          "on as2.id_app_doc = sh.id_app_doc where as2.id = %1 and sh.id_department = 7")
                                               .arg(id));
            const qlonglong left = one(QStringLiteral("select sum(cnt_gds)::bigint from stk_stocks.spec_in where id_app_spec = %1 and accept")
                                           .arg(id));
            s.ResumeTiming();
            const zwh::Outcome done = zwh::shipLine(db, shipment, id, QString::number(left));
            if (done != zwh::Outcome::Done) lastError = QStringLiteral("shipment refused for line %1").arg(id);
            shipped += done == zwh::Outcome::Done;
        });
        s.counters["shipped"] = shipped;
    })->Unit(benchmark::kMillisecond)->Iterations(300);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("memory: %.0f MB at start, %.0f MB at most (VmHWM); the largest while a screen was open: %.0f MB (%s)\n", startMb,
                rssMb("VmHWM:"), largest.mb, largest.screen.toUtf8().constData());
    return 0;
}
