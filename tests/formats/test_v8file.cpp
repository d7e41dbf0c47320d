#include "formats/v8file.h"
#include "readertestsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include "model/matching.h"

#include <cmath>
#include <random>

namespace {

// Degrees to radians; the reader stores phases and angles in radians, as the ps.phase and angle3
// checks show.
const double kDeg = 0.017453292519943295;
const double kK = 0.0007957747154594768;  // 1 / (400 pi)

// A DATA:TX row: frequency, moment and phase in degrees; v8Text writes the current column as 10.
struct TxRow {
    double freq, moment, phaseDeg;
};
// A block row: frequency, amplitude, amplitude error, phase and phase error, both phases in
// degrees.
struct DataRow {
    double f, a, ae, pDeg, peDeg;
};
struct BlockSpec {
    QByteArray idLine;
    QVector<DataRow> rows;
};

QByteArray num(double v)
{
    // 17 significant digits let every double survive the text round trip, so expected values need
    // no rounding allowance.
    return QByteArray::number(v, 'g', 17);
}

const QByteArray kTitle = "CSAMT V8 export\n<SURVEY INFORMATION>\nsurvey line 9\n<CHANNEL INFORMATION>\n"
                          "Type No Id Pole Ax Ay Az - Pole Bx By Bz - Azimuth\n";
const QByteArray kTx = "Tx 0 0 A 0 0 0 - B 1000 0 0 - 90\n";
const QByteArray kExChannel = "Ch 1 1 M 0 100 0 - N 0 150 0 - 15\n";  // electric dipole, centre (0, 125, 0)
const QByteArray kHyChannel = "Ch 3 3 S 0 300 0 - 90\n";              // magnetic sensor

// Sections come in the order the reader expects: title and survey information, transmitter line,
// channel lines, <DATA>, the DATA:TX table, then each block as its id line, a heading and its
// rows, and last the end mark; an empty end leaves the file cut inside the last block.
QByteArray v8Text(const QByteArray &channels, const QVector<TxRow> &table, const QVector<BlockSpec> &blocks,
                  const QByteArray &end = "<END>\n")
{
    QByteArray t = kTitle + kTx + channels + "<DATA>\nDATA:TX\nFreq Moment Current Phase\n";
    for (const TxRow &r : table)
        t += num(r.freq) + " " + num(r.moment) + " 10 " + num(r.phaseDeg) + "\n";
    for (const BlockSpec &b : blocks) {
        t += b.idLine + "\nFreq Amp AmpErr Phase PhaseErr\n";
        for (const DataRow &r : b.rows)
            t += num(r.f) + " " + num(r.a) + " " + num(r.ae) + " " + num(r.pDeg) + " " + num(r.peDeg) + "\n";
    }
    return t + end;
}

// The only data-type row; its code selects what the reader derives: type 2 the electric values
// times 1e-6, 15 the amplitude only, 11 the magnetic values times kK, 4 the ratio of electric to
// magnetic, as ValuesAndErrorsByDataType works out.
DataSet setWithType(int dtid)
{
    DataSet s;
    define_Dt d;
    d.dtid = qint16(dtid);
    s.dt.append(d);
    return s;
}

// Reads the file; what the reader prints goes to *printed when given.
void readV8(const QString &path, DataSet *s, std::string *printed = nullptr)
{
    // CaptureStdout and GetCapturedStdout must pair, so the capture always ends here even when the
    // text is not wanted.
    testing::internal::CaptureStdout();
    ReadV8File(path, &s->gs, &s->ps, &s->rx, s->dt, &s->data);
    const std::string out = testing::internal::GetCapturedStdout();
    if (printed)
        *printed = out;
}

// First-order propagation of amplitude error b and phase error c, in radians, to the real and
// imaginary parts of a value of amplitude a at phase t.
void reImErrors(double a, double b, double t, double c, double *re, double *im)
{
    *re = std::sqrt(c * c * a * a * std::sin(t) * std::sin(t) + b * b * std::cos(t) * std::cos(t));
    *im = std::sqrt(c * c * a * a * std::cos(t) * std::cos(t) + b * b * std::sin(t) * std::sin(t));
}

void expectNear(double actual, double expected, const char *what)
{
    // Relative tolerance of 1e-12; the 1e-300 floor keeps the bound positive when the expected
    // value is 0.
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1e-300, std::abs(expected))) << what;
}

