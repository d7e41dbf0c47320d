#include "impfile.h"

#include "model/datatypes.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {

// Ids are 16-bit; the file holds their unsigned value plus one, so -1 is 65536.
qint32 storedId(qint16 id)
{
    return static_cast<qint32>(static_cast<quint16>(id)) + 1;
}

qint32 storedCode(qint16 code)
{
    return static_cast<qint32>(static_cast<quint16>(code));
}

// One byte per character (per code point, so a character beyond the basic
// plane is one question mark, not two).
QByteArray latin1Name(const QString &name)
{
    QByteArray bytes;
    const QVector<uint> codePoints = name.toUcs4();
    bytes.reserve(codePoints.size());
    for (uint c : codePoints)
        bytes.append(c <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}

// Reads from a buffer that holds the whole file, never past its end.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : bytes_(bytes), stream_(bytes_)
    {
        stream_.setVersion(QDataStream::Qt_4_8);
        stream_.setByteOrder(QDataStream::LittleEndian);
    }

    bool holds(qint64 n) const { return n >= 0 && n <= bytes_.size() - stream_.device()->pos(); }

    // 0 when fewer than four bytes are left.
    qint32 int32()
    {
        qint32 v = 0;
        if (holds(4))
            stream_ >> v;
        return v;
    }
    // An id: the stored value minus one, taken to 16 bits. The subtraction
    // wraps in 32 unsigned bits, so -2^31 gives the low 16 bits that every
    // other value gives (-1 here) without overflowing.
    qint16 id()
    {
        const quint32 stored = static_cast<quint32>(int32());
        return static_cast<qint16>(static_cast<quint16>(stored - 1u));
    }
    double real()
    {
        double v = 0;
        stream_ >> v;
        return v;
    }
    QByteArray raw(int n)
    {
        QByteArray b(n, '\0');
        stream_.readRawData(b.data(), n);
        return b;
    }

private:
    QByteArray bytes_;
    QDataStream stream_;
};

// Sizes of the records without their variable parts.
constexpr int gsBytes = 2 * 4 + 8 * 8;
constexpr int psBytes = 2 * 4 + 2 * 8;
constexpr int rxHeadBytes = 2 * 4;
constexpr int rxTailBytes = 3 * 8;
constexpr int dtBytes = 4;
constexpr int dataHeadBytes = 5 * 4;

} // namespace

