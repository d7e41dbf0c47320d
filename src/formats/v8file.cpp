#include "v8file.h"

#include "filesuffix.h"
#include "frequencyindex.h"
#include "model/geometry.h"
#include "model/matching.h"
#include "model/textline.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>
#include <cstdio>

namespace {

constexpr double degree = 0.017453292519943295;
// Hy in A/m from the instrument's magnetic amplitude: 1 / (400 pi).
constexpr double magneticFactor = 0.0007957747154594768;
constexpr double electricFactor = 1e-6;
// Relative difference below which a data row's frequency is a table frequency.
constexpr double sameFrequency = 1e-6;

struct Channel {
    QString id;
    double azimuth = 0;  // radians
    int rxid = 0;
};

struct TableRow {
    double freq = 0;
    double moment = 0;
    double phase = 0;  // radians
};

struct DataRow {
    double f = 0;
    double a = 0, ae = 0;  // amplitude and its error
    double p = 0, pe = 0;  // phase and its error, radians
};

struct Block {
    QString idLine;
    QVector<DataRow> rows;
};

// stringToDouble of field i, 0 for a missing field, without a copy of the text.
double number(const QVector<QString> &fields, int i)
{
    if (i >= fields.size())
        return 0.0;
    bool ok = false;
    const double v = fields.at(i).toDouble(&ok);
    return ok ? v : 0.0;
}

bool positiveFrequency(double f)
{
    return f > 0 && std::isfinite(f);
}

// A transmitter line: electrodes A (columns 4-6) and B (9-11), azimuth in 13.
define_Gs transmitterOf(const QVector<QString> &fields)
{
    const double ax = number(fields, 4), ay = number(fields, 5), az = number(fields, 6);
    const double bx = number(fields, 9), by = number(fields, 10), bz = number(fields, 11);
    define_Gs g;
    g.x = (ax + bx) / 2.0;
    g.y = (ay + by) / 2.0;
    g.z = (az + bz) / 2.0;
    g.txlx = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay) + (bz - az) * (bz - az));
    g.txly = 0.0;
    g.angle1 = 0.0;
    g.angle2 = 0.0;
    g.angle3 = number(fields, 13);
    return g;
}

bool isTableFrequency(double f, double tableFreq)
{
    return positiveFrequency(tableFreq) && std::abs(f - tableFreq) / tableFreq < sameFrequency;
}

// The last transmitter-table row whose frequency a data row's frequency
// matches, as a scan of the whole table finds it, in logarithmic time: a
// table of tens of thousands of rows would otherwise cost its square once
// per channel. Rows are sorted by frequency with a range-maximum table over
// their positions; every frequency well inside the match band matches, so
// that part of the band is answered at once, and the thin edges of the band,
// where rounding decides, are tested row by row as the scan would.
class TableIndex
{
public:
    explicit TableIndex(const QVector<TableRow> &table) : table_(table)
    {
        for (int i = 0; i < table.size(); ++i)
            if (positiveFrequency(table[i].freq))
                rows_.push_back({table[i].freq, i});
        std::sort(rows_.begin(), rows_.end(),
                  [](const Row &a, const Row &b) { return a.freq < b.freq; });
        const std::size_t n = rows_.size();
        maxima_.emplace_back();
        for (const Row &r : rows_)
            maxima_[0].push_back(r.position);
        for (std::size_t width = 2; width <= n; width *= 2) {
            const std::vector<int> &below = maxima_.back();
            std::vector<int> level(n - width + 1);
            for (std::size_t i = 0; i < level.size(); ++i)
                level[i] = std::max(below[i], below[i + width / 2]);
            maxima_.push_back(std::move(level));
        }
    }

    // The position of the matching row, -1 for none. Every block repeats
    // the same frequencies, so each answer is kept.
    int last(double f)
    {
        if (!positiveFrequency(f))
            return -1;
        auto known = answers_.find(f);
        if (known == answers_.end())
            known = answers_.emplace(f, search(f)).first;
        return known->second;
    }

private:
    int search(double f) const
    {
        if (f < 1e-290) {  // products below would lose their precision
            int found = -1;
            for (int i = 0; i < table_.size(); ++i)
                if (isTableFrequency(f, table_[i].freq))
                    found = i;
            return found;
        }
        const double outerLow = f * (1 - 1.1e-6), innerLow = f * (1 - 0.99e-6);
        const double innerHigh = f * (1 + 0.99e-6), outerHigh = f * (1 + 1.1e-6);
        const std::size_t a = lowerBound(outerLow), b = lowerBound(innerLow);
        const std::size_t c = upperBound(innerHigh), d = upperBound(outerHigh);
        int found = rangeMax(b, c);
        for (std::size_t i = a; i < b; ++i)
            if (isTableFrequency(f, rows_[i].freq))
                found = std::max(found, rows_[i].position);
        for (std::size_t i = c; i < d; ++i)
            if (isTableFrequency(f, rows_[i].freq))
                found = std::max(found, rows_[i].position);
        return found;
    }

