#include "workdatafile.h"

#include <utility>

#include "model/matching.h"
#include "streamfields.h"

#include <QBuffer>
#include <QFile>
#include <QHash>

namespace {

// The records of one file, in file order.
struct WorkData {
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
    QString title;
};

define_Gs readGs(FieldReader &r)
{
    define_Gs g;
    r >> g.gsid >> g.x >> g.y >> g.z >> g.angle1 >> g.angle2 >> g.angle3 >> g.txlx >> g.txly
      >> g.name >> g.flag;
    return g;
}

define_Dt readDt(FieldReader &r)
{
    define_Dt t;
    r >> t.dtid >> t.name >> t.ncomp;
    for (QString &h : t.head)
        r >> h;
    for (QString &u : t.unit)
        r >> u;
    r >> t.res;
    return t;
}

define_Data readData(FieldReader &r)
{
    define_Data d;
    r >> d.did >> d.psid >> d.rxid >> d.dtid >> d.mask >> d.res >> d.angle1 >> d.angle2 >> d.angle3;
    for (int i = 0; i < 12; ++i)
        r >> d.value[i] >> d.err[i];
    return d;
}

// Appends records while the count lasts and every field of a record was
// there; a record cut short is not kept.
template <typename Record>
bool readGroup(FieldReader &r, qint32 count, Record (*readOne)(FieldReader &), QVector<Record> *out)
{
    for (qint32 i = 0; i < count; ++i) {
        Record rec = readOne(r);
        if (!r.ok())
            return false;
        out->append(std::move(rec));
    }
    return true;
}

// Reads as much of the file as is there; true when it was read to its end.
bool readFile(const QString &path, WorkData *wd)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read whole first: the text fields test the bytes left, which on a file
    // would ask the file system for its size every time.
    QByteArray bytes = file.readAll();
    file.close();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FieldReader r(&buffer);
    quint32 magic = 0;  // read, not tested: files of other first words read the same way
    qint32 nGs = 0, nPs = 0, nRx = 0, nDt = 0, nData = 0;
    r >> magic >> wd->title >> nGs >> nPs >> nRx >> nDt >> nData;
    if (!r.ok())
        return false;
    return readGroup(r, nGs, readGs, &wd->gs) && readGroup(r, nPs, readPsFields, &wd->ps)
           && readGroup(r, nRx, readRxFields, &wd->rx) && readGroup(r, nDt, readDt, &wd->dt)
           && readGroup(r, nData, readData, &wd->data);
}

// Old-to-new id pairs; the first pair of an old id is the one that counts.
class IdMap
{
public:
    void add(qint16 oldId, qint16 newId)
    {
        if (!map.contains(quint16(oldId)))
            map.insert(quint16(oldId), newId);
    }
    qint16 translate(qint16 id) const { return map.value(quint16(id), id); }

private:
    QHash<quint16, qint16> map;
};

void mergeInto(const WorkData &wd, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
               QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data)
{
    IdMap gsMap, psMap, rxMap;

    // Transmitters of two work methods are never one: joined, a method's
    // frequencies and measurements would go into the other method's file.
    // Each is looked up among the target transmitters of its own method.
    QHash<QString, QVector<define_Gs>> byMethod;
    for (const define_Gs &g : qAsConst(*gs))
        byMethod[g.flag].append(g);
    for (define_Gs g : wd.gs) {
        int found = -1;
        QVector<define_Gs> &sameMethod = byMethod[g.flag];
        if (findGsByGeometry(g, sameMethod, &found)) {
            gsMap.add(g.gsid, qint16(found));
        } else {
            const qint16 id = qint16(gs->size());
            gsMap.add(g.gsid, id);
            g.gsid = id;
            gs->append(g);
            sameMethod.append(g);
        }
    }
    for (define_Ps p : wd.ps) {
        p.gsid = gsMap.translate(p.gsid);
        int found = -1;
        if (findPsByFrequency(p, *ps, &found)) {
            psMap.add(p.psid, qint16(found));
        } else {
            const qint16 id = qint16(ps->size());
            psMap.add(p.psid, id);
            p.psid = id;
            ps->append(p);
        }
    }
    for (define_Rx x : wd.rx) {
        int found = -1;
        if (findRxByPosition(x, *rx, &found)) {
            rxMap.add(x.rxid, qint16(found));
        } else {
            const qint16 id = qint16(rx->size());
            rxMap.add(x.rxid, id);
            x.rxid = id;
            rx->append(x);
        }
    }
    for (const define_Dt &t : wd.dt) {
        int index = -1;
        if (!findDtIndex(t, *dt, &index))
            dt->append(t);
    }
    for (define_Data d : wd.data) {
        d.psid = psMap.translate(d.psid);
        d.rxid = rxMap.translate(d.rxid);
        d.did = qint16(data->size());
        data->append(std::move(d));
    }
}

} // namespace

bool WriteWorkDataFile(QString path, QVector<define_Gs> gs, QVector<define_Ps> ps,
                       QVector<define_Rx> rx, QVector<define_Dt> dt, QVector<define_Data> data,
                       QString title)
{
    return saveFieldFile(path, [&](QDataStream &out) {
        out << workDataMagic << title << qint32(gs.size()) << qint32(ps.size()) << qint32(rx.size())
            << qint32(dt.size()) << qint32(data.size());
        for (const define_Gs &g : qAsConst(gs))
            out << g.gsid << g.x << g.y << g.z << g.angle1 << g.angle2 << g.angle3 << g.txlx << g.txly
                << g.name << g.flag;
        for (const define_Ps &p : qAsConst(ps))
            writePsFields(out, p);
        for (const define_Rx &x : qAsConst(rx))
            writeRxFields(out, x);
        for (const define_Dt &t : qAsConst(dt)) {
            out << t.dtid << t.name << t.ncomp;
            for (const QString &h : t.head)
                out << h;
            for (const QString &u : t.unit)
                out << u;
            out << t.res;
        }
        for (const define_Data &d : qAsConst(data)) {
            out << d.did << d.psid << d.rxid << d.dtid << d.mask << d.res << d.angle1 << d.angle2
                << d.angle3;
            for (int i = 0; i < 12; ++i)
                out << d.value[i] << d.err[i];
        }
    });
}

bool ReadWorkDataFile(QString path, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
                      QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data,
                      QString *title, bool append)
{
    if (!append) {
        gs->clear();
        ps->clear();
        rx->clear();
        dt->clear();
        data->clear();
    }
    WorkData wd;
    const bool complete = readFile(path, &wd);
    *gs += wd.gs;
    *ps += wd.ps;
    *rx += wd.rx;
    *dt += wd.dt;
    *data += wd.data;
    *title = wd.title;
    return complete;
}

bool MergeWorkDataFile(QString path, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
                       QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data,
                       QString *title, bool merge)
{
    if (!merge)
        return ReadWorkDataFile(path, gs, ps, rx, dt, data, title, false);
    WorkData wd;
    const bool complete = readFile(path, &wd);
    mergeInto(wd, gs, ps, rx, dt, data);
    *title = wd.title;
    return complete;
}
