/*
 * Checks the AVG reader by writing small files into a temporary folder, reading them into a
 * DataSet, and comparing the appended receivers, frequency records and measurements with values
 * worked out in the test. avgLine and avgText build the data lines and file text. freshSet
 * supplies the one transmitter and one data type the reader needs on entry, and readAvg hands the
 * set's vectors over. Further cases cover station placement, the header limit, skipped lines,
 * damaged input and, when the folder exists, real files, along with the file-suffix helper.
 */
#include "formats/avgfile.h"
#include "formats/filesuffix.h"
#include "readertestsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QSet>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Unit factors of the format, written out: E counts to V/m, H counts to A/m.
const double kE = 1.2732395447351628e-9;
const double kH = 6.25e-7;

// One data line by its columns: mask, station, frequency, E amplitude and
// phase (mrad), H amplitude and phase (mrad), %E, E phase error, %H, H phase error.
struct AvgRow {
    const char *mask;
    const char *station;
    const char *freq;
    double emag, ephz, hmag, hphz, pctE, sEphz, pctH, sHphz;
};

QByteArray avgLine(const AvgRow &r)
{
    return QString::asprintf(" %s %s %s ExHy 10.00 %.6g %.6g %.6g %.6g 1.0e+3 100.0 %.6g %.6g %.6g %.6g 1.0 1.0\n",
                             r.mask, r.station, r.freq, r.emag, r.ephz, r.hmag, r.hphz, r.pctE, r.sEphz, r.pctH,
                             r.sHphz)
        .toLatin1();
}

// The ASPACE value, 25, is the spacing the placement tests expect for stations that are no
// numbers. The last line is the dashed rule after which the data lines start.
const QByteArray kHeader = "\\ AMTAVG test file\n$ ASPACE=  25.0m\nskp Station Freq Comp\n\\-++----++----+\n";

QByteArray avgText(const QByteArray &header, const QVector<AvgRow> &rows)
{
    QByteArray text = header;
    for (const AvgRow &r : rows)
        text += avgLine(r);
    return text;
}

// Only one transmitter and one data type go in. The receiver, frequency and measurement vectors
// start empty, so the ids the reader hands out begin at 0.
DataSet freshSet(int gsid = 0, int dtid = 3)
{
    DataSet s;
    define_Gs g;
    g.gsid = qint16(gsid);
    s.gs.append(g);
    define_Dt d;
    d.dtid = qint16(dtid);
    s.dt.append(d);
    return s;
}

// gs and dt go in as given, while ps, rx and data are passed by address. A second call on the same
// set therefore appends to what the first left there.
void readAvg(const QString &path, DataSet *s)
{
    ReadAVGFile(path, s->gs, &s->ps, &s->rx, s->dt, &s->data);
}

// Errors of real and imaginary parts from amplitude a (error b), phase t (error c).
void reImErrors(double a, double b, double t, double c, double *re, double *im)
{
    *re = std::sqrt(c * c * a * a * std::sin(t) * std::sin(t) + b * b * std::cos(t) * std::cos(t));
    *im = std::sqrt(c * c * a * a * std::cos(t) * std::cos(t) + b * b * std::sin(t) * std::sin(t));
}

// The tolerance scales with the expected value, so an expected 0 must be matched exactly.
void expectNear(double actual, double expected, const char *what)
{
    // Values are computed the same way up to the order of a few operations.
    EXPECT_NEAR(actual, expected, 1e-12 * std::abs(expected)) << what;
}

} // namespace

TEST(FieldFileSuffix, LastPieceOfThePath)
{
    const struct {
        const char *path;
        const char *suffix;
    } cases[] = {
        {"/survey/L3.avg", "avg"},
        {"/survey/data_2/K1.AVG", "AVG"},
        {"C:/x/line_7.dat", "dat"},
        {"/data/测线_1.avg", "avg"},
        {"noseparator", "noseparator"},
        {"/survey/L3.a", ""},  // a one-letter extension is itself a separator
    };
    // Paths are read as UTF-8, so the suffix must also be found after multi-byte folder names.
    for (const auto &c : cases)
        EXPECT_EQ(fieldFileSuffix(QString::fromUtf8(c.path)), QString::fromUtf8(c.suffix)) << c.path;
}