    struct Row {
        double freq;
        int position;
    };

    std::size_t lowerBound(double v) const
    {
        return std::size_t(std::lower_bound(rows_.begin(), rows_.end(), v,
                                            [](const Row &r, double x) { return r.freq < x; }) -
                           rows_.begin());
    }

    std::size_t upperBound(double v) const
    {
        return std::size_t(std::upper_bound(rows_.begin(), rows_.end(), v,
                                            [](double x, const Row &r) { return x < r.freq; }) -
                           rows_.begin());
    }

    // The largest position among rows [from, to).
    int rangeMax(std::size_t from, std::size_t to) const
    {
        if (from >= to)
            return -1;
        int level = 0;
        while ((std::size_t(2) << level) <= to - from)
            ++level;
        const std::vector<int> &m = maxima_[std::size_t(level)];
        return std::max(m[from], m[to - (std::size_t(1) << level)]);
    }

    const QVector<TableRow> &table_;
    std::vector<Row> rows_;
    std::vector<std::vector<int>> maxima_;  // level k: maxima of 2^k rows
    std::unordered_map<double, int> answers_;
};

// A data row, its amplitude and phase taken relative to the transmitter row
// of its frequency (the last one when several match), then the instrument's
// placeholders for missing values put in.
DataRow dataRowOf(const QVector<QString> &fields, const QVector<TableRow> &table, TableIndex &index)
{
    DataRow r;
    r.f = number(fields, 0);
    r.a = number(fields, 1);
    r.ae = number(fields, 2);
    r.p = number(fields, 3) * degree;
    r.pe = number(fields, 4) * degree;
    const int row = index.last(r.f);
    const TableRow *source = row >= 0 ? &table[row] : nullptr;
    if (source) {
        r.a /= source->moment;
        r.p -= source->phase;
    }
    if (r.a < 1e-20)
        r.a = 1.0;
    if (r.ae < 1e-20)
        r.ae = 10.0;
    if (std::abs(r.p) < 1e-20)
        r.p = 100.0;
    if (std::abs(r.pe) < 1e-20)
        r.pe = 10.0;
    return r;
}

