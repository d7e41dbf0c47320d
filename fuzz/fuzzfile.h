// The readers take paths: each fuzz input goes through a file of the
// process's own in the temporary folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

inline QString fuzzFilePath(const char *name)
{
    return QDir::tempPath() + QStringLiteral("/wizard-fuzz-%1-").arg(getpid()) + QLatin1String(name);
}

inline void writeFuzzFile(const QString &path, const char *data, size_t size)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data, static_cast<qint64>(size));
}
