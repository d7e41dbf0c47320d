// Feeds arbitrary bytes to the V8 reader as the content of a file.
#include "formats/v8file.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QString path = writeFuzzFile(bytes, size, "txt");
    QVector<define_Dt> dt(1);
    for (int type : {2, 4, 11}) {
        dt[0].dtid = qint16(type);
        QVector<define_Gs> gs;
        QVector<define_Ps> ps;
        QVector<define_Rx> rx;
        QVector<define_Data> data;
        ReadV8File(path, &gs, &ps, &rx, dt, &data);
    }
    return 0;
}
