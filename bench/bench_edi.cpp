// Reading a survey directory of EDI files: 1000 sites of 60 frequencies,
// each with a rotation block and all twelve impedance blocks, into one data
// set, against a baseline that reads the same bytes and only splits them
// into white-space separated fields.
#include "formats/edifile.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include "edisite.h"

#include <iostream>
#include <streambuf>
#include <string_view>
#include <vector>

namespace {

constexpr int siteCount = 1000;
using benchedi::frequencyCount;

using benchedi::siteText;

struct Survey {
    QTemporaryDir dir;
    QStringList paths;
    qint64 bytes = 0;
    Survey()
    {
        for (int i = 0; i < siteCount; ++i) {
            const QString path = QDir(dir.path()).filePath(QString("site%1.edi").arg(i, 4, 10, QChar('0')));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            bytes += f.write(siteText(i));
            paths << path;
        }
    }
};

const Survey &survey()
{
    static const Survey s;
    return s;
}

// The reader's progress lines are formatted but not written.
class NullBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return c; }
};

// Arg 0: a new data set for every pass, as the table loader builds one.
// Arg 1: one data set cleared between passes, so its vectors keep their
// memory; this leaves out the first touch of fresh pages for the 60000
// measurement records (about 15 MB), which is slow on virtual machines.
void ReadEdiDirectory(benchmark::State &state)
{
    const Survey &s = survey();
    const bool reuse = state.range(0) == 1;
    NullBuffer null;
    std::streambuf *saved = std::cout.rdbuf(&null);
    size_t measurements = 0;
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
    for (auto _ : state) {
        if (reuse) {
            gs.clear();
            ps.clear();
            rx.clear();
            dt.clear();
            data.clear();
        } else {
            gs = {};
            ps = {};
            rx = {};
            dt = {};
            data = {};
        }
        for (const QString &path : s.paths)
            ReadEDIFile(path, &gs, &ps, &rx, &dt, &data, false);
        measurements = data.size();
        benchmark::DoNotOptimize(data.data());
    }
    std::cout.rdbuf(saved);
    state.counters["measurements"] = double(measurements);
    state.SetBytesProcessed(state.iterations() * s.bytes);
}

// Baseline: the same files read whole and split at white space.
void SplitEdiDirectory(benchmark::State &state)
{
    const Survey &s = survey();
    std::vector<std::string_view> fields;
    size_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const QString &path : s.paths) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            fields.clear();
            const char *p = bytes.constData(), *end = p + bytes.size();
            while (p < end) {
                while (p < end && std::isspace(static_cast<unsigned char>(*p)))
                    ++p;
                const char *start = p;
                while (p < end && !std::isspace(static_cast<unsigned char>(*p)))
                    ++p;
                if (p > start)
                    fields.emplace_back(start, size_t(p - start));
            }
            total += fields.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["fields"] = double(total);
    state.SetBytesProcessed(state.iterations() * s.bytes);
}

} // namespace

BENCHMARK(ReadEdiDirectory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitEdiDirectory)->Unit(benchmark::kMillisecond);
