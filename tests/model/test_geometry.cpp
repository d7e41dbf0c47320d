#include "model/geometry.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cmath>
#include <complex>
#include <vector>

namespace {

using cd = std::complex<double>;

constexpr double pi = 3.141592653589793;

void expectNear(cd actual, cd expected, double tolerance, const char *what)
{
    EXPECT_NEAR(actual.real(), expected.real(), tolerance) << what;
    EXPECT_NEAR(actual.imag(), expected.imag(), tolerance) << what;
}

// Worked by hand for theta = pi/12, so 2 theta = pi/6, c = sqrt(3)/2, s = 1/2,
// from Zxx = 1+2i, Zxy = 3+4i, Zyx = 5+6i, Zyy = 7+8i:
//   S = 4+5i, D = 3+3i, P = 4+5i, M = -1-1i
//   Zxx' = S - D c + P s = (4 - 2.598076 + 2) + (5 - 2.598076 + 2.5)i = 3.401924 + 4.901924i
//   Zxy' = M + D s + P c = (-1 + 1.5 + 3.464102) + (-1 + 1.5 + 4.330127)i = 3.964102 + 4.830127i
//   Zyx' = -M + D s + P c = (1 + 1.5 + 3.464102) + (1 + 1.5 + 4.330127)i = 5.964102 + 6.830127i
//   Zyy' = S + D c - P s = (4 + 2.598076 - 2) + (5 + 2.598076 - 2.5)i = 4.598076 + 5.098076i
// which is R Z R^T with R = [[cos, sin], [-sin, cos]] of theta.
TEST(RotateImpedance, HandWorkedCase)
{
    cd xx(1, 2), xy(3, 4), yx(5, 6), yy(7, 8);
    rotateImpedance(xx, xy, yx, yy, pi / 12);
    const double h = std::sqrt(3.0) / 2;
    expectNear(xx, cd(4 - 3 * h + 2, 5 - 3 * h + 2.5), 1e-12, "zxx");
    expectNear(xy, cd(-1 + 1.5 + 4 * h, -1 + 1.5 + 5 * h), 1e-12, "zxy");
    expectNear(yx, cd(1 + 1.5 + 4 * h, 1 + 1.5 + 5 * h), 1e-12, "zyx");
    expectNear(yy, cd(4 + 3 * h - 2, 5 + 3 * h - 2.5), 1e-12, "zyy");
}

TEST(RotateImpedance, AngleZeroIsIdentity)
{
    cd xx(1.5, -2), xy(30, 40), yx(-50, 60.25), yy(7, 0.125);
    rotateImpedance(xx, xy, yx, yy, 0.0);
    EXPECT_EQ(xx, cd(1.5, -2));
    EXPECT_EQ(xy, cd(30, 40));
    EXPECT_EQ(yx, cd(-50, 60.25));
    EXPECT_EQ(yy, cd(7, 0.125));
}

TEST(RotateImpedance, QuarterTurnSwapsDiagonalAndNegatesOffDiagonal)
{
    const cd xx0(1, 2), xy0(3, 4), yx0(5, 6), yy0(7, 8);
    cd xx = xx0, xy = xy0, yx = yx0, yy = yy0;
    rotateImpedance(xx, xy, yx, yy, pi / 2);
    // sin(pi) is 1.2e-16, not 0.
    expectNear(xx, yy0, 1e-14, "zxx");
    expectNear(yy, xx0, 1e-14, "zyy");
    expectNear(xy, -yx0, 1e-14, "zxy");
    expectNear(yx, -xy0, 1e-14, "zyx");
}

TEST(RotateImpedance, TurningBackRestoresTheTensor)
{
    for (double angle : {0.3, -1.2, 2.5, 40 * 0.0174532924}) {
        const cd xx0(0.1, -2), xy0(13, 4.5), yx0(-25, -6), yy0(0.7, 8);
        cd xx = xx0, xy = xy0, yx = yx0, yy = yy0;
        rotateImpedance(xx, xy, yx, yy, angle);
        rotateImpedance(xx, xy, yx, yy, -angle);
        expectNear(xx, xx0, 1e-12, "zxx");
        expectNear(xy, xy0, 1e-12, "zxy");
        expectNear(yx, yx0, 1e-12, "zyx");
        expectNear(yy, yy0, 1e-12, "zyy");
    }
}

// a = 2, b = 0.2, t = pi/6 (sin 1/2, cos sqrt(3)/2), c = 0.05:
//   real = sqrt(0.05^2 * 4 * 0.25 + 0.04 * 0.75) = sqrt(0.0325)
//   imag = sqrt(0.05^2 * 4 * 0.75 + 0.04 * 0.25) = sqrt(0.0175)
TEST(RotatedAmplitudes, HandWorkedCase)
{
    double re = 0, im = 0;
    rotatedAmplitudes(2, 0.2, pi / 6, 0.05, &re, &im);
    EXPECT_NEAR(re, std::sqrt(0.0325), 1e-15);
    EXPECT_NEAR(im, std::sqrt(0.0175), 1e-15);
}

// 6 (0.3) at pi/3 (0.03) over 3 (0.12) at pi/6 (0.04): the quotient 2 at pi/6,
// amplitude error sqrt((0.3/3)^2 + (6 * 0.12 / 9)^2) = sqrt(0.0164),
// phase error sqrt(0.03^2 + 0.04^2) = 0.05, so
//   real = sqrt(0.0025 * 4 * 0.25 + 0.0164 * 0.75) = sqrt(0.0148)
//   imag = sqrt(0.0025 * 4 * 0.75 + 0.0164 * 0.25) = sqrt(0.0116)
TEST(RotatedAmplitudes, QuotientHandWorkedCase)
{
    double re = 0, im = 0;
    rotatedAmplitudesOfPair(6, 0.3, pi / 3, 0.03, 3, 0.12, pi / 6, 0.04, &re, &im);
    EXPECT_NEAR(re, std::sqrt(0.0148), 1e-15);
    EXPECT_NEAR(im, std::sqrt(0.0116), 1e-15);
}

// Point (103, 204) about (100, 200): dx = 3, dy = 4.
//   30 degrees: x' = 3 cos + 4 sin = 2.598076 + 2 ; y' = 4 cos - 3 sin = 3.464102 - 1.5
//   90 degrees: x' = 4, y' = -3
TEST(RotateAboutOrigin, HandWorkedCases)
{
    struct Case {
        double angle, x, y;
    } cases[] = {
        {0, 3, 4},
        {30, 3 * std::sqrt(3.0) / 2 + 2, 2 * std::sqrt(3.0) - 1.5},
        {90, 4, -3},
        {-90, -4, 3},
        {180, -3, -4},
    };
    for (const Case &c : cases) {
        double x = 103, y = 204;
        rotateAboutOrigin(100, 200, c.angle, &x, &y);
        EXPECT_NEAR(x, c.x, 1e-12) << c.angle;
        EXPECT_NEAR(y, c.y, 1e-12) << c.angle;
    }
}

TEST(ParseDegrees, Table)
{
    struct Case {
        const char *text;
        double value;
    } cases[] = {
        {"12", 12},
        {"12:30", 12.5},
        {"-12:30", -12.5},
        {"12:30:36", 12.51},
        {"-12:30:36", -12.51},
        {"0:30", 0.5},
        {"-0:30", -0.5},
        {"-0:30:36", -0.51},
        {"12::30", 12.5},
        {"30::15", 30.25},
        {"ab:30", 0.5},
        {"40.5", 40.5},
        {" 116 : 30 : 0 ", 116.5},
        // No part at all.
        {"", 0},
        {":", 0},
        {":::", 0},
        // Four or more parts: read by the first three.
        {"12:30:36:99", 12.51},
        {"-12:30:36:5:7", -12.51},
        // Not finite numbers count as 0.
        {"nan:30", 0.5},
        {"12:inf", 12},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(parseDegrees(QString::fromLatin1(c.text)), c.value) << c.text;
}

// PROJ's exact transverse Mercator against the series. The series agrees to
// half a millimetre within 3 degrees of the meridian and to 1.3 cm at 6
// degrees (latitude 18); the tolerances leave room for that and no more.
double projectionTolerance(double offMeridian)
{
    return std::fabs(offMeridian) <= 3.0 + 1e-9 ? 0.002 : 0.02;
}

struct PlanePoint {
    double lonRef, meridian, lon, lat, x, y;
};

// Values from PROJ 9.1.1, for each meridian L0 and false easting FE:
//   echo "lon lat" | proj -f %.4f +proj=etmerc +ellps=krass +lon_0=L0 +k=1 +x_0=FE
// (proj prints the easting first). The reference longitude picks the zone:
// 117 -> zone 20 (meridian 117), 110 -> 19 (111), 120 -> 21 (123), 87 -> 15 (87).
const PlanePoint planePoints[] = {
    {117, 117, 117.0, 40, 4429607.3678, 20000000.0000},
    {117, 117, 117.5, 40, 4429727.1234, 20042697.7383},
    {117, 117, 116.5, 40, 4429727.1234, 19957302.2617},
    {117, 117, 116.9, 40, 4429612.1580, 19991460.4706},
    {117, 117, 111.0, 40, 4446891.9923, 19487464.7891},
    {117, 117, 119.9, 30, 3323715.7561, 20279875.0986},
    {117, 117, 114.2, 20, 2214856.6227, 19706893.2273},
    {117, 117, 119.5, 20, 2214359.2226, 20261686.1771},
    {117, 117, 111.3, 50, 5556535.8446, 19591444.7504},
    {117, 117, 122.9, 50, 5557650.6328, 20422881.7631},
    {110, 111, 108.4, 22.5, 2491536.2985, 18732399.8499},
    {110, 111, 113.7, 22.5, 2491718.6944, 19277897.7887},
    {110, 111, 109.9, 47, 5207926.1221, 18916337.3581},
    {110, 111, 111.0, 30, 3320172.4067, 19000000.0000},
    {120, 123, 120.5, 35, 3877518.8709, 20771750.7708},
    {120, 123, 125.8, 35, 3878246.2016, 21255646.2492},
    {120, 123, 122.99, 35, 3874661.6493, 20999087.1030},
    {87, 87, 84.6, 43.8, 4854486.6586, 14806854.0141},
    {87, 87, 89.9, 43.8, 4855775.7765, 15233386.0853},
};

TEST(LatLonToPlane, AgreesWithProjOnBothSidesOfTheMeridian)
{
    for (const PlanePoint &p : planePoints) {
        double x = 0, y = 0;
        latLonToPlane(p.lon, p.lat, p.lonRef, 35.0, &x, &y);
        const double tol = projectionTolerance(p.lon - p.meridian);
        EXPECT_NEAR(x, p.x, tol) << p.lonRef << " " << p.lon << " " << p.lat;
        EXPECT_NEAR(y, p.y, tol) << p.lonRef << " " << p.lon << " " << p.lat;
    }
}

TEST(LatLonToPlane, MeridianGetsTheFalseEastingExactly)
{
    double x = 0, y = 0;
    latLonToPlane(117.0, 40, 117, 40, &x, &y);
    EXPECT_EQ(y, 20000000.0);
    latLonToPlane(123.0, 30, 120, 40, &x, &y);
    EXPECT_EQ(y, 21000000.0);
}

// West of Greenwich the zone is the one that holds the reference, and a
// site's longitude counts from its meridian the short way round: worked by
// hand, a site on the meridian gets the zone's false easting exactly, and a
// site written another way round lands where its usual form does.
TEST(LatLonToPlane, ZoneHoldsTheReferenceAndLongitudesWrap)
{
    struct Case {
        double lonRef, meridian, falseEasting;
    } cases[] = {
        {-117.5, -117, -19000000}, {-0.5, -3, 0}, {-6.0, -3, 0}, {-179.9, -177, -29000000},
        {126.1, 129, 22000000},    {131.9, 129, 22000000},       {179.0, 177, 30000000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(referenceMeridian(c.lonRef), c.meridian) << c.lonRef;
        double x = 0, y = 0, wx = 0, wy = 0;
        for (double turns : {-1.0, 0.0, 1.0, 2.0}) {
            latLonToPlane(c.meridian + 360 * turns, 35, c.lonRef, 35, &x, &y);
            EXPECT_EQ(y, c.falseEasting) << c.lonRef << " turns " << turns;
        }
        latLonToPlane(c.meridian - 2.5, 35, c.lonRef, 35, &x, &y);
        latLonToPlane(c.meridian - 2.5 + 360, 35, c.lonRef, 35, &wx, &wy);
        EXPECT_NEAR(wx, x, 1e-6) << c.lonRef;
        EXPECT_NEAR(wy, y, 1e-6) << c.lonRef;
    }
}

struct SitesAboutAMeridian {
    const char *what;
    double lonRef;
    struct Site {
        double lon, lat, easting, northing;
    } sites[4];
};

// Values from PROJ 9.1.1, which measures the longitude from lon_0 the short
// way round, about the meridian L0 of the reference's zone:
//   echo "lon lat" | cs2cs -f %.4f +proj=longlat +ellps=krass
//       +to +proj=tmerc +ellps=krass +lon_0=L0 +k=1 +x_0=0
// (cs2cs prints the easting first).
const SitesAboutAMeridian wrappedSites[] = {
    {"across the antimeridian (179 -> 177)",
     179.0,
     {{176.4, 40, -51237.3364, 4429779.8171},
      {179.5, 40, 213500.1192, 4432602.4167},
      {-179.5, 40, 298916.1235, 4435479.9367},
      {-178.2, 41.3, 402080.0707, 4585101.0628}}},
    {"written 0..360 (-117.5 -> -117)",
     -117.5,
     {{242.5, 34, -46193.3898, 3763840.9207},
      {243.9, 34.6, 82559.7617, 3830654.2836},
      {238.6, 33.2, -410433.4285, 3683634.1311},
      {-117.0, 34, 0.0, 3763728.2099}}},
    {"west of Greenwich (-117.5 -> -117)",
     -117.5,
     {{-117.5, 34, -46193.3898, 3763840.9207},
      {-120.8, 35.2, -346140.4452, 3903472.7432},
      {-114.4, 33.1, 242741.8435, 3666912.5879},
      {-117.0, 34, 0.0, 3763728.2099}}},
    {"either side of Greenwich (-0.5 -> -3)",
     -0.5,
     {{-0.5, 51.5, 173591.8274, 5710777.2407},
      {1.2, 52, 288390.0002, 5771780.6609},
      {-4.1, 50.4, -78209.4635, 5586016.8928},
      {359.5, 51.5, 173591.8274, 5710777.2407}}},
};

// Northings within 5 cm of PROJ's, and the eastings of any two sites as far
// apart as PROJ puts them, within 5 cm (the sites lie up to 4.8 degrees
// from the meridian, where the series holds to a centimetre).
TEST(LatLonToPlane, WrappedAndWesternLongitudesAgreeWithCs2cs)
{
    for (const SitesAboutAMeridian &c : wrappedSites) {
        SCOPED_TRACE(c.what);
        double y[4];
        for (int i = 0; i < 4; ++i) {
            double x = 0;
            latLonToPlane(c.sites[i].lon, c.sites[i].lat, c.lonRef, 0, &x, &y[i]);
            EXPECT_NEAR(x, c.sites[i].northing, 0.05) << c.sites[i].lon;
        }
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                EXPECT_NEAR(y[j] - y[i], c.sites[j].easting - c.sites[i].easting, 0.05)
                    << c.sites[i].lon << " to " << c.sites[j].lon;
    }
}

// East of the reference meridian, within its zone, the plane coordinates are
// those of the point's own projection plus the zone's false easting.
TEST(LatLonToPlane, ReferenceZoneMatchesOwnProjectionExactly)
{
    for (double lat : {18.0, 31.3, 40.0, 52.7}) {
        for (double lon = 117.0; lon < 123.0; lon += 0.37) {
            double gx = 0, gy = 0, x = 0, y = 0;
            gaussKrugerForward(lon, lat, &gx, &gy);
            latLonToPlane(lon, lat, 117.4, lat, &x, &y);
            EXPECT_EQ(x, gx) << lon << " " << lat;
            EXPECT_EQ(y, 20000000.0 + gy) << lon << " " << lat;
        }
    }
}

// A line crossing the reference meridian stays continuous: neighbouring
// points 2 m apart stay about 2 m apart.
TEST(LatLonToPlane, LineAcrossTheMeridianStaysWhole)
{
    double xw = 0, yw = 0, xe = 0, ye = 0;
    const double step = 2.0 / (111320 * std::cos(40 * pi / 180));  // about 2 m of longitude
    latLonToPlane(117.0 - step / 2, 40, 117, 40, &xw, &yw);
    latLonToPlane(117.0 + step / 2, 40, 117, 40, &xe, &ye);
    EXPECT_NEAR(std::hypot(xe - xw, ye - yw), 2.0, 0.01);
    EXPECT_NEAR(xe, xw, 1e-6);
}

struct GkPoint {
    double lon, lat, x, y;
};

// Values from PROJ 9.1.1, about the point's own meridian L0:
//   echo "lon lat" | proj -f %.4f +proj=tmerc +ellps=krass +lon_0=L0 +k=1 +x_0=0
const GkPoint gkPoints[] = {
    {117.0, 30, 3320172.4067, 0.0},          // L0 117
    {117.5, 30, 3320277.6611, 48244.2597},   // L0 117
    {116.5, 40, 4444125.8674, 469800.1653},  // L0 111
    {119.9, 20, 2215034.9784, 303581.6501},  // L0 117
    {122.9, 50, 5557650.6328, 422881.7631},  // L0 117
    {87.3, 43.8, 4851729.6797, 24142.9463},  // L0 87
};

TEST(GaussKrugerForward, AgreesWithProjAboutTheOwnMeridian)
{
    for (const GkPoint &p : gkPoints) {
        double x = 0, y = 0;
        gaussKrugerForward(p.lon, p.lat, &x, &y);
        const double off = p.lon - (6 * std::trunc((p.lon + 3) / 6) - 3);
        EXPECT_NEAR(x, p.x, projectionTolerance(off)) << p.lon << " " << p.lat;
        EXPECT_NEAR(y, p.y, projectionTolerance(off)) << p.lon << " " << p.lat;
    }
    double x = 0, y = 0;
    gaussKrugerForward(117.0, 30, &x, &y);
    EXPECT_EQ(y, 0.0);
}

// Runs proj on "lon lat" lines; empty when proj is missing or fails.
std::vector<std::pair<double, double>> runProj(const QStringList &args, const std::vector<std::pair<double, double>> &in)
{
    std::vector<std::pair<double, double>> out;
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("proj"));
    if (exe.isEmpty())
        return out;
    QByteArray input;
    for (const auto &p : in)
        input += QByteArray::number(p.first, 'f', 10) + ' ' + QByteArray::number(p.second, 'f', 10) + '\n';
    QProcess process;
    process.start(exe, QStringList{QStringLiteral("-f"), QStringLiteral("%.6f")} + args);
    if (!process.waitForStarted(10000))
        return out;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return out;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 2)
            out.emplace_back(f[1].toDouble(), f[0].toDouble());  // northing, easting
    }
    return out;
}

