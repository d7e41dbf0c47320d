// The widget-free steps of Finish: naming of the output files, the merge
// through private temporaries, the EDI rotations and terrain, the moment
// step, the per-method split, and the refusals of unwritable files and of
// sets too large for 16-bit ids.
#include "import/finishpipeline.h"

#include "formats/edifixture.h"
#include "formats/impfile.h"
#include "import/datakinds.h"
#include "import/tableload.h"
#include "model/datatypes.h"
#include "testsupport.h"
#include "finishfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>

namespace {

define_Rx receiver(double x, double y, double z = 0.0, const char *name = "S1")
{
    define_Rx r;
    r.x = x;
    r.y = y;
    r.z = z;
    r.name = QString::fromLatin1(name);
    return r;
}

define_Data measurement(const double (&v)[8])
{
    define_Data d;
    d.dtid = 33;
    for (int i = 0; i < 8; ++i)
        d.value[i] = v[i];
    return d;
}

// Three receivers whose bounding-box centre is (5, 10), one full-impedance
// measurement Zxx = 1+2i, Zxy = 3+4i, Zyx = 5+6i, Zyy = 7+8i.
SurveySet ediSet(int dtCode = 33)
{
    SurveySet s;
    s.gs << define_Gs();
    s.ps << define_Ps();
    s.rx << receiver(0, 0) << receiver(10, 0) << receiver(10, 20);
    s.dt << standardDataType(dtCode);
    s.data << measurement({1, 2, 3, 4, 5, 6, 7, 8});
    return s;
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(FinishNaming, OutputAndCompanionPathsChangeTheFileNameOnly)
{
    const struct {
        const char *chosen, *imp, *rx, *grd;
    } cases[] = {
        {"/out/Survey", "/out/Survey.imp", "/out/Survey_Rx.txt", "/out/Survey_Grd.txt"},
        // Upper case: no second suffix, the .imp itself is never a companion.
        {"D:/out/Survey.IMP", "D:/out/Survey.IMP", "D:/out/Survey_Rx.txt", "D:/out/Survey_Grd.txt"},
        // ".imp" in a folder name is not the file's suffix.
        {"/data/run.imp.d/out", "/data/run.imp.d/out.imp", "/data/run.imp.d/out_Rx.txt", "/data/run.imp.d/out_Grd.txt"},
        {"/data/A.IMP/b.Imp", "/data/A.IMP/b.Imp", "/data/A.IMP/b_Rx.txt", "/data/A.IMP/b_Grd.txt"},
        // Every occurrence in the file name is replaced.
        {"/o/a.imp.imp", "/o/a.imp.imp", "/o/a_Rx.txt_Rx.txt", "/o/a_Grd.txt_Grd.txt"},
        {"plain", "plain.imp", "plain_Rx.txt", "plain_Grd.txt"},
    };
    for (const auto &c : cases) {
        const QString imp = finishOutputPath(QString::fromLatin1(c.chosen));
        EXPECT_EQ(imp, QString::fromLatin1(c.imp)) << c.chosen;
        EXPECT_EQ(finishCompanionPath(imp, QStringLiteral("_Rx.txt")), QString::fromLatin1(c.rx)) << c.chosen;
        EXPECT_EQ(finishCompanionPath(imp, QStringLiteral("_Grd.txt")), QString::fromLatin1(c.grd)) << c.chosen;
    }
}

TEST(FinishNaming, MethodFilesDifferAndCarryTheModelName)
{
    const QString out = QStringLiteral("/a.imp/Survey.IMP");
    EXPECT_EQ(finishMethodPath(out, QStringLiteral("Mod3DCS"), 0), out);
    EXPECT_EQ(finishMethodPath(out, QStringLiteral("Mod3DFL"), 1), QStringLiteral("/a.imp/Survey_Mod3DFL_2.IMP"));
    EXPECT_EQ(finishMethodPath(out, QStringLiteral("Mod3DFL"), 2), QStringLiteral("/a.imp/Survey_Mod3DFL_3.IMP"));
}

TEST(FinishEdi, RotationChoicesFollowTheTable)
{
    const QVector<define_Dt> full{standardDataType(33)};
    const QVector<define_Dt> offDiagonal{standardDataType(34), standardDataType(33)};
    const struct {
        int rotate, coord;
        bool impedances, coordinates;
    } cases[] = {{1, 1, true, true}, {1, 0, false, false}, {0, 0, true, false},
                 {0, 1, false, true}, {2, 1, false, false}, {1, -1, false, false}};
    for (const auto &c : cases) {
        const EdiRotations r = ediRotationsFor(c.rotate, c.coord, full);
        EXPECT_EQ(r.impedances, c.impedances) << c.rotate << "," << c.coord;
        EXPECT_EQ(r.coordinates, c.coordinates) << c.rotate << "," << c.coord;
        const EdiRotations none = ediRotationsFor(c.rotate, c.coord, offDiagonal);
        EXPECT_FALSE(none.impedances || none.coordinates);
    }
}

// Hand-worked: turning by 90 degrees (angle -pi/2 for the tensor) gives
// Zxx' = Zyy, Zxy' = -Zyx, Zyx' = -Zxy, Zyy' = Zxx; the receivers about
// (5, 10): x' = dy, y' = -dx.
TEST(FinishEdi, EachRotationCaseTurnsWhatItSays)
{
    const double turned[8] = {7, 8, -5, -6, -3, -4, 1, 2};
    const double kept[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double turnedXY[3][2] = {{-10, 5}, {-10, -5}, {10, -5}};
    const double keptXY[3][2] = {{0, 0}, {10, 0}, {10, 20}};
    const struct {
        int dt, rotate, coord;
        bool impedances, coordinates;
    } cases[] = {{33, 1, 1, true, true}, {33, 1, 0, false, false}, {33, 0, 0, true, false},
                 {33, 0, 1, false, true}, {34, 1, 1, false, false}, {34, 0, 0, false, false}};
    for (const auto &c : cases) {
        SurveySet s = ediSet(c.dt);
        EdiFinishOptions o;
        o.rotateIndex = c.rotate;
        o.coordDirIndex = c.coord;
        o.angle = 90;
        QVector<define_Rx> points;
        applyEdiFinish(&s, o, &points);
        EXPECT_TRUE(points.isEmpty());
        const double *want = c.impedances ? turned : kept;
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(s.data[0].value[i], want[i], 1e-12) << c.dt << " " << c.rotate << c.coord << " slot " << i;
        EXPECT_EQ(s.data[0].err[0], 1.0);
        for (int r = 0; r < 3; ++r) {
            const double *xy = c.coordinates ? turnedXY[r] : keptXY[r];
            EXPECT_NEAR(s.rx[r].x, xy[0], 1e-12) << c.dt << " " << c.rotate << c.coord << " receiver " << r;
            EXPECT_NEAR(s.rx[r].y, xy[1], 1e-12);
        }
    }
}

TEST(FinishEdi, SwapRunsAfterTheRotationAlsoForOffDiagonalData)
{
    SurveySet s = ediSet(34);
    EdiFinishOptions o;
    o.angle = 90;
    o.swapXY = true;
    QVector<define_Rx> points;
    applyEdiFinish(&s, o, &points);
    EXPECT_EQ(s.rx[2].x, 20.0);
    EXPECT_EQ(s.rx[2].y, 10.0);
}

// Reference: PROJ, +proj=tmerc +ellps=krass +lon_0=117 +k=1 +x_0=0 gives
// (lon 117, lat 39) -> northing 4318580.3999; the zone's false easting is
// 20 000 000 (zone 20). Tolerance 1 mm.
TEST(FinishEdi, TerrainPointsAreProjectedDepthsThenRotatedAndSwapped)
{
    QTemporaryDir dir;
    const QString terrain = dir.filePath(QStringLiteral("terrain.xyz"));
    writeText(terrain, "117.0 39.0 50.0\n");

    const QVector<define_Rx> plain = readTerrainPoints(terrain, 117.0, 40.0);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_NEAR(plain[0].x, 4318580.3999, 1e-3);
    EXPECT_NEAR(plain[0].y, 20000000.0, 1e-3);
    EXPECT_EQ(plain[0].z, -50.0);
    EXPECT_TRUE(readTerrainPoints(QString(), 117.0, 40.0).isEmpty());
    EXPECT_TRUE(readTerrainPoints(dir.filePath(QStringLiteral("missing")), 117.0, 40.0).isEmpty());

    SurveySet s = ediSet();
    EdiFinishOptions o;
    o.angle = 30;
    o.lonRef = 117.0;
    o.terrainPath = terrain;
    o.swapXY = true;
    QVector<define_Rx> points;
    applyEdiFinish(&s, o, &points);
    ASSERT_EQ(points.size(), 1);
    // One terrain point: every receiver takes its depth.
    for (const define_Rx &r : qAsConst(s.rx))
        EXPECT_NEAR(r.z, -50.0, 1e-9);
    const double a = 30.0 / 180 * M_PI;
    const double dx = plain[0].x - 5, dy = plain[0].y - 10;
    const double rx = std::cos(a) * dx + std::sin(a) * dy;
    const double ry = std::cos(a) * dy - std::sin(a) * dx;
    EXPECT_NEAR(points[0].x, ry, 1e-6);  // swapped
    EXPECT_NEAR(points[0].y, rx, 1e-6);
    EXPECT_EQ(points[0].z, -50.0);
}

// Sites and terrain points across the antimeridian, written 0..360 and west
// of Greenwich, read from EDI files as a table loads them and written by
// Finish with nothing turned: the .imp read back holds the sites where PROJ
// puts them, about the meridian of the reference's zone:
//   echo "lon lat" | cs2cs -f %.4f +proj=longlat +ellps=krass
//       +to +proj=tmerc +ellps=krass +lon_0=L0 +k=1 +x_0=0
// Northings within 5 cm, the eastings of two sites as far apart as PROJ's
// within 5 cm. The grid file writes 9 significant digits, 0.1 m at the
// false eastings here: its eastings are held to 15 cm.
TEST(FinishEdi, SitesAndTerrainAroundTheWorldAreWrittenWhereProjPutsThem)
{
    struct Place {
        double lon, lat, easting, northing;
    };
    struct Case {
        const char *what;
        double lonRef;
        Place places[3];
    } cases[] = {
        {"across the antimeridian (179 -> 177)",
         179.0,
         {{179.5, 40, 213500.1192, 4432602.4167},
          {-179.5, 40, 298916.1235, 4435479.9367},
          {-178.2, 41.3, 402080.0707, 4585101.0628}}},
        {"0..360 and west of Greenwich (-117.5 -> -117)",
         -117.5,
         {{242.5, 34, -46193.3898, 3763840.9207},
          {-120.8, 35.2, -346140.4452, 3903472.7432},
          {-114.4, 33.1, 242741.8435, 3666912.5879}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString sites = dir.filePath(QStringLiteral("sites"));
        QDir().mkpath(sites);
        QByteArray terrain;
        for (int i = 0; i < 3; ++i) {
            edifixture::Site site = edifixture::fullSite(3);
            site.lon = QString::number(c.places[i].lon);
            site.lat = QString::number(c.places[i].lat);
            writeText(QStringLiteral("%1/s%2.edi").arg(sites).arg(i), edifixture::text(site).toUtf8());
            terrain += site.lon.toLatin1() + ' ' + site.lat.toLatin1() + " 100\n";
        }
        const QString terrainPath = dir.filePath(QStringLiteral("terrain.xyz"));
        writeText(terrainPath, terrain);

        TableLoadOptions load;
        load.kind = KindEdi;
        load.dtType = 33;
        load.lonRef = c.lonRef;
        TableLoad table;
        loadTableData(sites, load, &table);
        ASSERT_EQ(table.set.rx.size(), 3);
        EdiFinishOptions o;
        o.rotateIndex = 1;
        o.coordDirIndex = 0;  // nothing turns
        o.lonRef = c.lonRef;
        o.terrainPath = terrainPath;
        QVector<define_Rx> points;
        applyEdiFinish(&table.set, o, &points);
        const QString imp = dir.filePath(QStringLiteral("out.imp"));
        FinishFailure f;
        ASSERT_TRUE(writeFinishOutput(imp, table.set, true, &points, &f));

        const SurveySet written = finishfiles::readImp(imp);
        ASSERT_EQ(written.rx.size(), 3);
        QVector<QVector<double>> grid;
        for (const QByteArray &line : finishfiles::readAll(dir.filePath(QStringLiteral("out_Grd.txt"))).split('\n')) {
            QVector<double> numbers;
            for (const QByteArray &field : line.simplified().split(' '))
                if (!field.isEmpty())
                    numbers << field.toDouble();
            if (!numbers.isEmpty())
                grid << numbers;
        }
        ASSERT_EQ(grid.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const Place &p = c.places[i], &first = c.places[0];
            EXPECT_NEAR(written.rx[i].x, p.northing, 0.05) << p.lon;
            EXPECT_NEAR(written.rx[i].y - written.rx[0].y, p.easting - first.easting, 0.05) << p.lon;
            EXPECT_NEAR(grid[i][0], p.northing, 0.05) << p.lon;
            EXPECT_NEAR(grid[i][1] - grid[0][1], p.easting - first.easting, 0.15) << p.lon;
        }
    }
}

TEST(FinishEdi, WithoutTerrainElevationsStayAndAnEmptyGridIsWritten)
{
    QTemporaryDir dir;
    SurveySet s = ediSet();
    s.rx[1].z = -120;
    QVector<define_Rx> points;
    applyEdiFinish(&s, EdiFinishOptions(), &points);
    EXPECT_EQ(s.rx[1].z, -120.0);
    FinishFailure f;
    const QString imp = dir.filePath(QStringLiteral("out.imp"));
    ASSERT_TRUE(writeFinishOutput(imp, s, true, &points, &f));
    QFile grid(dir.filePath(QStringLiteral("out_Grd.txt")));
    ASSERT_TRUE(grid.exists());
    EXPECT_EQ(grid.size(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out_Rx.txt"))));
}

TEST(FinishSteps, MomentsComeFromTheFirstTransmitterOfTheirId)
{
    SurveySet s;
    define_Gs a, b, c;
    a.gsid = 1;
    a.txlx = 500;
    b.gsid = 1;
    b.txlx = 900;
    c.gsid = 2;
    c.txlx = 1200;
    s.gs << a << b << c;
    define_Ps p1, p2, p3;
    p1.gsid = 1;
    p2.gsid = 2;
    p3.gsid = 7;
    p3.moment = 3.5;
    s.ps << p1 << p2 << p3;
    applySourceMoments(&s);
    EXPECT_EQ(s.ps[0].moment, 500.0);
    EXPECT_EQ(s.ps[1].moment, 1200.0);
    EXPECT_EQ(s.ps[2].moment, 3.5);
}

TEST(FinishSteps, ControlledSourceRotationThresholdAndLangfangAlways)
{
    QTemporaryDir dir;
    const struct {
        FinishKind kind;
        double angle;
        bool rotated;
    } cases[] = {{FinishKind::Avg, 0.3, false}, {FinishKind::Avg, 0.32, true}, {FinishKind::V8, -0.32, true},
                 {FinishKind::V8, 0.0, false}, {FinishKind::Lfs, 0.0, true}};
    for (const auto &c : cases) {
        SurveySet s;
        define_Gs g;
        g.x = 150;
        g.y = 200;
        g.angle3 = 100;
        s.gs << g;
        s.ps << define_Ps();
        s.rx << receiver(100, 100) << receiver(200, 300);
        s.dt << standardDataType(33);
        s.data << define_Data();
        FinishFailure f;
        ASSERT_TRUE(finishControlledSource(c.kind, &s, c.angle, false, dir.filePath(QStringLiteral("o.imp")), &f));
        // A rotation, by any angle, makes positions relative to the centre (150, 200).
        if (c.rotated) {
            EXPECT_NEAR(s.rx[0].x * s.rx[0].x + s.rx[0].y * s.rx[0].y, 50.0 * 50 + 100.0 * 100, 1e-6);
            EXPECT_NEAR(s.gs[0].x, 0.0, 1e-9);
            EXPECT_EQ(s.gs[0].angle3, 100 - c.angle);
        } else {
            EXPECT_EQ(s.rx[0].x, 100.0);
            EXPECT_EQ(s.gs[0].angle3, 100.0);
        }
        EXPECT_EQ(s.ps[0].moment, 1000.0);
        EXPECT_EQ(QFile::exists(dir.filePath(QStringLiteral("o_Rx.txt"))), c.kind != FinishKind::Lfs);
        QFile::remove(dir.filePath(QStringLiteral("o_Rx.txt")));
    }
}

TEST(FinishSteps, SwapOfTransmittersOnlyWhenAsked)
{
    SurveySet s;
    define_Gs g;
    g.x = 1;
    g.y = 2;
    s.gs << g;
    s.rx << receiver(3, 4);
    swapSetXY(&s, false);
    EXPECT_EQ(s.gs[0].x, 1.0);
    EXPECT_EQ(s.rx[0].x, 4.0);
    swapSetXY(&s, true);
    EXPECT_EQ(s.gs[0].x, 2.0);
    EXPECT_EQ(s.rx[0].x, 3.0);
}

namespace {

// A V8 table: one transmitter of the given centre, length and azimuth, one
// frequency, and the receivers, each with a measurement when asked.
SurveySet v8Tab(double gx, double gy, double length, double azimuth, const QVector<define_Rx> &rx, bool measured)
{
    SurveySet s;
    define_Gs g;
    g.x = gx;
    g.y = gy;
    g.txlx = length;
    g.angle3 = azimuth;
    s.gs << g;
    define_Ps p;
    p.freq = 1024;
    p.moment = 8.4;
    s.ps << p;
    s.rx = rx;
    s.dt << standardDataType(2);
    for (int i = 0; measured && i < rx.size(); ++i) {
        define_Data d;
        d.did = qint16(i);
        d.rxid = rx[i].rxid;
        d.dtid = 2;
        d.mask = 1;
        s.data << d;
    }
    return s;
}

} // namespace

TEST(FinishV8, MergedSwappedTurnedAndWrittenOnlyWithMeasurements)
{
    define_Rx a = receiver(5000, 125, -10), b = receiver(5000, 175, -10), c = receiver(6000, 130, -5);
    b.rxid = 1;
    define_Rx b2 = b, c2 = c;
    b2.rxid = 0;
    c2.rxid = 1;
    const struct {
        const char *name;
        bool measured;
        int tabs;
        bool written;
    } cases[] = {{"two tabs with measurements", true, 2, true},
                 {"tabs without measurements", false, 2, false},
                 {"no tab, an earlier result in the wizard", true, 0, false}};
    for (const auto &c0 : cases) {
        SCOPED_TRACE(c0.name);
        QTemporaryDir dir;
        QVector<SurveySet> tabs{v8Tab(500, 0, 1000, 90, {a, b}, c0.measured),
                                v8Tab(400, 2000, 800, 80, {b2, c2}, c0.measured)};
        tabs.resize(c0.tabs);
        // What an earlier Finish left in the wizard: already written and turned.
        SurveySet merged = v8Tab(1, 2, 3, 4, {receiver(7, 8)}, true);
        const SurveySet before = merged;
        const QString imp = dir.filePath(QStringLiteral("line.imp"));
        bool written = true;
        FinishFailure f;
        ASSERT_TRUE(finishV8Tabs(tabs, &merged, 90.0, true, imp, &written, &f));
        EXPECT_EQ(written, c0.written);
        EXPECT_EQ(QFile::exists(imp), c0.written);
        EXPECT_EQ(QFile::exists(dir.filePath(QStringLiteral("line_Rx.txt"))), c0.written);
        if (c0.tabs == 0) {
            EXPECT_EQ(merged.rx.size(), before.rx.size());
            EXPECT_EQ(merged.rx[0].x, 7.0);
            continue;
        }
        // The shared receiver is joined: three receivers, two transmitters.
        ASSERT_EQ(merged.rx.size(), 3);
        ASSERT_EQ(merged.gs.size(), 2);
        if (!c0.written) {
            EXPECT_EQ(merged.rx[2].x, 6000.0);
            continue;
        }
        // Swapped, then turned by 90 degrees about the centre (150, 5500) of
        // the swapped receivers: x' = y - 5500, y' = 150 - x.
        const double rxWant[3][2] = {{-500, 25}, {-500, -25}, {500, 20}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(merged.rx[i].x, rxWant[i][0], 1e-9);
            EXPECT_NEAR(merged.rx[i].y, rxWant[i][1], 1e-9);
        }
        EXPECT_NEAR(merged.gs[0].x, -5000, 1e-9);
        EXPECT_NEAR(merged.gs[0].y, 150, 1e-9);
        EXPECT_NEAR(merged.gs[1].x, -5100, 1e-9);
        EXPECT_NEAR(merged.gs[1].y, -1850, 1e-9);
        EXPECT_EQ(merged.gs[0].angle3, 0.0);
        EXPECT_EQ(merged.gs[1].angle3, -10.0);
        SurveySet back;
        ReadIMPFile(imp, &back.gs, &back.ps, &back.rx, &back.dt, &back.data, false);
        ASSERT_EQ(back.ps.size(), 2);
        EXPECT_EQ(back.ps[0].moment, 1000.0);
        EXPECT_EQ(back.ps[1].moment, 800.0);
        EXPECT_EQ(back.data.size(), 4);
        ASSERT_EQ(back.rx.size(), 3);
        EXPECT_NEAR(back.rx[2].x, 500, 1e-9);
    }
}

// Three transmitters of two methods, one frequency each, one measurement
// per frequency and receiver (value slot 0 carries the frequency, slot 1 the
// receiver's x): each method's file holds its transmitters, their
// frequencies and only their measurements, numbered by positions, with both
// receivers; every measurement is written once.
TEST(FinishSplit, OneFilePerMethodWithItsFrequenciesAndMeasurements)
{
    QTemporaryDir dir;
    SurveySet s;
    const char *flags[] = {"2", "0", "2"};
    for (int i = 0; i < 3; ++i) {
        define_Gs g;
        g.gsid = qint16(i);
        g.flag = QLatin1String(flags[i]);
        g.txlx = 100.0 * (i + 1);
        s.gs << g;
        define_Ps p;
        p.psid = qint16(i);
        p.gsid = qint16(i);
        p.freq = 10.0 * (i + 1);
        s.ps << p;
    }
    s.rx << receiver(1, 2) << receiver(7, 8);
    s.rx[1].rxid = 1;
    s.dt << standardDataType(33);
    for (int p = 0; p < 3; ++p) {
        for (int r = 0; r < 2; ++r) {
            define_Data d = measurement({s.ps[p].freq, s.rx[r].x, 0, 0, 0, 0, 0, 0});
            d.did = qint16(s.data.size());
            d.psid = qint16(p);
            d.rxid = qint16(r);
            d.mask = 1;
            s.data << d;
        }
    }
    EXPECT_EQ(methodFlags(s.gs), (QStringList{QStringLiteral("2"), QStringLiteral("0")}));

    const QString out = dir.filePath(QStringLiteral("Survey.imp"));
    FinishFailure f;
    ASSERT_TRUE(writePerMethod(out, s, &f));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    const struct {
        QString path;
        QVector<double> freqs;
    } files[] = {{out, {10, 30}}, {dir.filePath(QStringLiteral("Survey_Mod3DMT_2.imp")), {20}}};
    for (const auto &file : files) {
        SCOPED_TRACE(file.path.toStdString());
        const SurveySet back = finishfiles::readImp(file.path);
        EXPECT_EQ(finishfiles::idFaults(back), QStringList());
        ASSERT_EQ(back.ps.size(), file.freqs.size());
        ASSERT_EQ(back.gs.size(), file.freqs.size());
        EXPECT_EQ(back.rx.size(), 2);
        ASSERT_EQ(back.dt.size(), 1);
        ASSERT_EQ(back.data.size(), 2 * file.freqs.size());
        for (int i = 0; i < back.ps.size(); ++i) {
            EXPECT_EQ(back.ps[i].freq, file.freqs[i]);
            // Each frequency names its own transmitter: lengths 100 f / 10.
            EXPECT_EQ(back.gs[back.ps[i].gsid].txlx, back.ps[i].freq * 10.0);
        }
        for (int i = 0; i < back.data.size(); ++i) {
            const define_Data &d = back.data[i];
            EXPECT_EQ(d.value[0], back.ps[d.psid].freq) << i;
            EXPECT_EQ(d.value[1], back.rx[d.rxid].x) << i;
            EXPECT_EQ(d.mask, 1);
        }
    }
}

// The merge of tabs whose transmitters carry the options page's ids, not
// their positions: after a Back and Next the page went on from id 1, so the
// first file holds transmitter 1 and the second transmitters 1 and 2, its
// frequencies on 2. The merged set is numbered by positions, and the
// second file's frequencies take the second transmitter's length.
TEST(FinishMerge, TabsWithTheOptionsPageIdsMergeByPositions)
{
    define_Gs first, second;
    first.gsid = 1;
    first.x = 100;
    first.txlx = 700;
    second.gsid = 2;
    second.x = 5000;
    second.txlx = 900;
    define_Ps p;
    p.psid = 0;
    define_Data d;
    d.dtid = 2;
    d.mask = 1;
    SurveySet a, b;
    a.gs << first;
    p.gsid = 1;
    p.freq = 8;
    a.ps << p;
    a.rx << receiver(0, 0);
    a.dt << standardDataType(2);
    a.data << d;
    b.gs << first << second;
    p.gsid = 2;
    p.freq = 64;
    b.ps << p;
    b.rx << receiver(50, 0);
    b.dt << standardDataType(2);
    b.data << d;

    SurveySet merged;
    FinishFailure f;
    ASSERT_TRUE(mergeTabs({a, b}, temporaryTitles(FinishKind::Avg, {a, b}, {}), &merged, &f));
    applySourceMoments(&merged);
    EXPECT_EQ(finishfiles::idFaults(merged), QStringList());
    ASSERT_EQ(merged.gs.size(), 2);
    ASSERT_EQ(merged.ps.size(), 2);
    EXPECT_EQ(merged.ps[0].freq, 8.0);
    EXPECT_EQ(merged.ps[0].moment, 700.0);
    EXPECT_EQ(merged.ps[1].freq, 64.0);
    EXPECT_EQ(merged.ps[1].moment, 900.0);
    ASSERT_EQ(merged.data.size(), 2);
    EXPECT_EQ(merged.data[1].psid, 1);
    EXPECT_EQ(merged.data[1].rxid, 1);
}

// The .imp page's files: one per method, then the receivers of all of them;
// without transmitters nothing at all, and a coordinate file that cannot be
// written is named.
TEST(FinishSplit, ImpOutputWritesMethodsThenReceivers)
{
    QTemporaryDir dir;
    SurveySet s;
    define_Gs cs, mt;
    cs.gsid = 0;
    cs.flag = QStringLiteral("2");
    mt.gsid = 1;
    mt.flag = QStringLiteral("0");
    s.gs << cs << mt;
    for (int i = 0; i < 2; ++i) {
        define_Ps p;
        p.psid = qint16(i);
        p.gsid = qint16(i);
        p.freq = 4.0 * (i + 1);
        s.ps << p;
    }
    s.rx << receiver(1, 2, 3, "A") << receiver(40, 50, 60, "B");
    s.dt << standardDataType(2);
    s.data << define_Data();

    const QString out = dir.filePath(QStringLiteral("线路.imp"));
    FinishFailure f;
    ASSERT_TRUE(writeImpOutput(out, s, &f));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("线路.imp"), QStringLiteral("线路_Mod3DMT_2.imp"),
                           QStringLiteral("线路_Rx.txt")}));
    QFile rx(dir.filePath(QStringLiteral("线路_Rx.txt")));
    ASSERT_TRUE(rx.open(QIODevice::ReadOnly));
    EXPECT_EQ(rx.readAll(), QByteArray("   1.00000000E+00     2.00000000E+00     3.00000000E+00\n"
                                       "   4.00000000E+01     5.00000000E+01     6.00000000E+01\n"));
    SurveySet second;
    ReadIMPFile(dir.filePath(QStringLiteral("线路_Mod3DMT_2.imp")), &second.gs, &second.ps, &second.rx, &second.dt,
                &second.data, false);
    ASSERT_EQ(second.gs.size(), 1);
    EXPECT_EQ(second.gs[0].flag, QStringLiteral("0"));
    ASSERT_EQ(second.ps.size(), 1);
    EXPECT_EQ(second.ps[0].freq, 8.0);
    EXPECT_EQ(second.rx.size(), 2);

    QTemporaryDir empty;
    SurveySet none = s;
    none.gs.clear();
    EXPECT_TRUE(writeImpOutput(empty.filePath(QStringLiteral("n.imp")), none, &f));
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    ASSERT_TRUE(QDir(empty.path()).mkdir(QStringLiteral("m_Rx.txt")));
    FinishFailure g;
    EXPECT_FALSE(writeImpOutput(empty.filePath(QStringLiteral("m.imp")), s, &g));
    EXPECT_EQ(g.kind, FinishFailure::WriteOutput);
    EXPECT_EQ(g.file, empty.filePath(QStringLiteral("m_Rx.txt")));
}

TEST(FinishMerge, TabsJoinThroughPrivateTemporaries)
{
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    // A user's file named like an old temporary is not touched.
    writeText(work.filePath(QStringLiteral("0.@")), "mine");

    SurveySet tab0 = ediSet(), tab1 = ediSet();
    tab1.rx[0] = receiver(50, 60);
    SurveySet merged = ediSet();
    merged.rx << receiver(999, 999);
    FinishFailure f;
    const QVector<SurveySet> tabs{tab0, tab1};
    ASSERT_TRUE(mergeTabs(tabs, temporaryTitles(FinishKind::Edi, tabs, {}), &merged, &f));
    EXPECT_EQ(merged.rx.size(), 4);  // (0,0) (10,0) (10,20) from tab 0, (50,60) from tab 1
    EXPECT_EQ(merged.data.size(), 2);
    EXPECT_EQ(merged.gs.size(), 1);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("0.@")});
    QFile mine(work.filePath(QStringLiteral("0.@")));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), QByteArray("mine"));
    QDir::setCurrent(previous);
}