TEST(ReadAVGFile, ThreeStationsFourFrequencies)
{
    TempFolder dir;
    const QString path = dir.copy(testData("avg/line3.avg"), "L3.avg");
    DataSet s = freshSet(0, 3);
    define_Gs second;
    second.gsid = 4;  // the source is the last transmitter passed in
    s.gs.append(second);
    readAvg(path, &s);

    // Receivers follow the numeric stations of the file: x is the station value, and y is 200 with
    // no receivers on entry.
    ASSERT_EQ(s.rx.size(), 3);
    const double xs[] = {100, 150, 200};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.rx[i].rxid, i);
        EXPECT_DOUBLE_EQ(s.rx[i].x, xs[i]);
        EXPECT_DOUBLE_EQ(s.rx[i].y, 200.0);
        EXPECT_DOUBLE_EQ(s.rx[i].z, 0.0);
        EXPECT_EQ(s.rx[i].res, QString("L3.avg"));
    }
    // A name is the station text, an underscore and the file's suffix as written. So L3.avg gives
    // "100_avg", and K1.AVG later gives "150.0_AVG".
    EXPECT_EQ(s.rx[0].name, QString("100_avg"));
    EXPECT_EQ(s.rx[2].name, QString("200_avg"));

    ASSERT_EQ(s.ps.size(), 4);
    const double freqs[] = {4096, 1024, 64, 0.25};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.ps[i].psid, i);
        EXPECT_EQ(s.ps[i].gsid, 4);
        EXPECT_DOUBLE_EQ(s.ps[i].freq, freqs[i]);
        EXPECT_DOUBLE_EQ(s.ps[i].moment, 1.0);
        EXPECT_DOUBLE_EQ(s.ps[i].phase, 0.0);
        EXPECT_EQ(s.ps[i].npol, 1);
        EXPECT_EQ(s.ps[i].res, QString("2"));
    }

    ASSERT_EQ(s.data.size(), 12);
    const int masks[] = {1, 0, 1, 0};  // column 0 runs 2, 1, 2, 0 per station
    for (int i = 0; i < 12; ++i) {
        const define_Data &d = s.data[i];
        EXPECT_EQ(d.did, i);
        // The file lists each station with all four frequencies, so measurement i is station i/4
        // at frequency i%4. For example, i = 6 is the second station at 64 Hz.
        EXPECT_EQ(d.rxid, i / 4);
        EXPECT_EQ(d.psid, i % 4);
        EXPECT_EQ(d.dtid, 3);
        EXPECT_EQ(d.mask, masks[i % 4]);
        EXPECT_EQ(d.res, QString("UNKNOWN"));
        // Data type 3 fills four slots, the real and imaginary parts of Ex and Hy. The other eight
        // stay 0 with error 1.
        for (int k = 0; k < 4; ++k)
            EXPECT_NE(d.value[k], 0.0) << "measurement " << i << " slot " << k;
        for (int k = 4; k < 12; ++k) {
            EXPECT_EQ(d.value[k], 0.0);
            EXPECT_EQ(d.err[k], 1.0);
        }
    }
    // First line of the file: Emag 1.2660e+03, Ephz 132.7 mrad.
    expectNear(s.data[0].value[0], 1.2660e+03 * kE * std::cos(0.1327), "Re Ex of the first line");
}

