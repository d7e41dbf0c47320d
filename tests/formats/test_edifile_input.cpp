// The EDI reader on damaged, hostile and real files.
#include "formats/edifile.h"
#include "model/geometry.h"
#include "edifixture.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <random>

using namespace edifixture;

namespace {

// Reads with the progress lines kept out of the test log.
void read(DataSet &s, const QString &path)
{
    testing::internal::CaptureStdout();
    ReadEDIFile(path, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false);
    testing::internal::GetCapturedStdout();
}

// What every read must leave, whatever the bytes: ids are positions and
// every reference points at a record.
void expectConsistent(const DataSet &s, const std::string &what)
{
    ASSERT_EQ(s.dt.size(), 1) << what;
    ASSERT_EQ(s.gs.size(), 1) << what;
    ASSERT_LE(s.rx.size(), 1) << what;
    // Ids past 32767 wrap as 16-bit numbers; the output refuses such sets.
    for (int i = 0; i < s.ps.size(); ++i) {
        ASSERT_EQ(s.ps[i].psid, qint16(i)) << what;
        ASSERT_EQ(s.ps[i].gsid, 0) << what;
    }
    for (int i = 0; i < s.data.size(); ++i) {
        ASSERT_EQ(s.data[i].did, qint16(i)) << what;
        ASSERT_EQ(s.data[i].rxid, 0) << what;
        ASSERT_LT(quint16(s.data[i].psid), s.ps.size()) << what;
    }
    if (!s.data.isEmpty()) {
        ASSERT_EQ(s.rx.size(), 1) << what;
    }
}

bool sameMeasurements(const DataSet &a, const DataSet &b)
{
    if (a.data.size() != b.data.size() || a.ps.size() != b.ps.size())
        return false;
    for (int i = 0; i < a.data.size(); ++i)
        for (int k = 0; k < 12; ++k)
            if (a.data[i].value[k] != b.data[i].value[k] || a.data[i].err[k] != b.data[i].err[k])
                return false;
    return true;
}

} // namespace

TEST(ReadEDIFileInput, FileCutAtEveryByte)
{
    QFile source(WIZARD_TEST_DATA_DIR "/edi/three_freq.edi");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    Folder folder;
    DataSet whole;
    read(whole, source.fileName());
    ASSERT_EQ(whole.data.size(), 3);
    for (int cut = 0; cut <= bytes.size(); ++cut) {
        DataSet s;
        read(s, folder.write("cut.edi", bytes.left(cut)));
        const std::string what = "cut at " + std::to_string(cut);
        expectConsistent(s, what);
        ASSERT_TRUE(s.ps.isEmpty() || s.ps.size() == 3) << what;
        // Measurements only from a file that reaches >END, and then the full ones.
        if (!s.data.isEmpty()) {
            ASSERT_TRUE(sameMeasurements(s, whole)) << what;
        }
        if (cut == bytes.size()) {
            ASSERT_EQ(s.data.size(), 3);
        }
    }
}

TEST(ReadEDIFileInput, RandomBytesAndKeywordSoup)
{
    const char *tokens[] = {">HEAD\n", "LAT=", "LONG=", "ELEV=", "12:30:15", ">HMEAS CHTYPE=HX AZM=", "HX",
                            ">FREQ //3\n", ">ZROT //3\n", ">ZXXR ROT=ZROT //3\n", ">ZXY.VAR //2147483647\n",
                            ">ZYYI\n", ">END\n", ">!****X****!\n", "!**", "1.5 ", "-0 ", "0 ", "1e308 ", "nan ",
                            "inf ", "\n", "\r\n", ">", ":", "=", "\"", " ", "\t"};
    std::mt19937 random(2024);
    Folder folder;
    for (int n = 0; n < 600; ++n) {
        QByteArray bytes;
        const int length = random() % 3000;
        while (bytes.size() < length) {
            if (n % 3 == 0)
                bytes.append(char(random() % 256));  // raw bytes, NUL and invalid UTF-8 included
            else
                bytes.append(tokens[random() % (sizeof tokens / sizeof tokens[0])]);
        }
        DataSet s;
        read(s, folder.write(n % 2 ? "r.edi" : "r.plt", bytes));
        expectConsistent(s, "input " + std::to_string(n));
    }
}

