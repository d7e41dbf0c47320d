#include "formats/workdatafile.h"
#include "filetestsupport.h"
#include "recordcompare.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One record of each kind, every field away from its default where the
// encoding shows it, with a null, an empty and a non-Latin text.
DataSet smallSet()
{
    DataSet s;
    define_Gs g;  // x 10000, txlx 1000, name "Gs1", flag "2"
    s.gs = {g};
    define_Ps p;
    p.moment = 2.0;
    p.phase = 0.5;
    p.res = QString();
    s.ps = {p};
    define_Rx r;
    r.x = 1.0;
    r.y = -2.0;
    r.res = QString("");
    s.rx = {r};
    define_Dt t;
    t.dtid = 2;
    t.name = "E";
    t.ncomp = 2;
    t.head[0] = "a";
    t.head[1] = "b";
    t.unit[0] = t.unit[1] = "V";
    t.res = "X";
    s.dt = {t};
    define_Data d;
    d.dtid = 2;
    d.mask = 1;
    d.res = "r";
    d.value[0] = 1.5;
    d.err[0] = 0.25;
    s.data = {d};
    return s;
}

// smallSet with the title U+6D4B, byte for byte.
QByteArray smallSetBytes()
{
    QByteArray b;
    b += hexBytes("01 00 EF EF");                  // magic
    b += hexBytes("02 00 00 00  4B 6D");           // title, one UTF-16 unit
    b += hexBytes("01 00 00 00") + hexBytes("01 00 00 00") + hexBytes("01 00 00 00") + hexBytes("01 00 00 00")
         + hexBytes("01 00 00 00");                // nGs nPs nRx nDt nData
    // transmitter
    b += hexBytes("00 00");                        // gsid
    b += hexBytes("00 00 00 00 00 88 C3 40");      // x 10000
    b += repeatHex("00 00 00 00 00 00 00 00", 5);  // y z angle1 angle2 angle3
    b += hexBytes("00 00 00 00 00 40 8F 40");      // txlx 1000
    b += hexBytes("00 00 00 00 00 00 00 00");      // txly
    b += hexBytes("06 00 00 00  47 00 73 00 31 00"); // name "Gs1" before the flag
    b += hexBytes("02 00 00 00  32 00");           // flag "2"
    // frequency
    b += hexBytes("00 00  00 00");                 // psid gsid
    b += hexBytes("00 00 00 00 00 00 F0 3F");      // freq 1
    b += hexBytes("00 00 00 00 00 00 00 40");      // moment 2
    b += hexBytes("00 00 00 00 00 00 E0 3F");      // phase 0.5
    b += hexBytes("01 00");                        // npol
    b += hexBytes("FF FF FF FF");                  // res: null
    // receiver
    b += hexBytes("00 00");                        // rxid
    b += hexBytes("00 00 00 00 00 00 F0 3F");      // x 1
    b += hexBytes("00 00 00 00 00 00 00 C0");      // y -2
    b += hexBytes("00 00 00 00 00 00 00 00");      // z
    b += hexBytes("04 00 00 00  53 00 31 00");     // name "S1"
    b += hexBytes("00 00 00 00");                  // res: empty, not null
    // data type
    b += hexBytes("02 00");                        // dtid
    b += hexBytes("02 00 00 00  45 00");           // name "E"
    b += hexBytes("02 00");                        // ncomp
    b += hexBytes("02 00 00 00 61 00  02 00 00 00 62 00") + repeatHex("FF FF FF FF", 10); // heads
    b += hexBytes("02 00 00 00 56 00  02 00 00 00 56 00") + repeatHex("FF FF FF FF", 10); // units
    b += hexBytes("02 00 00 00  58 00");           // res "X"
    // measurement
    b += hexBytes("00 00  00 00  00 00  02 00  01 00"); // did psid rxid dtid mask
    b += hexBytes("02 00 00 00  72 00");           // res "r" before the angles
    b += repeatHex("00 00 00 00 00 00 00 00", 3);  // angle1..3
    b += hexBytes("00 00 00 00 00 00 F8 3F  00 00 00 00 00 00 D0 3F"); // value 1.5, err 0.25
    b += repeatHex("00 00 00 00 00 00 00 00  00 00 00 00 00 00 F0 3F", 11); // (0, 1) pairs
    return b;
}

