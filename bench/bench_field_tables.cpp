// Loading controlled-source field data into a data table, per kind: a GDP
// AVG file of 5000 data lines, a V8 export of about 2 MB and a Langfang
// directory of 500 R/P pairs. Each is measured three ways in one run: the
// bytes read line by line and split into fields (the baseline), the reader
// alone, and the table loading the same path (reader, receivers shared with
// the wizard, rows filled). Run with --benchmark_repetitions=10 and take the
// ratios of the "_min" lines.
#include "fieldfiles.h"
#include "guibench.h"
#include "splitbaseline.h"
#include "formats/avgfile.h"
#include "formats/lfsfile.h"
#include "formats/v8file.h"
#include "model/datatypes.h"
#include "wizard/tabwidget_lfs.h"
#include "wizard/wizard_dataimport.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>


namespace {

constexpr int lfsPairs = 500;
constexpr int lfsFrequencies = 40;

struct Fixtures {
    QTemporaryDir dir;
    QString avg, v8, lfsDir;
    QStringList lfsRNames;  // in the table's order
    QStringList allLfsFiles;
    Fixtures()
    {
        auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        };
        avg = dir.filePath("line.avg");
        write(avg, benchfiles::avgText(200, 25));
        v8 = dir.filePath("line.txt");
        write(v8, benchfiles::v8Text(240, 240));
        lfsDir = dir.filePath("lfs");
        QDir().mkpath(lfsDir);
        for (int i = 0; i < lfsPairs; ++i) {
            const QString rest = QString("%1.dat").arg(i, 4, 10, QChar('0'));
            const auto pair = benchfiles::lfsPair(i, lfsFrequencies);
            write(QDir(lfsDir).filePath("rxy" + rest), pair.first);
            write(QDir(lfsDir).filePath("pxy" + rest), pair.second);
            lfsRNames << "rxy" + rest;
            allLfsFiles << QDir(lfsDir).filePath("rxy" + rest) << QDir(lfsDir).filePath("pxy" + rest);
        }
    }
};

const Fixtures &fixtures()
{
    static const Fixtures f;
    return f;
}

Wizard_DataImport *theWizard = nullptr;

Wizard_DataImport &wizardFor(int kind, int dataType)
{
    Wizard_DataImport &w = *theWizard;
    w.m_settings.D1Type = kind;
    w.m_settings.D2Type = 0;
    w.m_settings.D3DtType = dataType;
    w.m_gs = QVector<define_Gs>(1);
    w.m_gs[0].flag = QStringLiteral("2");
    return w;
}

void loadTable(benchmark::State &state, const QString &path, int kind, int dataType)
{
    Wizard_DataImport &w = wizardFor(kind, dataType);
    guibench::QuietOutput quiet;
    int rows = 0;
    for (auto _ : state) {
        w.m_rx.clear();
        TabWidget_Lfs table(path, 0, &w);
        rows = table.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// GDP AVG.
void AvgSplitFields(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(guibench::splitLines(fixtures().avg));
}

void AvgReader(benchmark::State &state)
{
    QVector<define_Gs> gs(1);
    const QVector<define_Dt> dt{standardDataType(3)};
    for (auto _ : state) {
        QVector<define_Ps> ps;
        QVector<define_Rx> rx;
        QVector<define_Data> data;
        ReadAVGFile(fixtures().avg, gs, &ps, &rx, dt, &data);
        if (data.size() != 5000)
            state.SkipWithError("unexpected content");
        benchmark::DoNotOptimize(data.data());
    }
}

void AvgTable(benchmark::State &state)
{
    loadTable(state, fixtures().avg, 3, 3);
}

// V8.
void V8SplitFields(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(guibench::splitLines(fixtures().v8));
    state.counters["bytes"] = double(QFile(fixtures().v8).size());
}

void V8Reader(benchmark::State &state)
{
    const QVector<define_Dt> dt{standardDataType(2)};
    guibench::QuietOutput quiet;
    for (auto _ : state) {
        QVector<define_Gs> gs;
        QVector<define_Ps> ps;
        QVector<define_Rx> rx;
        QVector<define_Data> data;
        ReadV8File(fixtures().v8, &gs, &ps, &rx, dt, &data);
        if (data.size() != 240 * 240)
            state.SkipWithError("unexpected content");
        benchmark::DoNotOptimize(data.data());
    }
}

void V8Table(benchmark::State &state)
{
    loadTable(state, fixtures().v8, 2, 2);
}

// Langfang: the reader once per pair, each pair on a receiver of its own,
// as the table reads a directory.
void LfsSplitFields(benchmark::State &state)
{
    for (auto _ : state) {
        int total = 0;
        for (const QString &path : fixtures().allLfsFiles)
            total += guibench::splitLines(path);
        benchmark::DoNotOptimize(total);
    }
}

void LfsReader(benchmark::State &state)
{
    const Fixtures &f = fixtures();
    const QVector<define_Gs> gs(1);
    const QVector<define_Dt> dt{standardDataType(2)};
    guibench::QuietOutput quiet;
    for (auto _ : state) {
        QVector<define_Ps> ps;
        QVector<define_Rx> rx;
        QVector<define_Data> data;
        for (const QString &name : f.lfsRNames) {
            define_Rx r;
            r.rxid = qint16(rx.size());
            rx << r;
            ReadLFSFiles(f.lfsDir + QLatin1Char('/') + name, gs, &ps, rx, dt, &data);
        }
        if (data.size() != lfsPairs * lfsFrequencies)
            state.SkipWithError("unexpected content");
        benchmark::DoNotOptimize(data.data());
    }
}

void LfsTable(benchmark::State &state)
{
    loadTable(state, fixtures().lfsDir, 1, 2);
}

// On a shared machine the fastest of several repetitions
// (--benchmark_repetitions=N) is the steadiest figure to take ratios of.
double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

} // namespace

BENCHMARK(AvgSplitFields)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(AvgReader)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(AvgTable)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(V8SplitFields)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(V8Reader)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(V8Table)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(LfsSplitFields)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(LfsReader)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(LfsTable)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

int main(int argc, char **argv)
{
    return guibench::runWithWizard(argc, argv, &theWizard);
}
