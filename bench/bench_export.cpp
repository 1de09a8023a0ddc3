// Export of a long list to a spreadsheet: 100,000 rows of ten columns shaped
// like the stock and order lists (texts, integers, exact decimals, doubles,
// days, moments), from a grid to .xlsx and to .csv. The goal is under 3 s each.
// Needs no database: build/bench/bench_export.
#include "zui_export.h"
#include "zui_grid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Number of generated rows, matching the 100,000 in the header.
constexpr int kRows = 100000;

// An in-memory dataset with no connection; fetch fills the columns and rows directly instead of
// querying.
class Rows : public zdb::Dataset {
public:
    Rows() : zdb::Dataset(nullptr) {}

protected:
    void fetch() override {
        using zdb::FieldType;
        // Ten columns. cnt and reserve are declared Float but filled with decimal text, so the
        // export receives exact decimals next to doubles.
        columns_ = {{"id", FieldType::Integer},   {"marka", FieldType::Text},      {"s_nom", FieldType::Text},
                    {"cnt", FieldType::Float},    {"price", FieldType::Float},     {"reserve", FieldType::Float},
                    {"d_in", FieldType::Date},    {"d_date", FieldType::DateTime}, {"id_stock", FieldType::Integer},
                    {"ral", FieldType::Boolean}};
        const char* kinds[] = {"Кронштейн", "Балка", "Уголок", "Швеллер", "Панель", "Стойка", "Рама", "Полка"};
        rows_.reserve(kRows);
        const QDate day(2024, 1, 1);
        for (int g = 1; g <= kRows; ++g) {
            // For g=1, marka is kinds[1] followed by " 1х1; \"ГОСТ\"". The text contains a
            // semicolon and double quotes, which a .csv writer must escape. Dates cycle over 700
            // days from the start day.
            rows_.push_back({qlonglong(g),
                             QString::fromUtf8(kinds[g % 8]) + QStringLiteral(" %1х%2; \"ГОСТ\"").arg(g % 300).arg(g % 70),
                             QStringLiteral("Вид %1").arg(g % 40),
                             QByteArray::number((g % 100000) / 7.0, 'f', 6),
                             (g % 9000) / 3.0,
                             QByteArray::number(g % 50) + ".250000",
                             day.addDays(g % 700),
                             QDateTime(day.addDays(g % 700), QTime(g % 24, g % 60, g % 60)),
                             qlonglong(g % 12),
                             g % 3 == 0});
        }
    }
};

struct Fixture {
    Rows rows;
    zui::DBGrid grid;
    QTemporaryDir dir;
    Fixture() {
        for (const char* f : {"id", "marka", "s_nom", "cnt", "price", "reserve", "d_in", "d_date", "id_stock", "ral"})
            grid.addColumn(QString::fromLatin1(f), QString::fromLatin1(f), zui::DBGrid::Align::Auto, 90);
        grid.setDataset(&rows);
        rows.open();
        // The export writes the rows in this sorted order, not in the order they were generated.
        rows.setSort("marka DESC, id ASC");  // the view, not the store, is written
    }
};

Fixture& fixture() {
    // Built once, on the first benchmark's first use. Both exports share the same rows, grid and
    // temporary folder.
    static Fixture f;
    return f;
}

void exportTo(benchmark::State& state, const char* name) {
    Fixture& f = fixture();
    const QString path = f.dir.filePath(QString::fromLatin1(name));
    for (auto _ : state) benchmark::DoNotOptimize(zui::exportGrid(f.grid, path));
    state.counters["rows"] = f.rows.recordCount();
    // The size is taken from the file that the last iteration wrote.
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_ExportXlsx(benchmark::State& state) { exportTo(state, "list.xlsx"); }
void BM_ExportCsv(benchmark::State& state) { exportTo(state, "list.csv"); }

BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Defaults to the offscreen platform, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
