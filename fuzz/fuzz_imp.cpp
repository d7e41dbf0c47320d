// ReadIMPFile on any bytes; what it reads must write and read back to the
// same bytes (writing is a fixed point after one read).
#include "fuzzfile.h"
#include "formats/impfile.h"

#include <QFile>

#include <cstdlib>

namespace {

struct Set {
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
};

QByteArray writeRead(const QString &path, Set *s)
{
    WriteIMPFile(path, s->gs, s->ps, s->rx, s->dt, s->data);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.close();
    *s = Set();
    ReadIMPFile(path, &s->gs, &s->ps, &s->rx, &s->dt, &s->data, false);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString in = fuzzFilePath("in.imp"), out = fuzzFilePath("out.imp");
    writeFuzzFile(in, reinterpret_cast<const char *>(data), size);
    Set s;
    ReadIMPFile(in, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false);
    const QByteArray first = writeRead(out, &s);
    const QByteArray second = writeRead(out, &s);
    if (first != second)
        std::abort();
    return 0;
}