const QString smallTitle = QString(QChar(0x6D4B));

class WorkDataFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(name); }

    bool write(const QString &file, const DataSet &s, const QString &title)
    {
        return WriteWorkDataFile(file, s.gs, s.ps, s.rx, s.dt, s.data, title);
    }
    bool read(const QString &file, DataSet *s, QString *title, bool append)
    {
        return ReadWorkDataFile(file, &s->gs, &s->ps, &s->rx, &s->dt, &s->data, title, append);
    }
    bool merge(const QString &file, DataSet *s, QString *title, bool doMerge)
    {
        return MergeWorkDataFile(file, &s->gs, &s->ps, &s->rx, &s->dt, &s->data, title, doMerge);
    }
};

// A data set in which every field differs from its neighbours and defaults.
DataSet variedSet()
{
    DataSet s;
    for (int i = 0; i < 3; ++i) {
        define_Gs g;
        g.gsid = qint16(i == 2 ? -1 : i);
        g.x = 100.25 * i - 7;
        g.y = -3.5e6 + i;
        g.z = 1e-300 * i;
        g.angle1 = i + 0.1;
        g.angle2 = i + 0.2;
        g.angle3 = i + 0.3;
        g.txlx = 500 + i;
        g.txly = 5 - i;
        g.flag = i == 0 ? QString() : QString::number(i);
        g.name = i == 1 ? QString("") : QString::fromUtf8("发射%1").arg(i);
        s.gs.append(g);

        define_Ps p;
        p.psid = qint16(i);
        p.gsid = qint16(2 - i);
        p.freq = 1.0 / (i + 3);
        p.moment = 17.5 * i;
        p.phase = -0.125 * i;
        p.npol = qint16(-i);
        p.res = QString::number(i * 11);
        s.ps.append(p);

        define_Rx r;
        r.rxid = qint16(32767 - i);
        r.x = 3.25 * i;
        r.y = -1.5 * i;
        r.z = -1234.5;
        r.name = QString("P%1").arg(i);
        r.res = i == 0 ? QString() : QString("/survey/line %1.edi").arg(i);
        s.rx.append(r);

        define_Dt t;
        t.dtid = qint16(33 + i);
        t.name = QString("type %1").arg(i);
        t.ncomp = qint16(4 * i);
        for (int k = 0; k < 12; ++k) {
            if (k < 4 * i) {
                t.head[k] = QString("h%1").arg(k);
                t.unit[k] = QString("u%1").arg(k);
            }
        }
        t.res = QString();
        s.dt.append(t);
    }
    for (int i = 0; i < 4; ++i) {
        define_Data d;
        d.did = qint16(i);
        d.psid = qint16(i % 3);
        d.rxid = qint16(32767 - i % 3);
        d.dtid = qint16(33 + i % 3);
        d.mask = qint16(i % 2);
        d.res = i == 3 ? QString() : QString("m%1").arg(i);
        d.angle1 = 10.0 * i;
        d.angle2 = -i;
        d.angle3 = 0.5 * i;
        for (int k = 0; k < 12; ++k) {
            d.value[k] = i * 100 + k + 0.5;
            d.err[k] = 0.01 * (k + 1) + i;
        }
        d.extraTexts = QStringList{"not", "stored"};
        s.data.append(d);
    }
    return s;
}

} // namespace

TEST_F(WorkDataFileTest, WritesTheLayoutByteForByte)
{
    const QString file = path("small.@");
    EXPECT_TRUE(write(file, smallSet(), smallTitle));
    EXPECT_EQ(readAll(file), smallSetBytes());
}

TEST_F(WorkDataFileTest, ReadsTheHandWrittenBytes)
{
    const QString file = path("small.@");
    writeAll(file, smallSetBytes());
    DataSet s;
    QString title;
    EXPECT_TRUE(read(file, &s, &title, false));
    expectSameSet(s, smallSet());
    EXPECT_EQ(title, smallTitle);
}

