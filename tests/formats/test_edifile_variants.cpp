// EDI files as field software writes them: no Hx channel, positions written
// as LON or only in the measurement definitions, missing-data values; and a
// directory read on several threads against the same files read one by one.
#include "formats/edifile.h"
#include "model/datatypes.h"
#include "model/geometry.h"
#include "edifixture.h"
#include "recordcompare.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <string>

using edifixture::Folder;
using edifixture::Site;
using edifixture::fullSite;

namespace {

std::string read(DataSet &s, const QString &path)
{
    testing::internal::CaptureStdout();
    ReadEDIFile(path, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false);
    return testing::internal::GetCapturedStdout();
}

DataSet readText(const Folder &folder, const QString &name, const QString &content)
{
    DataSet s;
    read(s, folder.write(name, content));
    return s;
}

const QString hxLine = ">HMEAS ID=1001.001 CHTYPE=HX X=0 Y=0 AZM=0\n";
const QString headerPosition = "  LAT=30:15:00\n  LONG=111:30:00\n  ELEV=1200\n";

QString without(QString text, const QString &part)
{
    EXPECT_TRUE(text.contains(part)) << part.toStdString();
    return text.remove(part);
}

// The site's frequency block moved behind its rotation block, as some
// writers order them.
QString rotationBeforeFrequencies(const QString &text)
{
    const int freq = text.indexOf(">!****FREQUENCIES");
    const int zrot = text.indexOf(">!****IMPEDANCE ROTATION");
    const int imp = text.indexOf(">!****IMPEDANCES");
    return text.left(freq) + text.mid(zrot, imp - zrot) + text.mid(freq, zrot - freq) + text.mid(imp);
}

} // namespace

