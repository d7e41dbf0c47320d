// A generated EDI site for the benchmarks: twelve impedance blocks and a
// ZROT block over frequencyCount frequencies, sites 100 m apart along a line.
#pragma once

#include <QByteArray>
#include <QString>

#include <cmath>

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

} // namespace benchedi