int countOf(const std::string &text, const std::string &word)
{
    int n = 0;
    // Searching again from at + 1 also counts overlapping matches.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(ReadV8File, ImpedanceFromTwoElectricChannelsAndOneHyChannel)
{
    TempFolder dir;
    const QString path = dir.copy(testData("v8/line1.txt"), "line1.txt");
    DataSet s = setWithType(4);
    std::string printed;
    readV8(path, &s, &printed);
    // Three channels in the file, each a new receiver, 0, 1 and 2.
    EXPECT_EQ(printed, "I am New! 0\nI am New! 1\nI am New! 2\n");

    ASSERT_EQ(s.gs.size(), 1);
    EXPECT_EQ(s.gs[0].gsid, 0);
    EXPECT_DOUBLE_EQ(s.gs[0].x, 500.0);
    EXPECT_DOUBLE_EQ(s.gs[0].y, 0.0);
    EXPECT_DOUBLE_EQ(s.gs[0].z, 0.0);
    EXPECT_DOUBLE_EQ(s.gs[0].txlx, 1000.0);
    EXPECT_DOUBLE_EQ(s.gs[0].txly, 0.0);
    EXPECT_DOUBLE_EQ(s.gs[0].angle3, 90.0);
    EXPECT_EQ(s.gs[0].flag, QString("2"));
    EXPECT_EQ(s.gs[0].name, QString("Gs1"));

    // The transmitter table of the file: frequency, moment, phase in degrees.
    const TxRow table[] = {{8192, 8.4, 18.49}, {4096, 6.89, 8.19},  {2048, 6.28, -10.1}, {1024, 19.99, -11.62},
                           {512, 14.63, -1.63}, {256, 11.8, -0.2},  {128, 7.88, 13.22},  {64, 6.34, -10.63},
                           {32, 5.3, -9.33},    {8, 11.11, 16.08}};
    ASSERT_EQ(s.ps.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.ps[i].psid, i);
        EXPECT_EQ(s.ps[i].gsid, 0);
        EXPECT_DOUBLE_EQ(s.ps[i].freq, table[i].freq);
        EXPECT_DOUBLE_EQ(s.ps[i].moment, table[i].moment);
        // Table phases come back in radians.
        EXPECT_DOUBLE_EQ(s.ps[i].phase, table[i].phaseDeg * kDeg);
        EXPECT_EQ(s.ps[i].npol, 1);
        EXPECT_EQ(s.ps[i].res, QString("2"));
    }

    ASSERT_EQ(s.data.size(), 20);
    for (int i = 0; i < 20; ++i) {
        const define_Data &d = s.data[i];
        EXPECT_EQ(d.did, i);
        // Measurements run channel by channel with ten frequencies each, so measurement i is
        // receiver i / 10 at frequency i % 10.
        EXPECT_EQ(d.rxid, i / 10);
        EXPECT_EQ(d.psid, i % 10);
        EXPECT_EQ(d.dtid, 4);
        EXPECT_EQ(d.mask, 1);
        EXPECT_EQ(d.res, QString("line1.txt"));
        EXPECT_EQ(d.angle3, 0.0);
    }
    // Channel 1 at 8192 Hz against the Hy channel's row of the same frequency.
    const double a = 1957.47 / 8.4, p = (-82.16 - 18.49) * kDeg;
    const double ha = 1.3386 / 8.4, hp = (-38.65 - 18.49) * kDeg;
    const double r = a / ha * 1e-6 / kK, q = p - hp;
    expectNear(s.data[0].value[0], r * std::cos(q), "Re Zxy");
    expectNear(s.data[0].value[1], r * std::sin(q), "Im Zxy");

    ASSERT_EQ(s.rx.size(), 2);  // the Hy channel's receiver has no measurement
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.rx[i].rxid, i);
        EXPECT_DOUBLE_EQ(s.rx[i].x, 5000.0);
        EXPECT_DOUBLE_EQ(s.rx[i].z, 10.0);
        EXPECT_EQ(s.rx[i].res, path);
    }
    // Each electric receiver sits at its dipole's centre, y 125 and 175.
    EXPECT_DOUBLE_EQ(s.rx[0].y, 125.0);
    EXPECT_DOUBLE_EQ(s.rx[1].y, 175.0);
    EXPECT_EQ(s.rx[0].name, QString("1_txt"));
    EXPECT_EQ(s.rx[1].name, QString("2_txt"));
}