// One line of a million characters, in the header and as a frequency block
// of some hundred thousand distinct values: read whole, in reasonable time.
TEST(ReadEDIFileInput, MillionCharacterLines)
{
    Folder folder;

    Site site = fullSite(3);
    site.lat = "30" + QString(1000000, QChar('0')) + ":15";
    DataSet header;
    read(header, folder.write("header.edi", text(site)));
    expectConsistent(header, "long header line");
    EXPECT_EQ(header.data.size(), 3);

    // Frequencies 0.3 % apart, so that no two share a frequency record.
    QString freqs, zxyr;
    int count = 0;
    while (freqs.size() < 1000000) {
        freqs += QString::number(std::pow(1.003, count), 'g', 12) + ' ';
        zxyr += "0.5 ";
        ++count;
    }
    const QString t = ">HEAD\nLAT=30\nLONG=111\n>INFO\n>HMEAS CHTYPE=HX AZM=0\n>FREQ\n" + freqs + "\n>ZXYR\n" + zxyr +
                      "\n>ZXYI\n" + zxyr + "\n>END\n";
    DataSet s;
    read(s, folder.write("long.edi", t));
    expectConsistent(s, "long frequency line");
    ASSERT_EQ(s.ps.size(), count);  // ids wrap past 32767, the records stay
    ASSERT_EQ(s.data.size(), count);
    EXPECT_NEAR(s.ps.last().freq * std::pow(1.003, count - 1), 1.0, 1e-11);
    EXPECT_EQ(s.data.last().value[2], 500.0);
}

// Counts written in block headers are never trusted.
TEST(ReadEDIFileInput, HugeCountsInHeaders)
{
    Folder folder;
    const Site site = fullSite(4, 10.0);
    QString t = text(site);
    t.replace(QRegularExpression("//\\d+"), "//2147483647");
    t.replace("NFREQ=4", "NFREQ=2147483647");
    DataSet plain, huge;
    read(plain, folder.write("plain.edi", text(site)));
    read(huge, folder.write("huge.edi", t));
    ASSERT_EQ(huge.data.size(), 4);
    EXPECT_TRUE(sameMeasurements(plain, huge));
}

namespace {

// The numbers of the block whose upper-case header starts with key, read
// plainly from the text; empty when there is no such block.
QVector<double> blockValues(const QStringList &lines, const QString &key, bool *found)
{
    QVector<double> values;
    *found = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].trimmed().toUpper().startsWith(key))
            continue;
        *found = true;
        for (int j = i + 1; j < lines.size() && !lines[j].contains('>'); ++j)
            for (const QString &f : lines[j].split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts))
                values.append(f.toDouble());
        break;
    }
    return values;
}

// The value of a "KEY=value" line whose key is one of keys.
bool keyedDegrees(const QString &line, const QStringList &keys, double *value)
{
    const int eq = line.indexOf('=');
    if (eq < 0 || !keys.contains(line.left(eq).trimmed().toUpper()))
        return false;
    const QStringList rest = line.mid(eq + 1).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    if (rest.isEmpty())
        return false;
    *value = parseDegrees(rest[0]);
    return true;
}

// Where the file puts its site, read plainly from the text: the header's
// latitude and longitude, else the reference lines before the frequency
// block; false when it writes no position or only 0, 0.
bool filePosition(const QStringList &lines, double *lat, double *lon)
{
    *lat = *lon = 0.0;
    bool given = false;
    int i = 1;
    for (; i < lines.size(); ++i) {
        given = keyedDegrees(lines[i], {"LAT"}, lat) || given;
        given = keyedDegrees(lines[i], {"LONG", "LON"}, lon) || given;
        if (lines[i].contains('>'))
            break;
    }
    for (; !given && i < lines.size() && !lines[i].toUpper().contains(">FREQ"); ++i) {
        keyedDegrees(lines[i], {"REFLAT"}, lat);
        keyedDegrees(lines[i], {"REFLONG", "REFLON"}, lon);
    }
    return *lat != 0.0 || *lon != 0.0;
}

} // namespace

