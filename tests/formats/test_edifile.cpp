#include "formats/edifile.h"
#include "model/datatypes.h"
#include "edifixture.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <complex>

using namespace edifixture;
using C = std::complex<double>;

namespace {

constexpr double errScale = 0.7071068 * 1000.0;  // variance -> error, in [V/m]/[T]
constexpr double degToRad = 0.0174532924;        // the suite's factor

void read(DataSet &s, const QString &path, bool rotateToAngle = false)
{
    ReadEDIFile(path, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, rotateToAngle);
}

define_Dt dataType(int code, const QString &res)
{
    define_Dt t = standardDataType(code);
    t.res = res;
    return t;
}

struct Tensor {
    C xx, xy, yx, yy;
};

// R Z R^T with R = [[cos t, sin t], [-sin t, cos t]], written as a matrix
// product, independently of the reader's half-sum form.
Tensor rotated(const Tensor &z, double t)
{
    const double R[2][2] = {{std::cos(t), std::sin(t)}, {-std::sin(t), std::cos(t)}};
    const C Z[2][2] = {{z.xx, z.xy}, {z.yx, z.yy}};
    C out[2][2] = {};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k)
                for (int l = 0; l < 2; ++l)
                    out[i][j] += R[i][k] * Z[k][l] * R[j][l];
    return {out[0][0], out[0][1], out[1][0], out[1][1]};
}

Tensor tensorOf(const Site &s, int i)
{
    auto v = [&](const char *key) {
        const auto it = s.blocks.find(key);
        return it == s.blocks.end() || i >= it->second.size() ? 0.0 : it->second[i];
    };
    return {C(v("ZXXR"), v("ZXXI")), C(v("ZXYR"), v("ZXYI")), C(v("ZYXR"), v("ZYXI")), C(v("ZYYR"), v("ZYYI"))};
}

void expectValues(const define_Data &d, const QVector<C> &expected, double tolerance)
{
    for (int c = 0; c < expected.size(); ++c) {
        EXPECT_NEAR(d.value[2 * c], expected[c].real() * 1000.0, tolerance) << "component " << c;
        EXPECT_NEAR(d.value[2 * c + 1], expected[c].imag() * 1000.0, tolerance) << "component " << c;
    }
}

} // namespace

// The hand-written three-frequency file: every field of every record.
TEST(ReadEDIFile, HandWrittenFileIntoEmptyDataSet)
{
    DataSet s;
    const QString path = WIZARD_TEST_DATA_DIR "/edi/three_freq.edi";
    testing::internal::CaptureStdout();
    read(s, path);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Adding a Rx =1\n  AZM=  12.5\n  <-   ZXXR\nEnd of ReadEDIFile\n");

    ASSERT_EQ(s.dt.size(), 1);
    EXPECT_EQ(s.dt[0].dtid, 33);
    EXPECT_EQ(s.dt[0].name, "Full_Impedance");

    ASSERT_EQ(s.gs.size(), 1);
    EXPECT_EQ(s.gs[0].gsid, 0);
    EXPECT_EQ(s.gs[0].x, 0.0);
    EXPECT_EQ(s.gs[0].y, 0.0);
    EXPECT_EQ(s.gs[0].z, 0.0);
    EXPECT_EQ(s.gs[0].flag, "0");
    EXPECT_EQ(s.gs[0].txlx, 1000.0);
    EXPECT_EQ(s.gs[0].name, "Gs1");

    ASSERT_EQ(s.rx.size(), 1);
    EXPECT_EQ(s.rx[0].rxid, 0);
    EXPECT_EQ(s.rx[0].name, "three_freq.edi");
    EXPECT_EQ(s.rx[0].res, QFileInfo(path).canonicalPath());
    EXPECT_EQ(s.rx[0].z, 350.5);

    const double periods[3] = {0.01, 0.1, 2.0};
    ASSERT_EQ(s.ps.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.ps[i].psid, i);
        EXPECT_EQ(s.ps[i].gsid, 0);
        EXPECT_DOUBLE_EQ(s.ps[i].freq, periods[i]);
        EXPECT_EQ(s.ps[i].res, "0");
        EXPECT_EQ(s.ps[i].moment, 1.0);
        EXPECT_EQ(s.ps[i].npol, 1);
    }

    // Frequency 1 (10 Hz), by hand: values times 1000, variances times 0.7071068 times 1000.
    ASSERT_EQ(s.data.size(), 3);
    const define_Data &d = s.data[1];
    EXPECT_EQ(d.did, 1);
    EXPECT_EQ(d.psid, 1);
    EXPECT_EQ(d.rxid, 0);
    EXPECT_EQ(d.dtid, 33);
    EXPECT_EQ(d.mask, 1);
    EXPECT_EQ(d.angle1, 0.0);
    EXPECT_EQ(d.angle3, 0.0);  // res "Full_Impedance" is no number
    EXPECT_EQ(d.res, "UNKNOWN");
    const double value[8] = {200, -200, 5000, 4000, -4500, -3500, 60, 600};
    const double err[8] = {14.142136, 14.142136, 707.1068, 707.1068, 353.5534, 353.5534, 1.4142136, 1.4142136};
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(d.value[k], value[k], 1e-9) << k;
        EXPECT_NEAR(d.err[k], err[k], 1e-6) << k;
    }
    for (int k = 8; k < 12; ++k) {
        EXPECT_EQ(d.value[k], 0.0);
        EXPECT_EQ(d.err[k], 1000.0);
    }
}

