#include "formats/imptextfile.h"
#include "model/datatypes.h"
#include "recordcompare.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

namespace {

// One block of four components and two sites under the given source line.
QString oneBlockFile(const QString &sourceLine)
{
    return QString(R"(Quandrell text exchange file
Unit: [V/m]/[T] :
Sign: -1 :
1
%1
100 200
10 20
-5 -6

Re(Zxy) Im(Zxy) Re(Zyx) Im(Zyx)
P1 1.5 -2.5 3.5 -4.5
0.1 0.2 0.3 0.4
P2 5 6 7 8
0.5 0.6 0.7 0.8
)")
        .arg(sourceLine);
}

// A natural-field source: freq ncomp n.
const QString naturalFieldFile = oneBlockFile("1000 4 2");

// A controlled source: freq ncomp n flag x y z moment txlx txly angle1 angle2 angle3.
QString controlledSourceFile(const QString &flag)
{
    return oneBlockFile(QString("8 4 2 %1 5000 -300 12 20.5 1500 2 0.1 0.2 35").arg(flag));
}

class ImpTextFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    DataSet s;

    QString fixture(const QString &text, const char *name = "data.imp")
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return path;
    }
    void read(const QString &path, bool append = false, bool remove = false)
    {
        ReadIMPTextFile(path, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, append, remove);
    }
    void readText(const QString &text, bool append = false)
    {
        read(fixture(text), append);
    }
};

define_Data measurement(int did, int psid, int rxid, int dtid, std::initializer_list<double> values,
                        std::initializer_list<double> errors)
{
    define_Data d;
    d.did = qint16(did);
    d.psid = qint16(psid);
    d.rxid = qint16(rxid);
    d.dtid = qint16(dtid);
    d.mask = 1;
    int i = 0;
    for (double v : values)
        d.value[i++] = v;
    i = 0;
    for (double e : errors)
        d.err[i++] = e;
    return d;
}

define_Rx receiver(int rxid, double x, double y, double z, const char *name)
{
    define_Rx r;
    r.rxid = qint16(rxid);
    r.x = x;
    r.y = y;
    r.z = z;
    r.name = name;
    return r;
}

} // namespace

TEST_F(ImpTextFileTest, NaturalFieldBlock)
{
    readText(naturalFieldFile);

    define_Gs g;
    g.gsid = 0;
    g.x = g.y = g.z = 0;
    g.txlx = g.txly = 0;
    g.flag = "0";
    g.name = "GS0";
    define_Ps p;
    p.freq = 1000;  // stored as read, not inverted
    p.moment = 1.0;
    p.res = "0";
    DataSet expected;
    expected.gs = {g};
    expected.ps = {p};
    expected.rx = {receiver(0, 100, 10, -5, "P1"), receiver(1, 200, 20, -6, "P2")};
    expected.dt = {standardDataType(34)};
    expected.data = {measurement(0, 0, 0, 34, {1.5, -2.5, 3.5, -4.5}, {0.1, 0.2, 0.3, 0.4}),
                     measurement(1, 0, 1, 34, {5, 6, 7, 8}, {0.5, 0.6, 0.7, 0.8})};
    expectSameSet(s, expected);
}

TEST_F(ImpTextFileTest, ControlledSourceLineAndTheFlagThatDecidesZxyZyx)
{
    readText(controlledSourceFile("2"));
    ASSERT_EQ(s.gs.size(), 1);
    define_Gs g;
    g.gsid = 0;
    g.x = 5000;
    g.y = -300;
    g.z = 12;
    g.txlx = 1500;
    g.txly = 2;
    g.angle1 = 0.1;
    g.angle2 = 0.2;
    g.angle3 = 35;
    g.flag = "2";
    g.name = "GS0";
    expectSame(s.gs.at(0), g);
    ASSERT_EQ(s.ps.size(), 1);
    EXPECT_EQ(s.ps.at(0).freq, 8);
    EXPECT_EQ(s.ps.at(0).moment, 20.5);
    expectSameText(s.ps.at(0).res, "2", "res");
    ASSERT_EQ(s.dt.size(), 1);
    EXPECT_EQ(s.dt.at(0).dtid, 7);
    ASSERT_EQ(s.data.size(), 2);
    EXPECT_EQ(s.data.at(1).dtid, 7);

    // Any flag holding the character 0 marks natural-field data.
    readText(controlledSourceFile("10"));
    ASSERT_EQ(s.dt.size(), 1);
    EXPECT_EQ(s.dt.at(0).dtid, 34);
    EXPECT_EQ(s.data.at(0).dtid, 34);
}

