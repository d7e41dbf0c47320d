// Reading a survey directory of EDI files: 1000 sites of 60 frequencies,
// each with a rotation block and all twelve impedance blocks, into one data
// set, against a baseline that reads the same bytes and only splits them
// into white-space separated fields.
#include "formats/edifile.h"

#include <benchmark/benchmark.h>

#include "edisite.h"

#include <iostream>
#include <streambuf>
#include <string_view>
#include <vector>

namespace {

constexpr int siteCount = 1000;

const benchedi::Survey &survey()
{
    static const benchedi::Survey s(siteCount);
    return s;
}

// The reader's progress lines are formatted but not written.
class NullBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return c; }
};

// First argument 0: a new data set for every pass, as the table loader
// builds one. 1: one data set cleared between passes, so its vectors keep
// their memory; this leaves out the first touch of fresh pages for the 60000
// measurement records (about 15 MB), which is slow on virtual machines.
// Second argument -1: ReadEDIFile file by file; else the directory read of
// the table loader on that many threads (0: as many as it chooses).
void ReadEdiDirectory(benchmark::State &state)
{
    const benchedi::Survey &s = survey();
    const QVector<QString> paths(s.paths.begin(), s.paths.end());
    const bool reuse = state.range(0) == 1;
    const int threads = int(state.range(1));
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
        if (threads < 0) {
            for (const QString &path : s.paths)
                ReadEDIFile(path, &gs, &ps, &rx, &dt, &data, false);
        } else {
            ReadEDIFiles(paths, &gs, &ps, &rx, &dt, &data, false, threads);
        }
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
    benchedi::splitBaseline(state, survey());
}

} // namespace

BENCHMARK(ReadEdiDirectory)
    ->Args({0, -1})
    ->Args({1, -1})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 4})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SplitEdiDirectory)->Unit(benchmark::kMillisecond);