// Forty frequencies, a ZROT block of zeros and all twelve blocks.
TEST(ReadEDIFile, FortyFrequencies)
{
    Folder folder;
    const Site site = fullSite(40);
    DataSet s;
    read(s, folder.write("forty.edi", text(site)));
    ASSERT_EQ(s.ps.size(), 40);
    ASSERT_EQ(s.data.size(), 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_DOUBLE_EQ(s.ps[i].freq, 1.0 / site.freqs[i]);
        const define_Data &d = s.data[i];
        EXPECT_EQ(d.did, i);
        EXPECT_EQ(d.psid, i);
        const Tensor z = tensorOf(site, i);
        expectValues(d, {z.xx, z.xy, z.yx, z.yy}, 1e-9);
        const char *vars[4] = {"ZXX.VAR", "ZXY.VAR", "ZYX.VAR", "ZYY.VAR"};
        for (int c = 0; c < 4; ++c) {
            const double e = site.blocks.at(vars[c])[i] * errScale;
            EXPECT_NEAR(d.err[2 * c], e, 1e-9);
            EXPECT_NEAR(d.err[2 * c + 1], e, 1e-9);
        }
    }
}

TEST(ReadEDIFile, ReceiverPositionFromHeader)
{
    struct Case {
        const char *name;
        QString lat, lon, elev;
        double lonRef;
        double x, y, z;  // x, y: PROJ tmerc, Krasovsky, k 1, plus the zone's false easting
    } cases[] = {
        // proj +proj=tmerc +ellps=krass +lon_0=111 +k=1 +x_0=0: 111.5 30.25 -> 48122.8720 3347992.3128
        {"dms, zone 19", "30:15:00", "111:30:00", "1200", 110.0, 3347992.3128, 19000000 + 48122.8720, 1200},
        // +lon_0=117: 116.5 40.0 -> -42697.7383 4429727.1234; west of the meridian, same zone
        {"decimal, west of the meridian", "40.0", "116.5", "-35.5", 117.0, 4429727.1234, 20000000 - 42697.7383,
         -35.5},
    };
    const double savedLon = currentLonRef;
    for (const Case &c : cases) {
        Folder folder;
        Site site = fullSite(3);
        site.lat = c.lat;
        site.lon = c.lon;
        site.elev = c.elev;
        currentLonRef = c.lonRef;
        DataSet s;
        read(s, folder.write("pos.edi", text(site)));
        ASSERT_EQ(s.rx.size(), 1) << c.name;
        EXPECT_NEAR(s.rx[0].x, c.x, 0.01) << c.name;  // the series agrees with PROJ to a few mm here
        EXPECT_NEAR(s.rx[0].y, c.y, 0.01) << c.name;
        EXPECT_EQ(s.rx[0].z, c.z) << c.name;
    }
    currentLonRef = savedLon;
}

