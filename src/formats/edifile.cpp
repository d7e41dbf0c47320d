// EDI and PLT site files (the SEG MT exchange format, a fixed subset of it).
//
// An EDI file is a sequence of blocks, each opened by a line that starts
// with ">" and followed by lines of values. The reader walks the blocks in
// one fixed order and finds its keywords by substring tests: the header
// (LAT, LONG or LON, ELEV, EMPTY; degrees may be written D:M:S), the Hx
// channel definition (>HMEAS ... HX ... AZM=), the frequency block (>FREQ),
// the rotation block (>ZROT) and the twelve impedance blocks ZXXR, ZXXI,
// ZXX.VAR, ... ZYY.VAR, up to >END. Every other block is read and dropped, a
// comment banner (">!****...****!") included. Values are in mV/km/nT and
// stored times 1000, [V/m]/[T]; errors are the variances times 0.7071068
// (the suite's convention, not a square root).
//
// Tolerated: upper or lower case keywords, comment banners anywhere between
// blocks, blocks with any number of values on any number of lines, a ZROT
// block before the frequency block or among the impedance blocks, and any
// number of frequencies. A file without an Hx channel (scalar and
// controlled-source files define only some channels) is read on from its
// frequency block. A header without a position takes it from the REFLAT,
// REFLONG (or REFLON) and REFELEV lines of the measurement definitions. A
// block with fewer values than frequencies (or a missing block) gives 0 for
// the entries it lacks: 0 degrees of rotation, 0 impedance, 0 variance. A
// file that holds no impedance at all (spectra, apparent resistivities and
// phases only) gives its receiver and no measurement.
//
// Missing data: a value or variance equal to the header's EMPTY value
// (1.0E32 when the header has none) or not finite marks its component as
// missing. Its real and imaginary parts are taken as 0 where missing, so the
// rotation cannot spread a fill value into the other components, its errors
// become the EMPTY value (times 1000), and a measurement whose used
// components are all missing is masked off (mask 0).
//
// Bad input ends the read silently and keeps what was appended: the end of
// the file before the receiver is known appends none; before the frequency
// block or inside it, no frequency record; before the end of the impedance
// blocks (>END), no measurement. Block counts ("// 40") are never trusted;
// only values actually present are stored.
//
// A file is first parsed on its own, into a site that depends on no data
// set, and then added to the data set. A directory's files can so be parsed
// on several threads and added in file order, with the same result as
// reading them one after the other.
#include "edifile.h"

#include "frequencyindex.h"
#include "valuescan.h"

#include "model/datatypes.h"
#include "model/geometry.h"
#include "model/matching.h"
#include "model/textline.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cmath>
#include <complex>
#include <iostream>
#include <memory>
#include <new>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

double currentLatRef = 40.0;
double currentLonRef = 110.0;

namespace {

enum Component { ZxxR, ZxxI, ZxxVar, ZxyR, ZxyI, ZxyVar, ZyxR, ZyxI, ZyxVar, ZyyR, ZyyI, ZyyVar, ComponentCount };

const char *const componentKeys[ComponentCount] = {"ZXXR", "ZXXI", "ZXX.VAR", "ZXYR", "ZXYI", "ZXY.VAR",
                                                   "ZYXR", "ZYXI", "ZYX.VAR", "ZYYR", "ZYYI", "ZYY.VAR"};

constexpr int fullImpedance = 33;
constexpr int offDiagonalImpedance = 34;
constexpr double varianceToError = 0.7071068;
constexpr double toTesla = 1000.0;  // mV/km/nT -> [V/m]/[T]
// The usual fill value of EDI writers, taken when the header names none.
constexpr double defaultEmpty = 1.0e32;

// The suite's degree-to-radian factor, 2 x 0.0087266462 = 0.0174532924, a
// little off pi/180; stored angles depend on it.
double degreesToRadians(double degrees)
{
    return degrees * 0.0087266462 * 2.0;
}

bool containsBlockStart(const QString &line)
{
    return line.contains(QLatin1Char('>'));
}

// Only the block that names itself ZROT holds rotation angles; an impedance
// header that refers to it (">ZXXR ROT=ZROT") is no rotation block.
bool isRotationHeader(const QString &upper)
{
    return upper.startsWith(QLatin1String(">ZROT"));
}

// The key of a "KEY=value" line: the text before '=', trimmed, upper case;
// empty when the line has no '='.
QString lineKey(const QString &line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq).trimmed().toUpper();
}

