// The x y z point-file rule written out with the shared line helpers: the
// reference that the point reader's scan over the bytes is checked against,
// by the tests and by the fuzz target.
#pragma once

#include "model/records.h"
#include "model/textline.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstring>

inline QVector<define_Rx> readPointsByRule(const QString &path)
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
        p.rxid = static_cast<qint16>(points.size());
        p.name = QString::number(points.size() + 1);
        p.x = x;
        p.y = stringToDouble(fields[1]);
        p.z = stringToDouble(fields[2]);
        points.append(p);
    }
    return points;
}

inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

inline bool samePoint(const define_Rx &a, const define_Rx &b)
{
    return a.rxid == b.rxid && a.name == b.name && sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
