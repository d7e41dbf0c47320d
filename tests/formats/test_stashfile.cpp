/*
 * Checks the stash format: encodeStash and writeStash turn StashContents, settings plus tabs of
 * survey records, into bytes, and decodeStash and readStash turn bytes back. smallStash and
 * smallStashBytes are one stash and its exact bytes, annotated field by field; variedStash
 * exercises every field with non-default, non-Latin-1, null and empty values. The tests require
 * that a failed decode leaves the target unchanged, compared through its re-encoding, and that
 * data types come back as the built-in rows of their stored codes.
 */
#include "formats/coordfiles.h"
#include "formats/stashfile.h"
#include "formats/workdatafile.h"
#include "model/datatypes.h"
#include "filetestsupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

namespace {

// A V8 stash of two tabs: "L7" with one record of each kind (data types 33
// and 38), and a tab without a path and without records.
StashContents smallStash()
{
    StashContents s;
    DataWizardSettings &w = s.settings;
    w.D1Type = 2;
    w.D2Type = 0;
    w.D2FileName = QStringLiteral("a");
    w.D3DataType = 0;
    w.D3DtType = 3;
    w.D3RotateIndex = 1;
    w.D3Angle = 12.5;
    w.D3CoordDirIndex = 0;
    w.bIsRecover = true;
    w.Oref_X = 0.0;
    w.Oref_Y = 0.0;
    w.latref = 40.0;
    w.lonref = 110.0;

    StashTab tab;
    tab.path = QStringLiteral("L7");
    define_Gs g;  // x 10000, txlx 1000, flag "2"
    g.name = QString(QChar(0x53D1));
    tab.set.gs = {g};
    define_Ps p;
    p.moment = 2.0;
    p.res = QString();
    tab.set.ps = {p};
    tab.set.dt = {standardDataType(33), standardDataType(0)};
    // Code 38 is absent from the built-in table; ReadsTheLayout expects its UNKNOWN row back with
    // the code kept.
    tab.set.dt[1].dtid = 38;
    define_Rx r;
    r.x = 1.0;
    r.y = -2.0;
    // Empty but not null, so it is written as a zero byte count, unlike p.res above, which is null
    // and written as FF FF FF FF.
    r.res = QStringLiteral("");
    tab.set.rx = {r};
    define_Data d;
    d.dtid = 33;
    d.mask = 1;
    d.value[0] = 1.5;
    d.err[0] = 0.25;
    d.res = QStringLiteral("r");
    tab.set.data = {d};
    // The second tab has an empty path and no records: four zero bytes for the path and five zero
    // counts.
    s.tabs = {tab, StashTab{QStringLiteral(""), SurveySet{}}};
    return s;
}

// Texts are a 4-byte little-endian byte count followed by UTF-16LE code units, so "a" is 2 then 61
// 00, and a null text is FF FF FF FF; integers and doubles are little-endian, ids 2 bytes and the
// bool 1 byte.
QByteArray smallStashBytes()
{
    QByteArray b;
    // settings record
    b += hexBytes("02 00 00 00");                  // D1Type
    b += hexBytes("00 00 00 00");                  // D2Type
    b += hexBytes("02 00 00 00  61 00");           // D2FileName "a"
    b += hexBytes("00 00 00 00");                  // D3DataType
    b += hexBytes("03 00 00 00");                  // D3DtType
    b += hexBytes("01 00 00 00");                  // D3RotateIndex
    b += hexBytes("00 00 00 00 00 00 29 40");      // D3Angle 12.5
    b += hexBytes("00 00 00 00");                  // D3CoordDirIndex before bIsRecover
    b += hexBytes("01");                           // bIsRecover
    b += repeatHex("00 00 00 00 00 00 00 00", 2);  // Oref_X, Oref_Y
    b += hexBytes("00 00 00 00 00 00 44 40");      // latref 40
    b += hexBytes("00 00 00 00 00 80 5B 40");      // lonref 110
    // The settings take 4+4+6+4+4+4+8+4+1+16+8+8 = 71 bytes, so the tab count starts at offset 71,
    // which NoTabsIsTheSettingsAndACountOfZero and the patched cases rely on.
    b += hexBytes("02 00 00 00");                  // tabs
    // tab 0
    b += hexBytes("04 00 00 00  4C 00 37 00");     // path "L7"
    // The path "L7" takes 4 + 4 = 8 bytes from offset 75, so this count sits at 83.
    b += hexBytes("01 00 00 00");                  // one transmitter
    b += hexBytes("00 00");                        // gsid
    b += hexBytes("00 00 00 00 00 88 C3 40");      // x 10000
    b += repeatHex("00 00 00 00 00 00 00 00", 5);  // y z angle1 angle2 angle3
    b += hexBytes("00 00 00 00 00 40 8F 40");      // txlx 1000
    b += hexBytes("00 00 00 00 00 00 00 00");      // txly
    b += hexBytes("02 00 00 00  32 00");           // flag "2" before the name
    b += hexBytes("02 00 00 00  D1 53");           // name U+53D1
    b += hexBytes("01 00 00 00");                  // one frequency
    b += hexBytes("00 00  00 00");                 // psid gsid
    b += hexBytes("00 00 00 00 00 00 F0 3F");      // freq 1
    b += hexBytes("00 00 00 00 00 00 00 40");      // moment 2
    b += hexBytes("00 00 00 00 00 00 00 00");      // phase
    b += hexBytes("01 00");                        // npol
    b += hexBytes("FF FF FF FF");                  // res: null
    // Only a count and one 16-bit code per data-type row are written; names, heads and units are
    // not stored.
    b += hexBytes("02 00 00 00  21 00  26 00");    // data-type codes 33, 38
    b += hexBytes("01 00 00 00");                  // one receiver
    b += hexBytes("00 00");                        // rxid
    b += hexBytes("00 00 00 00 00 00 F0 3F");      // x 1
    b += hexBytes("00 00 00 00 00 00 00 C0");      // y -2
    b += hexBytes("00 00 00 00 00 00 00 00");      // z
    b += hexBytes("04 00 00 00  53 00 31 00");     // name "S1"
    b += hexBytes("00 00 00 00");                  // res: empty, not null
    b += hexBytes("01 00 00 00");                  // one measurement
    b += hexBytes("00 00  00 00  00 00  21 00  01 00"); // did psid rxid dtid mask
    b += repeatHex("00 00 00 00 00 00 00 00", 3);  // angle1..3
    b += hexBytes("00 00 00 00 00 00 F8 3F  00 00 00 00 00 00 D0 3F");   // value 1.5, err 0.25
    // The other eleven value and error pairs keep the defaults of 0 and 1.
    b += repeatHex("00 00 00 00 00 00 00 00  00 00 00 00 00 00 F0 3F", 11); // (0, 1) pairs
    b += hexBytes("02 00 00 00  72 00");           // res "r" after the pairs
    // tab 1
    b += hexBytes("00 00 00 00");                  // path: empty
    // Counts of transmitters, frequencies, data types, receivers and measurements, in the order
    // tab 0 wrote them.
    b += repeatHex("00 00 00 00", 5);              // no records
    return b;
}

void expectSameSettings(const DataWizardSettings &a, const DataWizardSettings &e)
{
    EXPECT_EQ(a.D1Type, e.D1Type);
    EXPECT_EQ(a.D2Type, e.D2Type);
    expectSameText(a.D2FileName, e.D2FileName, "D2FileName");
    EXPECT_EQ(a.D3DataType, e.D3DataType);
    EXPECT_EQ(a.D3DtType, e.D3DtType);
    EXPECT_EQ(a.D3RotateIndex, e.D3RotateIndex);
    EXPECT_EQ(a.D3Angle, e.D3Angle);
    EXPECT_EQ(a.D3CoordDirIndex, e.D3CoordDirIndex);
    EXPECT_EQ(a.bIsRecover, e.bIsRecover);
    EXPECT_EQ(a.Oref_X, e.Oref_X);
    EXPECT_EQ(a.Oref_Y, e.Oref_Y);
    EXPECT_EQ(a.latref, e.latref);
    EXPECT_EQ(a.lonref, e.lonref);
}

DataSet asDataSet(const SurveySet &s)
{
    return DataSet{s.gs, s.ps, s.rx, s.dt, s.data};
}

void expectSameStash(const StashContents &a, const StashContents &e)
{
    expectSameSettings(a.settings, e.settings);
    // ASSERT stops the test before the loop can index past the shorter tab list.
    ASSERT_EQ(a.tabs.size(), e.tabs.size());
    for (int i = 0; i < a.tabs.size(); ++i) {
        SCOPED_TRACE(i);
        expectSameText(a.tabs[i].path, e.tabs[i].path, "path");
        // Tabs hold a SurveySet; asDataSet lays it out as a DataSet so expectSameSet can compare
        // every record list.
        expectSameSet(asDataSet(a.tabs[i].set), asDataSet(e.tabs[i].set));
    }
}

// A stash whose every field differs from its neighbours and defaults, with
// texts outside Latin-1 (one beyond the 16-bit plane), null and empty texts,
// negative ids and ids that are not positions.
StashContents variedStash()
{
    StashContents s;
    DataWizardSettings &w = s.settings;
    w.D1Type = 5;
    w.D2Type = 1;
    w.D2FileName = QStringLiteral("/survey/测线 7/work.@");
    w.D3DataType = 1;
    w.D3DtType = 34;
    w.D3RotateIndex = 0;
    w.D3Angle = -35.25;
    w.D3CoordDirIndex = 1;
    w.bIsRecover = false;
    w.Oref_X = 4.5e6;
    w.Oref_Y = -3.75e5;
    w.latref = 28.125;
    w.lonref = 103.5;

    for (int t = 0; t < 3; ++t) {
        StashTab tab;
        // Tab 1 has a null path; the others end with U+1D538, outside the 16-bit plane, which
        // UTF-16 stores as a surrogate pair.
        tab.path = t == 1 ? QString() : QStringLiteral("/data/线%1/").arg(t) + QString::fromUcs4(U"\U0001D538");
        SurveySet &set = tab.set;
        for (int i = 0; i < 2 + t; ++i) {
            define_Gs g;
            // Ids such as -7, 300 and 10t + i are negative or not positions, so the format must
            // store ids rather than derive them from order.
            g.gsid = qint16(i == 1 ? -7 : i);
            g.x = 100.25 * i - t;
            g.y = -3.5e6 + i;
            g.z = 0.125 * t;
            g.angle1 = 1.5 + i;
            g.angle2 = -2.5 - i;
            g.angle3 = 33.0 + t;
            g.txlx = 1234.5 + i;
            g.txly = 0.75 * i;
            g.flag = i == 0 ? QString() : QString::number(t);
            g.name = QStringLiteral("发射机%1").arg(i) + QString(QChar(0x00FF));
            set.gs.append(g);
        }
        for (int i = 0; i < 3; ++i) {
            define_Ps p;
            p.psid = qint16(10 * t + i);
            p.gsid = qint16(i % 2);
            p.freq = 1.0 / (i + 1);
            p.moment = 7.5 * i;
            p.phase = -0.5 * i;
            p.npol = qint16(2 + i);
            p.res = i == 2 ? QStringLiteral("") : QStringLiteral("频%1").arg(i);
            set.ps.append(p);
        }
        set.dt = {standardDataType(33), standardDataType(34)};
        for (int i = 0; i < 2; ++i) {
            define_Rx r;
            r.rxid = qint16(i == 1 ? 300 : i);
            r.x = 4.5e5 + i;
            r.y = -1.25e4 * i;
            r.z = 512.0 + t;
            r.name = QStringLiteral("测点%1").arg(i);
            r.res = i == 0 ? QString() : QStringLiteral("/data/线");
            set.rx.append(r);
        }
        for (int i = 0; i < 4; ++i) {
            define_Data d;
            d.did = qint16(i);
            d.psid = qint16(i % 3);
            d.rxid = qint16(i % 2 == 0 ? 0 : 300);
            d.dtid = qint16(i < 2 ? 33 : 34);
            d.mask = qint16(i == 3 ? 0 : 1);
            d.angle1 = 10.0 * i;
            d.angle2 = -1.0 * i;
            d.angle3 = 0.5;
            // All twelve pairs get distinct values, so a swapped or shifted pair would show.
            for (int k = 0; k < 12; ++k) {
                d.value[k] = k * 1.5 - i;
                d.err[k] = 0.01 * (k + 1) + t;
            }
            d.res = i == 1 ? QString() : QStringLiteral("量%1").arg(i);
            set.data.append(d);
        }
        s.tabs.append(tab);
    }
    return s;
}

class StashFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Each test gets its own temporary folder, removed with the fixture.
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(StashFileTest, WritesTheLayoutByteForByte)
{
    const QByteArray expected = smallStashBytes();
    // Both the in-memory encoding and the written file must match the annotated bytes exactly.
    EXPECT_EQ(encodeStash(smallStash()), expected);
    ASSERT_TRUE(writeStash(path("small.@"), smallStash()));
    EXPECT_EQ(readFileBytes(path("small.@")), expected);
}

TEST_F(StashFileTest, ReadsTheLayout)
{
    StashContents read;
    ASSERT_TRUE(decodeStash(smallStashBytes(), &read));
    expectSameStash(read, smallStash());
    ASSERT_EQ(read.tabs.size(), 2);
    const QVector<define_Dt> &dt = read.tabs[0].set.dt;
    ASSERT_EQ(dt.size(), 2);
    // Code 33 comes back with the built-in table's name and component count.
    EXPECT_EQ(dt[0].name, QStringLiteral("Full_Impedance"));
    EXPECT_EQ(dt[0].ncomp, 8);
    // A code the built-in table lacks: its "UNKNOWN" row, the code kept.
    EXPECT_EQ(dt[1].dtid, 38);
    EXPECT_EQ(dt[1].name, QStringLiteral("UNKNOWN"));
    EXPECT_EQ(dt[1].res, QStringLiteral("UNKNOWN"));
    EXPECT_EQ(dt[1].ncomp, 0);
    // The empty path stays empty rather than becoming null, matching the zero count it was read
    // from.
    EXPECT_TRUE(read.tabs[1].path.isEmpty());
    EXPECT_FALSE(read.tabs[1].path.isNull());
}

TEST_F(StashFileTest, NoTabsIsTheSettingsAndACountOfZero)
{
    StashContents s = smallStash();
    s.tabs.clear();
    const QByteArray bytes = encodeStash(s);
    // With no tabs the bytes are the 71 bytes of settings followed by a zero tab count.
    EXPECT_EQ(bytes, smallStashBytes().left(71) + hexBytes("00 00 00 00"));
    // The target starts with three tabs, so the test shows that decoding replaces them rather than
    // keeping them.
    StashContents read = variedStash();
    ASSERT_TRUE(decodeStash(bytes, &read));
    EXPECT_TRUE(read.tabs.isEmpty());
    expectSameSettings(read.settings, s.settings);
}

TEST_F(StashFileTest, EveryFieldComesBack)
{
    const StashContents written = variedStash();
    ASSERT_TRUE(writeStash(path("varied.@"), written));
    StashContents read;
    ASSERT_TRUE(readStash(path("varied.@"), &read));
    // Data types come back as the built-in rows of their codes.
    StashContents expected = written;
    for (StashTab &tab : expected.tabs)
        tab.set.dt = {standardDataType(33), standardDataType(34)};
    expectSameStash(read, expected);
    // U+00FF at the end of the name checks that a character just past ASCII survives.
    EXPECT_EQ(read.tabs[0].set.gs[0].name, QStringLiteral("发射机0ÿ"));
    EXPECT_EQ(read.tabs[1].set.dt[1].name, QStringLiteral("Off_Diagonal_Impedance"));
    // A second stash of what was read is the same file.
    EXPECT_EQ(encodeStash(read), readFileBytes(path("varied.@")));
}

TEST_F(StashFileTest, DataTypesHeldApartFromTheTableAreNotKept)
{
    StashContents s = smallStash();
    s.tabs[0].set.dt[0].head[0] = QStringLiteral("own head");
    s.tabs[0].set.dt[0].unit[0] = QStringLiteral("own unit");
    StashContents read;
    ASSERT_TRUE(decodeStash(encodeStash(s), &read));
    expectSame(read.tabs[0].set.dt[0], standardDataType(33));
}

TEST_F(StashFileTest, AFileCutAtAnyByteIsNoStashAndChangesNothing)
{
    const QByteArray whole = encodeStash(variedStash());
    const StashContents before = smallStash();
    const QByteArray beforeBytes = encodeStash(before);
    // Every prefix from 0 bytes up to one byte short must fail.
    for (int n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        StashContents target = before;
        ASSERT_FALSE(decodeStash(whole.left(n), &target));
        // Compared through its encoding: a failed decode must leave the target exactly as it was.
        ASSERT_EQ(encodeStash(target), beforeBytes);
    }
    // Through a file as well, at a few places.
    for (int n : {0, 3, 71, 75, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(n);
        writeFileBytes(path("cut.@"), whole.left(n));
        StashContents target = before;
        EXPECT_FALSE(readStash(path("cut.@"), &target));
        EXPECT_EQ(encodeStash(target), beforeBytes);
    }
}

// The small stash with bytes replaced from offset at.
QByteArray patched(int at, const char *bytes)
{
    // Bytes are replaced in place, so the length stays that of the small stash and only the
    // patched field is wrong.
    QByteArray b = smallStashBytes();
    const QByteArray with = hexBytes(bytes);
    b.replace(at, with.size(), with);
    return b;
}

TEST_F(StashFileTest, OtherFilesAreNoStash)
{
    // Offsets in the small stash: D2FileName's count at 8, bIsRecover at 38,
    // the tab count at 71, the first path at 75, the transmitter count at 83.
    ASSERT_TRUE(writeRxCoordinateFile({define_Rx{}, define_Rx{}}, path("out_Rx.txt"), false));
    define_Gs g;
    // A work-data file written by WriteWorkDataFile must not be taken for a stash.
    ASSERT_TRUE(WriteWorkDataFile(path("work.@"), {g}, {}, {}, {}, {}, QStringLiteral("Mod3DCS")));
    // In the patched cases, a text byte count of 3 is odd for UTF-16 units, F0 FF FF 7F runs past
    // the end, the bool must be 0 or 1, kinds 7 and -1 are refused, and a tab count of 65536 or a
    // transmitter count of 64 needs more bytes than remain.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"receiver coordinate file", readFileBytes(path("out_Rx.txt"))},
        {"work-data file", readFileBytes(path("work.@"))},
        {"random bytes", randomBytes(4096, 20261215u)},
        {"a byte after the last tab", smallStashBytes() + hexBytes("00")},
        {"odd text byte count", patched(8, "03 00 00 00")},
        {"text longer than the file", patched(8, "F0 FF FF 7F")},
        {"bool byte 2", patched(38, "02")},
        {"kind of data 7", patched(0, "07 00 00 00")},
        {"negative kind of data", patched(0, "FF FF FF FF")},
        {"negative tab count", patched(71, "FF FF FF FF")},
        {"tab count beyond the bytes", patched(71, "00 00 01 00")},
        {"negative record count", patched(83, "FE FF FF FF")},
        {"record count beyond the bytes", patched(83, "40 00 00 00")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StashContents target = smallStash();
        EXPECT_FALSE(decodeStash(c.bytes, &target));
        // Each rejected input must leave the small stash untouched.
        EXPECT_EQ(encodeStash(target), smallStashBytes());
    }
    StashContents target;
    EXPECT_FALSE(readStash(path("missing.@"), &target));
    // A missing file and a folder both fail to read as stashes.
    EXPECT_FALSE(readStash(dir.path(), &target));
}

TEST_F(StashFileTest, AtMostOneRowPerDataTypeCode)
{
    StashContents s = smallStash();
    // One tab keeps the encoding to a single data-type list.
    s.tabs.resize(1);
    // 65536 rows of the same code decode with every row kept.
    s.tabs[0].set.dt.fill(standardDataType(2), 65536);
    StashContents read;
    ASSERT_TRUE(decodeStash(encodeStash(s), &read));
    EXPECT_EQ(read.tabs[0].set.dt.size(), 65536);
    s.tabs[0].set.dt.append(standardDataType(3));
    // A 65537th row makes decoding fail.
    EXPECT_FALSE(decodeStash(encodeStash(s), &read));
}

TEST_F(StashFileTest, AWriteThatFailsSaysSoAndLeavesNoFile)
{
    EXPECT_FALSE(writeStash(path("missing-folder/work.@"), smallStash()));
    // A failed write must not leave a partial file behind.
    EXPECT_FALSE(QFile::exists(path("missing-folder/work.@")));
    // A stash written again starts the file afresh.
    ASSERT_TRUE(writeStash(path("again.@"), variedStash()));
    // Writing the shorter small stash over the varied one must truncate the file; leftover bytes
    // would break the comparison.
    ASSERT_TRUE(writeStash(path("again.@"), smallStash()));
    EXPECT_EQ(readFileBytes(path("again.@")), smallStashBytes());
}

} // namespace