// line.toUpper().contains(needle) for an upper-case ASCII needle, without
// the copy when the line is ASCII; the upper case of some other letters is
// ASCII ("ı" gives "I"), so any other line takes the long way.
bool upperContains(const QString &line, QLatin1String needle)
{
    const ushort *s = line.utf16();
    const int n = line.size();
    for (int i = 0; i < n; ++i) {
        if (s[i] > 0x7f)
            return line.toUpper().contains(needle);
    }
    const int m = needle.size();
    for (int i = 0; i + m <= n; ++i) {
        int k = 0;
        while (k < m && (s[i + k] >= 'a' && s[i + k] <= 'z' ? s[i + k] - 32 : s[i + k]) == uchar(needle.data()[k]))
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

bool endsBlock(const QString &line)
{
    // Both marks hold a character no number has; most lines are numbers.
    const ushort *c = line.utf16();
    const ushort *const end = c + line.size();
    while (c < end && *c != ':' && *c != '<' && *c != '>')
        ++c;
    if (c == end)
        return false;
    return upperContains(line, QLatin1String("CH ID:")) || upperContains(line, QLatin1String("<END>"));
}

// Reads the data blocks; line holds the first identification line and the
// blocks end at "<END>", at the end of the file or after one block per channel.
QVector<Block> readBlocks(QTextStream &in, QString line, const QVector<TableRow> &table, int channelCount)
{
    QVector<Block> blocks;
    QVector<QString> fields;
    TableIndex index(table);
    for (;;) {
        Block block;
        block.idLine = line;
        block.rows.reserve(table.size());
        bool more = readDataLine(in, line);  // the column heads
        bool haveNext = false;
        // One row per table row; a block cut short by the next block's
        // heading or by "<END>" keeps the rows it has.
        for (int i = 0; more && i < table.size(); ++i) {
            more = readDataLine(in, line);
            if (more && endsBlock(line)) {
                haveNext = true;
                break;
            }
            if (more) {
                splitDataLine(line, &fields);
                block.rows.append(dataRowOf(fields, table, index));
            }
        }
        blocks.append(block);
        if (!more || (!haveNext && !readDataLine(in, line)))
            break;
        if (upperContains(line, QLatin1String("<END>")) || blocks.size() >= channelCount)
            break;
    }
    return blocks;
}

void setComplex(define_Data *d, const DataRow &r, double factor)
{
    d->value[0] = r.a * std::cos(r.p) * factor;
    d->value[1] = r.a * std::sin(r.p) * factor;
    rotatedAmplitudes(r.a, r.ae, r.p, r.pe, &d->err[0], &d->err[1]);
    d->err[0] *= factor / 100.0;
    d->err[1] *= factor / 100.0;
}

// The values of one row in the data type; false when the type takes nothing
// from this block (or, for Zxy, when the Hy block has no such row).
// electric and magnetic tell whether the block's identification line holds
// "EX" and "HY" (upper-case test).
bool setValues(define_Data *d, int dataType, const Block &block, int row, bool electric, bool magnetic,
               bool isHyBlock, const Block &hy)
{
    const DataRow &r = block.rows.at(row);
    if (dataType == 2 && electric) {
        setComplex(d, r, electricFactor);
    } else if (dataType == 15 && electric) {
        d->value[0] = r.a * electricFactor;
        d->value[1] = 0.0;
        d->err[0] = r.ae * electricFactor / 100.0;
        d->err[1] = d->err[0];
    } else if (dataType == 11 && magnetic) {
        setComplex(d, r, magneticFactor);
    } else if (dataType == 4 && !isHyBlock) {
        if (row >= hy.rows.size())
            return false;
        const DataRow &h = hy.rows.at(row);
        const double factor = electricFactor / magneticFactor;
        const double amplitude = r.a / h.a * factor;
        const double phase = r.p - h.p;
        d->value[0] = amplitude * std::cos(phase);
        d->value[1] = amplitude * std::sin(phase);
        rotatedAmplitudesOfPair(r.a, r.ae, r.p, r.pe, h.a, h.ae, h.p, h.pe, &d->err[0], &d->err[1]);
        d->err[0] *= factor;
        d->err[1] *= factor;
    } else {
        return false;
    }
    return true;
}

} // namespace

void ReadV8File(QString path, QVector<define_Gs> *gs, QVector<define_Ps> *ps, QVector<define_Rx> *rx,
                QVector<define_Dt> dt, QVector<define_Data> *data)
{
    const QString suffix = fieldFileSuffix(path);
    if (dt.isEmpty())
        return;
    const int dataType = dt.last().dtid;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    QString line;
    if (!readDataLine(in, line) || !line.toUpper().contains(QLatin1String("CSAMT")))
        return;
    if (!readDataLine(in, line) || !line.toUpper().contains(QLatin1String("<SURVEY INFORMATION>")))
        return;

    do {
        if (!readDataLine(in, line))
            return;
    } while (!line.toLower().contains(QLatin1String("<channel")));
    readDataLine(in, line);  // the column heads

    // Only the first transmitter line counts. Without one the frequencies
    // have no source to belong to, and the file gives nothing.
    for (;;) {
        if (!readDataLine(in, line) || line.contains(QLatin1Char('<')))
            return;
        if (line.toLower().contains(QLatin1String("tx")))
            break;
    }
    QVector<QString> fields;
    splitDataLine(line, &fields);
    define_Gs transmitter = transmitterOf(fields);
    int sourceId = -1;
    if (!findGsByGeometry(transmitter, *gs, &sourceId)) {
        sourceId = gs->size();
        transmitter.gsid = qint16(sourceId);
        gs->append(transmitter);
    }

    QVector<Channel> channels;
    for (;;) {
        readDataLine(in, line);
        if (line.toLower().contains(QLatin1String("<data>")))
            break;
        splitDataLine(line, &fields);
        const bool dipole = fields.size() == 14;
        if (!dipole && fields.size() != 9)
            break;
        define_Rx r;
        if (dipole) {
            r.x = (number(fields, 4) + number(fields, 9)) / 2.0;
            r.y = (number(fields, 5) + number(fields, 10)) / 2.0;
            r.z = (number(fields, 6) + number(fields, 11)) / 2.0;
        } else {
            r.x = number(fields, 4);
            r.y = number(fields, 5);
            r.z = number(fields, 6);
        }
        const double azimuth = number(fields, dipole ? 13 : 8);
        int near = -1;
        const bool occupied = findRxByPosition(r, *rx, &near);
        if (occupied) {
            // A second channel at the same site gets a place of its own.
            r.x = rx->last().x + r.x + 1.0;
            r.y = rx->last().y + r.y + 1.0;
        }
        r.rxid = qint16(rx->size());
        r.name = fields.at(2) + QLatin1Char('_') + suffix;
        r.res = path;
        rx->append(r);
        std::printf("%s%d\n", occupied ? "I am Old. " : "I am New! ", int(r.rxid));
        std::fflush(stdout);
        channels.append(Channel{fields.at(2), azimuth * degree, r.rxid});
    }

    if (!readDataLine(in, line) || !line.toLower().contains(QLatin1String(":tx")))
        return;
    readDataLine(in, line);  // the column heads

    QVector<TableRow> table;
    FrequencyIndex frequencies(*ps, sourceId);
    for (;;) {
        if (!readDataLine(in, line))
            return;
        if (upperContains(line, QLatin1String("CH ID:")))
            break;
        splitDataLine(line, &fields);
        TableRow t;
        t.freq = number(fields, 0);
        t.moment = number(fields, 1);
        t.phase = number(fields, 3) * degree;
        table.append(t);
        if (positiveFrequency(t.freq) && frequencies.find(t.freq) < 0) {
            define_Ps p;
            p.psid = qint16(ps->size());
            p.gsid = qint16(sourceId);
            p.freq = t.freq;
            p.moment = t.moment;
            p.phase = t.phase;
            p.npol = 1;
            p.res = QStringLiteral("2");
            ps->append(p);
            frequencies.add(p);
        }
    }

    QVector<Block> blocks;
    if (!channels.isEmpty())
        blocks = readBlocks(in, line, table, channels.size());
    file.close();

    int hyBlock = blocks.size() - 1;
    for (int b = 0; b < blocks.size(); ++b) {
        if (blocks.at(b).idLine.toUpper().contains(QLatin1String("HY"))) {
            hyBlock = b;
            break;
        }
    }

    const QString fileName = QFileInfo(path).fileName();
    // Room for a measurement per row at once: records are large, and growing
    // the vector step by step would copy them over and over.
    int rowCount = 0;
    for (const Block &block : qAsConst(blocks))
        rowCount += block.rows.size();
    if (data->capacity() < data->size() + rowCount)
        data->reserve(qMax(data->size() + rowCount, 2 * data->size()));
    int channel = channels.size() - 1;
    std::unordered_map<double, int> psidOf;  // frequency -> its record's id, or -1
    for (int b = 0; b < blocks.size(); ++b) {
        const Block &block = blocks.at(b);
        splitDataLine(block.idLine, &fields);
        const QString id = fields.value(2);
        for (int c = 0; c < channels.size(); ++c) {
            if (channels.at(c).id == id) {
                channel = c;
                break;
            }
        }
        const QString upper = block.idLine.toUpper();
        const bool electric = upper.contains(QLatin1String("EX"));
        const bool magnetic = upper.contains(QLatin1String("HY"));
        for (int i = 0; i < block.rows.size(); ++i) {
            const DataRow &r = block.rows.at(i);
            if (!positiveFrequency(r.f))
                continue;
            // Every block repeats the table's frequencies: each is looked up once.
            auto known = psidOf.find(r.f);
            if (known == psidOf.end())
                known = psidOf.emplace(r.f, frequencies.find(r.f)).first;
            const int psid = known->second;
            if (psid < 0)
                continue;
            define_Data d;
            if (!setValues(&d, dataType, block, i, electric, magnetic, b == hyBlock, blocks.at(hyBlock)))
                continue;
            d.did = qint16(data->size());
            d.psid = qint16(psid);
            d.rxid = qint16(channels.at(channel).rxid);
            d.dtid = qint16(dataType);
            d.mask = 1;
            d.res = fileName;
            d.angle1 = 0.0;
            d.angle2 = 0.0;
            d.angle3 = channels.at(channel).azimuth;
            data->append(std::move(d));
        }
    }

    dropReceiversWithoutData(rx, *data);
}