// Scalar and controlled-source files define no Hx channel: the site is read
// from its frequency block on, with the same records as with the channel.
TEST(ReadEDIFileVariants, WithoutHxChannel)
{
    Folder folder;
    const QString full = edifixture::text(fullSite(4, 25.0));
    const DataSet expected = readText(folder, "hx.edi", full);
    ASSERT_EQ(expected.data.size(), 4);
    struct Case {
        const char *name;
        QString content;
    } cases[] = {
        {"only HY and EX", without(full, hxLine)},
        {"no channel at all", without(without(without(full, hxLine), ">HMEAS ID=1002.001 CHTYPE=HY X=0 Y=0 AZM=90\n"),
                                      ">EMEAS ID=1003.001 CHTYPE=EX X=-50 Y=0 X2=50 Y2=0\n")},
        {"rotation block first", rotationBeforeFrequencies(without(full, hxLine))},
        {"Hx defined after the frequencies", without(full, hxLine).replace(">!****IMPEDANCES", hxLine + ">!****IMPEDANCES")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet s;
        const std::string out = read(s, folder.write("nohx.edi", c.content));
        EXPECT_EQ(out, "Adding a Rx =1\n  AZM=  0\n  <-   ZXXR\nEnd of ReadEDIFile\n");
        s.rx[0].name = expected.rx[0].name;
        expectSameSet(s, expected);
    }
}

// "LON=" for "LONG=", and a position that stands only in the measurement
// definitions (REFLAT, REFLONG or REFLON, REFELEV), give the site's place.
TEST(ReadEDIFileVariants, PositionFromLonAndReferenceLines)
{
    Folder folder;
    const QString full = edifixture::text(fullSite(3));
    const DataSet expected = readText(folder, "header.edi", full);
    ASSERT_EQ(expected.rx.size(), 1);
    ASSERT_GT(expected.rx[0].x, 3e6);  // 30.25 N, about 3348 km north

    const QString noHeader = without(full, headerPosition);
    const QString reflat = "  REFLAT=30:15:00\n";
    struct Case {
        const char *name;
        QString content;
        double z;
    } cases[] = {
        {"LON in the header", QString(full).replace("  LONG=111:30:00", "  LON = 111:30:00"), 1200},
        {"reference lines", QString(noHeader).replace(reflat, reflat + "  REFLONG=111:30:00\n  REFELEV=1200\n"), 1200},
        {"REFLON", QString(noHeader).replace(reflat, reflat + "  REFLON=111:30:00\n  REFELEV=-20.5\n"), -20.5},
        {"the last of each wins",
         QString(noHeader).replace(reflat, "  REFLAT=1\n  REFLONG=2\n" + reflat + "  REFLONG=111:30:00\n"), 0},
        {"reference lines after the Hx channel",
         QString(noHeader).replace(">=MTSECT", "  REFLONG=111:30:00\n  REFELEV=1200\n>=MTSECT"), 1200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet s;
        const std::string out = read(s, folder.write("pos.edi", c.content));
        ASSERT_EQ(s.rx.size(), 1);
        EXPECT_EQ(s.rx[0].x, expected.rx[0].x);
        EXPECT_EQ(s.rx[0].y, expected.rx[0].y);
        EXPECT_EQ(s.rx[0].z, c.z);
        // The longitude the site was placed from stays with it.
        EXPECT_EQ(s.rx[0].longitude, 111.5);
        expectSameRecords(s.data, expected.data, "measurements");
        EXPECT_EQ(s.ps.size(), 3);
        EXPECT_NE(out.find("Adding a Rx =1"), std::string::npos);
    }

    // A header that gives a latitude keeps the old reading: the reference
    // lines are not looked at, so the longitude stays 0.
    double x0 = 0, y0 = 0;
    latLonToPlane(0.0, 30.25, currentLonRef, currentLatRef, &x0, &y0);
    DataSet latOnly = readText(folder, "lat.edi",
                               without(full, "  LONG=111:30:00\n").replace(reflat, reflat + "  REFLONG=111:30:00\n"));
    ASSERT_EQ(latOnly.rx.size(), 1);
    EXPECT_EQ(latOnly.rx[0].x, x0);
    EXPECT_EQ(latOnly.rx[0].y, y0);
    EXPECT_EQ(latOnly.rx[0].longitude, 0.0);
}

// Without a header position the receiver is placed at the frequency block,
// or at the end of the file when that comes first; the duplicate test then.
TEST(ReadEDIFileVariants, ReferencePositionUntilTheFrequencyBlock)
{
    Folder folder;
    const QString full = edifixture::text(fullSite(3));
    const DataSet expected = readText(folder, "header.edi", full);
    const QString refs = without(full, headerPosition).replace("  REFLAT=30:15:00\n",
                                                               "  REFLAT=30:15:00\n  REFLONG=111:30:00\n  REFELEV=1200\n");
    // Cut before the frequency block: the receiver with its place, no records.
    DataSet cut;
    const std::string out = read(cut, folder.write("cut.edi", refs.left(refs.indexOf(">!****FREQUENCIES"))));
    EXPECT_EQ(out, "  AZM=  0\nAdding a Rx =1\n");
    ASSERT_EQ(cut.rx.size(), 1);
    EXPECT_EQ(cut.rx[0].x, expected.rx[0].x);
    EXPECT_TRUE(cut.ps.isEmpty());
    // Cut before the reference longitude: placed with what was read.
    DataSet early;
    read(early, folder.write("early.edi", refs.left(refs.indexOf("  REFLONG"))));
    ASSERT_EQ(early.rx.size(), 1);
    EXPECT_EQ(early.rx[0].z, 0.0);
    EXPECT_NE(early.rx[0].y, expected.rx[0].y);

    // The same site once from its header, once from its reference lines.
    DataSet both = expected;
    const std::string again = read(both, folder.write("refs.edi", refs));
    EXPECT_EQ(again, "  AZM=  0\n");
    EXPECT_EQ(both.rx.size(), 1);
    EXPECT_EQ(both.data.size(), 3);
}

namespace {

// Entries written as a marker are replaced by the texts a case gives.
constexpr double marker = 777.0;
const QString markerText = "7.7700000000000000E+02";

QString withEntries(Site site, const QVector<std::pair<const char *, int>> &entries, const QString &entry,
                    const QString &emptyLine)
{
    for (const auto &[key, i] : entries)
        site.blocks[key][i] = marker;
    QString t = edifixture::text(site).replace(markerText, entry);
    if (!emptyLine.isEmpty())
        t.replace("  ELEV=1200\n", "  ELEV=1200\n" + emptyLine + "\n");
    return t;
}

} // namespace

// Entries equal to the header's EMPTY value (1.0E32 without one), or not
// finite, are missing: their parts count as 0, so the rotation does not
// spread them, and their component's errors are the EMPTY value times 1000.
TEST(ReadEDIFileVariants, MissingValues)
{
    struct Case {
        const char *name;
        QString emptyLine;  // the header's EMPTY line, if any
        QString entry;      // the text of every missing entry
        double empty;
    } cases[] = {
        {"EMPTY=1.0E32", "  EMPTY=1.0E32", "1.0E32", 1e32},
        {"other spellings", "  EMPTY=0.1000000E+33", "1.000000e+032", 1e32},
        {"no EMPTY line", "", "1.0E+32", 1e32},
        {"EMPTY=0 is no fill value", "  EMPTY=0", "1e32", 1e32},
        {"EMPTY not a number", "  EMPTY=none", "1e32", 1e32},
        {"a writer's own value", "  EMPTY=-999.0", "-999", -999.0},
        {"NaN", "  EMPTY=1.0E32", "NaN", 1e32},
        {"infinity", "", "-inf", 1e32},
    };
    Folder folder;
    for (double zrot : {0.0, 30.0}) {
        const Site site = fullSite(4, zrot);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (zrot != 0.0 ? ", rotated" : ""));
            // Frequency 0: Zxx real part; 1: Zyx variance; 2: all of Zxy and
            // Zyx; 3: every component.
            const QVector<std::pair<const char *, int>> entries = {
                {"ZXXR", 0}, {"ZYX.VAR", 1}, {"ZXYR", 2}, {"ZYXI", 2}, {"ZXXI", 3}, {"ZXY.VAR", 3}, {"ZYXR", 3},
                {"ZYYI", 3}};
            const DataSet s = readText(folder, "empty.edi", withEntries(site, entries, c.entry, c.emptyLine));
            // The same file with 0 in place of each missing value part; a
            // missing variance leaves the values as they are.
            Site zeroed = site;
            for (const auto &[key, i] : entries)
                if (!QString(key).endsWith(".VAR"))
                    zeroed.blocks[key][i] = 0.0;
            const DataSet z = readText(folder, "zeroed.edi", withEntries(zeroed, {}, QString(), c.emptyLine));
            ASSERT_EQ(s.data.size(), 4);
            ASSERT_EQ(z.data.size(), 4);
            for (const define_Data &d : z.data)  // 0 is a value like any other
                EXPECT_EQ(d.mask, 1);
            const bool missing[4][4] = {{true, false, false, false},
                                        {false, false, true, false},
                                        {false, true, true, false},
                                        {true, true, true, true}};
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(s.data[i].mask, i == 3 ? 0 : 1);
                for (int k = 0; k < 8; ++k) {
                    EXPECT_EQ(s.data[i].value[k], z.data[i].value[k]) << k;
                    EXPECT_EQ(s.data[i].err[k], missing[i][k / 2] ? c.empty * 1000.0 : z.data[i].err[k]) << k;
                }
            }
        }
    }
}