TEST(ReadV8File, MeasurementsPerDataType)
{
    TempFolder dir;
    const QString path = dir.copy(testData("v8/line1.txt"), "line1.txt");
    const struct {
        int dtid;
        int measurements;
        QVector<int> receivers;  // rxids left after the clean-up
    } cases[] = {
        {2, 20, {0, 1}},
        {15, 20, {0, 1}},
        {11, 10, {2}},  // the only receiver left keeps its id 2
        {3, 0, {}},     // a type the file cannot give
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dtid);
        DataSet s = setWithType(c.dtid);
        readV8(path, &s);
        EXPECT_EQ(s.data.size(), c.measurements);
        QVector<int> ids;
        for (const define_Rx &r : s.rx)
            ids.append(r.rxid);
        // Receivers without measurements are removed, but the rest keep their ids: type 11 keeps
        // only 2, type 3 leaves none, while ps and gs stay.
        EXPECT_EQ(ids, c.receivers);
        for (const define_Data &d : s.data)
            EXPECT_TRUE(c.receivers.contains(d.rxid));
        EXPECT_EQ(s.ps.size(), 10);
        EXPECT_EQ(s.gs.size(), 1);
    }
}

// One electric and one magnetic channel, two frequencies: the values of every
// data type against the formulas worked out from the numbers of the file.
TEST(ReadV8File, ValuesAndErrorsByDataType)
{
    const QVector<TxRow> table{{8, 4, 10}, {64, 2, -5}};
    const DataRow ex0{8, 20, 1.5, 30, 2};
    const DataRow ex1{64, 100, 0, -5, 0};  // no errors, phase equal to the source's
    const DataRow hy0{8, 0.4, 0.02, 55, 1};
    const DataRow hy1{64, 2, 0.1, 20, 0.5};
    TempFolder dir;
    const QString path = dir.write(
        "L9.txt", v8Text(kExChannel + kHyChannel, table, {{"CH ID: 1 EX", {ex0, ex1}}, {"CH ID: 3 HY", {hy0, hy1}}}));

    // The rows after the source's moment and phase and the placeholders for
    // zero values: amplitude, its error, phase, its error (radians).
    struct Row {
        double a, ae, p, pe;
    };
    // e[1] takes 10, 100 and 10 where the row gives amplitude error 0, phase difference -5 - (-5)
    // = 0 and phase error 0.
    const Row e[2] = {{20.0 / 4, 1.5, (30 - 10) * kDeg, 2 * kDeg}, {100.0 / 2, 10.0, 100.0, 10.0}};
    const Row h[2] = {{0.4 / 4, 0.02, (55 - 10) * kDeg, 1 * kDeg}, {2.0 / 2, 0.1, (20 + 5) * kDeg, 0.5 * kDeg}};
    // 20 / 4 = 5: amplitude over the 8 Hz moment.
    EXPECT_DOUBLE_EQ(e[0].a, 5.0);

    for (int dtid : {2, 15, 11, 4}) {
        SCOPED_TRACE(dtid);
        DataSet s = setWithType(dtid);
        readV8(path, &s);
        ASSERT_EQ(s.data.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const define_Data &d = s.data[i];
            double v0, v1, e0, e1;
            switch (dtid) {
            case 2:
                v0 = e[i].a * std::cos(e[i].p) * 1e-6;
                v1 = e[i].a * std::sin(e[i].p) * 1e-6;
                reImErrors(e[i].a, e[i].ae, e[i].p, e[i].pe, &e0, &e1);
                // Types 2 and 11 scale their errors by a further 1 / 100; type 4 does not.
                e0 *= 1e-6 / 100, e1 *= 1e-6 / 100;
                break;
            case 15:
                v0 = e[i].a * 1e-6, v1 = 0;
                e0 = e1 = e[i].ae * 1e-6 / 100;
                break;
            case 11:
                v0 = h[i].a * std::cos(h[i].p) * kK;
                v1 = h[i].a * std::sin(h[i].p) * kK;
                reImErrors(h[i].a, h[i].ae, h[i].p, h[i].pe, &e0, &e1);
                e0 *= kK / 100, e1 *= kK / 100;
                break;
            default: {
                // The ratio's amplitude error combines both amplitude errors to first order, and
                // the two phase errors add in quadrature.
                const double ra = e[i].a / h[i].a, q = e[i].p - h[i].p;
                v0 = ra * 1e-6 / kK * std::cos(q);
                v1 = ra * 1e-6 / kK * std::sin(q);
                const double rae = std::sqrt(std::pow(e[i].ae / h[i].a, 2) +
                                             std::pow(e[i].a * h[i].ae / (h[i].a * h[i].a), 2));
                reImErrors(ra, rae, q, std::sqrt(e[i].pe * e[i].pe + h[i].pe * h[i].pe), &e0, &e1);
                e0 *= 1e-6 / kK, e1 *= 1e-6 / kK;
            }
            }
            expectNear(d.value[0], v0, "value 0");
            expectNear(d.value[1], v1, "value 1");
            expectNear(d.err[0], e0, "error 0");
            expectNear(d.err[1], e1, "error 1");
            // Components 2 to 11 keep value 0 and error 1.
            for (int k = 2; k < 12; ++k) {
                EXPECT_EQ(d.value[k], 0.0);
                EXPECT_EQ(d.err[k], 1.0);
            }
            EXPECT_EQ(d.psid, i);
            // angle3 is the channel's azimuth in radians: 15 degrees for the electric line, 90 for
            // the Hy sensor.
            EXPECT_DOUBLE_EQ(d.angle3, (dtid == 11 ? 90 : 15) * kDeg);
            // Type 11 measures at the Hy receiver, id 1; the other types at the electric receiver,
            // 0.
            EXPECT_EQ(d.rxid, dtid == 11 ? 1 : 0);
        }
    }
}

