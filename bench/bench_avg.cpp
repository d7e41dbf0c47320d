// Reading a GDP AVG file of 5000 data lines (200 stations, 25 frequencies),
// against a baseline that reads the same bytes line by line and splits each
// line into fields: the difference is what the reader adds to the text work.
#include "formats/avgfile.h"
#include "model/textline.h"
#include "fieldfiles.h"
#include "splitbaseline.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QString &avgFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("bench.avg");
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(benchfiles::avgText(200, 25));
        return p;
    }();
    return path;
}

void BM_ReadAVGFile(benchmark::State &state)
{
    const QString path = avgFile();
    QVector<define_Gs> gs(1);
    QVector<define_Dt> dt(1);
    dt[0].dtid = 3;
    for (auto _ : state) {
        QVector<define_Ps> ps;
        QVector<define_Rx> rx;
        QVector<define_Data> data;
        ReadAVGFile(path, gs, &ps, &rx, dt, &data);
        benchmark::DoNotOptimize(data.size());
        if (data.size() != 5000 || rx.size() != 200 || ps.size() != 25)
            state.SkipWithError("unexpected content");
    }
}
BENCHMARK(BM_ReadAVGFile)->Unit(benchmark::kMillisecond);

void BM_ReadAndSplitLines(benchmark::State &state)
{
    const QString path = avgFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(guibench::splitLines(path));
}
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);

} // namespace
