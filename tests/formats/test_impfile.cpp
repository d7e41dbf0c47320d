#include "formats/impfile.h"
#include "model/datatypes.h"
#include "filetestsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Hex text to bytes; blanks and line breaks are layout only.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', "").replace('\n', ""));
}

QByteArray written(const DataSet &s)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.imp");
    EXPECT_TRUE(WriteIMPFile(path, s.gs, s.ps, s.rx, s.dt, s.data));
    return readFileBytes(path);
}

DataSet readBack(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.imp");
    writeFileBytes(path, bytes);
    DataSet s;
    ReadIMPFile(path, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false);
    return s;
}

// One transmitter, two frequencies, two receivers (one name with characters
// beyond Latin-1), one data type (code 2, two components), three measurements.
DataSet smallSet()
{
    DataSet s;
    define_Gs gs;
    gs.flag = "3";
    gs.name = "Tx-A";  // not stored
    gs.x = 10000;
    gs.y = -1;
    gs.z = 0.5;
    gs.angle3 = 2;
    gs.txlx = 1000;
    gs.txly = 0;
    s.gs << gs;

    define_Ps p0, p1;
    p0.freq = 0.25;
    p0.phase = 3;  // not stored
    p1.psid = 1;
    p1.freq = 100;
    p1.moment = 2;
    s.ps << p0 << p1;

    define_Rx r0, r1;
    r0.name = QString::fromUtf8("Zürich€");
    r0.x = 1;
    r0.y = 2;
    r0.z = -1;
    r1.rxid = 1;
    r1.name = QString::fromUtf8("站😀A");
    r1.x = 3;
    r1.y = 4;
    s.rx << r0 << r1;

    s.dt << standardDataType(2);

    define_Data d0, d1, d2;
    d0.dtid = d1.dtid = d2.dtid = 2;
    d0.mask = 1;
    d0.value[0] = 1;
    d0.err[0] = 0.5;
    d0.value[1] = -1;
    d0.err[1] = 0.25;
    d0.value[2] = 3;  // beyond the two components: not stored
    d0.angle1 = 30;   // not stored
    d1.did = 1;
    d1.psid = 1;
    d1.rxid = 1;
    d1.value[0] = 2;
    d1.value[1] = 0.5;
    d2.did = 2;
    d2.psid = 1;
    d2.mask = 1;
    d2.value[0] = 4;
    d2.err[1] = 2;
    s.data << d0 << d1 << d2;
    return s;
}

} // namespace

TEST(ImpFile, WritesTheExpectedBytes)
{
    const QByteArray expected = hex(
        // header: version 1; 1 transmitter, 2 frequencies, 2 receivers, 1 data type, 3 measurements
        "01000000 01000000 02000000 02000000 01000000 03000000"
        // transmitter: gsid+1, flag 3, x 10000, y -1, z 0.5, angles 0 0 2, txlx 1000, txly 0
        "01000000 03000000"
        "00000000 0088c340  000000000000f0bf  000000000000e03f"
        "00000000 00000000  0000000000000000  0000000000000040"
        "00000000 00408f40  0000000000000000"
        // frequencies: psid+1, gsid+1, freq, moment
        "01000000 01000000 000000000000d03f 000000000000f03f"
        "02000000 01000000 0000000000005940 0000000000000040"
        // receiver 1: "Zürich€" is seven characters, the euro sign becomes '?'
        "01000000 07000000 5a fc 72 69 63 68 3f"
        "000000000000f03f 0000000000000040 000000000000f0bf"
        // receiver 2: "站😀A": one '?' for each character outside Latin-1
        "02000000 03000000 3f 3f 41"
        "0000000000000840 0000000000001040 0000000000000000"
        // data type code 2
        "02000000"
        // measurements: did+1, psid+1, rxid+1, dtid, mask, then (value, err) x 2
        "01000000 01000000 01000000 02000000 01000000"
        "000000000000f03f 000000000000e03f 000000000000f0bf 000000000000d03f"
        "02000000 02000000 02000000 02000000 00000000"
        "0000000000000040 000000000000f03f 000000000000e03f 000000000000f03f"
        "03000000 02000000 01000000 02000000 01000000"
        "0000000000001040 000000000000f03f 0000000000000000 0000000000000040");
    EXPECT_EQ(written(smallSet()), expected);
}