TEST(ReadEDIFile, ReferenceStartsAt40And110)
{
    EXPECT_EQ(currentLatRef, 40.0);
    EXPECT_EQ(currentLonRef, 110.0);
}

TEST(ReadEDIFile, RotationByFileAngles)
{
    Folder folder;
    Site site = fullSite(4);
    site.zrot = {0.0, 30.0, -45.0, 90.0};
    const QString path = folder.write("rot.edi", text(site));
    for (bool toAngle : {false, true}) {
        DataSet s;
        s.dt.append(dataType(33, "10.0"));
        read(s, path, toAngle);
        ASSERT_EQ(s.data.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const double fileAngle = site.zrot[i] * degToRad;
            const double turn = toAngle ? 10.0 * degToRad - fileAngle : -fileAngle;
            const Tensor z = rotated(tensorOf(site, i), turn);
            expectValues(s.data[i], {z.xx, z.xy, z.yx, z.yy}, 1e-9);
            EXPECT_DOUBLE_EQ(s.data[i].angle3, 10.0 * degToRad);
        }
    }
}

// Turning back a file rotation of 90 degrees exchanges the diagonal
// elements and the off-diagonal ones with their signs changed; the suite's
// factor is 1.1e-8 rad off a quarter turn, hence the tolerance.
TEST(ReadEDIFile, QuarterTurnByHand)
{
    Folder folder;
    Site site = fullSite(1);
    site.zrot = {90.0};
    DataSet s;
    read(s, folder.write("q.edi", text(site)));
    ASSERT_EQ(s.data.size(), 1);
    const Tensor z = tensorOf(site, 0);
    expectValues(s.data[0], {z.yy, -z.yx, -z.xy, z.xx}, 1e-4);
}

TEST(ReadEDIFile, DataTypeAngle)
{
    struct Case {
        QString res;
        double angle;
    } cases[] = {{"30.0", 30.0 * degToRad}, {"Full_Impedance", 0.0}, {"-12.5", -12.5 * degToRad}, {"", 0.0}};
    Folder folder;
    const QString path = folder.write("a.edi", text(fullSite(2)));
    for (const Case &c : cases) {
        DataSet s;
        s.dt.append(dataType(33, c.res));
        read(s, path);
        ASSERT_EQ(s.data.size(), 2) << c.res.toStdString();
        EXPECT_DOUBLE_EQ(s.data[0].angle3, c.angle) << c.res.toStdString();
        // rotateToAngle false: the type's angle does not turn the tensor
        const Tensor z = tensorOf(fullSite(2), 0);
        expectValues(s.data[0], {z.xx, z.xy, z.yx, z.yy}, 1e-9);
    }
}

TEST(ReadEDIFile, SameSiteTwiceAndSecondSite)
{
    Folder folder;
    const Site a = fullSite(40);
    Site b = a;
    b.lat = "30:16:00";  // about 1.8 km north
    const QString pathA = folder.write("a.edi", text(a));
    const QString pathB = folder.write("b.edi", text(b));
    DataSet s;
    read(s, pathA);
    testing::internal::CaptureStdout();
    read(s, pathA);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(s.rx.size(), 1);
    EXPECT_EQ(s.ps.size(), 40);
    EXPECT_EQ(s.data.size(), 40);

    read(s, pathB);
    ASSERT_EQ(s.rx.size(), 2);
    EXPECT_EQ(s.rx[1].rxid, 1);
    EXPECT_EQ(s.ps.size(), 40);  // the frequencies are known
    ASSERT_EQ(s.data.size(), 80);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(s.data[40 + i].did, 40 + i);
        EXPECT_EQ(s.data[40 + i].psid, i);
        EXPECT_EQ(s.data[40 + i].rxid, 1);
    }
    EXPECT_EQ(s.dt.size(), 1);
    EXPECT_EQ(s.gs.size(), 1);
}

