// Reading a GDP AVG file of 5000 data lines (200 stations, 25 frequencies),
// against a baseline that reads the same bytes line by line and splits each
// line into fields: the difference is what the reader adds to the text work.
#include "formats/avgfile.h"
#include "model/textline.h"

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
        f.write("\\ AMTAVG bench file\n$ ASPACE=  50.0m\n$ XMTR  =    20.\n"
                "skp Station Freq  Comp Amps     Emag     Ephz      Hmag     Hphz  Resistivity   Phase   %Emag  "
                "sEphz  %Hmag  sHphz   %Rho   sPhz\n\\-++------++----++---++----+\n");
        for (int st = 0; st < 200; ++st) {
            for (int k = 0; k < 25; ++k) {
                const double freq = 8192.0 / double(1 << (k % 14)) / (k < 14 ? 1.0 : 3.0);
                f.write(QString::asprintf(" 2 %7.1f %8.5g ExHy 10.00 %.4e %7.1f %.4e %7.1f  %.4e %7.1f %6.1f %6.1f "
                                          "%6.1f %6.1f %6.1f %6.1f\n",
                                          150.0 + 50 * st, freq, 300.0 + st + k, -120.5 + k, 0.09 + 0.01 * k,
                                          89.4 - k, 277.0 + st, -58.1, 13.8, 84.7, 9.8, 73.6, 14.7, 136.0)
                            .toLatin1());
            }
        }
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
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly | QIODevice::Text);
        QTextStream in(&file);
        QString line;
        QVector<QString> fields;
        int total = 0;
        while (readDataLine(in, line)) {
            splitDataLine(line, &fields);
            total += fields.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);

} // namespace