TEST_F(ImpTextFileTest, EachBlockIsJudgedByItsOwnSourceLine)
{
    // A natural-field block, then a controlled-source block whose transmitter
    // is found again as the first one while a second (natural-field) one is
    // the last in the vector.
    readText(R"(t
u
s
3
8 4 1 2 5000 0 0 1 1000 0 0 0 0
1
1
1
Re(Zxy) Im(Zxy) Re(Zyx) Im(Zyx)
A 1 2 3 4
1 1 1 1
16 4 1
2
2
2
Re(Zxy) Im(Zxy) Re(Zyx) Im(Zyx)
B 1 2 3 4
1 1 1 1
32 4 1 2 5000 0 0 1 1000 0 0 0 0
3
3
3
Re(Zxy) Im(Zxy) Re(Zyx) Im(Zyx)
C 1 2 3 4
1 1 1 1
)");
    ASSERT_EQ(s.gs.size(), 2);
    ASSERT_EQ(s.data.size(), 3);
    EXPECT_EQ(s.data.at(0).dtid, 7);
    EXPECT_EQ(s.data.at(1).dtid, 34);
    EXPECT_EQ(s.data.at(2).dtid, 7);
    EXPECT_EQ(s.ps.at(s.data.at(2).psid).gsid, 0);
    ASSERT_EQ(s.dt.size(), 2);
}

TEST_F(ImpTextFileTest, EqualRecordsAreFoundAgain)
{
    // Block 2 repeats block 1's source and frequency within 0.0001 of the sum
    // (about 0.0002 relative); block 3 differs by 0.0005 relative and gets
    // its own record. Site B1 lies 0.5 m from A1 and renames it.
    readText(R"(t
u
s
3
100 2 2
0 100
0 0
0 0
Re(Ex) Im(Ex)
A1 1 2
0.1 0.2
A2 3 4
0.3 0.4
100.015 2 1
0.5
0
0
Re(Ex) Im(Ex)
B1 5 6
0.5 0.6
100.05 2 1
300
0
0
Re(Ex) Im(Ex)
C1 7 8
0.7 0.8
)");
    ASSERT_EQ(s.gs.size(), 1);
    ASSERT_EQ(s.ps.size(), 2);
    EXPECT_EQ(s.ps.at(1).freq, 100.05);
    ASSERT_EQ(s.rx.size(), 3);
    expectSame(s.rx.at(0), receiver(0, 0, 0, 0, "B1"));
    expectSame(s.rx.at(2), receiver(2, 300, 0, 0, "C1"));
    ASSERT_EQ(s.dt.size(), 1);
    ASSERT_EQ(s.data.size(), 4);
    expectSame(s.data.at(2), measurement(2, 0, 0, 2, {5, 6}, {0.5, 0.6}));
    expectSame(s.data.at(3), measurement(3, 1, 2, 2, {7, 8}, {0.7, 0.8}));
}

TEST_F(ImpTextFileTest, AppendMergesIntoWhatIsThere)
{
    readText(naturalFieldFile);
    readText(naturalFieldFile, true);
    EXPECT_EQ(s.gs.size(), 1);
    EXPECT_EQ(s.ps.size(), 1);
    EXPECT_EQ(s.rx.size(), 2);
    EXPECT_EQ(s.dt.size(), 1);
    ASSERT_EQ(s.data.size(), 4);
    EXPECT_EQ(s.data.at(3).did, 3);
    EXPECT_EQ(s.data.at(3).rxid, 1);

    // Without append the vectors start again.
    readText(naturalFieldFile);
    EXPECT_EQ(s.data.size(), 2);
}

