// Feeds arbitrary bytes to the GDP AVG reader as the content of a file.
#include "formats/avgfile.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QString path = writeFuzzFile(bytes, size, "avg");
    QVector<define_Gs> gs(1);
    QVector<define_Dt> dt(1);
    for (int type : {3, 4}) {
        dt[0].dtid = qint16(type);
        QVector<define_Ps> ps;
        QVector<define_Rx> rx;
        QVector<define_Data> data;
        ReadAVGFile(path, gs, &ps, &rx, dt, &data);
    }
    return 0;
}
