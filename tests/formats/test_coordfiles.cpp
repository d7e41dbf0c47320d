/*
 * Tests the receiver coordinate writer and the XYZ point reader through files in temporary
 * folders. The writer cases compare the exact bytes of fixed-width lines, with and without a name
 * column, and cover empty lists and unwritable paths. The reader cases cover which lines become
 * points, how rxid and name are numbered, appending to a filled vector, byte-order marks, and a
 * write-then-read round trip. The last test feeds random text both to the reader and to
 * readPointsByRule and expects the same points, compared bit for bit.
 */
#include "formats/coordfiles.h"
#include "model/textline.h"
#include "filetestsupport.h"
#include "xyzrule.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <random>

namespace {

// Only the position and the name are set; rxid and res keep the define_Rx defaults.
define_Rx point(double x, double y, double z, const char *name = "S1")
{
    define_Rx p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.name = QString::fromUtf8(name);
    return p;
}

QVector<define_Rx> readPoints(const QByteArray &text)
{
    // The folder and its file are removed when dir leaves scope, after the points have been read.
    QTemporaryDir dir;
    const QString path = dir.filePath("points.txt");
    writeFileBytes(path, text);
    QVector<define_Rx> points;
    readXyzPointFile(path, &points);
    return points;
}

} // namespace