bool WriteIMPFile(QString path, QVector<define_Gs> gss, QVector<define_Ps> pss, QVector<define_Rx> rxs,
                  QVector<define_Dt> dts, QVector<define_Data> data)
{
    QSaveFile file(path);
    // Where no file can be created beside it, the existing file is written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_4_8);
    out.setByteOrder(QDataStream::LittleEndian);

    out << qint32(1) << qint32(gss.size()) << qint32(pss.size()) << qint32(rxs.size()) << qint32(dts.size())
        << qint32(data.size());
    for (const define_Gs &gs : qAsConst(gss)) {
        out << storedId(gs.gsid) << qint32(gs.flag.toInt(nullptr, 10));
        out << gs.x << gs.y << gs.z << gs.angle1 << gs.angle2 << gs.angle3 << gs.txlx << gs.txly;
    }
    for (const define_Ps &ps : qAsConst(pss))
        out << storedId(ps.psid) << storedId(ps.gsid) << ps.freq << ps.moment;
    for (const define_Rx &rx : qAsConst(rxs)) {
        const QByteArray name = latin1Name(rx.name);
        out << storedId(rx.rxid) << qint32(name.size());
        out.writeRawData(name.constData(), name.size());
        out << rx.x << rx.y << rx.z;
    }
    for (const define_Dt &dt : qAsConst(dts))
        out << storedCode(dt.dtid);
    // The component count comes from the built-in table alone; ask it once per code.
    qint16 lastCode = 0;
    int ncomp = standardDataType(0).ncomp;
    for (const define_Data &d : qAsConst(data)) {
        if (d.dtid != lastCode) {
            lastCode = d.dtid;
            ncomp = standardDataType(d.dtid).ncomp;
        }
        out << storedId(d.did) << storedId(d.psid) << storedId(d.rxid) << storedCode(d.dtid) << storedCode(d.mask);
        for (int i = 0; i < ncomp; ++i)
            out << d.value[i] << d.err[i];
    }
    if (out.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void ReadIMPFile(QString path, QVector<define_Gs> *gss, QVector<define_Ps> *pss, QVector<define_Rx> *rxs,
                 QVector<define_Dt> *dts, QVector<define_Data> *data, bool append)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();

    if (!append) {
        gss->clear();
        pss->clear();
        rxs->clear();
        dts->clear();
        data->clear();
    }
    // With append, what this file brought is told apart by these sizes.
    const int gsStart = gss->size(), psStart = pss->size(), rxStart = rxs->size();
    const int dtStart = dts->size(), dataStart = data->size();

    Reader in(bytes);
    if (in.int32() < 0)
        return;
    const qint32 nGs = in.int32(), nPs = in.int32(), nRx = in.int32(), nDt = in.int32(), nData = in.int32();

    [&] {
        for (qint32 i = 0; i < nGs; ++i) {
            if (!in.holds(gsBytes))
                return;
            define_Gs gs;
            gs.gsid = in.id();
            gs.flag = QString::number(in.int32());
            gs.x = in.real();
            gs.y = in.real();
            gs.z = in.real();
            gs.angle1 = in.real();
            gs.angle2 = in.real();
            gs.angle3 = in.real();
            gs.txlx = in.real();
            gs.txly = in.real();
            gss->append(gs);
        }
        const QString psRes = gss->isEmpty() ? define_Ps().res : gss->first().flag;
        for (qint32 i = 0; i < nPs; ++i) {
            if (!in.holds(psBytes))
                return;
            define_Ps ps;
            ps.psid = in.id();
            ps.gsid = in.id();
            ps.freq = in.real();
            ps.moment = in.real();
            ps.res = psRes;
            pss->append(ps);
        }
        for (qint32 i = 0; i < nRx; ++i) {
            if (!in.holds(rxHeadBytes))
                return;
            define_Rx rx;
            rx.rxid = in.id();
            const qint32 length = qMax<qint32>(0, in.int32());  // a negative length names nothing
            if (!in.holds(qint64(length) + rxTailBytes))
                return;
            rx.name = QString::fromLatin1(in.raw(length));
            rx.x = in.real();
            rx.y = in.real();
            rx.z = in.real();
            rx.res = rx.name;
            rxs->append(rx);
        }
        for (qint32 i = 0; i < nDt; ++i) {
            if (!in.holds(dtBytes))
                return;
            dts->append(standardDataType(in.int32()));
        }
        qint16 lastCode = 0;
        int ncomp = standardDataType(0).ncomp;
        for (qint32 i = 0; i < nData; ++i) {
            if (!in.holds(dataHeadBytes))
                return;
            define_Data d;
            d.did = in.id();
            d.psid = in.id();
            d.rxid = in.id();
            d.dtid = static_cast<qint16>(in.int32());
            d.mask = static_cast<qint16>(in.int32());
            if (d.dtid != lastCode) {
                lastCode = d.dtid;
                ncomp = standardDataType(d.dtid).ncomp;
            }
            if (!in.holds(qint64(ncomp) * 16))
                return;
            for (int c = 0; c < ncomp; ++c) {
                d.value[c] = in.real();
                d.err[c] = in.real();
            }
            data->append(d);
        }
    }();

    // A file whose first data type is unknown is no data set of ours. With
    // append only what this file brought is taken back; the records that
    // were there before stay.
    if (dts->size() > dtStart && dts->at(dtStart).dtid == 0) {
        gss->resize(gsStart);
        pss->resize(psStart);
        rxs->resize(rxStart);
        dts->resize(dtStart);
        data->resize(dataStart);
    }
}