// Every data type the reader knows, against the formulas worked out from the
// numbers of the line.
TEST(ReadAVGFile, ValuesAndErrorsByDataType)
{
    const AvgRow row{"2", "100", "512", 1371.3, -763.5, 0.42106, -978.4, 2.5, 24.7, 1.1, 12.3};
    // A and C are the amplitudes in field units, and B and D the phases in radians. E and G are %E
    // and %H times the unit factor over 100, and F and H are the phase errors in radians.
    const double A = row.emag * kE, B = row.ephz * 0.001, C = row.hmag * kH, D = row.hphz * 0.001;
    const double E = row.pctE * kE / 100, F = row.sEphz * 0.001, G = row.pctH * kH / 100, H = row.sHphz * 0.001;

    double exRe, exIm, hyRe, hyIm;
    // reImErrors carries amplitude error b and phase error c over to a*cos t and a*sin t to first
    // order. The real part takes (c a sin t)² + (b cos t)² under the root, and the imaginary part
    // takes the same with sin and cos swapped.
    reImErrors(A, E, B, F, &exRe, &exIm);
    reImErrors(C, G, D, H, &hyRe, &hyIm);
    // The impedance is E over H. Its amplitude error combines E/C and A*G/C² in quadrature, and
    // its phase is B - D with F and H added in quadrature.
    const double zA = A / C;
    const double zAe = std::sqrt(std::pow(E / C, 2) + std::pow(A * G / (C * C), 2));
    const double zP = B - D, zPe = std::sqrt(F * F + H * H);
    double zRe, zIm;
    reImErrors(zA, zAe, zP, zPe, &zRe, &zIm);

    // used is the number of slots the data type fills, and slots from used onward must stay 0 with
    // error 1. Type 15 stores only the Ex amplitude, with E as both errors.
    const struct {
        int dtid;
        int used;
        double value[4];
        double err[4];
    } cases[] = {
        {2, 2, {A * std::cos(B), A * std::sin(B)}, {exRe, exIm}},
        {3, 4, {A * std::cos(B), A * std::sin(B), C * std::cos(D), C * std::sin(D)}, {exRe, exIm, hyRe, hyIm}},
        {4, 2, {zA * std::cos(zP), zA * std::sin(zP)}, {zRe, zIm}},
        {11, 2, {C * std::cos(D), C * std::sin(D)}, {hyRe, hyIm}},
        {15, 2, {A, 0.0}, {E, E}},
        {33, 2, {A * std::cos(B), A * std::sin(B)}, {exRe, exIm}},  // any other code reads as Ex
    };
    TempFolder dir;
    const QString path = dir.write("L1.avg", avgText(kHeader, {row}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dtid);
        DataSet s = freshSet(0, c.dtid);
        readAvg(path, &s);
        ASSERT_EQ(s.data.size(), 1);
        const define_Data &d = s.data[0];
        EXPECT_EQ(d.dtid, c.dtid);
        for (int k = 0; k < c.used; ++k) {
            expectNear(d.value[k], c.value[k], "value");
            expectNear(d.err[k], c.err[k], "error");
        }
        for (int k = c.used; k < 12; ++k) {
            EXPECT_EQ(d.value[k], 0.0);
            EXPECT_EQ(d.err[k], 1.0);
        }
        // For no data type does the reader set an angle.
        EXPECT_EQ(d.angle1, 0.0);
        EXPECT_EQ(d.angle2, 0.0);
        EXPECT_EQ(d.angle3, 0.0);
    }
}

TEST(ReadAVGFile, ImpedanceOfEqualPhasesIsReal)
{
    TempFolder dir;
    const AvgRow row{"2", "100", "64", 2000, 300, 0.5, 300, 2, 10, 2, 10};
    const QString path = dir.write("L1.avg", avgText(kHeader, {row}));
    DataSet s = freshSet(0, 4);
    readAvg(path, &s);
    ASSERT_EQ(s.data.size(), 1);
    // Both phases are 300 mrad, so zP is exactly 0 and sin(0) makes the imaginary part exactly 0,
    // which is checked without tolerance.
    expectNear(s.data[0].value[0], (2000 * kE) / (0.5 * kH), "Re Zxy");
    EXPECT_EQ(s.data[0].value[1], 0.0);
}

TEST(ReadAVGFile, MaskFromColumnZero)
{
    const struct {
        const char *column0;
        int mask;
    } cases[] = {{"2", 1}, {"1", 0}, {"0", 0}, {"x", 0}, {"2.5", 0}};
    TempFolder dir;
    for (const auto &c : cases) {
        const AvgRow row{c.column0, "100", "64", 2000, 300, 0.5, 300, 2, 10, 2, 10};
        DataSet s = freshSet();
        // The same file name is rewritten in each round, and every round starts from a fresh set.
        readAvg(dir.write("L1.avg", avgText(kHeader, {row})), &s);
        ASSERT_EQ(s.data.size(), 1) << c.column0;
        EXPECT_EQ(s.data[0].mask, c.mask) << c.column0;
    }
}