// Records that name nothing (a damaged .imp file's) go through the merge
// still naming nothing, so the checks on the merged set and the count of
// what is left out see what the tables hold; only the write leaves them
// out. Tab 1: its 8 Hz names transmitter 4, which it lacks, and one
// measurement names receiver 6. Tab 2 is sound. Value slot 0 tags each
// measurement.
TEST(FinishMerge, RecordsNamingNothingAreKeptUntilTheWrite)
{
    auto tab = [](const QVector<qint16> &psGs, const QVector<qint16> &dataRx, double tagBase) {
        SurveySet s;
        define_Gs g;
        g.flag = QStringLiteral("2");
        s.gs << g;
        for (int i = 0; i < psGs.size(); ++i) {
            define_Ps p;
            p.psid = qint16(i);
            p.gsid = psGs[i];
            p.freq = 8.0 * (i + 1);
            s.ps << p;
        }
        s.rx << receiver(tagBase, 0);
        s.dt << standardDataType(2);
        for (int i = 0; i < dataRx.size(); ++i) {
            define_Data d;
            d.did = qint16(i);
            d.psid = qint16(i % psGs.size());
            d.rxid = dataRx[i];
            d.dtid = 2;
            d.value[0] = tagBase + i;
            s.data << d;
        }
        return s;
    };
    // Tab 1: 8 Hz (transmitter 4) and 16 Hz; measurements 100 (8 Hz),
    // 101 (16 Hz), 102 (8 Hz), 103 (16 Hz, receiver 6).
    const SurveySet damaged = tab({4, 0}, {0, 0, 0, 6}, 100);
    const SurveySet sound = tab({0}, {0, 0}, 200);
    SurveySet merged;
    FinishFailure f;
    const QVector<SurveySet> tabs{damaged, sound};
    ASSERT_TRUE(mergeTabs(tabs, temporaryTitles(FinishKind::Imp, tabs, {}), &merged, &f));
    // Tab 2's 8 Hz is of a transmitter, so it is not tab 1's.
    EXPECT_EQ(merged.ps.size(), 3);
    EXPECT_EQ(merged.data.size(), 6);
    EXPECT_TRUE(hasMeasurementsToWrite(merged));

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("kept.imp"));
    NumberingDrops leftOut;
    ASSERT_TRUE(writeImpOutput(out, merged, &f, &leftOut));
    EXPECT_EQ(leftOut.frequencies, 1);
    EXPECT_EQ(leftOut.measurements, 3);
    const SurveySet back = finishfiles::readImp(out);
    EXPECT_EQ(finishfiles::idFaults(back), QStringList());
    QVector<double> tags;
    for (const define_Data &d : back.data)
        tags << d.value[0];
    EXPECT_EQ(tags, (QVector<double>{101, 200, 201}));
    ASSERT_EQ(back.ps.size(), 2);
    EXPECT_EQ(back.ps[0].freq, 16.0);
    EXPECT_EQ(back.ps[1].freq, 8.0);

    // Measurements that all name nothing are none to write.
    EXPECT_FALSE(hasMeasurementsToWrite(tab({4}, {0, 0}, 300)));
    EXPECT_FALSE(hasMeasurementsToWrite(tab({0}, {3}, 300)));
    EXPECT_TRUE(hasMeasurementsToWrite(tab({0, 4}, {3, 0, 0}, 300)));
}