// A grid of points up to 6 degrees either side of several reference
// meridians, from latitude 18 to 54, checked against proj when it is here.
TEST(LatLonToPlane, GridAgreesWithInstalledProj)
{
    if (QStandardPaths::findExecutable(QStringLiteral("proj")).isEmpty())
        GTEST_SKIP() << "proj is not on PATH";
    struct Zone {
        double lonRef, meridian;
        int falseEasting;
    } zones[] = {{117, 117, 20000000},   {110, 111, 19000000},     {120.0, 123, 21000000},
                 {77.9, 75, 13000000},   {-117.5, -117, -19000000}, {-70.2, -69, -11000000}};
    for (const Zone &z : zones) {
        std::vector<std::pair<double, double>> points;
        for (double lat = 18; lat <= 54; lat += 4)
            for (double off = -6; off <= 6; off += 0.5)
                points.emplace_back(z.meridian + off, lat);
        const auto expected = runProj({QStringLiteral("+proj=etmerc"), QStringLiteral("+ellps=krass"),
                                       QStringLiteral("+lon_0=%1").arg(z.meridian), QStringLiteral("+k=1"),
                                       QStringLiteral("+x_0=%1").arg(z.falseEasting)},
                                      points);
        ASSERT_EQ(expected.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            double x = 0, y = 0;
            latLonToPlane(points[i].first, points[i].second, z.lonRef, 0, &x, &y);
            const double tol = projectionTolerance(points[i].first - z.meridian);
            EXPECT_NEAR(x, expected[i].first, tol) << points[i].first << " " << points[i].second;
            EXPECT_NEAR(y, expected[i].second, tol) << points[i].first << " " << points[i].second;
        }
    }
}

