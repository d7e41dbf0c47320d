#include "avgfile.h"

#include "filesuffix.h"
#include "frequencyindex.h"
#include "model/geometry.h"
#include "model/textline.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <cmath>

namespace {

// Field units of the instrument to SI: E in V/m, H in A/m, phases in radians.
constexpr double electricFactor = 1.2732395447351628e-9;
constexpr double magneticFactor = 6.25e-7;
constexpr double phaseFactor = 0.001;

// The header of an AVG file is short; a file without its end-of-header rule
// within this many lines is something else.
constexpr int maxHeaderLines = 2000;

// The last column a data line is read up to.
constexpr int lastColumn = 14;

// Data lines of real files take 80 to 140 bytes. Room for the measurements a
// file of this size is likely to hold is made at once, up to a bound, so a
// long line is not copied over and over as it grows; a file of junk after
// its header costs no more than that bound.
constexpr qint64 bytesPerDataLine = 100;
constexpr qint64 maxReserved = 16384;

struct AvgLine {
    int mask = 0;
    QString station;
    double freq = 0;
    double a = 0, b = 0, c = 0, d = 0;  // E amplitude, E phase, H amplitude, H phase
    double e = 0, f = 0, g = 0, h = 0;  // their errors
};

double column(const QVector<QString> &fields, int i, double factor)
{
    return stringToDouble(fields.at(i)) * factor;
}

// A data line carries all columns up to the last error column; anything
// shorter (a comment, a trailer, a stray heading) is no data line.
bool parseDataLine(const QVector<QString> &fields, AvgLine *line)
{
    if (fields.size() <= lastColumn)
        return false;
    bool ok = false;
    const int mask = fields.at(0).toInt(&ok);
    line->mask = ok && mask == 2 ? 1 : 0;
    line->station = fields.at(1).trimmed();
    line->freq = stringToDouble(fields.at(2));
    line->a = column(fields, 5, electricFactor);
    line->b = column(fields, 6, phaseFactor);
    line->c = column(fields, 7, magneticFactor);
    line->d = column(fields, 8, phaseFactor);
    line->e = column(fields, 11, electricFactor) / 100.0;
    line->f = column(fields, 12, phaseFactor);
    line->g = column(fields, 13, magneticFactor) / 100.0;
    line->h = column(fields, 14, phaseFactor);
    // A frequency that is zero, negative or not a number matches no frequency
    // record sensibly and would breed one empty record per line.
    return line->freq > 0 && std::isfinite(line->freq);
}

void setComplex(define_Data *d, int slot, double amplitude, double phase, double amplitudeErr, double phaseErr)
{
    d->value[slot] = amplitude * std::cos(phase);
    d->value[slot + 1] = amplitude * std::sin(phase);
    rotatedAmplitudes(amplitude, amplitudeErr, phase, phaseErr, &d->err[slot], &d->err[slot + 1]);
}

void setValues(define_Data *d, int dataType, const AvgLine &l)
{
    switch (dataType) {
    case 3:  // Ex plus Hy
        setComplex(d, 0, l.a, l.b, l.e, l.f);
        setComplex(d, 2, l.c, l.d, l.g, l.h);
        break;
    case 4: {  // Zxy = Ex / Hy
        const double amplitude = l.a / l.c;
        const double phase = l.b - l.d;
        d->value[0] = amplitude * std::cos(phase);
        d->value[1] = amplitude * std::sin(phase);
        rotatedAmplitudesOfPair(l.a, l.e, l.b, l.f, l.c, l.g, l.d, l.h, &d->err[0], &d->err[1]);
        break;
    }
    case 11:  // Hy only
        setComplex(d, 0, l.c, l.d, l.g, l.h);
        break;
    case 15:  // |Ex|
        d->value[0] = l.a;
        d->value[1] = 0.0;
        d->err[0] = l.e;
        d->err[1] = l.e;
        break;
    default:  // Ex only, and the fallback for every other type
        setComplex(d, 0, l.a, l.b, l.e, l.f);
        break;
    }
}

// The dipole spacing of an "ASPACE=" line: its digits and dots read as one
// number; a line with none, or with two numbers, gives 0.
double dipoleSpacing(QString line)
{
    for (QChar &c : line) {
        if (!c.isDigit() && c != QLatin1Char('.'))
            c = QLatin1Char(' ');
    }
    return stringToDouble(line.trimmed());
}

} // namespace