// A merge kept after a failed GDP AVG Finish holds copies (depths) of the
// options page's ids 3 and 5 at positions 1 and 0 and one of a transmitter
// deleted from the list since at position 2, one frequency each; the list
// has gained id 8 since. Only id 8 is written besides, as a depth, under an
// id the merge does not use; the merge's own records stay as they are.
TEST(FinishMerge, OptionsTransmittersTheMergeHoldsNoCopyOfAreAddedAsDepths)
{
    auto listed = [](qint16 id, double x) {
        define_Gs g;
        g.gsid = id;
        g.x = x;
        g.z = 10;
        return g;
    };
    const QVector<define_Gs> list{listed(3, 100), listed(5, 900), listed(8, 4000)};
    SurveySet merged;
    merged.gs << listed(0, 900) << listed(1, 100) << listed(2, 5000);
    for (int i = 0; i < 3; ++i) {
        merged.gs[i].z = -10;
        define_Ps p;
        p.psid = qint16(i);
        p.gsid = qint16(i);
        merged.ps << p;
    }
    const SurveySet before = merged;
    appendUnlinkedSources(list, {5, 3, -1}, &merged);
    ASSERT_EQ(merged.gs.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(merged.gs[i].gsid, before.gs[i].gsid);
        EXPECT_EQ(merged.gs[i].x, before.gs[i].x);
        EXPECT_EQ(merged.ps[i].gsid, before.ps[i].gsid);
    }
    EXPECT_EQ(merged.gs[3].x, 4000.0);
    EXPECT_EQ(merged.gs[3].z, -10.0);
    EXPECT_EQ(merged.gs[3].gsid, 3);
    EXPECT_EQ(merged.ps.size(), 3);

    // Every entry linked: nothing is added; nothing kept: the whole list.
    SurveySet whole = before;
    appendUnlinkedSources(list, {5, 3, 8}, &whole);
    EXPECT_EQ(whole.gs.size(), 3);
    SurveySet empty;
    appendUnlinkedSources(list, {}, &empty);
    ASSERT_EQ(empty.gs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(empty.gs[i].gsid, i);
        EXPECT_EQ(empty.gs[i].x, list[i].x);
    }
}