TEST(ReadAVGFile, StationsThatAreNoNumbersArePlacedByTheDipoleSpacing)
{
    auto rows = [](std::initializer_list<const char *> stations) {
        QVector<AvgRow> out;
        for (const char *st : stations)
            out.append(AvgRow{"2", st, "64", 2000, 300, 0.5, 300, 2, 10, 2, 10});
        return out;
    };
    TempFolder dir;

    DataSet s = freshSet();
    readAvg(dir.write("A.avg", avgText(kHeader, rows({"A1", "A2", "A1", "A3"}))), &s);
    ASSERT_EQ(s.rx.size(), 3);
    EXPECT_DOUBLE_EQ(s.rx[0].x, 0.0);
    EXPECT_DOUBLE_EQ(s.rx[1].x, 25.0);
    // A3 is on the fourth line but is the third distinct station, so two stations stand before it:
    // 2 * 25 = 50.
    EXPECT_DOUBLE_EQ(s.rx[2].x, 50.0);
    ASSERT_EQ(s.data.size(), 4);
    EXPECT_EQ(s.data[2].rxid, 0);  // A1 again
    EXPECT_EQ(s.data[3].rxid, 2);

    // Without "ASPACE=" the spacing is 50; receivers on entry shift the
    // placement to their smallest x and the new line beside their largest y.
    DataSet t = freshSet();
    define_Rx a, b;
    a.rxid = 0, a.x = 300, a.y = -40;
    b.rxid = 1, b.x = 120, b.y = 75;
    // The smallest x on entry is b's 120, and the largest y is b's 75, which the test turns into
    // 275 for the new line.
    t.rx = {a, b};
    readAvg(dir.write("B.avg", avgText("header\n--\n", rows({"P", "250", "Q"}))), &t);
    ASSERT_EQ(t.rx.size(), 5);
    // New receivers continue the ids after the two on entry.
    EXPECT_EQ(t.rx[2].rxid, 2);
    EXPECT_DOUBLE_EQ(t.rx[2].x, 120.0);           // 0 stations before it
    EXPECT_DOUBLE_EQ(t.rx[3].x, 250.0);           // a number stays itself
    EXPECT_DOUBLE_EQ(t.rx[4].x, 120.0 + 2 * 50);  // two stations before it
    for (int i = 2; i < 5; ++i)
        EXPECT_DOUBLE_EQ(t.rx[i].y, 275.0);
    // The suffix comes from B.avg, so station Q is named "Q_avg".
    EXPECT_EQ(t.rx[4].name, QString("Q_avg"));
}

TEST(ReadAVGFile, FrequencyRecordsAreReusedPerSource)
{
    TempFolder dir;
    const AvgRow r64{"2", "100", "64", 2000, 300, 0.5, 300, 2, 10, 2, 10};
    const AvgRow r8{"2", "100", "8", 2000, 300, 0.5, 300, 2, 10, 2, 10};
    const QString path = dir.write("L1.avg", avgText(kHeader, {r64, r8}));

    DataSet s = freshSet(2, 2);
    define_Ps other, near;
    other.psid = 0, other.gsid = 1, other.freq = 64;      // another source's 64 Hz
    near.psid = 1, near.gsid = 2, near.freq = 64.06;      // within 0.001 of 64
    s.ps = {other, near};
    readAvg(path, &s);
    // Only the 8 Hz line needs a new record. 64 Hz reuses near with psid 1, because other belongs
    // to gsid 1, and 8 Hz takes psid 2, the next free id.
    ASSERT_EQ(s.ps.size(), 3);
    EXPECT_EQ(s.data[0].psid, 1);
    EXPECT_EQ(s.ps[2].psid, 2);
    EXPECT_DOUBLE_EQ(s.ps[2].freq, 8.0);
    EXPECT_EQ(s.data[1].psid, 2);

    // A second file of the same line adds its stations again but no frequencies.
    readAvg(path, &s);
    EXPECT_EQ(s.ps.size(), 3);
    ASSERT_EQ(s.rx.size(), 2);
    EXPECT_EQ(s.rx[1].rxid, 1);
    // Measurement ids continue as well: the second read's lines get did 2 and 3, and its station
    // gets the new rxid 1.
    ASSERT_EQ(s.data.size(), 4);
    EXPECT_EQ(s.data[2].did, 2);
    EXPECT_EQ(s.data[2].rxid, 1);
    EXPECT_EQ(s.data[3].psid, 2);
}