// Frequencies are looked up for the last transmitter only, within 0.1 %.
TEST(ReadEDIFile, FrequenciesOfTheLastTransmitter)
{
    Folder folder;
    Site site = fullSite(3);
    site.freqs = {100.0, 10.0, 1.0};
    DataSet s;
    define_Gs other;
    other.gsid = 0;
    define_Gs mt;
    mt.gsid = 1;
    s.gs = {other, mt};
    define_Ps p0;  // transmitter 0 at the period 0.01: not used
    p0.psid = 0;
    p0.gsid = 0;
    p0.freq = 0.01;
    define_Ps p1;  // transmitter 1, 0.05 % off the period 0.1: used
    p1.psid = 1;
    p1.gsid = 1;
    p1.freq = 0.10005;
    s.ps = {p0, p1};
    read(s, folder.write("f.edi", text(site)));
    ASSERT_EQ(s.ps.size(), 4);
    EXPECT_EQ(s.ps[2].gsid, 1);
    EXPECT_DOUBLE_EQ(s.ps[2].freq, 0.01);
    EXPECT_EQ(s.ps[3].psid, 3);
    EXPECT_DOUBLE_EQ(s.ps[3].freq, 1.0);
    ASSERT_EQ(s.data.size(), 3);
    EXPECT_EQ(s.data[0].psid, 2);
    EXPECT_EQ(s.data[1].psid, 1);
    EXPECT_EQ(s.data[2].psid, 3);
}

// A block is the rotation block only when its header names itself ZROT.
TEST(ReadEDIFile, RotationBlockOnlyUnderItsOwnHeader)
{
    Folder folder;
    const Site base = fullSite(3);

    // No rotation block: the ZXXR block that refers to ZROT follows the
    // frequency block directly and keeps its values.
    Site noRotation = base;
    noRotation.zrot.clear();
    noRotation.banners = false;
    DataSet s;
    read(s, folder.write("norot.edi", text(noRotation)));
    ASSERT_EQ(s.data.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Tensor z = tensorOf(base, i);
        expectValues(s.data[i], {z.xx, z.xy, z.yx, z.yy}, 1e-9);
    }

    // The rotation block written before the frequency block, as some writers do.
    Site before = base;
    before.zrot = {20.0, 20.0, 20.0};
    QString t = text(before);
    const QString zrot = ">!****IMPEDANCE ROTATION ANGLES****!\n>ZROT //3\n" + valueLines(before.zrot);
    t.remove(zrot);
    t.insert(t.indexOf(">!****FREQUENCIES****!"), ">ZROT //3\n" + valueLines(before.zrot));
    DataSet r;
    read(r, folder.write("before.edi", t));
    ASSERT_EQ(r.data.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Tensor z = rotated(tensorOf(base, i), -20.0 * degToRad);
        expectValues(r.data[i], {z.xx, z.xy, z.yx, z.yy}, 1e-9);
    }

    // Behind two banners the rotation block still gives the angles.
    Site banners = before;
    banners.zrotHeader = ">!** second banner **!\n>zrot //%1";
    DataSet b;
    read(b, folder.write("banners.edi", text(banners)));
    ASSERT_EQ(b.data.size(), 3);
    const Tensor z = rotated(tensorOf(base, 2), -20.0 * degToRad);
    expectValues(b.data[2], {z.xx, z.xy, z.yx, z.yy}, 1e-9);
}

TEST(ReadEDIFile, CommentBetweenBlocksChangesNothing)
{
    Folder folder;
    const Site site = fullSite(5, 15.0);
    QString t = text(site);
    DataSet plain;
    read(plain, folder.write("plain.edi", t));
    t.insert(t.indexOf(">ZYXR"), ">!**** a comment > with a mark ****!\n");
    DataSet commented;
    read(commented, folder.write("commented.edi", t));
    ASSERT_EQ(commented.data.size(), 5);
    ASSERT_EQ(plain.data.size(), 5);
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(commented.data[i].value[k], plain.data[i].value[k]);
            EXPECT_EQ(commented.data[i].err[k], plain.data[i].err[k]);
        }
}

TEST(ReadEDIFile, MoreThan256FrequenciesReadWhole)
{
    Folder folder;
    Site site = fullSite(300);
    for (int i = 0; i < 300; ++i)
        site.freqs[i] = 10000.0 * std::pow(10.0, -0.02 * i);  // 300 distinct frequencies
    DataSet s;
    read(s, folder.write("many.edi", text(site)));
    ASSERT_EQ(s.ps.size(), 300);
    ASSERT_EQ(s.data.size(), 300);
    const Tensor z = tensorOf(site, 299);
    expectValues(s.data[299], {z.xx, z.xy, z.yx, z.yy}, 1e-9);
    EXPECT_DOUBLE_EQ(s.ps[299].freq, 1.0 / site.freqs[299]);
}