// The second field of a keyword line, with a D:M:S text kept whole (':' is
// no separator here). False when the line has no second field.
bool secondField(const QString &line, QVector<QString> &fields, QString *value)
{
    QString marked = line;
    marked.replace(QLatin1Char(':'), QLatin1Char('X'));
    splitDataLine(marked, &fields);
    if (fields.size() < 2)
        return false;
    *value = fields[1].replace(QLatin1Char('X'), QLatin1Char(':'));
    return true;
}

// The meaningful lines of a decoded file, as readDataLine hands them out of
// a text stream: split at '\n', trimmed, blank lines skipped. Reading the
// file whole and viewing its lines saves a string per line.
class Lines
{
public:
    explicit Lines(const QString &text) : p_(text.constData()), end_(text.constData() + text.size()) {}

    bool next(QStringView *line)
    {
        while (p_ < end_) {
            const QChar *eol = std::find(p_, end_, QLatin1Char('\n'));
            const QStringView trimmed = QStringView(p_, eol - p_).trimmed();
            p_ = eol < end_ ? eol + 1 : end_;
            if (!trimmed.isEmpty()) {
                *line = trimmed;
                return true;
            }
        }
        return false;
    }

    bool next(QString &line)
    {
        QStringView view;
        const bool found = next(&view);
        line = found ? view.toString() : QString();
        return found;
    }

private:
    const QChar *p_;
    const QChar *end_;
};

// Reads the value lines after a block header up to the next line that holds
// ">", which is left in line. The numbers of the first maxValues fields are
// appended to values (none when values is null). False at the end of the file.
bool readBlock(Lines &lines, QString &line, QVector<double> *values, int maxValues)
{
    QStringView view;
    while (lines.next(&view)) {
        if (view.contains(QLatin1Char('>'))) {
            line = view.toString();
            return true;
        }
        if (values && values->size() < maxValues)
            appendFieldValues(view, values, maxValues - values->size());
    }
    line.clear();
    return false;
}

struct Position {
    double lat = 0.0;
    double lon = 0.0;
    double elev = 0.0;
    bool latGiven = false;
    bool lonGiven = false;
    double empty = defaultEmpty;
};

// Header lines up to and including the first one holding ">". Any line
// whose text contains LAT, LONG or ELEV sets that value from its second
// field (a line keyed LON sets the longitude too); a line without a second
// field changes nothing. The line keyed EMPTY gives the missing-data value.
// False at the end of the file.
bool readHeader(Lines &lines, Position *site)
{
    QString line, value;
    QVector<QString> fields;
    while (lines.next(line)) {
        if (secondField(line, fields, &value)) {
            const QString upper = line.toUpper();
            const double degrees = parseDegrees(value);
            if (upper.contains(QLatin1String("LAT"))) {
                site->lat = degrees;
                site->latGiven = true;
            }
            const QString key = lineKey(line);
            if (upper.contains(QLatin1String("LONG")) || key == QLatin1String("LON")) {
                site->lon = degrees;
                site->lonGiven = true;
            }
            if (upper.contains(QLatin1String("ELEV")))
                site->elev = degrees;
            if (key == QLatin1String("EMPTY")) {
                // 0 is a real value in many files, so it cannot mark a gap.
                bool ok = false;
                const double empty = value.toDouble(&ok);
                site->empty = ok && std::isfinite(empty) && empty != 0.0 ? empty : defaultEmpty;
            }
        }
        if (containsBlockStart(line))
            return true;
    }
    return false;
}

// The position lines of the measurement definitions, for a header that
// gives none; the last of each wins.
void readReferenceLine(const QString &line, QVector<QString> &fields, Position *site)
{
    const QString key = lineKey(line);
    if (!key.startsWith(QLatin1String("REF")))
        return;
    QString value;
    if (!secondField(line, fields, &value))
        return;
    if (key == QLatin1String("REFLAT"))
        site->lat = parseDegrees(value);
    else if (key == QLatin1String("REFLONG") || key == QLatin1String("REFLON"))
        site->lon = parseDegrees(value);
    else if (key == QLatin1String("REFELEV"))
        site->elev = parseDegrees(value);
}

struct Blocks {
    QVector<double> frequencies;
    QVector<double> rotations;  // degrees, as written
    std::array<QVector<double>, ComponentCount> components;
    std::array<bool, ComponentCount> present{};
};