TEST_F(ImpTextFileTest, ShortXLineLimitsTheSites)
{
    readText(R"(t
u
s
2
100 2 5
0 100 200
0 0 0 0 0
0 0 0 0 0
Re(Hz) Im(Hz)
A 1 2
1 1
B 1 2
1 1
C 1 2
1 1
200 2 1
0
0
0
Re(Hz) Im(Hz)
D 9 9
1 1
)");
    EXPECT_EQ(s.rx.size(), 3);
    ASSERT_EQ(s.data.size(), 4);
    EXPECT_EQ(s.data.at(3).value[0], 9);
}

TEST_F(ImpTextFileTest, UnrecognisedBlockEndsTheReadAndKeepsTheBlocksBefore)
{
    const QString path = fixture(QString(naturalFieldFile).replace("\n1\n", "\n2\n") + R"(
2000 3 1
0
0
0
Re(Ex) Im(Ex) Re(Ey)
X 1 2 3
1 1 1
)");
    read(path, false, true);
    EXPECT_EQ(s.gs.size(), 1);
    EXPECT_EQ(s.ps.size(), 1);  // nothing of the unread block is added
    EXPECT_EQ(s.rx.size(), 2);
    EXPECT_EQ(s.data.size(), 2);
    EXPECT_TRUE(QFile::exists(path));  // an early end never deletes
}

TEST_F(ImpTextFileTest, RemoveAfterReadDeletesOnlyAfterACompleteRead)
{
    QString path = fixture(naturalFieldFile);
    read(path, false, true);
    EXPECT_EQ(s.data.size(), 2);
    EXPECT_FALSE(QFile::exists(path));

    path = fixture("t\nu\ns\n0\n");
    read(path, false, true);
    EXPECT_FALSE(QFile::exists(path));

    path = fixture("t\nu\ns\n,;:\n");  // a count line without fields
    read(path, false, true);
    EXPECT_TRUE(QFile::exists(path));

    path = fixture(QString(naturalFieldFile).replace("\n1\n", "\n3\n"));  // blocks missing
    read(path, false, true);
    EXPECT_EQ(s.data.size(), 2);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ImpTextFileTest, MissingFileLeavesTheVectorsAlone)
{
    readText(naturalFieldFile);
    read(dir.filePath("missing.imp"));
    EXPECT_EQ(s.data.size(), 2);
    read(dir.path());  // a folder is no text file either
    EXPECT_EQ(s.data.size(), 2);
}

