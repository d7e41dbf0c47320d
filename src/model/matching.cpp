// Record matching and maintenance of a data set.
//
// The look-ups scan in vector order and the first record that passes wins.
// Every comparison is strict. Frequencies are compared relative to the
// magnitude of the probe (lookupPsId) or of the sum (findPsByFrequency), so a
// frequency of 0 or NaN matches nothing, and a negative one (never stored by
// a reader) matches only frequencies close to it. Ids are 16 bits and read
// as unsigned, as the stored files hold them.
#include "matching.h"

#include "idw.h"

#include <cmath>
#include <vector>

int lookupPsId(double freq, int gsid, QVector<define_Ps> ps)
{
    const qint16 transmitter = static_cast<qint16>(gsid);
    for (const define_Ps &r : qAsConst(ps)) {
        if (r.gsid == transmitter && std::fabs(r.freq - freq) / std::fabs(freq) < 0.001)
            return static_cast<quint16>(r.psid);
    }
    return -1;
}

bool isSamePosition(const define_Rx &a, const define_Rx &b)
{
    return std::fabs(a.x - b.x) < 0.00001 && std::fabs(a.y - b.y) < 0.00001 && std::fabs(a.z - b.z) < 0.00001;
}

bool findRxByPosition(const define_Rx &rx, const QVector<define_Rx> &rxs, int *rxid)
{
    *rxid = -1;
    for (const define_Rx &r : qAsConst(rxs)) {
        const double dx = rx.x - r.x, dy = rx.y - r.y, dz = rx.z - r.z;
        if (dx * dx + dy * dy + dz * dz < 1) {
            *rxid = static_cast<quint16>(r.rxid);
            return true;
        }
    }
    return false;
}

bool findGsByGeometry(define_Gs gs, QVector<define_Gs> gss, int *gsid)
{
    *gsid = -1;
    for (const define_Gs &r : qAsConst(gss)) {
        const double dx = gs.x - r.x, dy = gs.y - r.y, dz = gs.z - r.z;
        const double d1 = gs.angle1 - r.angle1, d2 = gs.angle2 - r.angle2, d3 = gs.angle3 - r.angle3;
        const double dl = gs.txlx - r.txlx, dw = gs.txly - r.txly;
        if (dx * dx + dy * dy + dz * dz < 1 && d1 * d1 + d2 * d2 + d3 * d3 < 1 && dl * dl + dw * dw < 1) {
            *gsid = static_cast<quint16>(r.gsid);
            return true;
        }
    }
    return false;
}

bool findPsByFrequency(define_Ps ps, QVector<define_Ps> pss, int *psid)
{
    *psid = -1;
    for (const define_Ps &r : qAsConst(pss)) {
        if (ps.gsid == r.gsid && std::fabs(ps.freq - r.freq) / std::fabs(ps.freq + r.freq) < 0.0001) {
            *psid = static_cast<quint16>(r.psid);
            return true;
        }
    }
    return false;
}

bool findDtIndex(define_Dt dt, QVector<define_Dt> dts, int *index)
{
    *index = -1;
    for (int i = 0; i < dts.size(); ++i) {
        if (dts[i].dtid == dt.dtid) {
            *index = i;
            return true;
        }
    }
    return false;
}

void negateElevations(QVector<define_Rx> *rxs, QVector<define_Gs> *gss)
{
    if (rxs)
        for (define_Rx &r : *rxs)
            r.z = -r.z;
    if (gss)
        for (define_Gs &g : *gss)
            g.z = -g.z;
}

void dropReceiversWithoutData(QVector<define_Rx> *rxs, QVector<define_Data> data)
{
    if (!rxs)
        return;
    std::vector<bool> used(65536, false);
    for (const define_Data &d : qAsConst(data))
        used[static_cast<quint16>(d.rxid)] = true;
    QVector<define_Rx> kept;
    kept.reserve(rxs->size());
    for (const define_Rx &r : qAsConst(*rxs))
        if (used[static_cast<quint16>(r.rxid)])
            kept.append(r);
    *rxs = kept;
}

// Without terrain points there is nothing to interpolate from; the
// receivers keep their elevations rather than all becoming 0.
void interpolateRxElevations(QVector<define_Rx> terrain, QVector<define_Rx> *rxs)
{
    if (!rxs || terrain.isEmpty())
        return;
    const int n = terrain.size();
    const define_Rx *points = terrain.constData();
    std::vector<double> xs(n), ys(n), zs(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = points[i].x;
        ys[i] = points[i].y;
        zs[i] = points[i].z;
    }
    const IdwPointIndex index(xs.data(), ys.data(), zs.data(), n);
    for (define_Rx &r : *rxs)
        r.z = index.interpolate(r.x, r.y, 0, 8, 1);
}
