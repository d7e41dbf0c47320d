// A generated EDI survey for the benchmarks: sites of twelve impedance
// blocks and a ZROT block over frequencyCount frequencies, 100 m apart along
// a line, and the baseline that reads such files and only splits them into
// white-space separated fields.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

namespace benchedi {

constexpr int frequencyCount = 60;

inline QByteArray siteText(int site)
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

// siteCount site files in a temporary folder, named in reading order.
struct Survey {
    QTemporaryDir dir;
    QStringList paths;
    qint64 bytes = 0;
    explicit Survey(int siteCount)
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

// The baseline: every file read whole and split at white space on one
// thread; returns the number of fields.
inline size_t splitFields(const QStringList &paths, std::vector<std::string_view> &fields)
{
    size_t total = 0;
    for (const QString &path : paths) {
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
    return total;
}

// Baseline benchmark: the survey's files read whole and split at white space.
inline void splitBaseline(benchmark::State &state, const Survey &s)
{
    std::vector<std::string_view> fields;
    size_t total = 0;
    for (auto _ : state) {
        total = splitFields(s.paths, fields);
        benchmark::DoNotOptimize(total);
    }
    state.counters["fields"] = double(total);
    state.SetBytesProcessed(state.iterations() * s.bytes);
}

} // namespace benchedi
