// EDI and PLT site files (the SEG MT exchange format, a fixed subset of it).
//
// An EDI file is a sequence of blocks, each opened by a line that starts
// with ">" and followed by lines of values. The reader walks the blocks in
// one fixed order and finds its keywords by substring tests: the header
// (LAT, LONG, ELEV; degrees may be written D:M:S), the Hx channel definition
// (>HMEAS ... HX ... AZM=), the frequency block (>FREQ), the rotation block
// (>ZROT) and the twelve impedance blocks ZXXR, ZXXI, ZXX.VAR, ... ZYY.VAR,
// up to >END. Every other block is read and dropped, a comment banner
// (">!****...****!") included. Values are in mV/km/nT and stored times 1000,
// [V/m]/[T]; errors are the variances times 0.7071068 (the suite's
// convention, not a square root).
//
// Tolerated: upper or lower case keywords, comment banners anywhere between
// blocks, blocks with any number of values on any number of lines, a ZROT
// block before the frequency block or among the impedance blocks, and any
// number of frequencies. A block with fewer values than frequencies (or a
// missing block) gives 0 for the entries it lacks: 0 degrees of rotation,
// 0 impedance, 0 variance. A file that holds no impedance at all (spectra,
// apparent resistivities and phases only) gives its receiver and no
// measurement.
//
// Bad input ends the read silently and keeps what was appended: the end of
// the file before the receiver is known appends none; before the Hx channel
// definition or inside the frequency block, no frequency record; before the
// end of the impedance blocks (>END), no measurement. Block counts ("// 40")
// are never trusted; only values actually present are stored.
#include "edifile.h"

#include "frequencyindex.h"
#include "valuescan.h"

#include "model/datatypes.h"
#include "model/geometry.h"
#include "model/matching.h"
#include "model/textline.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <array>
#include <climits>
#include <complex>
#include <iostream>
#include <utility>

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

// Reads the value lines after a block header up to the next line that holds
// ">", which is left in line. The numbers of the first maxValues fields are
// appended to values (none when values is null). False at the end of the file.
bool readBlock(QTextStream &stream, QString &line, QVector<double> *values, int maxValues)
{
    while (readDataLine(stream, line)) {
        if (containsBlockStart(line))
            return true;
        if (values && values->size() < maxValues)
            appendFieldValues(line, values, maxValues - values->size());
    }
    return false;
}

struct Site {
    double lat = 0.0;
    double lon = 0.0;
    double elev = 0.0;
};

// Header lines up to and including the first one holding ">". Any line
// whose text contains LAT, LONG or ELEV sets that value from its second
// field; a line without a second field changes nothing. False at the end of
// the file.
bool readHeader(QTextStream &stream, Site *site)
{
    QString line;
    QVector<QString> fields;
    while (readDataLine(stream, line)) {
        // D:M:S must stay one field, so ':' is no separator here.
        QString marked = line;
        marked.replace(QLatin1Char(':'), QLatin1Char('X'));
        splitDataLine(marked, &fields);
        if (fields.size() > 1) {
            const QString upper = line.toUpper();
            const double value = parseDegrees(fields[1].replace(QLatin1Char('X'), QLatin1Char(':')));
            if (upper.contains(QLatin1String("LAT")))
                site->lat = value;
            if (upper.contains(QLatin1String("LONG")))
                site->lon = value;
            if (upper.contains(QLatin1String("ELEV")))
                site->elev = value;
        }
        if (containsBlockStart(line))
            return true;
    }
    return false;
}

// Skips to the Hx channel definition and prints its azimuth (0 when the line
// has none or AZM is its last field). False at the end of the file.
bool readHxChannel(QTextStream &stream)
{
    QString line;
    for (;;) {
        if (!readDataLine(stream, line))
            return false;
        // Writers spell the channel type "hx" as well as "HX".
        const QString upper = line.toUpper();
        if (upper.contains(QLatin1String("HMEAS")) && upper.contains(QLatin1String("HX")))
            break;
    }
    QVector<QString> fields;
    splitDataLine(line, &fields);
    double azimuth = 0.0;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].toUpper().contains(QLatin1String("AZM"))) {
            if (i + 1 < fields.size())
                azimuth = stringToDouble(fields[i + 1]);
            break;
        }
    }
    std::cout << "  AZM=  " << azimuth << '\n';
    return true;
}

struct Blocks {
    QVector<double> frequencies;
    QVector<double> rotations;  // degrees, as written
    std::array<QVector<double>, ComponentCount> components;
    std::array<bool, ComponentCount> present{};
};

// From the channel definition through the frequency block; line is left
// holding the header of the next block. False when the file ends first.
bool readFrequencyBlock(QTextStream &stream, QString &line, Blocks *blocks)
{
    // A rotation block met on the way is kept.
    bool held = false;
    for (;;) {
        if (!held && !readDataLine(stream, line))
            return false;
        held = false;
        const QString upper = line.toUpper();
        if (upper.contains(QLatin1String(">FREQ")))
            break;
        if (isRotationHeader(upper)) {
            blocks->rotations.clear();
            if (!readBlock(stream, line, &blocks->rotations, INT_MAX))
                return false;
            held = true;
        }
    }
    // A comment banner (">!****...****!") that ends it is read as a block
    // without keywords, which drops it as skipping it would.
    return readBlock(stream, line, &blocks->frequencies, INT_MAX);
}