enum class ChannelSearch { EndOfFile, HxChannel, FrequencyHeader };

// Skips to the Hx channel definition and takes its azimuth (0 when the line
// has none or AZM is its last field). A file without one is read on from
// the frequency block's header, which is then left in line, together with
// a rotation block met on the way. References, when given, collect the
// position lines passed.
ChannelSearch findHxChannel(Lines &lines, QString &line, Blocks *blocks, Position *references,
                            double *azimuth)
{
    QVector<QString> fields;
    QVector<double> rotations;
    bool inRotation = false, rotationSeen = false;
    for (;;) {
        if (!lines.next(line))
            return ChannelSearch::EndOfFile;
        // Writers spell the channel type "hx" as well as "HX".
        const QString upper = line.toUpper();
        if (upper.contains(QLatin1String("HMEAS")) && upper.contains(QLatin1String("HX")))
            break;
        if (upper.contains(QLatin1String(">FREQ"))) {
            if (rotationSeen)
                blocks->rotations = rotations;
            return ChannelSearch::FrequencyHeader;
        }
        if (references)
            readReferenceLine(line, fields, references);
        if (containsBlockStart(line)) {
            inRotation = isRotationHeader(upper);
            if (inRotation) {
                rotationSeen = true;
                rotations.clear();
            }
        } else if (inRotation) {
            appendFieldValues(line, &rotations, INT_MAX);
        }
    }
    splitDataLine(line, &fields);
    *azimuth = 0.0;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].toUpper().contains(QLatin1String("AZM"))) {
            if (i + 1 < fields.size())
                *azimuth = stringToDouble(fields[i + 1]);
            break;
        }
    }
    return ChannelSearch::HxChannel;
}

// From the channel definition to the frequency block's header, which is
// left in line. False when the file ends first.
bool findFrequencyHeader(Lines &lines, QString &line, Blocks *blocks, Position *references)
{
    QVector<QString> fields;
    // A rotation block met on the way is kept.
    bool held = false;
    for (;;) {
        if (!held && !lines.next(line))
            return false;
        held = false;
        const QString upper = line.toUpper();
        if (upper.contains(QLatin1String(">FREQ")))
            return true;
        if (references)
            readReferenceLine(line, fields, references);
        if (isRotationHeader(upper)) {
            blocks->rotations.clear();
            if (!readBlock(lines, line, &blocks->rotations, INT_MAX))
                return false;
            held = true;
        }
    }
}

// The rotation and impedance blocks from the header held in line up to the
// block that ends at >END; counts the ZXXR blocks. False when the file ends
// first.
bool readImpedanceBlocks(Lines &lines, QString &line, Blocks *blocks, int *zxxrBlocks)
{
    const int n = blocks->frequencies.size();
    for (;;) {
        const QString header = line.toUpper();
        const bool rotation = isRotationHeader(header);
        bool wanted = rotation;
        for (const char *key : componentKeys)
            wanted = wanted || header.contains(QLatin1String(key));
        QVector<double> values;
        if (!readBlock(lines, line, wanted ? &values : nullptr, n))
            return false;
        if (rotation)
            blocks->rotations = values;
        for (int k = 0; k < ComponentCount && !rotation; ++k) {
            if (!header.contains(QLatin1String(componentKeys[k])))
                continue;
            blocks->components[k] = values;
            blocks->present[k] = true;
            if (k == ZxxR)
                ++*zxxrBlocks;
        }
        if (line.toUpper().contains(QLatin1String(">END")))
            return true;
    }
}

double valueAt(const QVector<double> &values, int i)
{
    return i < values.size() ? values[i] : 0.0;
}

struct MeasurementSettings {
    int dtid = fullImpedance;
    double typeAngle = 0.0;  // radians
    bool rotateToAngle = false;
};