void ReadAVGFile(QString path, QVector<define_Gs> gs, QVector<define_Ps> *ps, QVector<define_Rx> *rx,
                 QVector<define_Dt> dt, QVector<define_Data> *data)
{
    const QString suffix = fieldFileSuffix(path);
    if (gs.isEmpty() || dt.isEmpty())
        return;
    const int sourceId = gs.last().gsid;
    const int dataType = dt.last().dtid;

    double minX = 0.0;
    double maxY = 0.0;
    if (!rx->isEmpty()) {
        minX = rx->first().x;
        maxY = rx->first().y;
        for (const define_Rx &r : qAsConst(*rx)) {
            minX = qMin(minX, r.x);
            maxY = qMax(maxY, r.y);
        }
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);

    double spacing = 50.0;
    int headerLines = 0;
    QString line;
    for (;;) {
        // Past the end of the file no end-of-header line can come: not an AVG file.
        if (!readDataLine(in, line))
            return;
        if (line.toUpper().contains(QLatin1String("ASPACE=")))
            spacing = dipoleSpacing(line);
        if (line.contains(QLatin1String("++")) || line.contains(QLatin1String("--")))
            break;
        if (++headerLines > maxHeaderLines)
            return;
    }

    const QString fileName = QFileInfo(path).fileName();
    // Growth stays geometric when several files are read into one data set.
    const int wanted = data->size() + int(qMin(file.size() / bytesPerDataLine, maxReserved));
    if (data->capacity() < wanted)
        data->reserve(qMax(wanted, 2 * data->size()));
    // Every station text met, in order of first appearance, also those of
    // lines that are skipped: a station without a number is placed by the
    // stations before it, and a skipped line must not pull later ones closer.
    QHash<QString, int> stationOrder;
    QHash<QString, int> stationRx;  // station text -> rxid of its receiver in this file
    QVector<QString> fields;
    AvgLine values;
    FrequencyIndex frequencies(*ps, sourceId);
    while (readDataLine(in, line)) {
        if (line.contains(QLatin1String("XMTR"))) {
            // A transmitter block: the marker line and the two after it.
            readDataLine(in, line);
            readDataLine(in, line);
            readDataLine(in, line);
        }
        splitDataLine(line, &fields);
        if (fields.size() > 1) {
            const QString station = fields.at(1).trimmed();
            if (!stationOrder.contains(station))
                stationOrder.insert(station, stationOrder.size());
        }
        if (!parseDataLine(fields, &values))
            continue;

        int rxid = stationRx.value(values.station, -1);
        if (rxid < 0) {
            define_Rx r;
            rxid = rx->size();
            r.rxid = qint16(rxid);
            bool isNumber = false;
            const double x = values.station.toDouble(&isNumber);
            r.x = isNumber ? x : stationOrder.value(values.station) * spacing + minX;
            r.y = maxY + 200.0;
            r.z = 0.0;
            r.name = values.station + QLatin1Char('_') + suffix;
            r.res = fileName;
            rx->append(r);
            stationRx.insert(values.station, rxid);
        }

        int psid = frequencies.find(values.freq);
        if (psid < 0) {
            define_Ps p;
            psid = ps->size();
            p.psid = qint16(psid);
            p.gsid = qint16(sourceId);
            p.freq = values.freq;
            p.moment = 1.0;
            p.phase = 0.0;
            p.npol = 1;
            p.res = QStringLiteral("2");
            ps->append(p);
            frequencies.add(p);
        }

        define_Data d;
        d.did = qint16(data->size());
        d.psid = qint16(psid);
        d.rxid = qint16(rxid);
        d.dtid = qint16(dataType);
        d.mask = qint16(values.mask);
        setValues(&d, dataType, values);
        data->append(d);
    }
}
