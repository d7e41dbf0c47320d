#include "imptextfile.h"

#include "datatypeheads.h"
#include "model/datatypes.h"
#include "model/matching.h"
#include "model/textline.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

using Fields = QVector<QString>;

QString fieldAt(const Fields &fields, int i)
{
    return i < fields.size() ? fields.at(i) : QString();
}

// A missing field reads as 0, like one that is not a number.
double numberAt(const Fields &fields, int i)
{
    return stringToDouble(fieldAt(fields, i));
}

// Counts written as numbers are truncated towards zero; clamping first keeps
// absurd values (1e300, nan) from overflowing the conversion.
int countAt(const Fields &fields, int i)
{
    const double v = numberAt(fields, i);
    if (std::isnan(v))
        return 0;
    return int(std::trunc(std::fmax(-1e9, std::fmin(1e9, v))));
}

struct SiteEntry {
    QString name;  // null when the site line had no field
    int valueCount = 0;
    double value[12] = {};
    double err[12] = {};
};

// One block as the file gives it, before anything is matched or added.
struct Block {
    bool naturalField = false;
    Fields source;
    QString flag;
    int ncomp = 0;
    QVector<double> x, y, z;
    int code = -1;
    QVector<SiteEntry> sites;
};

enum class BlockResult { Complete, Unrecognised, Cut };

BlockResult readBlock(QTextStream &in, Block *b)
{
    QString line;
    Fields fields;

    if (!readDataLine(in, line))
        return BlockResult::Cut;
    splitDataLine(line, &b->source);
    b->naturalField = b->source.size() == 3;
    // A controlled-source line short of its 13 fields reads its missing
    // numbers as 0, the flag included.
    b->flag = b->naturalField ? QStringLiteral("0")
                              : (b->source.size() > 3 ? b->source.at(3) : QStringLiteral("0"));
    b->ncomp = countAt(b->source, 1);
    int n = std::max(0, countAt(b->source, 2));

    // The x line bounds the number of sites, so no count of the file can make
    // the reader hold more than the line's fields.
    if (!readDataLine(in, line))
        return BlockResult::Cut;
    splitDataLine(line, &fields);
    n = std::min(n, int(fields.size()));
    for (int i = 0; i < n; ++i)
        b->x.append(stringToDouble(fields.at(i)));
    for (QVector<double> *coords : {&b->y, &b->z}) {
        if (!readDataLine(in, line))
            return BlockResult::Cut;
        splitDataLine(line, &fields);
        for (int i = 0; i < n; ++i)
            coords->append(numberAt(fields, i));
    }

    if (!readDataLine(in, line))
        return BlockResult::Cut;
    splitDataLine(line, &fields);
    define_Dt heads;
    heads.ncomp = qint16(b->ncomp >= 0 && b->ncomp <= 12 ? b->ncomp : -1);
    for (int i = 0; i < 12 && i < fields.size(); ++i)
        heads.head[i] = fields.at(i);
    b->code = classifyDataType(heads, 1);
    // Zxy and Zyx columns of a natural-field source are off-diagonal MT
    // impedances; the block's own source line says which kind it is.
    if (b->code == 7 && b->flag.contains(QLatin1Char('0')))
        b->code = 34;
    if (b->code < 0)
        return BlockResult::Unrecognised;
    const int ncomp = b->ncomp;  // 2 to 12 once the type is known

    for (int k = 0; k < n; ++k) {
        if (!readDataLine(in, line))
            return BlockResult::Cut;
        splitDataLine(line, &fields);
        SiteEntry site;
        if (!fields.isEmpty())
            site.name = fields.at(0);
        site.valueCount = std::max(0, std::min(12, int(fields.size()) - 1));
        for (int j = 0; j < site.valueCount; ++j)
            site.value[j] = stringToDouble(fields.at(j + 1));
        // Errors follow as white-space separated numbers, normally on the next
        // line; one that is not a number reads as 0 and is left in the stream.
        for (int j = 0; j < ncomp; ++j) {
            double e = 0.0;
            in >> e;
            if (in.status() == QTextStream::ReadPastEnd)
                return BlockResult::Cut;
            site.err[j] = in.status() == QTextStream::Ok ? e : 0.0;
            in.resetStatus();
        }
        b->sites.append(site);
    }
    return BlockResult::Complete;
}