TEST(ReadV8File, SensorAtAnOccupiedSiteIsMovedAndSaysSo)
{
    // The Hy sensor stands at the centre of the dipole read just before it.
    const QByteArray channels = "Ch 1 1 M 5000 100 10 - N 5000 150 10 - 0\n"
                                "Ch 2 2 M 5000 150 10 - N 5000 200 10 - 0\n"
                                "Ch 3 3 S 5000 175 10 - 90\n";
    TempFolder dir;
    const QString path = dir.write("L2.txt", v8Text(channels, {{8, 1, 0}},
                                                    {{"CH ID: 1 EX", {{8, 5, 1, 3, 1}}},
                                                     {"CH ID: 2 EX", {{8, 5, 1, 3, 1}}},
                                                     {"CH ID: 3 HY", {{8, 5, 1, 3, 1}}}}));
    DataSet s = setWithType(11);
    std::string printed;
    readV8(path, &s, &printed);
    // The third receiver is reported as old because its site is taken.
    EXPECT_EQ(printed, "I am New! 0\nI am New! 1\nI am Old. 2\n");
    ASSERT_EQ(s.rx.size(), 1);
    EXPECT_EQ(s.rx[0].rxid, 2);
    // The moved sensor ends at x = 5000 + 5000 + 1 and y = 175 + 175 + 1, with z unchanged.
    EXPECT_DOUBLE_EQ(s.rx[0].x, 5000.0 + 5000.0 + 1.0);
    EXPECT_DOUBLE_EQ(s.rx[0].y, 175.0 + 175.0 + 1.0);
    EXPECT_DOUBLE_EQ(s.rx[0].z, 10.0);
}

TEST(ReadV8File, TransmitterAndFrequenciesAlreadyPresentAreReused)
{
    TempFolder dir;
    const QString path = dir.write("L1.txt", v8Text(kExChannel + kHyChannel, {{8, 4, 10}, {16, 4, 0}, {8.000001, 3, 0}},
                                                    {{"CH ID: 1 EX", {{8, 20, 1, 30, 1}, {16, 5, 1, 3, 1}, {8, 2, 1, 1, 1}}},
                                                     {"CH ID: 3 HY", {{8, 1, 1, 1, 1}, {16, 1, 1, 1, 1}, {8, 1, 1, 1, 1}}}}));

    // An equal transmitter on entry: its id is the source, nothing appended.
    DataSet s = setWithType(2);
    define_Gs other, same;
    other.gsid = 0, other.x = -7000;
    // same is 0.4 off in x and 0.5 off in angle3 from the file's transmitter and still matches;
    // other, 7000 away, does not.
    same.gsid = 1, same.x = 500.4, same.y = 0, same.txlx = 1000, same.angle3 = 90.5;
    s.gs = {other, same};
    define_Ps known;
    // 16.01 lies within 0.001 relative of 16 Hz (0.01 / 16 is about 0.0006), so the table's 16 Hz
    // row reuses psid 0.
    known.psid = 0, known.gsid = 1, known.freq = 16.01;
    s.ps = {known};
    readV8(path, &s);
    ASSERT_EQ(s.gs.size(), 2);
    ASSERT_EQ(s.ps.size(), 2);  // 8 Hz is new; 16 Hz known; the second 8 Hz row is the same frequency
    EXPECT_EQ(s.ps[1].gsid, 1);
    EXPECT_DOUBLE_EQ(s.ps[1].freq, 8.0);
    EXPECT_DOUBLE_EQ(s.ps[1].moment, 4.0);
    ASSERT_EQ(s.data.size(), 3);
    // The new 8 Hz record takes the next id, 1; 8.000001 lies 1.25e-7 relative from 8, within
    // 1e-6, so the last matching table row, moment 3 at phase 0, scales the 8 Hz data to 20 / 3 at
    // 30 degrees.
    EXPECT_EQ(s.data[0].psid, 1);
    EXPECT_EQ(s.data[1].psid, 0);
    // Both 8 Hz table rows match the data rows at 8 Hz; the last one counts.
    expectNear(s.data[0].value[0], 20.0 / 3 * std::cos(30 * kDeg) * 1e-6, "Re Ex at 8 Hz");

    // A transmitter elsewhere: a new one with the next id.
    DataSet t = setWithType(2);
    // With only the distant transmitter present, the file's transmitter is appended with gsid 1
    // and its frequencies refer to it.
    t.gs = {other};
    readV8(path, &t);
    ASSERT_EQ(t.gs.size(), 2);
    EXPECT_EQ(t.gs[1].gsid, 1);
    EXPECT_EQ(t.ps[0].gsid, 1);
}

