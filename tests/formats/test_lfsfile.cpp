#include "formats/lfsfile.h"
#include "filetestsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

constexpr double deg = 0.017453292519943295;

class LfsFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gs << define_Gs();
        gs.last().gsid = 3;
        rx << define_Rx() << define_Rx();
        rx.last().rxid = 1;
        define_Dt dt;
        dt.dtid = 2;
        dt.ncomp = 2;
        dts << dt;
    }

    QString write(const char *name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        writeFileBytes(path, text);
        return path;
    }

    void read(const QString &rPath) { ReadLFSFiles(rPath, gs, &ps, rx, dts, &data); }

    QTemporaryDir dir;
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dts;
    QVector<define_Data> data;
};

} // namespace

// Amplitudes in 1e-9 units, phases in degrees; the values are A cos phi and A sin phi.
TEST_F(LfsFiles, PairsFrequenciesOfBothFiles)
{
    const QString r = write("rxy001.dat", "1 2e9 1e8\n"
                                          "10 1e9 1e8\n"
                                          "100 3e9 0\n");
    write("pxy001.dat", "1 90 0\n"
                        "10 60 0\n"
                        "100 -45 2\n");
    testing::internal::CaptureStdout();
    read(r);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "r and p exist\nR file read OK\n\nShare Freqs = 3\n");

    ASSERT_EQ(ps.size(), 3);
    ASSERT_EQ(data.size(), 3);
    const double periods[] = {1.0, 0.1, 0.01};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ps[i].psid, i);
        EXPECT_EQ(ps[i].gsid, 3);
        EXPECT_DOUBLE_EQ(ps[i].freq, periods[i]);
        EXPECT_EQ(ps[i].res, QString("2"));
        EXPECT_EQ(ps[i].moment, 1.0);
        const define_Data &d = data[i];
        EXPECT_EQ(d.did, i);
        EXPECT_EQ(d.psid, i);
        EXPECT_EQ(d.rxid, 1);
        EXPECT_EQ(d.dtid, 2);
        EXPECT_EQ(d.mask, 1);
        EXPECT_EQ(d.res, QString("UNKNOWN"));
        EXPECT_EQ(d.value[2], 0.0);
        EXPECT_EQ(d.err[2], 1.0);
    }
    // 2 at 90 degrees: (0, 2). With no phase error the amplitude error goes
    // to the real part by |cos phi| and to the imaginary part by |sin phi|;
    // with no amplitude error, A times the phase error (in radians) goes the
    // other way round.
    const double tol = 1e-12;
    EXPECT_NEAR(data[0].value[0], 0.0, tol);
    EXPECT_NEAR(data[0].value[1], 2.0, tol);
    EXPECT_NEAR(data[0].err[0], 0.0, tol);
    EXPECT_NEAR(data[0].err[1], 0.1, tol);
    // 1 at 60 degrees: (0.5, sqrt(3)/2); errors 0.1 cos 60 and 0.1 sin 60.
    EXPECT_NEAR(data[1].value[0], 0.5, tol);
    EXPECT_NEAR(data[1].value[1], 0.8660254037844386, tol);
    EXPECT_NEAR(data[1].err[0], 0.05, tol);
    EXPECT_NEAR(data[1].err[1], 0.08660254037844386, tol);
    // 3 at -45 degrees with 2 degrees phase error: errors 3 * 2 deg * sin 45 each.
    EXPECT_NEAR(data[2].value[0], 2.1213203435596424, tol);
    EXPECT_NEAR(data[2].value[1], -2.1213203435596424, tol);
    EXPECT_NEAR(data[2].err[0], 3 * 2 * deg * 0.7071067811865476, tol);
    EXPECT_NEAR(data[2].err[1], 3 * 2 * deg * 0.7071067811865476, tol);
}