TEST_F(WorkDataFileTest, RoundTripKeepsEveryField)
{
    const QString file = path("varied.@");
    const DataSet written = variedSet();
    ASSERT_TRUE(write(file, written, "Mod3DCS"));
    DataSet back = smallSet();  // replaced, not appended to
    QString title = "old";
    EXPECT_TRUE(read(file, &back, &title, false));
    expectSameSet(back, written);
    EXPECT_EQ(title, QString("Mod3DCS"));
    // The extra lists of a measurement belong to no stream form.
    EXPECT_TRUE(back.data.at(0).extraTexts.isEmpty());

    // Merging without the merge flag is the same plain read.
    DataSet viaMerge = smallSet();
    EXPECT_TRUE(merge(file, &viaMerge, &title, false));
    expectSameSet(viaMerge, written);
}

TEST_F(WorkDataFileTest, AppendKeepsExistingRecordsAndFileIds)
{
    const QString file = path("small.@");
    ASSERT_TRUE(write(file, smallSet(), "t"));
    DataSet s = variedSet();
    QString title;
    EXPECT_TRUE(read(file, &s, &title, true));
    DataSet expected = variedSet();
    const DataSet small = smallSet();
    expected.gs += small.gs;
    expected.ps += small.ps;
    expected.rx += small.rx;
    expected.dt += small.dt;
    expected.data += small.data;
    expectSameSet(s, expected);
}

TEST_F(WorkDataFileTest, EmptyDataSetAndMissingFile)
{
    const QString file = path("empty.@");
    ASSERT_TRUE(write(file, DataSet(), ""));
    EXPECT_EQ(readAll(file), hexBytes("01 00 EF EF  00 00 00 00") + repeatHex("00 00 00 00", 5));

    // Zero counts: a plain read empties the set, a merge leaves it as it was.
    DataSet s = variedSet();
    QString title = "old";
    EXPECT_TRUE(read(file, &s, &title, false));
    expectSameSet(s, DataSet());
    EXPECT_TRUE(title.isEmpty());
    s = variedSet();
    EXPECT_TRUE(merge(file, &s, &title, true));
    expectSameSet(s, variedSet());

    // A missing file reads as no records.
    title = "old";
    EXPECT_FALSE(read(path("missing.@"), &s, &title, false));
    expectSameSet(s, DataSet());
    EXPECT_TRUE(title.isEmpty());
    s = variedSet();
    EXPECT_FALSE(merge(path("missing.@"), &s, &title, true));
    expectSameSet(s, variedSet());
}

TEST_F(WorkDataFileTest, UnwritablePathLeavesNoFile)
{
    const QString file = dir.filePath("no such folder/out.@");
    EXPECT_FALSE(write(file, smallSet(), "t"));
    EXPECT_FALSE(QFile::exists(file));
}

// Builds the two sets of a merge. The target holds one transmitter with two
// frequencies, four receivers 100 m apart and data type 33; the file's ids
// are not its positions.
struct MergeCase {
    DataSet target, file;
};