// Every type the heads can name, read through a block of its own: the table's
// heads for the code, under a controlled-source line (flag 2) and under a
// natural-field one.
TEST_F(ImpTextFileTest, EveryRecognisedDataType)
{
    struct Expect {
        int code, controlledSource, naturalField;
    };
    // Zxy/Zyx is 34 for a natural field; rho and phase have no
    // controlled-source type and read as 0 either way.
    const Expect cases[] = {{1, 1, 1},    {2, 2, 2},    {3, 3, 3},    {4, 4, 4},    {5, 5, 5},
                            {6, 6, 6},    {7, 7, 34},   {8, 8, 8},    {9, 9, 9},    {10, 10, 10},
                            {11, 11, 11}, {12, 12, 12}, {13, 13, 13}, {14, 14, 14}, {15, 15, 15},
                            {16, 16, 16}, {17, 17, 17}, {18, 18, 18}, {19, 19, 19}, {20, 20, 20},
                            {21, 21, 21}, {22, 22, 22}, {33, 33, 33}, {34, 7, 34},  {35, 35, 35},
                            {36, 36, 36}, {37, 0, 0},   {39, 39, 39}};
    for (const Expect &c : cases) {
        SCOPED_TRACE(c.code);
        const define_Dt type = standardDataType(c.code);
        ASSERT_GT(type.ncomp, 0);
        QStringList heads, values, errors;
        for (int i = 0; i < type.ncomp; ++i) {
            heads << type.head[i];
            values << QString::number(i + 1);
            errors << QString::number(0.5 * (i + 1));
        }
        for (bool natural : {false, true}) {
            const QString source = natural ? "7 %1 1" : "7 %1 1 2 0 0 0 1 1000 0 0 0 0";
            readText(QString("t\nu\ns\n1\n%1\n5\n6\n7\n%2\nS %3\n%4\n")
                         .arg(source.arg(type.ncomp), heads.join(' '), values.join(' '),
                              errors.join(' ')));
            const int expected = natural ? c.naturalField : c.controlledSource;
            ASSERT_EQ(s.data.size(), 1);
            ASSERT_EQ(s.dt.size(), 1);
            expectSame(s.dt.at(0), standardDataType(expected));
            const define_Data &d = s.data.at(0);
            EXPECT_EQ(d.dtid, expected);
            for (int i = 0; i < 12; ++i) {
                EXPECT_EQ(d.value[i], i < type.ncomp ? i + 1 : 0.0);
                EXPECT_EQ(d.err[i], i < type.ncomp ? 0.5 * (i + 1) : 1.0);
            }
        }
    }
}

// What the format leaves open: read with the missing numbers as 0, keep the
// first twelve heads and values.
TEST_F(ImpTextFileTest, ShortAndLongLinesReadTheirMissingNumbersAsZero)
{
    readText(R"(t
u
s
1
50 2 3 2 5000 100
1 2 3
4
7 8
Re(Ex) Im(Ex) h3 h4 h5 h6 h7 h8 h9 h10 h11 h12 h13 h14
A 1 2 3 4 5 6 7 8 9 10 11 12 13 14
0.1 0.2
B,
0.1 0.2
C 9
x 0.3
)");
    ASSERT_EQ(s.gs.size(), 1);
    EXPECT_EQ(s.gs.at(0).x, 5000);
    EXPECT_EQ(s.gs.at(0).y, 100);
    EXPECT_EQ(s.gs.at(0).z, 0);
    EXPECT_EQ(s.gs.at(0).txlx, 0);
    EXPECT_EQ(s.ps.at(0).moment, 0);
    ASSERT_EQ(s.rx.size(), 3);
    expectSame(s.rx.at(1), receiver(1, 2, 0, 8, "B"));
    expectSame(s.rx.at(2), receiver(2, 3, 0, 0, "C"));
    ASSERT_EQ(s.data.size(), 3);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(s.data.at(0).value[i], i + 1);
    EXPECT_EQ(s.data.at(1).value[0], 0);
    EXPECT_EQ(s.data.at(2).value[0], 9);
    // An error that is not a number reads as 0, and so does every error after
    // it that the text still holds up; the read goes on.
    EXPECT_EQ(s.data.at(2).err[0], 0);
    EXPECT_EQ(s.data.at(2).err[1], 0);
    EXPECT_EQ(s.data.at(2).err[2], 1.0);
}

TEST_F(ImpTextFileTest, SiteLineWithoutErrorsKeepsTheNextSiteIntact)
{
    // Site A's error line is missing: its errors read as 0 and B's line is
    // still B's.
    readText(R"(t
u
s
1
10 2 2
0 100
0 0
0 0
Re(Hz) Im(Hz)
A 1 2
B 3 4
0.3 0.4
)");
    ASSERT_EQ(s.data.size(), 2);
    EXPECT_EQ(s.data.at(0).err[0], 0);
    EXPECT_EQ(s.data.at(0).err[1], 0);
    EXPECT_EQ(s.rx.at(1).name, QString("B"));
    EXPECT_EQ(s.data.at(1).value[0], 3);
    EXPECT_EQ(s.data.at(1).err[1], 0.4);
}

// Bad input: nothing here may crash, hang or hold more than the file gives.