TEST(ReadAVGFile, TransmitterBlockBetweenDataLinesIsSkipped)
{
    const AvgRow a{"2", "100", "64", 2000, 300, 0.5, 300, 2, 10, 2, 10};
    const AvgRow b{"2", "150", "64", 1000, 100, 0.5, 300, 2, 10, 2, 10};
    // Exactly one a survives beside b: the a right after the marker and the a after the blank and
    // blank-only lines are both dropped.
    const QByteArray text = kHeader + avgLine(a) + "$ XMTR = 20.\n" + avgLine(a) + "\n  \n" + avgLine(a) + avgLine(b);
    TempFolder dir;
    // Type 15 puts the Ex amplitude into value[0], so the check reads b's 1000 counts directly.
    DataSet s = freshSet(0, 15);
    readAvg(dir.write("L1.avg", text), &s);
    ASSERT_EQ(s.data.size(), 2);  // the two lines after the marker line are gone with it
    expectNear(s.data[1].value[0], 1000 * kE, "|Ex| of the line after the block");
    EXPECT_EQ(s.data[1].rxid, 1);
}

TEST(ReadAVGFile, EveryDataLineIsKept)
{
    // There are ten header lines and the rule, then 60 stations of 25 frequencies each: 1500
    // lines, with frequencies 2^12 down to 2^-12 from ldexp.
    QByteArray text = "h1\nh2\nh3\nh4\nh5\nh6\nh7\nh8\nh9\nh10\n\\-++--\n";
    int lines = 0;
    for (int st = 0; st < 60; ++st) {
        for (int f = 0; f < 25; ++f, ++lines)
            text += avgLine(AvgRow{"2", qPrintable(QString::number(st * 50)),
                                   qPrintable(QString::number(std::ldexp(1.0, 12 - f))), 2000, 300, 0.5, 300, 2,
                                   10, 2, 10});
    }
    ASSERT_GT(lines, 1000);
    TempFolder dir;
    DataSet s = freshSet();
    readAvg(dir.write("long.avg", text), &s);
    EXPECT_EQ(s.data.size(), lines);
    EXPECT_EQ(s.rx.size(), 60);
    EXPECT_EQ(s.ps.size(), 25);
    // The last line is station 2950, the sixtieth, so it has rxid 59 and did 1499.
    EXPECT_EQ(s.data.last().did, lines - 1);
    EXPECT_EQ(s.data.last().rxid, 59);
}

TEST(ReadAVGFile, HeaderLimitRefusesFilesThatAreNoAvgFiles)
{
    const AvgRow row{"2", "100", "64", 2000, 300, 0.5, 300, 2, 10, 2, 10};
    auto header = [](int lines) {
        QByteArray h;
        for (int i = 0; i < lines; ++i)
            h += "$Key.Name=" + QByteArray::number(i) + "\n\n";  // blank lines do not count
        return h;
    };
    TempFolder dir;
    DataSet atLimit = freshSet();
    // 2000 key lines plus the rule are read; with one more key line nothing is appended.
    readAvg(dir.write("a.avg", header(2000) + "++\n" + avgLine(row)), &atLimit);
    EXPECT_EQ(atLimit.data.size(), 1);

    DataSet pastLimit = freshSet();
    readAvg(dir.write("b.avg", header(2001) + "++\n" + avgLine(row)), &pastLimit);
    EXPECT_TRUE(pastLimit.rx.isEmpty());
    EXPECT_TRUE(pastLimit.ps.isEmpty());
    EXPECT_TRUE(pastLimit.data.isEmpty());

    // A file of another kind with data lines but no end-of-header rule.
    DataSet noRule = freshSet();
    readAvg(dir.write("c.avg", "$Survey.Type=CSAMT\nZ.mwgt,Freq,E.mag\n" + avgLine(row) + avgLine(row)), &noRule);
    EXPECT_TRUE(noRule.rx.isEmpty());
    EXPECT_TRUE(noRule.data.isEmpty());
}