TEST(ReadV8File, BlocksFindTheirChannels)
{
    const QByteArray channels = "Ch 1 1 M 0 100 0 - N 0 150 0 - 0\n"
                                "Ch 2 2 M 0 150 0 - N 0 200 0 - 0\n"
                                "Ch 3 3 S 0 300 0 - 90\n";
    const QVector<DataRow> rows{{8, 5, 1, 3, 1}};
    TempFolder dir;
    // The first block names no channel (it takes the last channel), the
    // second names channel 2, the third an unknown one (it keeps channel 2).
    const QString path = dir.write("L1.txt", v8Text(channels, {{8, 1, 0}},
                                                    {{"CH ID: 9 EX", rows},
                                                     {"CH ID: 2 EX", rows},
                                                     {"CH ID: 7 EX", rows}}));
    DataSet s = setWithType(15);
    readV8(path, &s);
    ASSERT_EQ(s.data.size(), 3);
    // Channel 3, read last, is receiver 2; channel 2 is receiver 1.
    EXPECT_EQ(s.data[0].rxid, 2);
    EXPECT_EQ(s.data[1].rxid, 1);
    EXPECT_EQ(s.data[2].rxid, 1);

    // Without an Hy block, the last block is the reference of the impedance;
    // blocks beyond one per channel are not read.
    const QString noHy = dir.write("L2.txt", v8Text(kExChannel + "Ch 2 2 M 0 150 0 - N 0 200 0 - 0\n", {{8, 1, 0}},
                                                    {{"CH ID: 1 EX", {{8, 6, 1, 30, 1}}},
                                                     {"CH ID: 2 EX", {{8, 2, 1, 10, 1}}},
                                                     {"CH ID: 1 EX", {{8, 4, 1, 10, 1}}}}));
    DataSet z = setWithType(4);
    readV8(noHy, &z);
    // Only two channels, so only two blocks are read, and the second, channel 2, is the reference:
    // 6 / 2 = 3 at 30 - 10 = 20 degrees; the reference gives no measurement, so its receiver is
    // dropped.
    ASSERT_EQ(z.data.size(), 1);
    expectNear(z.data[0].value[0], 3 * 1e-6 / kK * std::cos(20 * kDeg), "Re Zxy against the last block");
    ASSERT_EQ(z.rx.size(), 1);
    EXPECT_EQ(z.rx[0].rxid, 0);

    // Of two blocks naming Hy, the first is the reference; the second gives
    // an impedance like any other block.
    const QString twoHy = dir.write("L3.txt", v8Text(channels, {{8, 1, 0}},
                                                     {{"CH ID: 1 EX", {{8, 6, 1, 30, 1}}},
                                                      {"CH ID: 3 HY", {{8, 2, 1, 10, 1}}},
                                                      {"CH ID: 2 HY", {{8, 4, 1, 10, 1}}}}));
    DataSet h = setWithType(4);
    readV8(twoHy, &h);
    // Channel 1 over the first Hy block is 6 / 2 = 3 at 20 degrees; the second HY block is 4 / 2 =
    // 2 at 0 degrees, a real value only.
    ASSERT_EQ(h.data.size(), 2);
    expectNear(h.data[0].value[0], 3 * 1e-6 / kK * std::cos(20 * kDeg), "Re Zxy against the first Hy block");
    expectNear(h.data[1].value[0], 2 * 1e-6 / kK, "Re Zxy of the second Hy block");
}