// The rotation and impedance blocks from the header held in line up to the
// block that ends at >END. False when the file ends first.
bool readImpedanceBlocks(QTextStream &stream, QString &line, Blocks *blocks)
{
    const int n = blocks->frequencies.size();
    for (;;) {
        const QString header = line.toUpper();
        const bool rotation = isRotationHeader(header);
        bool wanted = rotation;
        for (const char *key : componentKeys)
            wanted = wanted || header.contains(QLatin1String(key));
        QVector<double> values;
        if (!readBlock(stream, line, wanted ? &values : nullptr, n))
            return false;
        if (rotation)
            blocks->rotations = values;
        for (int k = 0; k < ComponentCount && !rotation; ++k) {
            if (!header.contains(QLatin1String(componentKeys[k])))
                continue;
            blocks->components[k] = values;
            blocks->present[k] = true;
            if (k == ZxxR)
                std::cout << "  <-   ZXXR\n";
        }
        if (line.toUpper().contains(QLatin1String(">END")))
            return true;
    }
}

double valueAt(const QVector<double> &values, int i)
{
    return i < values.size() ? values[i] : 0.0;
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
QVector<int> frequencyIds(const QVector<double> &frequencies, int sourceId, QVector<define_Ps> *ps)
{
    FrequencyIndex index(*ps, sourceId);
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

void appendMeasurements(const Blocks &blocks, const QVector<int> &psids, int rxid, int dtid, double typeAngle,
                        bool rotateToAngle, QVector<define_Data> *data)
{
    const bool fullTensor = blocks.present[ZxxR];
    for (int i = 0; i < psids.size(); ++i) {
        auto z = [&](Component c) { return valueAt(blocks.components[c], i); };
        std::complex<double> zxx(z(ZxxR), z(ZxxI));
        std::complex<double> zxy(z(ZxyR), z(ZxyI));
        std::complex<double> zyx(z(ZyxR), z(ZyxI));
        std::complex<double> zyy(z(ZyyR), z(ZyyI));
        const double fileAngle = degreesToRadians(valueAt(blocks.rotations, i));
        const double turn = rotateToAngle ? typeAngle - fileAngle : -fileAngle;

        define_Data d;
        d.did = static_cast<qint16>(data->size());
        d.psid = static_cast<qint16>(psids[i]);
        d.rxid = static_cast<qint16>(rxid);
        d.dtid = static_cast<qint16>(dtid);
        d.mask = 1;
        d.angle3 = typeAngle;
        if (dtid == fullImpedance) {
            rotateImpedance(zxx, zxy, zyx, zyy, turn);
            const std::complex<double> tensor[4] = {zxx, zxy, zyx, zyy};
            const Component variances[4] = {ZxxVar, ZxyVar, ZyxVar, ZyyVar};
            for (int c = 0; c < 4; ++c) {
                d.value[2 * c] = tensor[c].real();
                d.value[2 * c + 1] = tensor[c].imag();
                d.err[2 * c] = d.err[2 * c + 1] = z(variances[c]) * varianceToError;
            }
        } else {
            if (fullTensor)
                rotateImpedance(zxx, zxy, zyx, zyy, turn);
            d.value[0] = zxy.real();
            d.value[1] = zxy.imag();
            d.value[2] = zyx.real();
            d.value[3] = zyx.imag();
            d.err[0] = d.err[1] = z(ZxyVar) * varianceToError;
            d.err[2] = d.err[3] = z(ZyxVar) * varianceToError;
        }
        for (int k = 0; k < 12; ++k) {
            d.value[k] *= toTesla;
            d.err[k] *= toTesla;
        }
        data->append(std::move(d));
    }
}

bool holdsImpedances(const Blocks &blocks)
{
    for (Component c : {ZxxR, ZxxI, ZxyR, ZxyI, ZyxR, ZyxI, ZyyR, ZyyI}) {
        if (blocks.present[c])
            return true;
    }
    return false;
}

} // namespace

void ReadEDIFile(const QString &path, QVector<define_Gs> *gs, QVector<define_Ps> *ps, QVector<define_Rx> *rx,
                 QVector<define_Dt> *dt, QVector<define_Data> *data, bool rotateToAngle)
{
    int dtid = fullImpedance;
    if (dt->isEmpty()) {
        dt->append(standardDataType(fullImpedance));
    } else {
        dtid = dt->last().dtid;
        if (dtid != fullImpedance && dtid != offDiagonalImpedance)
            return;
    }
    if (gs->isEmpty())
        gs->append(naturalFieldSource());
    const int sourceId = gs->last().gsid;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() == 0)
        return;
    QTextStream stream(&file);

    const QFileInfo info(path);
    define_Rx receiver;
    receiver.name = info.fileName();
    receiver.res = info.canonicalPath();

    QString first;
    if (!readDataLine(stream, first))  // the line that opens the header block
        return;
    Site site;
    if (!readHeader(stream, &site))
        return;

    latLonToPlane(site.lon, site.lat, currentLonRef, currentLatRef, &receiver.x, &receiver.y);
    receiver.z = site.elev;
    int existing = -1;
    if (findRxByPosition(receiver, *rx, &existing))
        return;  // the same site read before
    receiver.rxid = static_cast<qint16>(rx->size());
    rx->append(receiver);
    std::cout << "Adding a Rx =" << rx->size() << '\n';

    if (!readHxChannel(stream))
        return;
    Blocks blocks;
    QString line;
    if (!readFrequencyBlock(stream, line, &blocks))
        return;
    // The frequency records stay even when the file ends in the blocks after.
    const QVector<int> psids = frequencyIds(blocks.frequencies, sourceId, ps);
    if (!readImpedanceBlocks(stream, line, &blocks))
        return;
    file.close();
    std::cout << "End of ReadEDIFile\n";

    if (!holdsImpedances(blocks))
        return;
    const double typeAngle = degreesToRadians(stringToDouble(dt->last().res));
    appendMeasurements(blocks, psids, receiver.rxid, dtid, typeAngle, rotateToAngle, data);
}