TEST_F(ImpTextFileTest, EmptyAndHeaderOnlyFilesReadNothing)
{
    for (const char *text : {"", "\n\n  \n", "t\nu\ns\n", "t\nu\ns\n5\n", "t\nu\ns\n2147483647\n"}) {
        SCOPED_TRACE(text);
        s = DataSet();
        s.gs = {define_Gs()};
        readText(text);
        expectSameSet(s, DataSet());
    }
}

TEST_F(ImpTextFileTest, FileCutAnywhereKeepsWholeBlocksOnly)
{
    const QString text = QString(naturalFieldFile).replace("\n1\n", "\n2\n")
                         + QString(naturalFieldFile).section('\n', 4);
    readText(text);
    ASSERT_EQ(s.data.size(), 4);
    const QByteArray bytes = text.toUtf8();
    for (int cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const QString path = fixture(QString::fromUtf8(bytes.left(cut)), "cut.imp");
        read(path, false, true);
        EXPECT_TRUE(s.data.size() == 0 || s.data.size() == 2 || s.data.size() == 4);
        EXPECT_EQ(s.rx.size(), s.data.isEmpty() ? 0 : 2);
        // Only the last error of the last site can be cut and still be read
        // ("0.8" to "0." or "0"); anything earlier keeps the file.
        if (cut >= bytes.size() - 3) {
            EXPECT_EQ(s.data.size(), 4);
            EXPECT_FALSE(QFile::exists(path));
        } else {
            EXPECT_TRUE(QFile::exists(path));
        }
    }
}

TEST_F(ImpTextFileTest, RandomBytesAndHugeCountsAreSurvived)
{
    std::mt19937 rng(7);
    const char alphabet[] = "0123456789 .-e,\n\n\tRe(Zxy)Im(Zyx)|:;=\"";
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes(int(rng() % 2000), '\0');
        for (char &c : bytes)
            c = round % 2 ? char(rng()) : alphabet[rng() % (sizeof alphabet - 1)];
        if (round % 3 == 0)
            bytes.prepend("t\nu\ns\n3\n");
        read(fixture(QString::fromLatin1(bytes), "random.imp"));
        EXPECT_LE(s.data.size(), bytes.size());
    }
    // Counts far beyond what the lines hold.
    readText("t\nu\ns\n2147483647\n1e300 4 1e300\n1 2\n3\n4 5 6\nRe(Zxy) Im(Zxy) Re(Zyx) Im(Zyx)\n"
             "A 1 2 3 4\n1 1 1 1\nB 1 2 3 4\n1 1 1 1\n");
    EXPECT_EQ(s.data.size(), 2);
    EXPECT_EQ(s.rx.at(1).y, 0);
    readText("t\nu\ns\n1\n1 65538 1\n0\n0\n0\nRe(Hz) Im(Hz)\nA 1 2\n1 1\n");
    EXPECT_EQ(s.data.size(), 0);  // 65538 components are not 2
    readText("t\nu\ns\n1\n1 nan -1e300\n\n0\n0\n0\nRe(Hz) Im(Hz)\n");
    EXPECT_EQ(s.data.size(), 0);
}

TEST_F(ImpTextFileTest, MillionCharacterLines)
{
    const QString longNumbers = QString("1 ").repeated(500000);
    readText("t\nu\ns\n1\n5 2 1000000\n" + longNumbers + "\n" + longNumbers + "\n" + longNumbers
             + "\nRe(Ex) Im(Ex)\n");
    EXPECT_TRUE(s.data.isEmpty());  // the block is cut: its sites' lines are missing

    readText(QString("x").repeated(1000000) + "\nu\ns\n1\n5 2 1\n0\n0\n0\nRe(Ex) Im(Ex) "
             + QString("y").repeated(1000000) + "\nA 1 2 " + QString("3").repeated(1000000)
             + "\n1 1\n");
    ASSERT_EQ(s.data.size(), 1);
    EXPECT_EQ(s.data.at(0).value[1], 2);
}
