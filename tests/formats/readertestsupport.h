// Shared by the reader tests: a data set, a private folder to write fixtures
// into, and the checks that every reader's output must pass.
#pragma once

#include "model/records.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <random>

struct DataSet {
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
};

inline QString testData(const QString &relative)
{
    return QStringLiteral(WIZARD_TEST_DATA_DIR "/") + relative;
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

class TempFolder {
public:
    QString path(const QString &name) const { return dir_.filePath(name); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return f.fileName();
    }

    QString copy(const QString &source, const QString &name) const { return write(name, readBytes(source)); }

private:
    QTemporaryDir dir_;
};

// Ids of appended records are positions (receivers excepted: a reader may
// drop some), and every measurement refers to records that exist.
inline void expectConsistent(const DataSet &s, const char *what)
{
    for (int i = 0; i < s.gs.size(); ++i)
        EXPECT_EQ(s.gs[i].gsid, i) << what;
    for (int i = 0; i < s.ps.size(); ++i)
        EXPECT_EQ(s.ps[i].psid, i) << what;
    QSet<int> rxids, gsids;
    for (const define_Rx &r : s.rx)
        rxids.insert(r.rxid);
    for (const define_Gs &g : s.gs)
        gsids.insert(g.gsid);
    for (const define_Ps &p : s.ps)
        EXPECT_TRUE(gsids.isEmpty() || gsids.contains(p.gsid)) << what;
    for (int i = 0; i < s.data.size(); ++i) {
        const define_Data &d = s.data[i];
        ASSERT_EQ(d.did, i) << what;
        ASSERT_TRUE(d.psid >= 0 && d.psid < s.ps.size()) << what;
        ASSERT_TRUE(rxids.contains(d.rxid)) << what;
    }
}

// count strings of up to maxLength random bytes, some of them biased towards
// the characters the readers look for.
inline QVector<QByteArray> randomByteStrings(int count, int maxLength, unsigned seed)
{
    static const char alphabet[] = "0123456789.-+ \n\t,:=;\"<>CSAMTXRHYEchdtxvg";
    std::mt19937 gen(seed);
    QVector<QByteArray> out;
    for (int i = 0; i < count; ++i) {
        QByteArray b(int(gen() % maxLength), '\0');
        const bool biased = i % 2 == 0;
        for (char &c : b)
            c = biased ? alphabet[gen() % (sizeof alphabet - 1)] : char(gen() & 0xff);
        out.append(b);
    }
    return out;
}

// The damage any file can suffer, whatever its format: nothing at all, a valid
// file cut at every byte, random bytes. read(bytes) writes the bytes to a file,
// reads it into a fresh data set and returns that; a cut file never gives
// more than the whole file.
template <class Read>
void expectSurvivesDamage(const QByteArray &valid, Read read, int wholeData, int wholeRx, unsigned seed)
{
    expectConsistent(read(QByteArray()), "empty file");
    for (int cut = 0; cut <= valid.size(); ++cut) {
        const DataSet s = read(valid.left(cut));
        expectConsistent(s, "cut file");
        EXPECT_LE(s.data.size(), wholeData) << "cut at " << cut;
        EXPECT_LE(s.rx.size(), wholeRx) << "cut at " << cut;
    }
    for (const QByteArray &bytes : randomByteStrings(40, 3000, seed))
        expectConsistent(read(bytes), "random bytes");
}