// The PLT file of the same grammar: here with only the off-diagonal blocks.
TEST(ReadEDIFile, OffDiagonalFromPltFile)
{
    const QString path = WIZARD_TEST_DATA_DIR "/edi/offdiag.plt";
    // Code 34, only the ZXY and ZYX blocks: the values are taken as read,
    // although the file gives a rotation of 30 degrees.
    DataSet s;
    s.dt.append(dataType(34, "0"));
    read(s, path);
    ASSERT_EQ(s.rx.size(), 1);
    EXPECT_EQ(s.rx[0].name, "offdiag.plt");
    ASSERT_EQ(s.data.size(), 2);
    const double value[2][4] = {{1000, 500, -1500, -750}, {2000, 250, -2500, -125}};
    const double var[2][2] = {{0.04, 0.16}, {0.09, 0.36}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s.data[i].dtid, 34);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(s.data[i].value[k], value[i][k], 1e-9);
        EXPECT_NEAR(s.data[i].err[0], var[i][0] * errScale, 1e-9);
        EXPECT_NEAR(s.data[i].err[1], var[i][0] * errScale, 1e-9);
        EXPECT_NEAR(s.data[i].err[2], var[i][1] * errScale, 1e-9);
        EXPECT_NEAR(s.data[i].err[3], var[i][1] * errScale, 1e-9);
        for (int k = 4; k < 12; ++k) {
            EXPECT_EQ(s.data[i].value[k], 0.0);
            EXPECT_EQ(s.data[i].err[k], 1000.0);
        }
    }
    // -12:30:36 is -12.51 degrees; the site lies south of the equator.
    EXPECT_LT(s.rx[0].x, 0.0);
}

// Code 34 with all twelve blocks: the rotated off-diagonal elements.
TEST(ReadEDIFile, OffDiagonalOfTheRotatedFullTensor)
{
    Folder folder;
    const Site site = fullSite(3, 25.0);
    DataSet s;
    s.dt.append(dataType(34, "5"));
    read(s, folder.write("full34.edi", text(site)), true);
    ASSERT_EQ(s.data.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Tensor z = rotated(tensorOf(site, i), 5.0 * degToRad - 25.0 * degToRad);
        expectValues(s.data[i], {z.xy, z.yx}, 1e-9);
        EXPECT_NEAR(s.data[i].err[0], site.blocks.at("ZXY.VAR")[i] * errScale, 1e-9);
        EXPECT_NEAR(s.data[i].err[2], site.blocks.at("ZYX.VAR")[i] * errScale, 1e-9);
        EXPECT_EQ(s.data[i].value[4], 0.0);
        EXPECT_EQ(s.data[i].err[4], 1000.0);
    }
}

TEST(ReadEDIFile, OtherDataTypeReadsNothing)
{
    DataSet s;
    s.dt.append(dataType(35, "0"));
    read(s, WIZARD_TEST_DATA_DIR "/edi/three_freq.edi");
    EXPECT_TRUE(s.gs.isEmpty());
    EXPECT_TRUE(s.rx.isEmpty());
    EXPECT_TRUE(s.ps.isEmpty());
    EXPECT_TRUE(s.data.isEmpty());
    EXPECT_EQ(s.dt.size(), 1);
}

