#include "stashfile.h"

#include "model/datatypes.h"
#include "streamfields.h"

#include <QBuffer>
#include <QFile>

#include <limits>
#include <utility>

namespace {

// The fewest bytes a record of each list takes (texts at their shortest,
// the 4-byte empty or null form), so a count the bytes left cannot hold is
// refused before any record is read.
constexpr qint64 minGsBytes = 2 + 8 * 8 + 4 + 4;
constexpr qint64 minPsBytes = 2 + 2 + 3 * 8 + 2 + 4;
constexpr qint64 minDtBytes = 2;
constexpr qint64 minRxBytes = 2 + 3 * 8 + 4 + 4;
constexpr qint64 minDataBytes = 5 * 2 + 3 * 8 + 24 * 8 + 4;
constexpr qint64 minTabBytes = 4 + 5 * 4;

constexpr qint32 lastKindOfData = 6;
// There are 65536 data-type codes; a longer list of them is no table's. A
// code takes two bytes in the file but a whole row in memory, so the list is
// bounded by this rather than by the bytes left.
constexpr qint32 maxDataTypes = 65536;

void writeContents(QDataStream &out, const StashContents &stash)
{
    out << stash.settings << qint32(stash.tabs.size());
    for (const StashTab &tab : stash.tabs) {
        const SurveySet &s = tab.set;
        out << tab.path;
        out << qint32(s.gs.size());
        for (const define_Gs &g : s.gs)
            out << g;
        out << qint32(s.ps.size());
        for (const define_Ps &p : s.ps)
            writePsFields(out, p);
        out << qint32(s.dt.size());
        for (const define_Dt &t : s.dt)
            out << t.dtid;
        out << qint32(s.rx.size());
        for (const define_Rx &x : s.rx)
            writeRxFields(out, x);
        out << qint32(s.data.size());
        for (const define_Data &d : s.data)
            out << d;
    }
}

define_Gs readGs(FieldReader &r)
{
    define_Gs g;
    r >> g.gsid >> g.x >> g.y >> g.z >> g.angle1 >> g.angle2 >> g.angle3 >> g.txlx >> g.txly
      >> g.flag >> g.name;
    return g;
}

define_Dt readDt(FieldReader &r)
{
    qint16 code = 0;
    r >> code;
    define_Dt t = standardDataType(code);
    // The "UNKNOWN" row answers a code the table lacks; the code itself is
    // what the measurements refer to, and what a later stash writes again.
    t.dtid = code;
    return t;
}

define_Data readData(FieldReader &r)
{
    define_Data d;
    r >> d;
    return d;
}

// A count, then that many records; false when the count is negative, more
// than the bytes left can hold, or a record is not complete.
template <typename Record>
bool readList(FieldReader &r, qint64 minBytes, Record (*readOne)(FieldReader &), QVector<Record> *out,
              qint32 maxCount = std::numeric_limits<qint32>::max())
{
    qint32 count = 0;
    r >> count;
    if (!r.ok() || count < 0 || count > maxCount || count > r.bytesLeft() / minBytes)
        return false;
    for (qint32 i = 0; i < count; ++i) {
        Record rec = readOne(r);
        if (!r.ok())
            return false;
        out->append(std::move(rec));
    }
    return true;
}

bool readSettings(FieldReader &r, DataWizardSettings *s)
{
    quint8 recover = 0;
    r >> s->D1Type >> s->D2Type >> s->D2FileName >> s->D3DataType >> s->D3DtType >> s->D3RotateIndex
      >> s->D3Angle >> s->D3CoordDirIndex >> recover >> s->Oref_X >> s->Oref_Y >> s->latref >> s->lonref;
    s->bIsRecover = recover != 0;
    return r.ok() && recover <= 1 && s->D1Type >= 0 && s->D1Type <= lastKindOfData;
}

bool readTab(FieldReader &r, StashTab *tab)
{
    r >> tab->path;
    SurveySet &s = tab->set;
    return r.ok() && readList(r, minGsBytes, readGs, &s.gs) && readList(r, minPsBytes, readPsFields, &s.ps)
           && readList(r, minDtBytes, readDt, &s.dt, maxDataTypes) && readList(r, minRxBytes, readRxFields, &s.rx)
           && readList(r, minDataBytes, readData, &s.data);
}

} // namespace

QByteArray encodeStash(const StashContents &stash)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    setUpFieldStream(out);
    writeContents(out, stash);
    return bytes;
}

bool decodeStash(const QByteArray &bytes, StashContents *stash)
{
    QByteArray data = bytes;  // shared, not copied: QBuffer only reads it
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    FieldReader r(&buffer);

    StashContents read;
    qint32 tabCount = 0;
    if (!readSettings(r, &read.settings))
        return false;
    r >> tabCount;
    if (!r.ok() || tabCount < 0 || tabCount > r.bytesLeft() / minTabBytes)
        return false;
    for (qint32 i = 0; i < tabCount; ++i) {
        StashTab tab;
        if (!readTab(r, &tab))
            return false;
        read.tabs.append(std::move(tab));
    }
    if (r.bytesLeft() != 0)
        return false;
    *stash = std::move(read);
    return true;
}

bool writeStash(const QString &path, const StashContents &stash)
{
    return saveFieldFile(path, [&stash](QDataStream &out) { writeContents(out, stash); });
}

bool readStash(const QString &path, StashContents *stash)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return decodeStash(file.readAll(), stash);
}
