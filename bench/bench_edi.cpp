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
#include <iostream>
#include <streambuf>
#include <string_view>
#include <vector>

namespace {

constexpr int siteCount = 1000;
constexpr int frequencyCount = 60;

QByteArray siteText(int site)
{
    static const char *const keys[] = {"ZXXR", "ZXXI", "ZXX.VAR", "ZXYR", "ZXYI", "ZXY.VAR",
                                       "ZYXR", "ZYXI", "ZYX.VAR", "ZYYR", "ZYYI", "ZYY.VAR"};
    auto block = [](const QString &header, auto value) {
        QString out = header + "\n";
        for (int i = 0; i < frequencyCount; ++i)
            out += QString::number(value(i), 'E', 6) + (i % 5 == 4 ? "\n" : "  ");
        return out;
    };
    // Sites 100 m apart along a line, in D:M:S as many writers put them.
    const double lat = 40.0 + site * 0.0009;
    const int d = int(lat), m = int((lat - d) * 60);
    const double s = ((lat - d) * 60 - m) * 60;
    QString t = ">HEAD\n  DATAID=\"S" + QString::number(site) + "\"\n  LAT=" + QString("%1:%2:%3\n").arg(d).arg(m).arg(s, 0, 'f', 3) +
                "  LONG=111:30:00.0\n  ELEV=" + QString::number(1000 + site) + "\n>INFO MAXLINES=1000\n" +
                ">=DEFINEMEAS\n  MAXCHAN=5\n>HMEAS ID=1.001 CHTYPE=HX X=0 Y=0 AZM=0\n" +
                ">HMEAS ID=2.001 CHTYPE=HY X=0 Y=0 AZM=90\n>=MTSECT\n  NFREQ=60\n>!****FREQUENCIES****!\n";
    t += block(">FREQ NFREQ=60 ORDER=DEC // 60", [](int i) { return 10000.0 * std::pow(10.0, -0.1 * i); });
    t += ">!****IMPEDANCE ROTATION ANGLES****!\n";
    t += block(">ZROT // 60", [site](int) { return double(site % 7); });
    t += ">!****IMPEDANCES****!\n";
    for (int k = 0; k < 12; ++k)
        t += block(QString(">%1 ROT=ZROT // 60").arg(keys[k]), [k, site](int i) {
            return (k % 3 == 2 ? 0.01 : 1.0) * (1.0 + 0.3 * std::sin(k + i * 0.1 + site));
        });
    t += ">END\n";
    return t.toLatin1();
}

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