// Ids are written as unsigned 16-bit values plus one, codes without the one;
// the component count follows the built-in table, not the data-type records.
TEST(ImpFile, FieldRulesForIdsFlagsAndComponentCounts)
{
    struct Case {
        qint16 id;
        const char *flag;
        qint16 dtid;
        qint16 mask;
        const char *gsHead;    // gsid+1, flag
        const char *dataHead;  // did+1, dtid, mask
        int pairs;
    } cases[] = {
        {0, "2", 34, 1, "01000000 02000000", "01000000 22000000 01000000", 4},
        {-1, "abc", 39, -1, "00000100 00000000", "00000100 27000000 ffff0000", 12},
        {32767, "-7", 0, 0, "00800000 f9ffffff", "00800000 00000000 00000000", 0},
        {-32768, "", 30, 2, "01800000 00000000", "01800000 1e000000 02000000", 0},
        {5, "12x", -1, 0, "06000000 00000000", "06000000 ffff0000 00000000", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gsHead);
        DataSet s;
        define_Gs gs;
        gs.gsid = c.id;
        gs.flag = c.flag;
        s.gs << gs;
        define_Data d;
        d.did = c.id;
        d.dtid = c.dtid;
        d.mask = c.mask;
        for (int i = 0; i < 12; ++i) {
            d.value[i] = i + 1;
            d.err[i] = -(i + 1);
        }
        s.data << d;
        define_Dt ownType;  // a data-type record claiming 12 components changes nothing
        ownType.dtid = c.dtid;
        ownType.ncomp = 12;
        s.dt << ownType;
        const QByteArray bytes = written(s);
        ASSERT_EQ(bytes.size(), 24 + 72 + 4 + 20 + 16 * c.pairs);
        EXPECT_EQ(bytes.mid(24, 8), hex(c.gsHead));
        EXPECT_EQ(bytes.mid(96, 4), hex(c.dataHead).mid(4, 4));  // the code record
        const QByteArray dataHead = bytes.mid(100, 20);
        EXPECT_EQ(dataHead.mid(0, 4), hex(c.dataHead).mid(0, 4));
        EXPECT_EQ(dataHead.mid(12, 8), hex(c.dataHead).mid(4, 8));
        if (c.pairs == 12) {  // the last pair: value 12, error -12
            EXPECT_EQ(bytes.right(16), hex("0000000000002840 00000000000028c0"));
        }
    }
}

TEST(ImpFile, RoundTripKeepsNumbersAndDerivesTheRest)
{
    const DataSet in = smallSet();
    const DataSet out = readBack(written(in));
    ASSERT_EQ(out.gs.size(), 1);
    ASSERT_EQ(out.ps.size(), 2);
    ASSERT_EQ(out.rx.size(), 2);
    ASSERT_EQ(out.dt.size(), 1);
    ASSERT_EQ(out.data.size(), 3);

    const define_Gs &g = out.gs[0];
    EXPECT_EQ(g.gsid, 0);
    EXPECT_EQ(g.flag, QString("3"));
    EXPECT_EQ(g.name, define_Gs().name);
    EXPECT_EQ(g.x, 10000.0);
    EXPECT_EQ(g.y, -1.0);
    EXPECT_EQ(g.z, 0.5);
    EXPECT_EQ(g.angle3, 2.0);
    EXPECT_EQ(g.txlx, 1000.0);
    EXPECT_EQ(g.txly, 0.0);

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(out.ps[i].psid, in.ps[i].psid);
        EXPECT_EQ(out.ps[i].gsid, 0);
        EXPECT_EQ(out.ps[i].freq, in.ps[i].freq);
        EXPECT_EQ(out.ps[i].moment, in.ps[i].moment);
        EXPECT_EQ(out.ps[i].phase, 0.0);
        EXPECT_EQ(out.ps[i].npol, 1);
        EXPECT_EQ(out.ps[i].res, QString("3"));  // the first transmitter's flag
    }

    EXPECT_EQ(out.rx[0].name, QString::fromUtf8("Zürich?"));
    EXPECT_EQ(out.rx[1].name, QString("??A"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(out.rx[i].rxid, i);
        EXPECT_EQ(out.rx[i].res, out.rx[i].name);
        EXPECT_EQ(out.rx[i].x, in.rx[i].x);
        EXPECT_EQ(out.rx[i].y, in.rx[i].y);
        EXPECT_EQ(out.rx[i].z, in.rx[i].z);
    }

    EXPECT_EQ(out.dt[0].dtid, 2);
    EXPECT_EQ(out.dt[0].name, QString("Ex Only"));
    EXPECT_EQ(out.dt[0].ncomp, 2);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const define_Data &a = in.data[i], &b = out.data[i];
        EXPECT_EQ(b.did, a.did);
        EXPECT_EQ(b.psid, a.psid);
        EXPECT_EQ(b.rxid, a.rxid);
        EXPECT_EQ(b.dtid, a.dtid);
        EXPECT_EQ(b.mask, a.mask);
        EXPECT_EQ(b.res, QString("UNKNOWN"));
        EXPECT_EQ(b.angle1, 0.0);
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(b.value[c], a.value[c]);
            EXPECT_EQ(b.err[c], a.err[c]);
        }
        for (int c = 2; c < 12; ++c) {
            EXPECT_EQ(b.value[c], 0.0);
            EXPECT_EQ(b.err[c], 1.0);
        }
    }
}