TEST(GaussKrugerForward, GridAgreesWithInstalledProj)
{
    if (QStandardPaths::findExecutable(QStringLiteral("proj")).isEmpty())
        GTEST_SKIP() << "proj is not on PATH";
    for (int meridian : {75, 111, 117, 123}) {
        std::vector<std::pair<double, double>> points;
        for (double lat = 18; lat <= 54; lat += 4)
            for (double off = 0; off < 6; off += 0.4)
                points.emplace_back(meridian + off, lat);
        const auto expected = runProj({QStringLiteral("+proj=tmerc"), QStringLiteral("+ellps=krass"),
                                       QStringLiteral("+lon_0=%1").arg(meridian), QStringLiteral("+k=1"),
                                       QStringLiteral("+x_0=0")},
                                      points);
        ASSERT_EQ(expected.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            double x = 0, y = 0;
            gaussKrugerForward(points[i].first, points[i].second, &x, &y);
            const double tol = projectionTolerance(points[i].first - meridian);
            EXPECT_NEAR(x, expected[i].first, tol) << points[i].first << " " << points[i].second;
            EXPECT_NEAR(y, expected[i].second, tol) << points[i].first << " " << points[i].second;
        }
    }
}

}  // namespace

// Degrees between two longitudes, worked by hand, the shorter way round.
TEST(LongitudeSeparation, ShorterWayRound)
{
    struct Case {
        double lon, lonRef, expected;
    } cases[] = {
        {145.0, 139.0, 6.0},   {133.0, 139.0, 6.0},     {139.0, 139.0, 0.0},
        {-179.0, 179.0, 2.0},  {179.0, -179.0, 2.0},    {-172.5, 179.0, 8.5},
        // 139 - (-118.5) = 257.5 east, so 102.5 west across the antimeridian.
        {-118.5, 139.0, 102.5}, {0.0, 180.0, 180.0},    {370.0, 10.0, 0.0},
        {100.5, 139.0, 38.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(longitudeSeparation(c.lon, c.lonRef), c.expected) << c.lon << " from " << c.lonRef;
    EXPECT_TRUE(std::isnan(longitudeSeparation(std::nan(""), 139.0)));
    EXPECT_TRUE(std::isnan(longitudeSeparation(HUGE_VAL, 139.0)));
}
