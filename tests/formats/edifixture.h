// EDI texts for the reader tests, built from plain arrays so that a test can
// compute what the reader must make of them from the same arrays.
#pragma once

#include "model/records.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <cmath>
#include <map>

namespace edifixture {

// The twelve impedance blocks in the order the files write them.
inline const QStringList &componentKeys()
{
    static const QStringList keys = {"ZXXR", "ZXXI", "ZXX.VAR", "ZXYR", "ZXYI", "ZXY.VAR",
                                     "ZYXR", "ZYXI", "ZYX.VAR", "ZYYR", "ZYYI", "ZYY.VAR"};
    return keys;
}

// Values written five to a line, as EDI writers do.
inline QString valueLines(const QVector<double> &values)
{
    QString out;
    for (int i = 0; i < values.size(); ++i) {
        out += QString::number(values[i], 'E', 16);  // read back exactly
        out += (i % 5 == 4 || i + 1 == values.size()) ? "\n" : "  ";
    }
    return out;
}

struct Site {
    QString lat = "30:15:00";
    QString lon = "111:30:00";
    QString elev = "1200";
    QVector<double> freqs;
    QVector<double> zrot;  // empty: no rotation block
    QString zrotHeader = ">ZROT //%1";
    std::map<QString, QVector<double>> blocks;  // by key; absent keys are not written
    QString blockSuffix = " ROT=ZROT //%1";
    bool banners = true;
    bool end = true;
};

// Value of component k (0..11) at frequency i: distinct, signed, varied.
inline double sampleValue(int k, int i)
{
    const double v = (k + 1) * 0.37 + i * 0.013 + std::sin(k * 1.3 + i * 0.7);
    return (k % 3 == 2) ? std::fabs(v) + 0.05 : v;  // variances are positive
}

// A site of n frequencies with all twelve impedance blocks.
inline Site fullSite(int n, double zrotDegrees = 0.0)
{
    Site s;
    for (int i = 0; i < n; ++i)
        s.freqs.append(1000.0 * std::pow(10.0, -0.1 * i));
    s.zrot = QVector<double>(n, zrotDegrees);
    for (int k = 0; k < 12; ++k) {
        QVector<double> v;
        for (int i = 0; i < n; ++i)
            v.append(sampleValue(k, i));
        s.blocks[componentKeys()[k]] = v;
    }
    return s;
}

inline QString text(const Site &s)
{
    const QString n = QString::number(s.freqs.size());
    QString t;
    t += ">HEAD\n";
    t += "  DATAID=\"SITE\"\n";
    t += "  LAT=" + s.lat + "\n";
    t += "  LONG=" + s.lon + "\n";
    t += "  ELEV=" + s.elev + "\n";
    t += "\n>INFO MAXLINES=1000\n  written for a test\n";
    t += ">=DEFINEMEAS\n  MAXCHAN=5\n  REFLAT=" + s.lat + "\n";
    t += ">HMEAS ID=1001.001 CHTYPE=HX X=0 Y=0 AZM=0\n";
    t += ">HMEAS ID=1002.001 CHTYPE=HY X=0 Y=0 AZM=90\n";
    t += ">EMEAS ID=1003.001 CHTYPE=EX X=-50 Y=0 X2=50 Y2=0\n";
    t += ">=MTSECT\n  NFREQ=" + n + "\n";
    if (s.banners)
        t += ">!****FREQUENCIES****!\n";
    t += ">FREQ NFREQ=" + n + " ORDER=DEC //" + n + "\n" + valueLines(s.freqs);
    if (!s.zrot.isEmpty()) {
        if (s.banners)
            t += ">!****IMPEDANCE ROTATION ANGLES****!\n";
        t += s.zrotHeader.arg(s.zrot.size()) + "\n" + valueLines(s.zrot);
    }
    if (s.banners)
        t += ">!****IMPEDANCES****!\n";
    for (const QString &key : componentKeys()) {
        const auto it = s.blocks.find(key);
        if (it == s.blocks.end())
            continue;
        t += ">" + key + s.blockSuffix.arg(it->second.size()) + "\n" + valueLines(it->second);
    }
    if (s.banners)
        t += ">!****TIPPER****!\n";
    t += ">TXR.EXP //" + n + "\n" + valueLines(QVector<double>(s.freqs.size(), 0.25));
    if (s.end)
        t += ">END\n";
    return t;
}

// A data set, its five vectors in the usual order.
struct DataSet {
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
};

// Writes files into a private temporary folder.
class Folder
{
public:
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = QDir(dir_.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    QString write(const QString &name, const QString &content) const { return write(name, content.toUtf8()); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

} // namespace edifixture
