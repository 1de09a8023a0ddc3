// The month's timesheet and pay sheet on a big plant (bench/plant_shifts.sql:
// 1,000,000 shift records over twelve months, with their timesheet): reading
// each list of the busiest month, the whole screen's reading, the check of the
// timesheet against the records and one worker's records. Goal: each under 500 ms.
// Run with scripts/bench-tabel, which builds the plant database.
#include "Unit6.h"
#include "bench_screens.h"
#include "Unit70.h"
#include "Unit71.h"
#include "Unit72.h"
#include "zui.h"

#include <QComboBox>
#include <QSpinBox>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_OpenTimesheet(benchmark::State& state) { zbench::timeReopen(state, Form70->h_tabel); }
void BM_OpenPaySheet(benchmark::State& state) { zbench::timeReopen(state, Form70->smena_pay); }

void BM_ReadMonth(benchmark::State& state) {
    for (auto _ : state) Form70->readMonth();
    state.counters["rows"] = Form70->h_tabel->recordCount() + Form70->smena_pay->recordCount();
}

void BM_CheckTimesheet(benchmark::State& state) {
    int differ = 0;
    for (auto _ : state) differ = Form70->checkTimesheet();
    state.counters["differences"] = differ;
}

void BM_WorkerRecords(benchmark::State& state) {
    zdb::Query* q = Form71->smena;
    if (!Form70->smena_pay->active()) Form70->readMonth();  // the worker comes from the pay sheet
    const auto [from, to] = monthBounds(Form70->month(), Form70->year());
    q->setParam(QStringLiteral("w_id"), Form70->smena_pay->fieldByName(QStringLiteral("w_id")).asInteger());
    q->setParam(QStringLiteral("d_from"), from);
    q->setParam(QStringLiteral("d_to"), to);
    zbench::timeReopen(state, q);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    zui::Application app(argc, argv);
    zbench::connectDataModule();
    zui::createForm(Form70);
    zui::createForm(Form71);
    zui::createForm(Form72);
    // The busiest month of the records.
    zdb::Query busiest(DataModule6->ADO_DB);
    busiest.setSql(QStringLiteral("select count(*) as n, (select count(*) from accounts_dep.smena) as total, "
                                  "extract(month from data)::integer as m, extract(year from data)::integer as y "
                                  "from accounts_dep.smena group by 3, 4 order by 1 desc limit 1"));
    busiest.open();
    if (busiest.isEmpty()) {
        std::fprintf(stderr, "no shift records: build the plant with scripts/bench-tabel\n");
        return 1;
    }
    std::printf("shift records: %lld, of them in %lld.%lld: %lld\n", busiest.fieldByName(QStringLiteral("total")).asInteger(),
                busiest.fieldByName(QStringLiteral("m")).asInteger(), busiest.fieldByName(QStringLiteral("y")).asInteger(),
                busiest.fieldByName(QStringLiteral("n")).asInteger());
    Form70->SpinEdit1->setValue(int(busiest.fieldByName(QStringLiteral("y")).asInteger()));
    Form70->ComboBox1->setCurrentIndex(int(busiest.fieldByName(QStringLiteral("m")).asInteger()) - 1);
    Form70->department->open();
    Form70->readMonth();
    benchmark::RegisterBenchmark("open_timesheet", BM_OpenTimesheet)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark("open_pay_sheet", BM_OpenPaySheet)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark("read_month_both", BM_ReadMonth)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark("check_timesheet", BM_CheckTimesheet)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark("worker_records", BM_WorkerRecords)->Unit(benchmark::kMillisecond)->MinTime(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