MergeCase mergeCase()
{
    MergeCase m;
    define_Gs a0;
    a0.x = 0;
    a0.txlx = 100;
    a0.name = "A0";
    m.target.gs = {a0};
    define_Ps p;
    p.gsid = 0;
    p.psid = 0;
    p.freq = 10;
    m.target.ps.append(p);
    p.psid = 1;
    p.freq = 20;
    m.target.ps.append(p);
    for (int i = 0; i < 4; ++i) {
        define_Rx r;
        r.rxid = qint16(i);
        r.x = 100.0 * i;
        r.name = QString("a%1").arg(i);
        m.target.rx.append(r);
    }
    define_Dt t33;
    t33.dtid = 33;
    t33.name = "Full_Impedance";
    t33.ncomp = 8;
    m.target.dt = {t33};
    define_Data d;
    d.did = 0;
    d.psid = 0;
    d.rxid = 0;
    d.dtid = 33;
    m.target.data.append(d);
    d.did = 1;
    d.psid = 1;
    d.rxid = 1;
    m.target.data.append(d);

    // The file: transmitter 5 is new, transmitter 6 is A0 moved by 0.5 m.
    define_Gs b5;
    b5.gsid = 5;
    b5.x = 5000;
    b5.txlx = 100;
    b5.name = "B5";
    define_Gs b6 = a0;
    b6.gsid = 6;
    b6.x = 0.5;
    b6.name = "B6";
    m.file.gs = {b5, b6};
    p.psid = 10;  // on the new transmitter, so new although A0 has 10 Hz too
    p.gsid = 5;
    p.freq = 10;
    m.file.ps.append(p);
    p.psid = 11;  // A0's 20 Hz within 0.0001 of the sum
    p.gsid = 6;
    p.freq = 20.001;
    m.file.ps.append(p);
    p.psid = 12;  // a new frequency of A0
    p.freq = 40;
    m.file.ps.append(p);
    const double rxx[] = {300.5, 1000, 1000.2, 2000};
    const qint16 rxid[] = {0, 1, 2, 0};  // id 0 twice: its first pair counts
    for (int i = 0; i < 4; ++i) {
        define_Rx r;
        r.rxid = rxid[i];
        r.x = rxx[i];
        r.name = QString("b%1").arg(i);
        m.file.rx.append(r);
    }
    define_Dt other33 = t33;
    other33.name = "something else";
    other33.head[0] = "x";
    define_Dt t34;
    t34.dtid = 34;
    t34.ncomp = 4;
    t34.name = "Off_Diagonal_Impedance";
    m.file.dt = {other33, t34, t34};
    const qint16 dps[] = {10, 11, 12, 7}, drx[] = {0, 1, 2, 9}, ddt[] = {34, 33, 34, 33};
    for (int i = 0; i < 4; ++i) {
        define_Data e;
        e.did = qint16(40 + i);
        e.psid = dps[i];
        e.rxid = drx[i];
        e.dtid = ddt[i];
        e.value[0] = i;
        m.file.data.append(e);
    }
    return m;
}

TEST_F(WorkDataFileTest, MergeJoinsEqualRecordsAndRemapsIds)
{
    const MergeCase m = mergeCase();
    const QString file = path("1.@");
    ASSERT_TRUE(write(file, m.file, "Mod3DCS"));
    DataSet s = m.target;
    QString title;
    EXPECT_TRUE(merge(file, &s, &title, true));
    EXPECT_EQ(title, QString("Mod3DCS"));

    DataSet expected = m.target;
    define_Gs b5 = m.file.gs.at(0);
    b5.gsid = 1;
    expected.gs.append(b5);  // B6 is A0 and is dropped

    define_Ps p = m.file.ps.at(0);
    p.psid = 2;
    p.gsid = 1;
    expected.ps.append(p);
    p = m.file.ps.at(2);  // 20.001 Hz is A0's 20 Hz and is dropped
    p.psid = 3;
    p.gsid = 0;
    expected.ps.append(p);

    define_Rx r = m.file.rx.at(1);  // 300.5 is receiver 3; 1000.2 joins the new 1000
    r.rxid = 4;
    expected.rx.append(r);
    r = m.file.rx.at(3);
    r.rxid = 5;
    expected.rx.append(r);

    expected.dt.append(m.file.dt.at(1));  // 33 is there already, whatever its texts

    const qint16 eps[] = {2, 1, 3, 7}, erx[] = {3, 4, 4, 9};
    for (int i = 0; i < 4; ++i) {
        define_Data e = m.file.data.at(i);
        e.did = qint16(2 + i);
        e.psid = eps[i];
        e.rxid = erx[i];
        expected.data.append(e);
    }
    expectSameSet(s, expected);
}

TEST_F(WorkDataFileTest, MergingTheSameSetAddsOnlyMeasurements)
{
    const DataSet set = mergeCase().target;
    const QString file = path("same.@");
    ASSERT_TRUE(write(file, set, "t"));
    DataSet s = set;
    QString title;
    EXPECT_TRUE(merge(file, &s, &title, true));
    expectSameRecords(s.gs, set.gs, "transmitters");
    expectSameRecords(s.ps, set.ps, "frequencies");
    expectSameRecords(s.rx, set.rx, "receivers");
    expectSameRecords(s.dt, set.dt, "data types");
    ASSERT_EQ(s.data.size(), 4);
    for (int i = 0; i < 2; ++i) {
        define_Data again = set.data.at(i);
        again.did = qint16(2 + i);
        expectSame(s.data.at(2 + i), again);
    }
}

