// Feeds arbitrary bytes to the text .imp reader, into empty vectors and
// appended to a small data set, and checks that what it adds is consistent.
#include "formats/imptextfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("input.imp");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> ms;
    ReadIMPTextFile(path, &gs, &ps, &rx, &dt, &ms, false, false);
    // Ids are positions and every reference resolves.
    for (int i = 0; i < ms.size(); ++i) {
        const define_Data &d = ms.at(i);
        if (d.did != i || d.psid < 0 || d.psid >= ps.size() || d.rxid < 0 || d.rxid >= rx.size()
            || d.mask != 1)
            std::abort();
    }
    for (int i = 0; i < ps.size(); ++i) {
        if (ps.at(i).psid != i || ps.at(i).gsid < 0 || ps.at(i).gsid >= gs.size())
            std::abort();
    }
    const int before = ms.size();
    ReadIMPTextFile(path, &gs, &ps, &rx, &dt, &ms, true, false);
    if (ms.size() != 2 * before)
        std::abort();
    return 0;
}