TEST(FinishMerge, NoTabLeavesTheSetAndTitlesFollowTheKind)
{
    SurveySet merged = ediSet();
    FinishFailure f;
    ASSERT_TRUE(mergeTabs({}, {}, &merged, &f));
    EXPECT_EQ(merged.rx.size(), 3);

    SurveySet v8a, v8b;
    define_Gs g;
    g.flag = QStringLiteral("2");
    v8a.gs << g;
    const QVector<define_Gs> wizardGs{g};
    EXPECT_EQ(temporaryTitles(FinishKind::V8, {v8a, v8b}, {}),
              (QStringList{QStringLiteral("Mod3DCS"), QStringLiteral("Mod3DMG")}));
    // .imp tabs are titled like V8 ones, whatever the wizard's list holds.
    EXPECT_EQ(temporaryTitles(FinishKind::Imp, {v8a, v8b}, {}),
              (QStringList{QStringLiteral("Mod3DCS"), QStringLiteral("Mod3DMG")}));
    EXPECT_EQ(temporaryTitles(FinishKind::Imp, {v8b}, wizardGs), QStringList{QStringLiteral("Mod3DMG")});
    EXPECT_EQ(temporaryTitles(FinishKind::Avg, {v8b}, {}), QStringList{QStringLiteral("Mod3DCS")});
}