// Transmitters of equal geometry are one only within one work method. The
// target holds a natural-field transmitter "0" at the origin; the file
// holds, in this order, a controlled-source one "2" there too (new, though
// the first geometry match is "0"), a natural-field one 0.5 m away (the
// target's) and a second controlled-source one 0.5 m away (joined to the
// file's first, the first match of its own method). Each file transmitter
// has one 8 Hz frequency with one measurement: the natural-field ones share
// the target's frequency, the controlled-source ones one of their own.
TEST_F(WorkDataFileTest, MergeJoinsTransmittersOnlyOfOneWorkMethod)
{
    auto transmitter = [](qint16 id, double x, const char *flag) {
        define_Gs g;
        g.gsid = id;
        g.x = x;
        g.y = g.z = g.angle3 = g.txlx = g.txly = 0.0;
        g.flag = QString::fromLatin1(flag);
        return g;
    };
    auto frequency = [](qint16 psid, qint16 gsid) {
        define_Ps p;
        p.psid = psid;
        p.gsid = gsid;
        p.freq = 8;
        return p;
    };
    auto measurement = [](qint16 psid, double value) {
        define_Data d;
        d.psid = psid;
        d.value[0] = value;
        return d;
    };
    DataSet target;
    target.gs = {transmitter(0, 0.0, "0")};
    target.ps = {frequency(0, 0)};
    target.rx = {define_Rx()};
    target.data = {measurement(0, 1)};
    DataSet file;
    file.gs = {transmitter(3, 0.0, "2"), transmitter(4, 0.5, "0"), transmitter(5, 0.5, "2")};
    file.ps = {frequency(7, 3), frequency(8, 4), frequency(9, 5)};
    file.rx = {define_Rx()};
    file.data = {measurement(7, 2), measurement(8, 3), measurement(9, 4)};
    const QString path = this->path("methods.@");
    ASSERT_TRUE(write(path, file, "t"));
    QString title;
    ASSERT_TRUE(merge(path, &target, &title, true));

    ASSERT_EQ(target.gs.size(), 2);
    EXPECT_EQ(target.gs[0].flag, QString("0"));
    EXPECT_EQ(target.gs[1].flag, QString("2"));
    EXPECT_EQ(target.gs[1].gsid, 1);
    EXPECT_EQ(target.gs[1].x, 0.0);
    ASSERT_EQ(target.ps.size(), 2);
    EXPECT_EQ(target.ps[1].gsid, 1);
    // Each measurement on the frequency of its own method's transmitter.
    const struct {
        double value;
        const char *method;
    } want[] = {{1, "0"}, {2, "2"}, {3, "0"}, {4, "2"}};
    ASSERT_EQ(target.data.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const define_Data &d = target.data[i];
        EXPECT_EQ(d.value[0], want[i].value);
        ASSERT_TRUE(d.psid >= 0 && d.psid < target.ps.size()) << i;
        const int gs = target.ps[d.psid].gsid;
        ASSERT_TRUE(gs >= 0 && gs < target.gs.size()) << i;
        EXPECT_EQ(target.gs[gs].flag, QString(want[i].method)) << i;
    }
}

// Bad input: nothing here may crash, hang or allocate more than the file holds.

TEST_F(WorkDataFileTest, EmptyFileReadsNothing)
{
    const QString file = path("empty");
    writeAll(file, QByteArray());
    DataSet s = variedSet();
    QString title = "old";
    EXPECT_FALSE(read(file, &s, &title, false));
    expectSameSet(s, DataSet());
    EXPECT_TRUE(title.isNull());
    s = variedSet();
    EXPECT_FALSE(merge(file, &s, &title, true));
    expectSameSet(s, variedSet());
}

