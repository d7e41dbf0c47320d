// Reading an x y z point file of a million lines, against a baseline that
// reads the same bytes and only splits them into fields.
#include "formats/coordfiles.h"
#include "xyzrule.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <string_view>
#include <vector>

namespace {

constexpr int pointLines = 1000000;

// Longitude, latitude, elevation, as a terrain export writes them.
const QString &pointFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("terrain.xyz");
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        QByteArray text;
        text.reserve(pointLines * 32);
        for (int i = 0; i < pointLines; ++i) {
            text += QByteArray::number(116.0 + (i % 1000) * 0.00137, 'f', 6) + ' ';
            text += QByteArray::number(39.5 + (i / 1000) * 0.00091, 'f', 6) + ' ';
            text += QByteArray::number(800.0 + (i % 4093) * 0.25, 'f', 2) + '\n';
        }
        f.write(text);
        return p;
    }();
    return path;
}

void BM_ReadXyzPointFile(benchmark::State &state)
{
    const QString path = pointFile();
    for (auto _ : state) {
        QVector<define_Rx> points;
        readXyzPointFile(path, &points);
        if (points.size() != pointLines)
            state.SkipWithError("wrong point count");
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * pointLines);
}

// The same points by the line rule: readDataLine and splitDataLine on a
// text stream, the reader's path for files that are not plain ASCII.
void BM_ReadByLineRule(benchmark::State &state)
{
    const QString path = pointFile();
    for (auto _ : state) {
        const QVector<define_Rx> points = readPointsByRule(path);
        if (points.size() != pointLines)
            state.SkipWithError("wrong point count");
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * pointLines);
}

// Reads the bytes and cuts them into fields at white space and commas,
// without numbers or records.
void BM_BaselineSplitFields(benchmark::State &state)
{
    const QString path = pointFile();
    std::vector<std::string_view> fields;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        fields.clear();
        const char *p = bytes.constData(), *end = p + bytes.size(), *start = nullptr;
        for (; p < end; ++p) {
            const char c = *p;
            const bool separator = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == ',';
            if (separator) {
                if (start)
                    fields.emplace_back(start, size_t(p - start));
                start = nullptr;
            } else if (!start) {
                start = p;
            }
        }
        if (start)
            fields.emplace_back(start, size_t(end - start));
        if (fields.size() != size_t(3 * pointLines))
            state.SkipWithError("wrong field count");
        benchmark::DoNotOptimize(fields.data());
    }
    state.SetItemsProcessed(state.iterations() * pointLines);
}

} // namespace

BENCHMARK(BM_BaselineSplitFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXyzPointFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadByLineRule)->Unit(benchmark::kMillisecond);
