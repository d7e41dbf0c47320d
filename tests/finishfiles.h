// What the end-to-end tests of Finish compare written files with: the text
// of a receiver coordinate file worked out from points, and a file's bytes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <cstdio>

namespace finishfiles {

struct Point {
    double x, y, z;
};

// One line per point: x, y, z each "%15.8E", after two and four blanks.
inline QByteArray coordinateFile(const QVector<Point> &points)
{
    QByteArray bytes;
    for (const Point &p : points) {
        char line[80];
        std::snprintf(line, sizeof line, "  %15.8E    %15.8E    %15.8E\n", p.x, p.y, p.z);
        bytes += line;
    }
    return bytes;
}

// The file's bytes, "<missing>" when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

} // namespace finishfiles