TEST(ReadV8File, MissingSectionsEndTheRead)
{
    const QByteArray full = v8Text(kExChannel + kHyChannel, {{8, 1, 0}},
                                   {{"CH ID: 1 EX", {{8, 5, 1, 3, 1}}}, {"CH ID: 3 HY", {{8, 5, 1, 3, 1}}}});
    QByteArray noTable = full;
    noTable.replace("DATA:TX", "DATA");
    QByteArray noTransmitter = full;
    noTransmitter.replace(kTx, "");
    QByteArray noTitle = full;
    noTitle.replace("CSAMT", "AMT");
    QByteArray noSurvey = full;
    noSurvey.replace("<SURVEY INFORMATION>", "<SURVEY>");
    // Cut just before the first block: the table is read, but no block is.
    QByteArray endInTable = full.left(full.indexOf("CH ID:"));

    // Without the DATA:TX line the transmitter and receivers are kept but no frequencies are;
    // without the transmitter line, the CSAMT title or the survey section nothing is kept; no case
    // yields measurements.
    const struct {
        const char *name;
        QByteArray text;
        int gs, ps, rx;
    } cases[] = {
        {"no :tx line", noTable, 1, 0, 2},  // receivers stay, none dropped
        {"no transmitter line", noTransmitter, 0, 0, 0},
        {"no CSAMT title", noTitle, 0, 0, 0},
        {"no survey information", noSurvey, 0, 0, 0},
        {"end of file in the table", endInTable, 1, 1, 2},
    };
    TempFolder dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet s = setWithType(2);
        readV8(dir.write("x.txt", c.text), &s);
        EXPECT_EQ(s.gs.size(), c.gs);
        EXPECT_EQ(s.ps.size(), c.ps);
        EXPECT_EQ(s.rx.size(), c.rx);
        EXPECT_TRUE(s.data.isEmpty());
    }
    // With no data-type row the reader records nothing, not even the transmitter or receivers.
    DataSet noType;
    readV8(dir.write("y.txt", full), &noType);
    EXPECT_TRUE(noType.gs.isEmpty());
    EXPECT_TRUE(noType.rx.isEmpty());
}

TEST(ReadV8File, ShortBlocksKeepTheirRows)
{
    const QVector<TxRow> table{{8, 1, 0}, {16, 1, 0}, {32, 1, 0}};
    TempFolder dir;
    // The first block lacks its 32 Hz row; the next block still begins at its heading.
    const QString path = dir.write("L1.txt", v8Text(kExChannel + "Ch 2 2 M 0 150 0 - N 0 200 0 - 0\n", table,
                                                    {{"CH ID: 1 EX", {{8, 5, 1, 3, 1}, {16, 5, 1, 3, 1}}},
                                                     {"CH ID: 2 EX", {{8, 5, 1, 3, 1}, {16, 5, 1, 3, 1}, {32, 5, 1, 3, 1}}}}));
    DataSet s = setWithType(2);
    readV8(path, &s);
    // Two rows from the short first block and three from the second.
    ASSERT_EQ(s.data.size(), 5);
    // data[2] is the second block's first row, on receiver 1; data[4] is its 32 Hz row, psid 2.
    EXPECT_EQ(s.data[2].rxid, 1);
    EXPECT_EQ(s.data[4].psid, 2);

    // The file ends inside the last block: the rows before the end are kept.
    QByteArray cut = v8Text(kExChannel, table, {{"CH ID: 1 EX", {{8, 5, 1, 3, 1}, {16, 5, 1, 3, 1}}}}, "");
    DataSet t = setWithType(2);
    readV8(dir.write("L2.txt", cut), &t);
    // Both rows of the block cut before the end mark are kept.
    EXPECT_EQ(t.data.size(), 2);
}