TEST_F(LfsFiles, SharesOnlyFrequenciesWithinOnePercentOfTheirSum)
{
    // 1/10 and 1/10.1 differ by 0.5 % of their sum; 1/100 and 1/50 by 33 %.
    const QString r = write("rxy002.dat", "10 1e9 0\n100 1e9 0\n");
    write("pxy002.dat", "10.1 0 0\n50 0 0\n");
    testing::internal::CaptureStdout();
    read(r);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "r and p exist\nR file read OK\n\nShare Freqs = 1\n");
    ASSERT_EQ(ps.size(), 1);
    EXPECT_DOUBLE_EQ(ps[0].freq, 0.1);
    ASSERT_EQ(data.size(), 1);
    EXPECT_NEAR(data[0].value[0], 1.0, 1e-12);
}

TEST_F(LfsFiles, ASecondPairAddsMeasurementsOnly)
{
    const QString r1 = write("rxy001.dat", "1 1e9 0\n2 1e9 0\n");
    write("pxy001.dat", "1 0 0\n2 0 0\n");
    const QString r2 = write("rxy002.dat", "2 5e9 0\n1 4e9 0\n");
    write("pxy002.dat", "1 0 0\n2 0 0\n");
    read(r1);
    read(r2);
    ASSERT_EQ(ps.size(), 2);
    ASSERT_EQ(data.size(), 4);
    EXPECT_EQ(data[2].did, 2);
    EXPECT_EQ(data[2].psid, 1);  // period 0.5
    EXPECT_EQ(data[3].psid, 0);
    EXPECT_NEAR(data[2].value[0], 5.0, 1e-12);
}

// The final line end makes no entry; a last line without one still counts.
// Carriage returns separate numbers, also as the only line end.
TEST_F(LfsFiles, LastLineWithoutLineEndIsKept)
{
    const QString r = write("rxy003.dat", "1 1e9 0\r\n2 2e9 0\r\n4 4e9 0");
    write("pxy003.dat", "4 0 0\r2 0 0\r1 0 0\r");
    read(r);
    ASSERT_EQ(data.size(), 3);
    EXPECT_NEAR(data[2].value[0], 4.0, 1e-12);
    EXPECT_DOUBLE_EQ(ps[2].freq, 0.25);
}

TEST_F(LfsFiles, AmplitudeTypeNeedsNoPFile)
{
    dts.last().dtid = 15;
    const QString r = write("rxy004.dat", "1 2e9 1e8\n8 3e9 2e8\n0 5e9 0\nabc 1 1\n");
    testing::internal::CaptureStdout();
    read(r);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "r and p exist\n");
    // A zero or unreadable frequency column gives no usable period: skipped.
    ASSERT_EQ(ps.size(), 2);
    ASSERT_EQ(data.size(), 2);
    EXPECT_DOUBLE_EQ(ps[1].freq, 0.125);
    EXPECT_EQ(data[1].dtid, 15);
    EXPECT_EQ(data[1].psid, 1);
    EXPECT_DOUBLE_EQ(data[1].value[0], 3.0);
    EXPECT_EQ(data[1].value[1], 0.0);
    EXPECT_DOUBLE_EQ(data[1].err[0], 0.2);
    EXPECT_DOUBLE_EQ(data[1].err[1], 0.2);
}

TEST_F(LfsFiles, MissingFilesOrRecordsLeaveTheDataSetUnchanged)
{
    const QString r = write("rxy005.dat", "1 1e9 0\n");
    read(r);  // no P file
    read(dir.filePath("rxy404.dat"));
    write("pxy005.dat", "1 0 0\n");
    const QVector<define_Gs> allGs = gs;
    gs.clear();
    read(r);
    gs = allGs;
    rx.clear();
    read(r);
    EXPECT_TRUE(ps.isEmpty());
    EXPECT_TRUE(data.isEmpty());
}