// The position of the receiver with that id: normally the id itself.
int receiverIndex(const QVector<define_Rx> &rx, int rxid)
{
    if (rxid >= 0 && rxid < rx.size() && quint16(rx.at(rxid).rxid) == rxid)
        return rxid;
    for (int i = 0; i < rx.size(); ++i) {
        if (quint16(rx.at(i).rxid) == rxid)
            return i;
    }
    return -1;
}

void addBlock(const Block &b, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
              QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data)
{
    define_Gs g;
    const int count = gs->size();
    g.gsid = qint16(count);
    g.name = QStringLiteral("GS") + QString::number(count);
    g.flag = b.flag;
    if (b.naturalField) {
        g.x = g.y = g.z = 0.0;
        g.txlx = g.txly = 0.0;
    } else {
        g.x = numberAt(b.source, 4);
        g.y = numberAt(b.source, 5);
        g.z = numberAt(b.source, 6);
        g.txlx = numberAt(b.source, 8);
        g.txly = numberAt(b.source, 9);
        g.angle1 = numberAt(b.source, 10);
        g.angle2 = numberAt(b.source, 11);
        g.angle3 = numberAt(b.source, 12);
    }
    int gsid = -1;
    if (!findGsByGeometry(g, *gs, &gsid)) {
        gsid = count;
        gs->append(g);
    }

    define_Ps p;
    p.psid = qint16(ps->size());
    p.gsid = qint16(gsid);
    p.freq = numberAt(b.source, 0);
    p.moment = b.naturalField ? 1.0 : numberAt(b.source, 7);
    p.phase = 0.0;
    p.npol = 1;
    p.res = b.flag;
    int psid = -1;
    if (!findPsByFrequency(p, *ps, &psid)) {
        psid = p.psid;
        ps->append(p);
    }

    QVector<int> rxids;
    for (int i = 0; i < b.x.size(); ++i) {
        define_Rx r;
        r.x = b.x.at(i);
        r.y = b.y.at(i);
        r.z = b.z.at(i);
        int rxid = -1;
        if (!findRxByPosition(r, *rx, &rxid)) {
            rxid = rx->size();
            r.rxid = qint16(rxid);
            rx->append(r);
        }
        rxids.append(rxid);
    }

    const define_Dt type = standardDataType(b.code);
    int index = -1;
    if (!findDtIndex(type, *dt, &index))
        dt->append(type);

    for (int k = 0; k < b.sites.size(); ++k) {
        const SiteEntry &site = b.sites.at(k);
        const int at = receiverIndex(*rx, rxids.at(k));
        if (at >= 0 && !site.name.isNull())
            (*rx)[at].name = site.name;
        define_Data d;
        d.did = qint16(data->size());
        d.psid = qint16(psid);
        d.rxid = qint16(rxids.at(k));
        d.dtid = qint16(b.code);
        d.mask = 1;
        for (int j = 0; j < site.valueCount; ++j)
            d.value[j] = site.value[j];
        for (int j = 0; j < b.ncomp; ++j)
            d.err[j] = site.err[j];
        data->append(d);
    }
}

} // namespace

void ReadIMPTextFile(QString path, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
                     QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data,
                     bool append, bool removeAfterRead)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    if (!append) {
        gs->clear();
        ps->clear();
        rx->clear();
        dt->clear();
        data->clear();
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");

    // Title, unit and sign lines: the units only ever reached the classifier,
    // which does not look at them, and the sign is not used.
    QString line;
    for (int i = 0; i < 3; ++i)
        readDataLine(in, line);

    Fields fields;
    readDataLine(in, line);
    splitDataLine(line, &fields);
    if (fields.isEmpty())
        return;
    const int blocks = fields.at(0).toInt(nullptr, 10);  // 0 when not an integer

    for (int i = 0; i < blocks; ++i) {
        Block b;
        if (readBlock(in, &b) != BlockResult::Complete)
            return;
        addBlock(b, gs, ps, rx, dt, data);
    }
    file.close();
    if (removeAfterRead)
        file.remove();
}
