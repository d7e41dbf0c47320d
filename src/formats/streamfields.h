// Reading and writing the fields of the system's own binary files (the
// work-data file, the stash file): Qt's data stream in the encodings of
// Qt 4.8, little-endian; a text is a 32-bit byte count (0xFFFFFFFF for a null
// text) followed by UTF-16 code units.
//
// FieldReader never lets the file drive an allocation: a text is taken only
// when the bytes left can hold it, and an odd byte count (no whole UTF-16
// unit) or a text running past the end marks the stream as failed, after
// which every further field reads as 0 or a null text.
//
// The frequency and receiver records have one field order in both files;
// their readers and writers live here. Files are written through QSaveFile:
// aside, and put in place only when complete.
#pragma once

#include "model/records.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

inline QDataStream &setUpFieldStream(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    return stream;
}

// Reads fields and remembers whether all of them were there.
class FieldReader
{
public:
    explicit FieldReader(QIODevice *device) : in(device) { setUpFieldStream(in); }

    bool ok() const { return in.status() == QDataStream::Ok; }
    void fail() { in.setStatus(QDataStream::ReadCorruptData); }
    qint64 bytesLeft() const { return in.device()->bytesAvailable(); }

    template <typename T> FieldReader &operator>>(T &value)
    {
        in >> value;
        return *this;
    }

    FieldReader &operator>>(QString &text)
    {
        text = QString();
        quint32 bytes = 0;
        in >> bytes;
        if (!ok() || bytes == 0xFFFFFFFFu)
            return *this;
        if ((bytes & 1u) != 0 || bytes > quint64(bytesLeft())) {
            fail();
            return *this;
        }
        const QByteArray raw = in.device()->read(bytes);
        if (quint32(raw.size()) != bytes) {
            in.setStatus(QDataStream::ReadPastEnd);
            return *this;
        }
        text.resize(int(bytes / 2));  // an empty, non-null string when bytes is 0
        const uchar *src = reinterpret_cast<const uchar *>(raw.constData());
        QChar *dst = text.data();
        for (int i = 0; i < text.size(); ++i)
            dst[i] = QChar(ushort(src[2 * i] | (src[2 * i + 1] << 8)));
        return *this;
    }

private:
    QDataStream in;
};

// psid, gsid, freq, moment, phase, npol, res.
inline define_Ps readPsFields(FieldReader &r)
{
    define_Ps p;
    r >> p.psid >> p.gsid >> p.freq >> p.moment >> p.phase >> p.npol >> p.res;
    return p;
}

inline void writePsFields(QDataStream &out, const define_Ps &p)
{
    out << p.psid << p.gsid << p.freq << p.moment << p.phase << p.npol << p.res;
}

// rxid, x, y, z, name, res.
inline define_Rx readRxFields(FieldReader &r)
{
    define_Rx x;
    r >> x.rxid >> x.x >> x.y >> x.z >> x.name >> x.res;
    return x;
}

inline void writeRxFields(QDataStream &out, const define_Rx &x)
{
    out << x.rxid << x.x << x.y << x.z << x.name << x.res;
}

// Creates or replaces the file with what fill writes to its stream. A full
// disk or a lost device never leaves half a file under the name: the
// previous file (or none) stays, and the result is false.
template <typename Fill> bool saveFieldFile(const QString &path, Fill fill)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(true);  // a folder that only lets us replace the file itself
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    setUpFieldStream(out);
    fill(out);
    if (out.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