// The measurements of the file's frequencies, without their ids.
QVector<define_Data> measurementsOf(const Blocks &blocks, double empty, const MeasurementSettings &settings)
{
    QVector<define_Data> data;
    data.reserve(blocks.frequencies.size());
    auto isMissing = [empty](double v) { return !std::isfinite(v) || std::fabs(v - empty) <= 1e-6 * std::fabs(empty); };
    const bool fullTensor = blocks.present[ZxxR];
    for (int i = 0; i < blocks.frequencies.size(); ++i) {
        // Zxx, Zxy, Zyx, Zyy with their errors; a missing part reads as 0.
        std::complex<double> z[4];
        double err[4];
        bool missing[4];
        for (int c = 0; c < 4; ++c) {
            const double re = valueAt(blocks.components[3 * c], i);
            const double im = valueAt(blocks.components[3 * c + 1], i);
            const double var = valueAt(blocks.components[3 * c + 2], i);
            const bool reMissing = isMissing(re), imMissing = isMissing(im);
            missing[c] = reMissing || imMissing || isMissing(var);
            z[c] = std::complex<double>(reMissing ? 0.0 : re, imMissing ? 0.0 : im);
            err[c] = missing[c] ? empty : var * varianceToError;
        }
        const double fileAngle = degreesToRadians(valueAt(blocks.rotations, i));
        const double turn = settings.rotateToAngle ? settings.typeAngle - fileAngle : -fileAngle;

        define_Data d;
        d.dtid = static_cast<qint16>(settings.dtid);
        d.mask = 1;
        d.angle3 = settings.typeAngle;
        if (settings.dtid == fullImpedance) {
            rotateImpedance(z[0], z[1], z[2], z[3], turn);
            for (int c = 0; c < 4; ++c) {
                d.value[2 * c] = z[c].real();
                d.value[2 * c + 1] = z[c].imag();
                d.err[2 * c] = d.err[2 * c + 1] = err[c];
            }
            if (missing[0] && missing[1] && missing[2] && missing[3])
                d.mask = 0;
        } else {
            if (fullTensor)
                rotateImpedance(z[0], z[1], z[2], z[3], turn);
            d.value[0] = z[1].real();
            d.value[1] = z[1].imag();
            d.value[2] = z[2].real();
            d.value[3] = z[2].imag();
            d.err[0] = d.err[1] = err[1];
            d.err[2] = d.err[3] = err[2];
            if (missing[1] && missing[2])
                d.mask = 0;
        }
        for (int k = 0; k < 12; ++k) {
            d.value[k] *= toTesla;
            d.err[k] *= toTesla;
        }
        data.append(std::move(d));
    }
    return data;
}

bool holdsImpedances(const Blocks &blocks)
{
    for (Component c : {ZxxR, ZxxI, ZxyR, ZxyI, ZyxR, ZyxI, ZyyR, ZyyI}) {
        if (blocks.present[c])
            return true;
    }
    return false;
}

MeasurementSettings measurementSettings(int dtid, const QVector<define_Dt> &dt, bool rotateToAngle)
{
    MeasurementSettings settings;
    settings.dtid = dtid;
    settings.typeAngle = degreesToRadians(stringToDouble(dt.last().res));
    settings.rotateToAngle = rotateToAngle;
    return settings;
}

// What one file holds, read without a data set. The flags say how far the
// file got; adding it to a data set replays the reading steps from them.
struct ParsedSite {
    bool opened = false;
    bool headerRead = false;
    bool positionInHeader = false;  // else placed at the frequency block
    define_Rx receiver;             // name, res and position
    bool channelSearchEnded = false;
    double azimuth = 0.0;
    bool frequencyBlockRead = false;
    Blocks blocks;
    int zxxrBlocks = 0;
    bool blocksRead = false;
    QVector<define_Data> measurements;  // without ids; none without impedances
};