// Each line: two blanks, then three 15-character fields separated by four blanks.
TEST(RxCoordinateFile, WritesFixedWidthExponentLines)
{
    // Each field is 15 wide and right-aligned. 1.25000000E+01 has 14 characters, so the first line
    // opens with the two blanks and one pad blank, while -1.25500000E+02 fills all 15 after the
    // four-blank gap.
    struct Case {
        double x, y, z;
        const char *line;
    } cases[] = {
        {12.5, 0.25, -125.5, "   1.25000000E+01     2.50000000E-01    -1.25500000E+02"},
        {0.0, 0.0, 0.0, "   0.00000000E+00     0.00000000E+00     0.00000000E+00"},
        {4423456.789, 20512345.6, -1e-5, "   4.42345679E+06     2.05123456E+07    -1.00000000E-05"},
        {-1.0, 123456789012.0, 9.87654321e-99, "  -1.00000000E+00     1.23456789E+11     9.87654321E-99"},
        // Three exponent digits fill the field exactly.
        {1e100, 2.5e-200, 0.1, "  1.00000000E+100    2.50000000E-200     1.00000000E-01"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("out_Rx.txt");
    QVector<define_Rx> points;
    QByteArray expected;
    for (const Case &c : cases) {
        points.append(point(c.x, c.y, c.z));
        expected += QByteArray(c.line) + "\n";
        // 2 + 3 * 15 + 2 * 4 = 55.
        EXPECT_EQ(std::strlen(c.line), 55u) << c.line;
    }
    ASSERT_TRUE(writeRxCoordinateFile(points, path, false));
    EXPECT_EQ(readFileBytes(path), expected);
}

TEST(RxCoordinateFile, NameColumnPrecedesTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("named_Rx.txt");
    // The name is written directly before the line's two leading blanks with no separator of its
    // own, and its UTF-8 bytes appear unchanged.
    ASSERT_TRUE(writeRxCoordinateFile({point(1, 2, 3, "站101")}, path, true));
    EXPECT_EQ(readFileBytes(path),
              QByteArray("站101") + "   1.00000000E+00     2.00000000E+00     3.00000000E+00\n");
}

TEST(RxCoordinateFile, EmptyListGivesEmptyFileAndReplacesOldContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("empty_Rx.txt");
    writeFileBytes(path, "old content\n");
    // A list with no points still returns true and leaves the file truncated.
    EXPECT_TRUE(writeRxCoordinateFile({}, path, false));
    EXPECT_EQ(readFileBytes(path), QByteArray());
}

TEST(RxCoordinateFile, UnwritablePathGivesFalseAndNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing-folder/out_Rx.txt");
    EXPECT_FALSE(writeRxCoordinateFile({point(1, 2, 3)}, path, false));
    // The missing folder is not created, so no file appears.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(XyzPointFile, AcceptsThreeFieldLinesWithANumberFirst)
{
    // Skipped lines: the empty line, a first field that is no number, four fields, two fields, and
    // whitespace only. Commas, quotes, semicolons, '=' and ':' separate fields, and a third field
    // that is no number, such as x, gives z 0.
    const QVector<define_Rx> points = readPoints("\n"
                                                 "120.5 30.2 1250\n"
                                                 "121,30,1300\n"
                                                 "abc 1 2\n"
                                                 "1 2 3 4\n"
                                                 "1 2\n"
                                                 "   \t  \n"
                                                 "\"122.5\";31=x\r\n"
                                                 "-1e3:2.5e-1 7");
    ASSERT_EQ(points.size(), 4);
    struct Expected {
        double x, y, z;
    } expected[] = {{120.5, 30.2, 1250}, {121, 30, 1300}, {122.5, 31, 0}, {-1000, 0.25, 7}};
    for (int i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].rxid, i);
        // Names count the points read, starting from 1, not the file lines: the point from the
        // eighth line is named "3".
        EXPECT_EQ(points[i].name, QString::number(i + 1));
        EXPECT_EQ(points[i].x, expected[i].x);
        EXPECT_EQ(points[i].y, expected[i].y);
        EXPECT_EQ(points[i].z, expected[i].z);
        // res is left as a default-built define_Rx has it.
        EXPECT_EQ(points[i].res, define_Rx().res);
    }
}

TEST(XyzPointFile, ReadsEveryLineOfALongFileAndAppends)
{
    QByteArray text;
    for (int i = 0; i < 10000; ++i)
        text += QByteArray::number(i) + " " + QByteArray::number(i * 0.5) + " -" + QByteArray::number(i) + "\n";
    text.chop(1);  // the last line without a line end still counts
    QTemporaryDir dir;
    const QString path = dir.filePath("terrain.xyz");
    writeFileBytes(path, text);
    // The reader appends, so the entry already present stays first.
    QVector<define_Rx> points{point(7, 7, 7, "kept")};
    readXyzPointFile(path, &points);
    ASSERT_EQ(points.size(), 10001);
    EXPECT_EQ(points[0].name, QString("kept"));
    // rxid counts this call's points from 0 rather than from the vector's size, so the first new
    // point has rxid 0 at index 1.
    EXPECT_EQ(points[1].rxid, 0);
    EXPECT_EQ(points[10000].rxid, 9999);
    EXPECT_EQ(points[10000].name, QString("10000"));
    EXPECT_EQ(points[10000].x, 9999.0);
    EXPECT_EQ(points[10000].y, 4999.5);
    EXPECT_EQ(points[10000].z, -9999.0);
}

// A byte-order mark names the encoding; carriage returns are taken out of
// the decoded text, so a 0x0D byte inside a UTF-16 character stays.
TEST(XyzPointFile, DecodesUtf16BeforeTakingOutCarriageReturns)
{
    // The second line's third field is one character whose low byte is 0x0D; it is no number, so z
    // is 0. In the third line the lone \r is removed, leaving "12 3 4".
    const QString text = QString::fromUtf8("1 2 3\n4 5 \u330D\n1\r2 3 4\r\n");
    QByteArray bytes("\xfe\xff", 2);
    for (QChar c : text)
        bytes += char(c.unicode() >> 8), bytes += char(c.unicode() & 0xFF);
    const QVector<define_Rx> points = readPoints(bytes);
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[1].x, 4.0);
    EXPECT_EQ(points[1].z, 0.0);
    EXPECT_EQ(points[2].x, 12.0);
    EXPECT_EQ(points[2].z, 4.0);
}

TEST(XyzPointFile, MissingFileLeavesPointsUnchanged)
{
    QVector<define_Rx> points{point(1, 2, 3)};
    // A file that cannot be opened adds nothing and removes nothing.
    readXyzPointFile("/nonexistent/terrain.xyz", &points);
    EXPECT_EQ(points.size(), 1);
}