// The off-diagonal type is masked off only when both its components are
// missing; an unrotated Zyy is left alone by a missing Zxx.
TEST(ReadEDIFileVariants, MissingValuesOfTheOffDiagonalType)
{
    Folder folder;
    Site site = fullSite(3, 0.0);
    site.blocks["ZXXR"][0] = 1e32;
    site.blocks["ZYYR"][0] = 37.89;
    site.blocks["ZXYR"][1] = 1e32;
    site.blocks["ZXY.VAR"][2] = 1e32;
    site.blocks["ZYXI"][2] = 1e32;
    const QString path = folder.write("offdiag.edi", edifixture::text(site));
    DataSet full;
    read(full, path);
    ASSERT_EQ(full.data.size(), 3);
    EXPECT_EQ(full.data[0].value[0], 0.0);
    EXPECT_NEAR(full.data[0].value[6], 37890.0, 1e-9);  // not lost against 1e32
    EXPECT_EQ(full.data[0].mask, 1);

    DataSet off;
    off.dt.append(standardDataType(34));
    off.dt[0].res = "0";
    read(off, path);
    ASSERT_EQ(off.data.size(), 3);
    EXPECT_EQ(off.data[0].mask, 1);
    EXPECT_EQ(off.data[1].mask, 1);
    EXPECT_EQ(off.data[1].value[0], 0.0);
    EXPECT_DOUBLE_EQ(off.data[1].err[0], 1e35);
    EXPECT_EQ(off.data[1].err[2], full.data[1].err[4]);
    EXPECT_EQ(off.data[2].mask, 0);
    EXPECT_EQ(off.data[2].value[2], full.data[2].value[4]);
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(off.data[2].err[k], 1e35) << k;
}