TEST_F(WorkDataFileTest, FileCutAnywhereKeepsTheWholeRecordsBeforeTheCut)
{
    const QString full = path("full.@");
    const DataSet written = variedSet();
    ASSERT_TRUE(write(full, written, "title"));
    const QByteArray bytes = readAll(full);
    const QString file = path("cut.@");
    for (int cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        writeAll(file, bytes.left(cut));
        DataSet s;
        QString title;
        EXPECT_FALSE(read(file, &s, &title, false));
        // Whatever was read is a prefix of the written set, in group order.
        const int groups[] = {s.gs.size(), s.ps.size(), s.rx.size(), s.dt.size(), s.data.size()};
        const int whole[] = {written.gs.size(), written.ps.size(), written.rx.size(),
                             written.dt.size(), written.data.size()};
        for (int g = 0; g + 1 < 5; ++g) {
            if (groups[g + 1] > 0) {
                ASSERT_EQ(groups[g], whole[g]);
            }
        }
        expectSameRecords(s.gs, written.gs.mid(0, s.gs.size()), "transmitters");
        expectSameRecords(s.ps, written.ps.mid(0, s.ps.size()), "frequencies");
        expectSameRecords(s.rx, written.rx.mid(0, s.rx.size()), "receivers");
        expectSameRecords(s.dt, written.dt.mid(0, s.dt.size()), "data types");
        expectSameRecords(s.data, written.data.mid(0, s.data.size()), "measurements");
        EXPECT_TRUE(title.isNull() || title == "title");

        DataSet m = mergeCase().target;
        merge(file, &m, &title, true);
        EXPECT_LE(m.data.size(), mergeCase().target.data.size() + written.data.size());
    }
}

TEST_F(WorkDataFileTest, HugeCountsEndTheReadAtTheLastRecord)
{
    const QString good = path("good.@");
    ASSERT_TRUE(write(good, variedSet(), "t"));
    const QByteArray bytes = readAll(good);
    const int titleEnd = 4 + 4 + 2;  // magic, length, one UTF-16 unit
    const QString file = path("huge.@");
    for (int field = 0; field < 5; ++field) {
        SCOPED_TRACE(field);
        QByteArray damaged = bytes;
        damaged.replace(titleEnd + 4 * field, 4, hexBytes("FF FF FF 7F"));
        writeAll(file, damaged);
        DataSet s;
        QString title;
        EXPECT_FALSE(read(file, &s, &title, false));
        EXPECT_EQ(title, QString("t"));
        // The group whose count is wrong takes the records that follow as its
        // own until they run out; nothing beyond the file is invented.
        const int total = s.gs.size() + s.ps.size() + s.rx.size() + s.dt.size() + s.data.size();
        EXPECT_LE(total, bytes.size() / 34);
        DataSet m;
        merge(file, &m, &title, true);
    }
}

TEST_F(WorkDataFileTest, HugeStringLengthEndsTheRead)
{
    QByteArray bytes = hexBytes("01 00 EF EF  FE FF FF 7F  41 00");
    const QString file = path("string.@");
    writeAll(file, bytes);
    DataSet s = variedSet();
    QString title = "old";
    EXPECT_FALSE(read(file, &s, &title, false));
    expectSameSet(s, DataSet());
    EXPECT_TRUE(title.isNull());

    // An odd byte count cannot hold UTF-16 text.
    writeAll(file, hexBytes("01 00 EF EF  01 00 00 00  41  00 00 00 00"));
    EXPECT_FALSE(read(file, &s, &title, false));
    EXPECT_TRUE(title.isNull());
}

TEST_F(WorkDataFileTest, RandomAndLongInputsAreSurvived)
{
    std::mt19937 rng(20261215);
    const QString file = path("random.@");
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(int(rng() % 4096), '\0');
        for (char &c : bytes)
            c = char(rng());
        if (round % 2 == 0)
            bytes.replace(0, 4, hexBytes("01 00 EF EF"));
        writeAll(file, bytes);
        DataSet s;
        QString title;
        read(file, &s, &title, false);
        merge(file, &s, &title, true);
    }
    // A million bytes of one character: the title's length cannot be met.
    writeAll(file, QByteArray(1000000, 'A'));
    DataSet s;
    QString title;
    EXPECT_FALSE(read(file, &s, &title, false));
    expectSameSet(s, DataSet());
}