TEST(ReadAVGFile, LinesThatAreNoDataLinesAreSkipped)
{
    const AvgRow good{"2", "100", "64", 2000, 300, 0.5, 300, 2, 10, 2, 10};
    // After the comment line come a line of 14 fields where the others have 17, and then the
    // frequencies 0, -8 and "abc". None of these adds a receiver, a frequency or a measurement.
    const QByteArray text = kHeader + "\\ comment line\n" + " 2 150 64 ExHy 10.00 2000 300 0.5 300 1 1 2 10 2\n" +
                            avgLine(AvgRow{"2", "200", "0", 2000, 300, 0.5, 300, 2, 10, 2, 10}) +
                            avgLine(AvgRow{"2", "250", "-8", 2000, 300, 0.5, 300, 2, 10, 2, 10}) +
                            avgLine(AvgRow{"2", "300", "abc", 2000, 300, 0.5, 300, 2, 10, 2, 10}) + avgLine(good);
    TempFolder dir;
    DataSet s = freshSet();
    readAvg(dir.write("L1.avg", text), &s);
    ASSERT_EQ(s.rx.size(), 1);
    EXPECT_EQ(s.rx[0].name, QString("100_avg"));
    EXPECT_EQ(s.ps.size(), 1);
    EXPECT_EQ(s.data.size(), 1);
}

// A skipped line's station still counts among the stations before a later
// one, so the stations that are no numbers keep their places along the line.
TEST(ReadAVGFile, SkippedLinesKeepTheirStationsPlace)
{
    const QByteArray text = kHeader + avgLine(AvgRow{"2", "A1", "64", 2000, 300, 0.5, 300, 2, 10, 2, 10}) +
                            avgLine(AvgRow{"2", "A2", "0", 2000, 300, 0.5, 300, 2, 10, 2, 10}) +
                            avgLine(AvgRow{"2", "A3", "abc", 2000, 300, 0.5, 300, 2, 10, 2, 10}) +
                            " 2 A4 64 ExHy 10.00 2000 300\n" +  // too few values
                            avgLine(AvgRow{"2", "A5", "64", 2000, 300, 0.5, 300, 2, 10, 2, 10}) +
                            avgLine(AvgRow{"2", "A2", "32", 2000, 300, 0.5, 300, 2, 10, 2, 10});
    TempFolder dir;
    DataSet s = freshSet();
    readAvg(dir.write("L2.avg", text), &s);
    ASSERT_EQ(s.rx.size(), 3);
    // A5 has A1 to A4 before it, skipped or not, so its x is 4 * 25. A2's later kept line keeps
    // the place of its skipped first line, 1 * 25, but takes the next rxid, 2.
    const struct {
        const char *name;
        double x;
    } expected[] = {{"A1_avg", 0.0}, {"A5_avg", 4 * 25.0}, {"A2_avg", 1 * 25.0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.rx[i].rxid, i);
        EXPECT_EQ(s.rx[i].name, QString(expected[i].name));
        EXPECT_DOUBLE_EQ(s.rx[i].x, expected[i].x) << expected[i].name;
    }
    ASSERT_EQ(s.data.size(), 3);
    EXPECT_EQ(s.data[1].rxid, 1);
    EXPECT_EQ(s.data[2].rxid, 2);
    // The two frequencies are 64 Hz and 32 Hz.
    EXPECT_EQ(s.ps.size(), 2);
}

