// Small entries of each kind of data for the data-page tests: a directory
// or file that the kind's add dialog takes, written where the test says.
#pragma once

#include "import/datakinds.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

namespace dataentries {

inline const QString dataDir = QStringLiteral(WIZARD_TEST_DATA_DIR);

// A text .imp file of one natural-field block and two sites.
inline const QByteArray impText = R"(Quandrell text exchange file
Unit: [V/m]/[T] :
Sign: -1 :
1
1000 4 2
100 200
10 20
-5 -6

Re(Zxy) Im(Zxy) Re(Zyx) Im(Zyx)
P1 1.5 -2.5 3.5 -4.5
0.1 0.2 0.3 0.4
P2 5 6 7 8
0.5 0.6 0.7 0.8
)";

// One Langfang R/P pair of three frequencies: amplitude and phase files.
inline const QByteArray lfsR = "1 2e9 1e8\n10 1e9 1e8\n100 3e9 0\n";
inline const QByteArray lfsP = "1 90 0\n10 60 0\n100 -45 2\n";

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One directory (MT, Langfang) or file (the others) of the kind's data at path.
inline QString makeEntry(int kind, const QString &path)
{
    switch (kind) {
    case KindEdi:
        QDir().mkpath(path);
        writeBytes(path + "/site.edi", readBytes(dataDir + "/edi/three_freq.edi"));
        break;
    case KindLangfang:
        QDir().mkpath(path);
        writeBytes(path + "/rxy001.dat", lfsR);
        writeBytes(path + "/pxy001.dat", lfsP);
        break;
    case KindV8:
        writeBytes(path, readBytes(dataDir + "/v8/line1.txt"));
        break;
    case KindGdpAvg:
        writeBytes(path, readBytes(dataDir + "/avg/line3.avg"));
        break;
    case KindImp:
        writeBytes(path, impText);
        break;
    }
    return path;
}

} // namespace dataentries
