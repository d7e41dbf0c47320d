// What the end-to-end tests of Finish compare written files with: the text
// of a receiver coordinate file worked out from points, a file's bytes, and
// the data set of a written .imp read back as a peer program reads it, with
// the faults of its numbering.
#pragma once

#include "formats/impfile.h"
#include "model/surveyset.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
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

// Errors of the real and imaginary part of a · e^(i t) from the errors b of
// the amplitude and c of the phase, to first order:
// sqrt(c²a²sin²t + b²cos²t), sqrt(c²a²cos²t + b²sin²t).
inline void partErrors(double a, double b, double t, double c, double *re, double *im)
{
    *re = std::sqrt(c * c * a * a * std::sin(t) * std::sin(t) + b * b * std::cos(t) * std::cos(t));
    *im = std::sqrt(c * c * a * a * std::cos(t) * std::cos(t) + b * b * std::sin(t) * std::sin(t));
}

// The data set of a binary .imp file, read as a peer program reads it.
inline SurveySet readImp(const QString &path)
{
    SurveySet set;
    ReadIMPFile(path, &set.gs, &set.ps, &set.rx, &set.dt, &set.data, false);
    return set;
}

// Every way the set breaks the numbering a modelling program relies on: an
// id that is not its record's index, a frequency's gsid or a measurement's
// psid or rxid outside its vector. Empty when the set is sound.
inline QStringList idFaults(const SurveySet &set)
{
    QStringList faults;
    auto fault = [&faults](const char *what, int i, int id) {
        faults << QStringLiteral("%1 %2: %3").arg(QLatin1String(what)).arg(i).arg(id);
    };
    auto inside = [](qint16 id, int size) { return id >= 0 && id < size; };
    for (int i = 0; i < set.gs.size(); ++i)
        if (set.gs[i].gsid != i)
            fault("transmitter id", i, set.gs[i].gsid);
    for (int i = 0; i < set.ps.size(); ++i) {
        if (set.ps[i].psid != i)
            fault("frequency id", i, set.ps[i].psid);
        if (!inside(set.ps[i].gsid, set.gs.size()))
            fault("frequency gsid", i, set.ps[i].gsid);
    }
    for (int i = 0; i < set.rx.size(); ++i)
        if (set.rx[i].rxid != i)
            fault("receiver id", i, set.rx[i].rxid);
    for (int i = 0; i < set.data.size(); ++i) {
        const define_Data &d = set.data[i];
        if (d.did != i)
            fault("measurement id", i, d.did);
        if (!inside(d.psid, set.ps.size()))
            fault("measurement psid", i, d.psid);
        if (!inside(d.rxid, set.rx.size()))
            fault("measurement rxid", i, d.rxid);
    }
    return faults;
}

// idFaults of the .imp file at path, one line of text (empty when sound).
inline QString idFaultsOfFile(const QString &path)
{
    return idFaults(readImp(path)).join(QStringLiteral("; "));
}

} // namespace finishfiles