TEST(ReadV8File, EveryChannelRowAndBlockIsKept)
{
    // Electric channels 1 to 21 and the Hy channel 99 make 22 channels; each block has 1100 rows.
    const int channels = 22, rows = 1100;
    QByteArray channelLines;
    for (int c = 1; c < channels; ++c)
        channelLines += "Ch " + num(c) + " " + num(c) + " M 0 " + num(100 * c) + " 0 - N 0 " + num(100 * c + 50) +
                        " 0 - 0\n";
    channelLines += "Ch 99 99 S 0 -500 0 - 90\n";
    QVector<TxRow> table;
    QVector<DataRow> dataRows;
    for (int i = 0; i < rows; ++i) {
        // Neighbours differ by 1 %, ten times the 0.001 matching band, so no two rows share a
        // record.
        const double f = 10000.0 * std::pow(0.99, i);  // 1 % apart: distinct frequencies
        table.append({f, 2, 0});
        dataRows.append({f, 5, 1, 3, 1});
    }
    QVector<BlockSpec> blocks;
    for (int c = 1; c < channels; ++c)
        blocks.append({"CH ID: " + num(c) + " EX", dataRows});
    blocks.append({"CH ID: 99 HY", dataRows});
    TempFolder dir;
    DataSet s = setWithType(2);
    std::string printed;
    readV8(dir.write("big.txt", v8Text(channelLines, table, blocks)), &s, &printed);
    // Every channel, Hy included, is reported as new.
    EXPECT_EQ(countOf(printed, "I am New! "), channels);
    EXPECT_EQ(s.ps.size(), rows);
    // Type 2 uses only the electric blocks: 21 × 1100 = 23100 measurements, and the Hy receiver is
    // dropped.
    EXPECT_EQ(s.data.size(), (channels - 1) * rows);
    ASSERT_EQ(s.rx.size(), channels - 1);
    // The last measurement is channel 21's, receiver 20, at the last frequency, 1099.
    EXPECT_EQ(s.data.last().rxid, channels - 2);
    EXPECT_EQ(s.data.last().psid, rows - 1);
}

TEST(ReadV8File, SurvivesBadInput)
{
    const QByteArray valid = readBytes(testData("v8/line1.txt"));
    TempFolder dir;
    auto read = [&](const QByteArray &bytes) {
        DataSet s = setWithType(4);
        readV8(dir.write("bad.txt", bytes), &s);
        return s;
    };
    // Damaged copies of the valid file go through the same reader.
    expectSurvivesDamage(valid, read, 20, 3, 29);
    // Each input below goes through read, and the set it returns goes through expectConsistent
    // under the given description.
    auto check = [&](const QByteArray &bytes, const char *what) { expectConsistent(read(bytes), what); };
    for (const QByteArray &bytes : randomByteStrings(40, 600, 31))
        check(kTitle + kTx + bytes, "random bytes after the transmitter");
    QByteArray longLine = valid;
    // A million-digit number just before the second block; below, a million blanks before <DATA>.
    longLine.insert(valid.indexOf("CH ID: 2"), QByteArray(1000000, '5') + "\n");
    check(longLine, "a line of a million digits");
    QByteArray wide = valid;
    wide.insert(valid.indexOf("<DATA>"), QByteArray(1000000, ' ') + "x\n");
    check(wide, "a line of a million blanks");
    // Numbers at and past the double range (1e400) and subnormals (1e-320, 4e-320) in every
    // numeric field.
    check(kTitle + "Tx 0 0 A 1e308 -1e308 1e400 - B -1e308 1e308 0 - 1e308\n" +
              "Ch 1 1 M 1e308 1e308 0 - N 1e308 1e308 0 - 1e308\n<DATA>\nDATA:TX\nh\n"
              "1e308 0 0 1e308\n-1e308 1e-320 0 0\n4e-320 1 1 1\nCH ID: 1 EX\nh\n"
              "1e308 1e308 1e308 1e308 1e308\n-1e308 0 0 0 0\n4e-320 1 1 1 1\n<END>\n",
          "huge numbers");
}

