// readXyzPointFile on any bytes, checked against the reading rule written
// out with readDataLine and splitDataLine: the same points, bit for bit.
#include "fuzzfile.h"
#include "formats/coordfiles.h"
#include "model/textline.h"

#include <QTextStream>

#include <cmath>
#include <cstring>

namespace {

QVector<define_Rx> readByRule(const QString &path)
{
    QVector<define_Rx> points;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return points;
    QTextStream stream(&file);
    QString line;
    QVector<QString> fields;
    while (readDataLine(stream, line)) {
        splitDataLine(line, &fields);
        bool ok = false;
        if (fields.size() != 3)
            continue;
        const double x = fields[0].toDouble(&ok);
        if (!ok)
            continue;
        define_Rx p;
        p.x = x;
        p.y = stringToDouble(fields[1]);
        p.z = stringToDouble(fields[2]);
        points.append(p);
    }
    return points;
}

bool same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = fuzzFilePath("points.xyz");
    writeFuzzFile(path, reinterpret_cast<const char *>(data), size);
    QVector<define_Rx> points;
    readXyzPointFile(path, &points);
    const QVector<define_Rx> expected = readByRule(path);
    if (points.size() != expected.size())
        __builtin_trap();
    for (int i = 0; i < points.size(); ++i)
        if (points[i].rxid != qint16(i) || points[i].name != QString::number(i + 1) ||
            !same(points[i].x, expected[i].x) || !same(points[i].y, expected[i].y) ||
            !same(points[i].z, expected[i].z))
            __builtin_trap();
    return 0;
}