TEST(ReadAVGFile, NothingWithoutTransmitterDataTypeOrFile)
{
    TempFolder dir;
    const QString path = dir.copy(testData("avg/line3.avg"), "L3.avg");
    DataSet noGs = freshSet();
    noGs.gs.clear();
    readAvg(path, &noGs);
    DataSet noDt = freshSet();
    noDt.dt.clear();
    readAvg(path, &noDt);
    DataSet noFile = freshSet();
    readAvg(dir.path("missing.avg"), &noFile);
    // A missing transmitter, a missing data type or a missing file each leave all three output
    // vectors empty.
    for (const DataSet *s : {&noGs, &noDt, &noFile}) {
        EXPECT_TRUE(s->rx.isEmpty());
        EXPECT_TRUE(s->ps.isEmpty());
        EXPECT_TRUE(s->data.isEmpty());
    }
}

TEST(ReadAVGFile, SurvivesBadInput)
{
    const QByteArray valid = readBytes(testData("avg/line3.avg"));
    TempFolder dir;
    auto read = [&](const QByteArray &bytes) {
        DataSet s = freshSet();
        readAvg(dir.write("bad.avg", bytes), &s);
        return s;
    };
    // Each input is read into a new set, so no damaged file adds to the results of another.
    expectSurvivesDamage(valid, read, 12, 3, 17);
    auto check = [&](const QByteArray &bytes, const char *what) { expectConsistent(read(bytes), what); };
    check(kHeader + QByteArray(1000000, '7') + "\n", "a line of a million digits");
    check(kHeader + QByteArray(1000000, ' ') + "x\n" + valid, "a line of a million blanks");
    check(kHeader + QByteArray(500000, '-') + "\n", "a million-character end-of-header rule");
    // 1e400 and the long runs of 9s overflow a double or an int, and 4e-320 is below the smallest
    // normal double. Only consistency is asked for, not particular values.
    check("$ ASPACE=1e400 99999999999999999999999\n--\n"
          " 2 A1 1e308 x 1e308 1e308 1e308 1e308 1e308 1 1 1e308 1e308 1e308 1e308\n"
          " 2 99999999999999999999999999 4e-320 x 9 9 9 9 9 9 9 9 9 9 9\n",
          "huge numbers");
}

TEST(ReadAVGFile, RealFiles)
{
    // WIZARD_REAL_DATA_DIR is a build-time string, and without that folder the whole test is
    // skipped.
    const QDir root(QStringLiteral(WIZARD_REAL_DATA_DIR));
    if (!root.exists())
        GTEST_SKIP() << "no real data folder";
    int files = 0;
    QDirIterator it(root.path(), {"*.avg", "*.AVG", "*.Avg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        DataSet s = freshSet();
        readAvg(path, &s);
        expectConsistent(s, "real file");
        ++files;
    }
    EXPECT_GT(files, 0);

    const QString k1 = root.filePath("pycsamt/K1.AVG");
    if (!QFile::exists(k1))
        GTEST_SKIP() << "K1.AVG absent";
    // Count the stations and data lines of K1 on its own: the data lines are
    // the non-blank lines after the dashed rule, the station their second field.
    std::ifstream in(k1.toStdString());
    std::string text;
    bool inData = false;
    int dataLines = 0;
    std::set<std::string> stations;
    while (std::getline(in, text)) {
        if (!inData) {
            // Everything up to and including the first line that holds "++" is treated as header.
            inData = text.find("++") != std::string::npos;
            continue;
        }
        std::istringstream fields(text);
        std::string skip, station;
        // A line with at least two blank-separated fields counts, and blank lines yield none.
        if (fields >> skip >> station) {
            ++dataLines;
            stations.insert(station);
        }
    }
    ASSERT_GT(dataLines, 0);
    DataSet s = freshSet(0, 3);
    readAvg(k1, &s);
    EXPECT_EQ(s.rx.size(), int(stations.size()));
    EXPECT_EQ(s.data.size(), dataLines);
    QSet<QString> names;
    for (const define_Rx &r : s.rx)
        names.insert(r.name);
    // Distinct names mean every receiver was made from a different station.
    EXPECT_EQ(names.size(), s.rx.size());
    EXPECT_TRUE(names.contains("150.0_AVG"));
}