// Far more entries than the instrument's own tables of 256 held: all are read.
TEST_F(LfsFiles, ReadsEveryEntryOfLongFiles)
{
    QByteArray rText, pText;
    const int n = 700;
    for (int i = 0; i < n; ++i) {
        // Periods 1.03^-i: neighbours differ by about 1.5 % of their sum.
        const QByteArray f = QByteArray::number(std::pow(1.03, i), 'g', 17);
        rText += f + " " + QByteArray::number(i + 1) + "e9 0\n";
        pText += f + " 0 0\n";
    }
    const QString r = write("rxy006.dat", rText);
    write("pxy006.dat", pText);
    testing::internal::CaptureStdout();
    read(r);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Share Freqs = 700\n"), std::string::npos);
    ASSERT_EQ(ps.size(), n);
    ASSERT_EQ(data.size(), n);
    EXPECT_EQ(data[n - 1].did, n - 1);
    EXPECT_EQ(data[n - 1].psid, n - 1);
    EXPECT_NEAR(data[n - 1].value[0], n, 1e-9);
}

// Text that is not a number reads as 0: its entry has an infinite frequency
// and pairs with nothing; the numbers around it still pair.
TEST_F(LfsFiles, TextThatIsNotANumberPairsWithNothing)
{
    const QString r = write("rxy007.dat", "# header\n1 1e9 0\n2 2e9 0\n");
    write("pxy007.dat", "1 0 0\nx y z\n2 0 0\n");
    read(r);
    // Numbers are read three at a time whatever the lines: "#", "header" and
    // "1" make the first triple, so the frequencies that follow are 1/1e9 and
    // 1/2e9, and nothing pairs.
    ASSERT_EQ(data.size(), 0);

    const QString r2 = write("rxy008.dat", "abc 7 7\n1 1e9 0\n2 2e9 0\n");
    write("pxy008.dat", "1 0 0\nx y z\n2 0 0\n");
    read(r2);
    ASSERT_EQ(data.size(), 2);
    EXPECT_NEAR(data[1].value[0], 2.0, 1e-12);
}

// A frequency the R file gives twice takes its amplitude from the first entry.
TEST_F(LfsFiles, RepeatedFrequencyUsesTheFirstAmplitude)
{
    const QString r = write("rxy009.dat", "1 1e9 0\n1 9e9 0\n");
    write("pxy009.dat", "1 0 0\n");
    read(r);
    ASSERT_EQ(data.size(), 2);
    EXPECT_NEAR(data[1].value[0], 1.0, 1e-12);
    EXPECT_EQ(ps.size(), 1);
}

// A negative frequency column is no frequency: it pairs with nothing, also
// not with another negative one (the quotient of the pairing test would be
// negative), and makes no record in the amplitude branch either.
TEST_F(LfsFiles, NegativeFrequenciesPairWithNothing)
{
    const QString r = write("rxy010.dat", "-10 1e9 0\n1 2e9 0\n-3 1e9 0\n");
    write("pxy010.dat", "-5 0 0\n1 0 0\n-3 0 0\n");
    read(r);
    ASSERT_EQ(data.size(), 1);
    EXPECT_NEAR(data[0].value[0], 2.0, 1e-12);
    dts.last().dtid = 15;
    read(r);
    EXPECT_EQ(data.size(), 2);
    EXPECT_EQ(ps.size(), 1);
}

// The receiver's name repeats the last piece of the R name split at its lone
// characters; Chinese letters and combining marks are word characters, so
// they neither separate nor are separated like punctuation.
TEST(LfsReceiverName, SplitTreatsEveryScriptsLettersAsWordCharacters)
{
    const struct {
        const char *rName;
        const char *name;
    } cases[] = {
        {"rxy001.dat", "rxy001.dat_dat"},
        {"rxy1_2.dat", "rxy1_2.dat_dat"},       // "_" inside a word is no separator
        {"rxy01.数据", "rxy01.数据_数据"},      // as Latin letters would be
        {"rxyL1_点2", "rxyL1_点2_rxyL1_点2"},   // one word: nothing to split
        {"测线1-数据.txt", "测线1-数据.txt_txt"},
        {"r点.d", "r点.d_"},                    // the lone "d" is itself a separator
        {"rxe\xcc\x81.dat", "rxe\xcc\x81.dat_dat"},  // e and a combining acute
        {"rxy", "rxy_rxy"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lfsReceiverName(QString::fromUtf8(c.rName)), QString::fromUtf8(c.name)) << c.rName;
}