ParsedSite parseSite(const QString &path, double lonRef, double latRef, const MeasurementSettings &settings)
{
    ParsedSite site;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() == 0)
        return site;
    site.opened = true;
    // Decoded as a text stream decodes it (the locale's codec, a byte-order
    // mark obeyed), then read line by line from memory.
    const QString text = QTextStream(&file).readAll();
    file.close();
    Lines lines(text);

    const QFileInfo info(path);
    site.receiver.name = info.fileName();
    site.receiver.res = info.canonicalPath();

    QString line;
    if (!lines.next(line))  // the line that opens the header block
        return site;
    Position position;
    if (!readHeader(lines, &position))
        return site;
    site.headerRead = true;
    site.positionInHeader = position.latGiven || position.lonGiven;
    auto place = [&] {
        latLonToPlane(position.lon, position.lat, lonRef, latRef, &site.receiver.x, &site.receiver.y);
        site.receiver.z = position.elev;
        site.receiver.longitude = position.lon;
    };
    if (site.positionInHeader)
        place();
    Position *references = site.positionInHeader ? nullptr : &position;

    const ChannelSearch channel = findHxChannel(lines, line, &site.blocks, references, &site.azimuth);
    site.channelSearchEnded = channel != ChannelSearch::EndOfFile;
    bool atFrequencies = channel == ChannelSearch::FrequencyHeader;
    if (channel == ChannelSearch::HxChannel)
        atFrequencies = findFrequencyHeader(lines, line, &site.blocks, references);
    if (!site.positionInHeader)
        place();
    if (!atFrequencies)
        return site;
    // A comment banner (">!****...****!") that ends it is read as a block
    // without keywords, which drops it as skipping it would.
    if (!readBlock(lines, line, &site.blocks.frequencies, INT_MAX))
        return site;
    site.frequencyBlockRead = true;
    site.blocksRead = readImpedanceBlocks(lines, line, &site.blocks, &site.zxxrBlocks);
    if (site.blocksRead && holdsImpedances(site.blocks))
        site.measurements = measurementsOf(site.blocks, position.empty, settings);
    return site;
}

define_Gs naturalFieldSource()
{
    define_Gs source;
    source.gsid = 0;
    source.x = 0.0;
    source.y = 0.0;
    source.z = 0.0;
    source.flag = QStringLiteral("0");
    return source;
}

// Frequency records for the periods of the file; returns their psids.
QVector<int> frequencyIds(const QVector<double> &frequencies, int sourceId, FrequencyIndex &index,
                          QVector<define_Ps> *ps)
{
    QVector<int> ids;
    ids.reserve(frequencies.size());
    for (double f : frequencies) {
        const double period = 1.0 / f;
        int id = index.find(period);
        if (id < 0) {
            define_Ps record;
            record.psid = static_cast<qint16>(ps->size());
            record.gsid = static_cast<qint16>(sourceId);
            record.freq = period;
            record.res = QStringLiteral("0");
            ps->append(record);
            index.add(record);
            id = record.psid;
        }
        ids.append(id);
    }
    return ids;
}

// The data type and source steps that come before a file is opened. False
// when the last data type is neither impedance type, and nothing is read.
bool prepareDataSet(QVector<define_Gs> *gs, QVector<define_Dt> *dt, int *dtid)
{
    *dtid = fullImpedance;
    if (dt->isEmpty()) {
        dt->append(standardDataType(fullImpedance));
    } else {
        *dtid = dt->last().dtid;
        if (*dtid != fullImpedance && *dtid != offDiagonalImpedance)
            return false;
    }
    if (gs->isEmpty())
        gs->append(naturalFieldSource());
    return true;
}

// Adds a parsed file to the data set as reading it there step by step
// would, progress lines included. The index covers the frequency records
// of the source gs->last(). False when the file was skipped because its
// site lies within 1 m of a receiver already in the set.
bool addSite(ParsedSite &site, QVector<define_Ps> *ps, QVector<define_Rx> *rx, QVector<define_Data> *data,
             int sourceId, FrequencyIndex &index)
{
    if (!site.opened || !site.headerRead)
        return true;
    define_Rx receiver = site.receiver;
    auto addReceiver = [&] {
        int existing = -1;
        if (findRxByPosition(receiver, *rx, &existing))
            return false;  // the same site read before
        receiver.rxid = static_cast<qint16>(rx->size());
        rx->append(receiver);
        std::cout << "Adding a Rx =" << rx->size() << '\n';
        return true;
    };
    if (site.positionInHeader && !addReceiver())
        return false;
    if (site.channelSearchEnded)
        std::cout << "  AZM=  " << site.azimuth << '\n';
    if (!site.positionInHeader && !addReceiver())
        return false;
    if (!site.frequencyBlockRead)
        return true;
    // The frequency records stay even when the file ends in the blocks after.
    const QVector<int> psids = frequencyIds(site.blocks.frequencies, sourceId, index, ps);
    for (int k = 0; k < site.zxxrBlocks; ++k)
        std::cout << "  <-   ZXXR\n";
    if (!site.blocksRead)
        return true;
    std::cout << "End of ReadEDIFile\n";
    for (int i = 0; i < site.measurements.size(); ++i) {
        define_Data &d = site.measurements[i];
        d.did = static_cast<qint16>(data->size());
        d.psid = static_cast<qint16>(psids[i]);
        d.rxid = receiver.rxid;
        data->append(std::move(d));
    }
    return true;
}

} // namespace

