// libFuzzer target of the EDI reader: the input bytes become one site file,
// read into a fresh data set, once file by file and once as a directory of
// the file twice on two threads, which must agree. The reader's progress
// lines go to /dev/null.
#include "formats/edifile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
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
    const bool rotateToAngle = size % 2 == 1;
    ReadEDIFile(inputPath(), &gs, &ps, &rx, &dt, &data, rotateToAngle);
    // Every measurement refers to the one receiver and to a frequency record.
    for (const define_Data &d : data) {
        if (d.rxid != 0 || static_cast<quint16>(d.psid) >= ps.size())
            __builtin_trap();
    }
    // The second reading of the same site adds nothing.
    ReadEDIFile(inputPath(), &gs, &ps, &rx, &dt, &data, rotateToAngle);
    QVector<define_Gs> gs2;
    QVector<define_Ps> ps2;
    QVector<define_Rx> rx2;
    QVector<define_Dt> dt2;
    QVector<define_Data> data2;
    ReadEDIFiles({inputPath(), inputPath()}, &gs2, &ps2, &rx2, &dt2, &data2, rotateToAngle, 2);
    if (gs2.size() != gs.size() || ps2.size() != ps.size() || rx2.size() != rx.size() || dt2.size() != dt.size() ||
        data2.size() != data.size())
        __builtin_trap();
    for (int i = 0; i < rx.size(); ++i) {
        if (std::memcmp(&rx[i].x, &rx2[i].x, sizeof(double)) != 0 || std::memcmp(&rx[i].y, &rx2[i].y, sizeof(double)) != 0)
            __builtin_trap();
    }
    for (int i = 0; i < data.size(); ++i) {
        const define_Data &a = data[i], &b = data2[i];
        if (a.did != b.did || a.psid != b.psid || a.mask != b.mask || std::memcmp(a.value, b.value, sizeof a.value) != 0 ||
            std::memcmp(a.err, b.err, sizeof a.err) != 0)
            __builtin_trap();
    }
    return 0;
}