TEST(ImpFile, LongLatin1NamesAndWideIdsComeBackWhole)
{
    DataSet s = smallSet();
    s.rx[0].name = QString::fromLatin1("Station \xe9\xe8\xea \xc4\xd6\xdc \xdf 0123456789 abcdefghijk");
    ASSERT_EQ(s.rx[0].name.size(), 40);
    s.rx[1].rxid = -1;  // stored as 65536, read back as -1
    s.data[2].did = -25536;  // 40000 as an unsigned 16-bit id
    const QByteArray bytes = written(s);
    const int rx0 = 24 + 72 + 2 * 24;
    EXPECT_EQ(bytes.mid(rx0 + 4, 4), hex("28000000"));
    const DataSet out = readBack(bytes);
    ASSERT_EQ(out.rx.size(), 2);
    EXPECT_EQ(out.rx[0].name, s.rx[0].name);
    EXPECT_EQ(out.rx[1].rxid, -1);
    ASSERT_EQ(out.data.size(), 3);
    EXPECT_EQ(out.data[2].did, -25536);
}

// An id is read as the stored 32-bit value minus one, taken to its low 16
// bits; the extremes of the stored range follow the same rule as the rest
// (under the sanitizer run an overflowing subtraction stops the test).
TEST(ImpFile, StoredIdsAtTheEndsOfTheRangeKeepTheirLow16Bits)
{
    struct Case {
        const char *stored;  // little-endian
        qint16 id;
    } cases[] = {
        {"00000080", -1},      // -2^31: 0x7fffffff, low bits 0xffff
        {"ffffff7f", -2},      // 2^31 - 1: 0x7ffffffe
        {"ffffffff", -2},      // -1: -2
        {"00000000", -1},      // 0
        {"01000000", 0},
        {"00000100", -1},      // 65536
        {"01000100", 0},       // 65537
        {"00800000", 32767},   // 32768
        {"01800000", -32768},  // 32769
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const QByteArray id = hex(c.stored);
        // One record of every kind, each of its ids stored as the case's value.
        const QByteArray bytes =
            hex("01000000 01000000 01000000 01000000 01000000 01000000") +
            id + hex("02000000") + QByteArray(8 * 8, '\0') +             // transmitter
            id + id + QByteArray(2 * 8, '\0') +                          // frequency
            id + hex("01000000 41") + QByteArray(3 * 8, '\0') +          // receiver "A"
            hex("02000000") +                                            // data type 2
            id + id + id + hex("02000000 01000000") + QByteArray(2 * 16, '\0');  // measurement
        const DataSet out = readBack(bytes);
        ASSERT_EQ(out.gs.size(), 1);
        ASSERT_EQ(out.ps.size(), 1);
        ASSERT_EQ(out.rx.size(), 1);
        ASSERT_EQ(out.dt.size(), 1);
        ASSERT_EQ(out.data.size(), 1);
        EXPECT_EQ(out.gs[0].gsid, c.id);
        EXPECT_EQ(out.ps[0].psid, c.id);
        EXPECT_EQ(out.ps[0].gsid, c.id);
        EXPECT_EQ(out.rx[0].rxid, c.id);
        EXPECT_EQ(out.rx[0].name, QStringLiteral("A"));
        EXPECT_EQ(out.data[0].did, c.id);
        EXPECT_EQ(out.data[0].psid, c.id);
        EXPECT_EQ(out.data[0].rxid, c.id);
        EXPECT_EQ(out.data[0].dtid, 2);
        EXPECT_EQ(out.data[0].mask, 1);
    }
}