void ReadEDIFile(const QString &path, QVector<define_Gs> *gs, QVector<define_Ps> *ps, QVector<define_Rx> *rx,
                 QVector<define_Dt> *dt, QVector<define_Data> *data, bool rotateToAngle)
{
    int dtid = fullImpedance;
    if (!prepareDataSet(gs, dt, &dtid))
        return;
    const int sourceId = gs->last().gsid;
    ParsedSite site = parseSite(path, currentLonRef, currentLatRef, measurementSettings(dtid, *dt, rotateToAngle));
    FrequencyIndex index(*ps, sourceId);
    addSite(site, ps, rx, data, sourceId, index);
}

void ReadEDIFiles(const QVector<QString> &paths, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
                  QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data, bool rotateToAngle,
                  int threads, QVector<QString> *repeatedSites)
{
    if (paths.isEmpty())
        return;
    int dtid = fullImpedance;
    if (!prepareDataSet(gs, dt, &dtid))
        return;
    const int sourceId = gs->last().gsid;
    const double lonRef = currentLonRef, latRef = currentLatRef;
    const MeasurementSettings settings = measurementSettings(dtid, *dt, rotateToAngle);

    const int n = paths.size();
    if (threads <= 0)
        threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    threads = std::min(threads, n);
    FrequencyIndex index(*ps, sourceId);
    // Growing the measurements by doubling would copy them (tens of
    // megabytes for a large survey) several times: room for the files still
    // to come, at the measurements per file so far, is made once for a
    // survey whose files are alike, and what a guess left over is given back.
    // The guess never asks for more than a million records or four times
    // those read, so a first file unlike the others cannot claim memory the
    // directory does not fill.
    const int start = data->size();
    bool reserved = false;
    auto add = [&](ParsedSite &site, int i) {
        const qint64 needed = qint64(data->size()) + site.measurements.size();
        if (needed > data->capacity()) {
            const qint64 perFile = (needed - start + i) / (i + 1);
            const qint64 limit = std::max<qint64>(needed * 4, qint64(1) << 20);
            const qint64 room = std::min({needed + perFile * (n - i - 1), limit, qint64(INT_MAX / 2)});
            try {
                data->reserve(int(room));
                reserved = true;
            } catch (const std::bad_alloc &) {
                // Then the vector grows as it appends.
            }
        }
        if (!addSite(site, ps, rx, data, sourceId, index) && repeatedSites)
            repeatedSites->append(site.receiver.name);
    };
    auto finish = [&] {
        if (reserved && data->capacity() > data->size() + data->size() / 4 + 1024)
            data->squeeze();
    };
    if (threads <= 1) {
        for (int i = 0; i < n; ++i) {
            ParsedSite site = parseSite(paths[i], lonRef, latRef, settings);
            add(site, i);
        }
        finish();
        return;
    }

    // Workers parse the files in turn; this thread adds them in file order
    // as they become ready, and parses one itself while it waits.
    // The text streams take the locale's codec; it is set up here once
    // rather than by the first streams of several threads at a time.
    QTextCodec::codecForLocale();
    std::vector<ParsedSite> sites(static_cast<size_t>(n));
    std::unique_ptr<bool[]> ready(new bool[static_cast<size_t>(n)]());
    std::mutex mutex;
    std::condition_variable parsed;
    std::atomic<int> next{0};
    auto parseNext = [&] {
        const int i = next++;
        if (i >= n)
            return false;
        ParsedSite site = parseSite(paths[i], lonRef, latRef, settings);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            sites[static_cast<size_t>(i)] = std::move(site);
            ready[static_cast<size_t>(i)] = true;
        }
        parsed.notify_all();
        return true;
    };
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back([&] {
                while (parseNext()) {
                }
            });
    } catch (const std::system_error &) {
        // No more threads to be had: this thread parses what they leave.
    }
    for (int i = 0; i < n; ++i) {
        ParsedSite site;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (ready[static_cast<size_t>(i)] || next.load() >= n) {
                    parsed.wait(lock, [&] { return ready[static_cast<size_t>(i)]; });
                    site = std::move(sites[static_cast<size_t>(i)]);
                    break;
                }
            }
            parseNext();
        }
        add(site, i);
    }
    for (std::thread &t : pool)
        t.join();
    finish();
}