namespace {

// A directory of every kind of file, in name order: sites read twice, sites
// placed by reference lines, frequencies shared between files and new ones,
// missing values, a file without an Hx channel, a cut file, a spectra-only
// file, an empty file and a file that is no EDI file.
QVector<QString> surveyDirectory(const Folder &folder)
{
    QVector<QString> paths;
    auto add = [&](const QString &content) {
        paths.append(folder.write(QString("s%1.edi").arg(paths.size(), 3, 10, QChar('0')), content));
    };
    for (int i = 0; i < 40; ++i) {
        Site site = fullSite(5 + i % 4, 10.0 * (i % 3));
        if (i % 5 == 0)  // a frequency of its own
            site.freqs[1] = 123.0 + i;
        site.lat = QString("30:%1:00").arg(i % 17, 2, 10, QChar('0'));  // repeats: sites read twice
        site.elev = QString::number(100 + i % 17);
        if (i % 6 == 2)
            site.blocks["ZXYR"][0] = 1e32;
        QString t = edifixture::text(site);
        if (i % 7 == 3)
            t.replace(hxLine, "");
        if (i % 4 == 1) {
            t.replace("  LAT=" + site.lat + "\n  LONG=111:30:00\n", "");
            t.replace("  REFLAT=" + site.lat + "\n", "  REFLAT=" + site.lat + "\n  REFLONG=111:30:00\n");
        }
        if (i % 9 == 4)
            t = t.left(t.indexOf(">ZYXR"));
        add(t);
    }
    Site spectra = fullSite(3);
    spectra.lat = "31:00:00";
    spectra.blocks.clear();
    add(edifixture::text(spectra));
    add(QString());
    add(QString("not an EDI file\n"));
    return paths;
}

} // namespace

// Parsing on several threads and adding in file order gives what reading
// the files one after the other gives, into an empty or a filled data set.
TEST(ReadEDIFileVariants, DirectoryOnThreadsAsFileByFile)
{
    Folder folder, other;
    const QVector<QString> paths = surveyDirectory(folder);
    const QVector<QString> earlier = surveyDirectory(other).mid(10, 5);
    for (const QString &res : {QString("30.0"), QString("Full_Impedance")}) {
        for (int code : {33, 34}) {
            SCOPED_TRACE(code);
            DataSet expected;
            expected.dt.append(standardDataType(code));
            expected.dt[0].res = res;
            for (const QString &p : earlier)
                read(expected, p);
            const DataSet start = expected;
            testing::internal::CaptureStdout();
            for (const QString &p : paths)
                ReadEDIFile(p, &expected.gs, &expected.ps, &expected.rx, &expected.dt, &expected.data, false);
            const std::string expectedOut = testing::internal::GetCapturedStdout();
            ASSERT_GT(expected.data.size(), 50);
            ASSERT_LT(expected.rx.size(), 40);

            // Skipped for their site: the files whose latitude repeats one
            // of the earlier files (10 to 14) or of a file before them (from 17).
            QVector<QString> repeated;
            for (int i = 10; i < 40; ++i)
                if (i < 15 || i >= 17)
                    repeated.append(QFileInfo(paths[i]).fileName());

            for (int threads : {1, 2, 3, 8, 0}) {
                SCOPED_TRACE(threads);
                DataSet s = start;
                QVector<QString> skipped;
                testing::internal::CaptureStdout();
                ReadEDIFiles(paths, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false, threads, &skipped);
                EXPECT_EQ(testing::internal::GetCapturedStdout(), expectedOut);
                expectSameSet(s, expected);
                EXPECT_EQ(skipped, repeated);
            }
        }
    }
}

TEST(ReadEDIFileVariants, DirectoryEdgeCases)
{
    Folder folder;
    const QVector<QString> paths = surveyDirectory(folder);
    // Another data type reads nothing, as for a single file.
    DataSet other;
    other.dt.append(standardDataType(35));
    ReadEDIFiles(paths, &other.gs, &other.ps, &other.rx, &other.dt, &other.data, false, 4);
    EXPECT_TRUE(other.gs.isEmpty());
    EXPECT_TRUE(other.rx.isEmpty());
    EXPECT_EQ(other.dt.size(), 1);
    // No paths: nothing at all, not even the default records.
    DataSet none;
    ReadEDIFiles({}, &none.gs, &none.ps, &none.rx, &none.dt, &none.data, false, 4);
    EXPECT_TRUE(none.dt.isEmpty());
    EXPECT_TRUE(none.gs.isEmpty());
    // The reference point in force at the call places every site.
    const double savedLon = currentLonRef;
    DataSet a, b;
    currentLonRef = 117.0;
    testing::internal::CaptureStdout();
    ReadEDIFiles(paths.mid(0, 3), &a.gs, &a.ps, &a.rx, &a.dt, &a.data, false, 2);
    for (const QString &p : paths.mid(0, 3))
        ReadEDIFile(p, &b.gs, &b.ps, &b.rx, &b.dt, &b.data, false);
    testing::internal::GetCapturedStdout();
    currentLonRef = savedLon;
    expectSameRecords(a.rx, b.rx, "receivers");
}