TEST(ImpFile, UnknownFirstDataTypeGivesAnEmptyDataSet)
{
    DataSet s = smallSet();
    s.dt[0].dtid = 30;
    s.data[0].dtid = 2;
    const DataSet out = readBack(written(s));
    EXPECT_TRUE(out.gs.isEmpty());
    EXPECT_TRUE(out.ps.isEmpty());
    EXPECT_TRUE(out.rx.isEmpty());
    EXPECT_TRUE(out.dt.isEmpty());
    EXPECT_TRUE(out.data.isEmpty());
}

TEST(ImpFile, NegativeVersionReadsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("neg.imp");
    QByteArray bytes = written(smallSet());
    bytes.replace(0, 4, hex("ffffffff"));
    writeFileBytes(path, bytes);

    DataSet s = smallSet();
    ReadIMPFile(path, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, true);
    EXPECT_EQ(s.data.size(), 3);  // appending: unchanged
    ReadIMPFile(path, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false);
    EXPECT_TRUE(s.gs.isEmpty());
    EXPECT_TRUE(s.data.isEmpty());
}

TEST(ImpFile, AnyVersionFromZeroReadsTheSame)
{
    QByteArray bytes = written(smallSet());
    bytes.replace(0, 4, hex("07000000"));
    EXPECT_EQ(readBack(bytes).data.size(), 3);
    bytes.replace(0, 4, hex("00000000"));
    EXPECT_EQ(readBack(bytes).data.size(), 3);
}

TEST(ImpFile, MissingFileLeavesTheVectorsAsTheyWere)
{
    DataSet s = smallSet();
    ReadIMPFile("/nonexistent/none.imp", &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false);
    EXPECT_EQ(s.gs.size(), 1);
    EXPECT_EQ(s.data.size(), 3);
}

TEST(ImpFile, AppendAddsAfterTheRecordsThere)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.imp"), bad = dir.filePath("bad.imp");
    ASSERT_TRUE(WriteIMPFile(good, smallSet().gs, smallSet().ps, smallSet().rx, smallSet().dt, smallSet().data));
    DataSet unknown = smallSet();
    unknown.dt[0].dtid = 25;
    ASSERT_TRUE(WriteIMPFile(bad, unknown.gs, unknown.ps, unknown.rx, unknown.dt, unknown.data));

    DataSet s;
    ReadIMPFile(good, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false);
    ReadIMPFile(good, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, true);
    EXPECT_EQ(s.gs.size(), 2);
    EXPECT_EQ(s.data.size(), 6);
    EXPECT_EQ(s.data[5].did, 2);  // ids are kept as stored
    // A file that is not a data set of ours takes back only what it brought.
    ReadIMPFile(bad, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, true);
    EXPECT_EQ(s.gs.size(), 2);
    EXPECT_EQ(s.ps.size(), 4);
    EXPECT_EQ(s.rx.size(), 4);
    EXPECT_EQ(s.dt.size(), 2);
    EXPECT_EQ(s.data.size(), 6);
}

TEST(ImpFile, UnwritablePathGivesFalseAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const DataSet s = smallSet();
    EXPECT_FALSE(WriteIMPFile(dir.filePath("no-folder/x.imp"), s.gs, s.ps, s.rx, s.dt, s.data));
    EXPECT_FALSE(QFile::exists(dir.filePath("no-folder/x.imp")));
}
