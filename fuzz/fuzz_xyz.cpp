// readXyzPointFile on any bytes, checked against the reading rule written
// out with readDataLine and splitDataLine: the same points, bit for bit.
#include "fuzzfile.h"
#include "xyzrule.h"
#include "formats/coordfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzzFilePath("points.xyz");
    writeFuzzFile(path, reinterpret_cast<const char *>(data), size);
    QVector<define_Rx> points;
    readXyzPointFile(path, &points);
    const QVector<define_Rx> expected = readPointsByRule(path);
    if (points.size() != expected.size())
        __builtin_trap();
    for (int i = 0; i < points.size(); ++i)
        if (!samePoint(points[i], expected[i]))
            __builtin_trap();
    return 0;
}
