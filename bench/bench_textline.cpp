// splitDataLine over a million typical data lines of ten numeric fields,
// against a baseline that only finds the line ends in the same characters.
// Compare the per-line times (items_per_second).
#include "model/textline.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int lineCount = 1000000;

struct Lines {
    QString text;            // all lines, each ended by '\n'
    QVector<QString> lines;  // the same lines, one string each

    Lines()
    {
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        lines.reserve(lineCount);
        for (int i = 0; i < lineCount; ++i) {
            QString line = QStringLiteral("  %1  %2").arg(i % 40 + 1, 3).arg(0.125 * (i % 97 + 1), 12, 'f', 6);
            for (int f = 0; f < 8; ++f)
                line += QStringLiteral("  %1").arg(unit(rng) * 1000, 12, 'E', 4);
            lines.append(line);
        }
        for (const QString &line : lines)
            text += line + QLatin1Char('\n');
    }
};

const Lines &data()
{
    static const Lines d;
    return d;
}

void BM_SplitDataLine(benchmark::State &state)
{
    const Lines &d = data();
    QVector<QString> fields;
    for (auto _ : state) {
        qint64 total = 0;
        for (const QString &line : d.lines) {
            splitDataLine(line, &fields);
            total += fields.size();
        }
        if (total != qint64(lineCount) * 10) {
            state.SkipWithError("unexpected field count");
            return;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
}

void BM_FindLineEndsBaseline(benchmark::State &state)
{
    const Lines &d = data();
    for (auto _ : state) {
        const qint64 ends = d.text.count(QLatin1Char('\n'));
        benchmark::DoNotOptimize(ends);
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
}

}  // namespace

BENCHMARK(BM_SplitDataLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLineEndsBaseline)->Unit(benchmark::kMillisecond);