// Root ignores permissions, so the files are made unwritable by what stands
// in their place: a regular file where a folder must be, a folder where a
// file must be.
TEST(FinishFailures, AnUnwritableFileIsNamed)
{
    QTemporaryDir dir;
    const SurveySet s = ediSet();
    const QVector<define_Rx> points;
    writeText(dir.filePath(QStringLiteral("plain")), "x");
    const QString underFile = dir.filePath(QStringLiteral("plain/out.imp"));
    FinishFailure f;
    EXPECT_FALSE(writeFinishOutput(underFile, s, true, &points, &f));
    EXPECT_EQ(f.kind, FinishFailure::WriteOutput);
    EXPECT_EQ(f.file, underFile);

    const QString imp = dir.filePath(QStringLiteral("out.imp"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out_Rx.txt")));
    FinishFailure g;
    EXPECT_FALSE(writeFinishOutput(imp, s, true, &points, &g));
    EXPECT_EQ(g.file, dir.filePath(QStringLiteral("out_Rx.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out_Grd.txt"))));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("m_Mod3DMT_2.imp")));
    SurveySet two = s;
    define_Gs other;
    other.gsid = 1;
    other.flag = QStringLiteral("0");
    two.gs << other;
    FinishFailure h;
    EXPECT_FALSE(writePerMethod(dir.filePath(QStringLiteral("m.imp")), two, &h));
    EXPECT_EQ(h.file, dir.filePath(QStringLiteral("m_Mod3DMT_2.imp")));
}