// What is written reads back as the same points.
TEST(XyzPointFile, ReadsTheCoordinateFileBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grid_Grd.txt");
    // Eight decimals are enough for these values to come back as the same doubles.
    const QVector<define_Rx> written{point(120.25, 30.5, -1250), point(-1e-7, 6.5e6, 0)};
    ASSERT_TRUE(writeRxCoordinateFile(written, path, false));
    QVector<define_Rx> points;
    readXyzPointFile(path, &points);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].x, 120.25);
    EXPECT_EQ(points[0].z, -1250.0);
    EXPECT_EQ(points[1].x, -1e-7);
    EXPECT_EQ(points[1].y, 6.5e6);
}

// Random lines of numbers in every notation, text, separators and line ends,
// plain ASCII and not: the reader gives exactly the points of the rule.
TEST(XyzPointFile, SameAsTheLineRuleOnRandomText)
{
    const char *tokens[] = {"1", "+5", "-5", ".5", "5.", "1e5", "1E+05", "-2.5e-3", "1e", "e5", "007", "inf",
                            "-inf", "nan", "NaN", "-0", "0", "0.000", "1e-310", "1e-400", "1e400", "abc", "0x10",
                            "+.5", "1.e5", "123456789012345678901234567890", "4.9406564584124654e-324", "1_0",
                            "++1", "-", ".", "2.2250738585072014e-308", "12.5x"};
    const char *separators[] = {" ", "  ", "\t", ",", "\"", ":", "=", ";", "\r", "\v", "\f", ", "};
    const char *lineEnds[] = {"\n", "\r\n", "\n\n", "\n \n"};
    const char *wide[] = {"\xc2\xa0", "\xe3\x80\x80", "\xe7\xab\x99", "\xef\xbb\xbf", "\xff"};
    // A fixed seed makes every round's text repeatable, so a failure shows the same input again.
    std::mt19937 rng(7);
    // The element count comes from sizeof, so pick works on each of the fixed arrays.
    auto pick = [&](auto &array) { return array[rng() % (sizeof array / sizeof array[0])]; };
    QTemporaryDir dir;
    const QString path = dir.filePath("random.xyz");
    int total = 0;
    for (int round = 0; round < 200; ++round) {
        // Even rounds stay plain ASCII; odd rounds may add multi-byte sequences and a UTF-16 mark.
        const bool plain = round % 2 == 0;
        QByteArray text;
        for (int line = 0; line < 40; ++line) {
            // Lines get 0 to 4 fields, so lines with too few, exactly three and too many fields
            // all occur.
            const int fields = int(rng() % 5);
            for (int f = 0; f < fields; ++f) {
                if (f > 0 || rng() % 4 == 0)
                    text += pick(separators);
                text += pick(tokens);
                if (!plain && rng() % 8 == 0)
                    text += pick(wide);
            }
            text += pick(lineEnds);
        }
        // Chopping the last byte leaves the last line without its end, turns "\r\n" into a lone
        // \r, or shortens a doubled end.
        if (rng() % 2)
            text.chop(1);
        if (!plain && rng() % 3 == 0)  // a UTF-16 byte-order mark: every 0x0D byte is half a character
            text.prepend(rng() % 2 ? "\xff\xfe" : "\xfe\xff");
        writeFileBytes(path, text);
        QVector<define_Rx> points;
        readXyzPointFile(path, &points);
        const QVector<define_Rx> expected = readPointsByRule(path);
        total += expected.size();
        ASSERT_EQ(points.size(), expected.size()) << text.toStdString();
        for (int i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(points[i].rxid, expected[i].rxid);
            EXPECT_EQ(points[i].name, expected[i].name);
            // The coordinates go through sameBits instead of ==, which would never match a NaN
            // against a NaN and would take -0 for 0.
            EXPECT_TRUE(sameBits(points[i].x, expected[i].x)) << points[i].x << " " << expected[i].x;
            EXPECT_TRUE(sameBits(points[i].y, expected[i].y)) << points[i].y << " " << expected[i].y;
            EXPECT_TRUE(sameBits(points[i].z, expected[i].z)) << points[i].z << " " << expected[i].z;
        }
    }
    EXPECT_GT(total, 500);  // the rounds do reach points
}