// Files written by other programs: none may crash, and what each gives
// follows from its blocks.
TEST(ReadEDIFileInput, RealFiles)
{
    const QString root = WIZARD_REAL_DATA_DIR;
    if (!QDir(root).exists())
        GTEST_SKIP() << "no real data under " << root.toStdString();
    QDirIterator it(root, {"*.edi", "*.EDI", "*.plt", "*.PLT"}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string name = path.mid(root.size()).toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QTextStream(&file).readAll().split('\n');
        bool hasFreq = false, hasZxyr = false, hasZxyi = false, hasZrot = false;
        const QVector<double> freqs = blockValues(lines, ">FREQ", &hasFreq);
        const QVector<double> zxyr = blockValues(lines, ">ZXYR", &hasZxyr);
        const QVector<double> zxyi = blockValues(lines, ">ZXYI", &hasZxyi);
        const QVector<double> zrot = blockValues(lines, ">ZROT", &hasZrot);
        const bool unrotated = std::all_of(zrot.begin(), zrot.end(), [](double a) { return a == 0.0; });

        DataSet s;
        read(s, path);
        ++files;
        expectConsistent(s, name);
        EXPECT_EQ(s.rx.size(), 1) << name;
        EXPECT_EQ(s.ps.size(), hasFreq ? freqs.size() : 0) << name;
        EXPECT_EQ(s.data.size(), hasFreq && hasZxyr ? freqs.size() : 0) << name;
        for (int i = 0; i < s.ps.size(); ++i)
            EXPECT_DOUBLE_EQ(s.ps[i].freq, 1.0 / freqs[i]) << name;
        if (unrotated && hasZxyr && hasZxyi) {
            for (int i = 0; i < s.data.size(); ++i) {
                EXPECT_NEAR(s.data[i].value[2], zxyr.value(i) * 1000.0, 1e-9 * std::abs(zxyr.value(i)) * 1000) << name;
                EXPECT_NEAR(s.data[i].value[3], zxyi.value(i) * 1000.0, 1e-9 * std::abs(zxyi.value(i)) * 1000) << name;
            }
        }
        // Values the file writes as NaN stay NaN; all others are finite.
        if (!lines.join('\n').contains("nan", Qt::CaseInsensitive)) {
            for (const define_Data &d : s.data)
                for (int k = 0; k < 12; ++k)
                    EXPECT_TRUE(std::isfinite(d.value[k]) && std::isfinite(d.err[k])) << name;
        }
        // Every file that holds impedances gives its site where the file
        // puts it, and no value that is not finite.
        double lat = 0.0, lon = 0.0;
        if (hasZxyr && filePosition(lines, &lat, &lon)) {
            double x = 0.0, y = 0.0, x0 = 0.0, y0 = 0.0;
            latLonToPlane(lon, lat, currentLonRef, currentLatRef, &x, &y);
            latLonToPlane(0.0, 0.0, currentLonRef, currentLatRef, &x0, &y0);
            ASSERT_EQ(s.rx.size(), 1) << name;
            EXPECT_NEAR(s.rx[0].x, x, 1e-6) << name;
            EXPECT_NEAR(s.rx[0].y, y, 1e-6) << name;
            EXPECT_GT(std::hypot(s.rx[0].x - x0, s.rx[0].y - y0), 1e5) << name;
        }
        for (const define_Data &d : s.data)
            for (int k = 0; k < 12; ++k)
                EXPECT_TRUE(std::isfinite(d.value[k]) && std::isfinite(d.err[k])) << name;
        std::cout << "[ real     ] " << name << ": " << s.rx.size() << " receiver, " << s.ps.size()
                  << " frequencies, " << s.data.size() << " measurements" << (hasZrot ? ", ZROT" : "") << '\n';
    }
    EXPECT_GT(files, 0);
}