TEST(FinishFailures, SetsBeyondSixteenBitIdsAreRefusedBeforeWriting)
{
    QTemporaryDir dir;
    const struct {
        int gs, ps, rx, data;
        const char *what;
    } cases[] = {{65536, 1, 1, 1, "transmitters"},
                 {1, 65536, 1, 1, "frequencies"},
                 {1, 1, 65536, 1, "receivers"},
                 {1, 1, 1, 65536, "measurements"}};
    for (const auto &c : cases) {
        SurveySet s;
        s.gs.resize(c.gs);
        s.ps.resize(c.ps);
        s.rx.resize(c.rx);
        s.dt << standardDataType(33);
        s.data.resize(c.data);
        FinishFailure f;
        const QString imp = dir.filePath(QStringLiteral("big.imp"));
        EXPECT_FALSE(writeFinishOutput(imp, s, true, nullptr, &f));
        EXPECT_EQ(f.kind, FinishFailure::TooManyRecords);
        EXPECT_EQ(f.records, QString::fromLatin1(c.what));
        EXPECT_EQ(f.count, 65536);
        EXPECT_FALSE(QFile::exists(imp));
        FinishFailure m;
        SurveySet merged;
        EXPECT_FALSE(mergeTabs({s}, {QStringLiteral("Mod3DMT")}, &merged, &m));
        EXPECT_EQ(m.kind, FinishFailure::TooManyRecords);
        EXPECT_TRUE(merged.rx.isEmpty());
    }
    SurveySet limit;
    limit.rx.resize(65535);
    FinishFailure ok;
    EXPECT_TRUE(checkRecordLimits(limit, &ok));
}