// Where a file ends decides what stays.
TEST(ReadEDIFile, EndOfFileInEachSection)
{
    const QString full = text(fullSite(3));
    struct Case {
        const char *name;
        QString content;
        int rx, ps, data;
    } cases[] = {
        {"missing file", QString(), 0, 0, 0},
        {"empty file", "", 0, 0, 0},
        {"first line only", ">HEAD\n", 0, 0, 0},
        {"in the header", full.left(full.indexOf(">INFO")), 0, 0, 0},
        {"before the Hx channel", full.left(full.indexOf(">HMEAS")), 1, 0, 0},
        {"before the frequency block", full.left(full.indexOf(">!****FREQUENCIES")), 1, 0, 0},
        {"inside the frequency block", full.left(full.indexOf(">!****IMPEDANCE ROT")), 1, 0, 0},
        {"in the impedance blocks", full.left(full.indexOf(">ZYXR")), 1, 3, 0},
        {"without >END", full.left(full.indexOf(">END")), 1, 3, 0},
        {"complete", full, 1, 3, 3},
    };
    Folder folder;
    for (const Case &c : cases) {
        DataSet s;
        const QString path = c.content.isNull() ? folder.path() + "/absent.edi" : folder.write("cut.edi", c.content);
        read(s, path);
        EXPECT_EQ(s.dt.size(), 1) << c.name;
        EXPECT_EQ(s.gs.size(), 1) << c.name;
        EXPECT_EQ(s.rx.size(), c.rx) << c.name;
        EXPECT_EQ(s.ps.size(), c.ps) << c.name;
        EXPECT_EQ(s.data.size(), c.data) << c.name;
    }
}

// Blocks with fewer values than frequencies, or missing, give 0 in their place.
TEST(ReadEDIFile, ShortAndMissingBlocks)
{
    Folder folder;
    Site site = fullSite(3, 0.0);
    site.zrot = {40.0};                                   // one angle for three frequencies
    site.blocks["ZXYR"] = {1.0, 2.0};                     // one value short
    site.blocks.erase("ZXY.VAR");                         // no errors of Zxy
    site.blocks.erase("ZYYI");                            // no imaginary part of Zyy
    DataSet s;
    read(s, folder.write("short.edi", text(site)));
    ASSERT_EQ(s.data.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Tensor z = rotated(tensorOf(site, i), i == 0 ? -40.0 * degToRad : 0.0);
        expectValues(s.data[i], {z.xx, z.xy, z.yx, z.yy}, 1e-9);
        EXPECT_EQ(s.data[i].err[2], 0.0);
        EXPECT_EQ(s.data[i].err[3], 0.0);
    }
    EXPECT_EQ(s.data[2].value[2], 0.0);  // ZXYR had no third value; no rotation there
}

// Apparent resistivities and phases only: no impedance, so no measurement.
TEST(ReadEDIFile, FileWithoutImpedances)
{
    Folder folder;
    Site site = fullSite(4);
    site.blocks.clear();
    DataSet s;
    read(s, folder.write("rho.edi", text(site)));
    EXPECT_EQ(s.rx.size(), 1);
    EXPECT_EQ(s.ps.size(), 4);
    EXPECT_TRUE(s.data.isEmpty());
}

TEST(ReadEDIFile, HeaderKeywordWithoutValueKeepsTheValue)
{
    Folder folder;
    Site site = fullSite(2);
    site.elev = "75\n  ELEV=\n  ELEVATION";  // the later lines have no second field
    DataSet s;
    read(s, folder.write("h.edi", text(site)));
    ASSERT_EQ(s.rx.size(), 1);
    EXPECT_EQ(s.rx[0].z, 75.0);
}

// The Hx channel definition in either case, its azimuth printed (0 when
// AZM has no value after it).
TEST(ReadEDIFile, ChannelDefinition)
{
    struct Case {
        QString line;
        std::string printed;
    } cases[] = {
        {">HMEAS ID=1001.001 CHTYPE=HX X=0 Y=0 AZM=107.5", "  AZM=  107.5"},
        {">hmeas id=1001.001 chtype=hx azm=-163", "  AZM=  -163"},
        {">HMEAS ID=1001.001 CHTYPE=HX AZM=", "  AZM=  0"},
        {">HMEAS ID=1001.001 CHTYPE=HX", "  AZM=  0"},
    };
    Folder folder;
    for (const Case &c : cases) {
        QString t = text(fullSite(2));
        t.replace(">HMEAS ID=1001.001 CHTYPE=HX X=0 Y=0 AZM=0", c.line);
        DataSet s;
        testing::internal::CaptureStdout();
        read(s, folder.write("azm.edi", t));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("\n" + c.printed + "\n"), std::string::npos) << out;
        EXPECT_EQ(s.data.size(), 2) << c.line.toStdString();
    }
}
