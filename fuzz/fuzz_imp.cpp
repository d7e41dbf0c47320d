// ReadIMPFile on any bytes; what it reads must write and read back to the
// same bytes (writing is a fixed point after one read). What Finish would
// write of it, numbered afresh, keeps every id equal to its index and every
// reference on a record, and the records left out add up to those that
// named nothing.
#include "fuzzfile.h"
#include "formats/impfile.h"
#include "import/finishpipeline.h"
#include "model/numbering.h"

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

void checkNumbered(const Set &read)
{
    SurveySet set{read.gs, read.ps, read.rx, read.dt, read.data};
    const bool measured = hasMeasurementsToWrite(set);
    const NumberingDrops drops = numberAfresh(&set);
    if (set.ps.size() + drops.frequencies != read.ps.size() || set.data.size() + drops.measurements != read.data.size())
        std::abort();
    if (measured != !set.data.isEmpty())
        std::abort();
    for (int i = 0; i < set.gs.size(); ++i)
        if (set.gs[i].gsid != qint16(i))
            std::abort();
    for (int i = 0; i < set.ps.size(); ++i)
        if (set.ps[i].psid != qint16(i) || set.ps[i].gsid < 0 || set.ps[i].gsid >= set.gs.size())
            std::abort();
    for (int i = 0; i < set.rx.size(); ++i)
        if (set.rx[i].rxid != qint16(i))
            std::abort();
    for (int i = 0; i < set.data.size(); ++i) {
        const define_Data &d = set.data[i];
        if (d.did != qint16(i) || d.psid < 0 || d.psid >= set.ps.size() || d.rxid < 0 || d.rxid >= set.rx.size())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString in = fuzzFilePath("in.imp"), out = fuzzFilePath("out.imp");
    writeFuzzFile(in, reinterpret_cast<const char *>(data), size);
    Set s;
    ReadIMPFile(in, &s.gs, &s.ps, &s.rx, &s.dt, &s.data, false);
    checkNumbered(s);
    const QByteArray first = writeRead(out, &s);
    const QByteArray second = writeRead(out, &s);
    if (first != second)
        std::abort();
    return 0;
}
