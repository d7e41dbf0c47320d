// Feeds arbitrary bytes to the work-data reader and the merge. A file that
// reads completely must write back to the same bytes.
#include "formats/workdatafile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("input.@");
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(input);
    }
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> ms;
    QString title;
    const bool complete = ReadWorkDataFile(path, &gs, &ps, &rx, &dt, &ms, &title, false);
    if (complete) {
        const QString back = dir.filePath("back.@");
        WriteWorkDataFile(back, gs, ps, rx, dt, ms, title);
        QFile f(back);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        // The records come back byte for byte; only the header may differ (the
        // magic is not tested, a negative count reads as none, and bytes
        // after the last record are not data).
        const QByteArray written = f.readAll();
        const int header = 8 + (title.isNull() ? 0 : 2 * title.size()) + 20;
        if (written.size() > input.size() || written.mid(header) != input.mid(header, written.size() - header))
            std::abort();
    }
    const int before = ms.size();
    MergeWorkDataFile(path, &gs, &ps, &rx, &dt, &ms, &title, true);
    if (ms.size() != 2 * before)
        std::abort();
    for (int i = before; i < ms.size(); ++i) {
        if (ms.at(i).did != qint16(i))
            std::abort();
    }
    return 0;
}
