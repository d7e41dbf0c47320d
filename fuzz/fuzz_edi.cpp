// libFuzzer target of the EDI reader: the input bytes become one site file,
// read into a fresh data set. The reader's progress lines go to /dev/null.
#include "formats/edifile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <unistd.h>

namespace {

QString inputPath()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("fuzz_edi_%1.edi").arg(QString::number(getpid())));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (!std::freopen("/dev/null", "w", stdout))
        return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    {
        QFile file(inputPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(bytes), static_cast<qint64>(size));
    }
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
    ReadEDIFile(inputPath(), &gs, &ps, &rx, &dt, &data, size % 2 == 1);
    // Every measurement refers to the one receiver and to a frequency record.
    for (const define_Data &d : data) {
        if (d.rxid != 0 || static_cast<quint16>(d.psid) >= ps.size())
            __builtin_trap();
    }
    return 0;
}
