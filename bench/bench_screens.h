// What the benchmarks of the screens share: the data module on the system
// account (PGPASSWORD), and the timing of a list's reopening.
#pragma once

#include "Unit6.h"

#include <benchmark/benchmark.h>

namespace zbench {

// The shared connection as the screens use it after a login; decimals with a
// point, as the benchmark databases record.
inline void connectDataModule() {
    TDataModule6::setStoredAccount(QStringLiteral("sys"), qEnvironmentVariable("PGPASSWORD"));
    if (!DataModule6) DataModule6 = new TDataModule6;
    DataModule6->openStoredConnection();
    DataModule6->delim = QStringLiteral(".");
}

// One close and open of 'q' per iteration; its rows as a counter. The list is
// left closed, as a screen leaves it.
inline void timeReopen(benchmark::State& state, zdb::Query* q) {
    for (auto _ : state) {
        q->close();
        q->open();
        benchmark::DoNotOptimize(q->recordCount());
    }
    state.counters["rows"] = q->recordCount();
    q->close();
}

}  // namespace zbench