// The reader finds frequency records and transmitter-table rows through
// sorted indexes; what it finds must be what the linear rules find: the
// first record of the source within 0.001 relative of a frequency, and the
// last table row within 1e-6 relative of a data row's frequency. Frequencies
// are crowded around both edges so that rounding decides many of them.
TEST(ReadV8File, LookUpsAnswerAsTheLinearRules)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    QVector<TxRow> table;
    // A factor of 1 + u·edge, with u uniform in [-1.1, 1.1), puts values on both sides of the
    // edge, about 10 in 11 inside it.
    auto near = [&](double f, double edge) { return f * (1.0 + (unit(random) * 2.2 - 1.1) * edge); };
    for (int i = 0; i < 400; ++i) {
        // Frequencies spread from 10^-2 to 10^4; about half are replaced by a near copy of an
        // earlier row, within 1e-3 or 1e-6.
        double f = std::pow(10.0, unit(random) * 6 - 2);
        if (i > 0 && unit(random) < 0.5)
            f = near(table[int(random() % table.size())].freq, unit(random) < 0.5 ? 1e-3 : 1e-6);
        table.append(TxRow{f, 1.0 + i, 0.0});
    }
    BlockSpec block{"CH ID: 1 EX", {}};
    for (int i = 0; i < table.size(); ++i) {
        const double t = table[int(random() % table.size())].freq;
        // About 80 % of the data rows fall around the 1e-6 band of a table frequency, the rest
        // around the 1e-3 band.
        block.rows.append(DataRow{unit(random) < 0.8 ? near(t, 1e-6) : near(t, 1e-3), 1000.0, 20.0, 10.0, 1.0});
    }
    TempFolder dir;
    DataSet s = setWithType(15);
    for (int i = 0; i < 20; ++i) {  // records already present, of this source and another
        define_Ps p;
        p.psid = qint16(i);
        p.gsid = qint16(i % 2);
        p.freq = near(table[int(random() % table.size())].freq, 1e-3);
        s.ps.append(p);
    }
    // The expected records start from those present and then gain each table frequency that source
    // 0 lacks, numbered in table order.
    QVector<define_Ps> expectedPs = s.ps;
    readV8(dir.write("crowded.txt", v8Text(kExChannel, table, {block})), &s);
    ASSERT_EQ(s.gs.size(), 1);
    ASSERT_EQ(s.gs[0].gsid, 0);

    for (const TxRow &t : table) {
        // lookupPsId applies the linear rule for source 0, the file transmitter's gsid as asserted
        // above.
        if (lookupPsId(t.freq, 0, expectedPs) < 0) {
            define_Ps p;
            p.psid = qint16(expectedPs.size());
            p.freq = t.freq;
            expectedPs.append(p);
        }
    }
    ASSERT_EQ(s.ps.size(), expectedPs.size());
    // Only frequencies are compared; they fix the order of appending.
    for (int i = 0; i < s.ps.size(); ++i)
        EXPECT_EQ(s.ps[i].freq, expectedPs[i].freq) << i;

    int k = 0;
    for (const DataRow &r : block.rows) {
        const int psid = lookupPsId(r.f, 0, s.ps);
        // A data row whose frequency finds no record gives no measurement, so k does not advance
        // for it.
        if (psid < 0)
            continue;
        int last = -1;
        for (int i = 0; i < table.size(); ++i)
            if (std::abs(r.f - table[i].freq) / table[i].freq < 1e-6)
                last = i;
        // Without a table row within 1e-6 the amplitude is not divided by any moment.
        const double a = last >= 0 ? r.a / table[last].moment : r.a;
        ASSERT_LT(k, s.data.size());
        EXPECT_EQ(s.data[k].psid, psid) << k;
        // Type 15 keeps only the amplitude times 1e-6.
        EXPECT_DOUBLE_EQ(s.data[k].value[0], a * 1e-6) << k;
        ++k;
    }
    // Every measurement must match one of the expected rows.
    EXPECT_EQ(k, s.data.size());
}

// Block headings and the end mark are found in any case, also where a
// letter's upper case is ASCII only after conversion (a dotless i).
TEST(ReadV8File, HeadingsInAnyCaseEndShortBlocks)
{
    const QByteArray channels = "Ch 1 1 M 0 100 0 - N 0 150 0 - 15\nCh 2 2 M 0 200 0 - N 0 250 0 - 15\n"
                                "Ch 3 3 M 0 300 0 - N 0 350 0 - 15\n";
    const QVector<TxRow> table{{64, 2, 0}, {32, 4, 0}};
    const DataRow row{64, 100, 1, 10, 1};
    // Each block has one row for the two table frequencies, so only the next heading or the end
    // mark, in whatever case, can end it.
    const QVector<BlockSpec> blocks{{"CH ID: 1 EX", {row}}, {"ch id: 2 ex", {row}}, {"Ch \xc4\xb1" "d: 3 Ex", {row}}};
    // The end mark in lower case and in upper case.
    for (const QByteArray &end : {QByteArray("<end>\n"), QByteArray("<END>\n")}) {
        TempFolder dir;
        DataSet s = setWithType(2);
        readV8(dir.write("cases.txt", v8Text(channels, table, blocks, end)), &s);
        ASSERT_EQ(s.data.size(), 3) << end.constData();
        for (int i = 0; i < 3; ++i) {
            // Three measurements, on receivers 0 to 2, each 100 / 2 at 10 degrees times 1e-6.
            EXPECT_EQ(s.data[i].rxid, i);
            EXPECT_DOUBLE_EQ(s.data[i].value[0], 100.0 / 2 * std::cos(10 * kDeg) * 1e-6);
        }
    }
}
