// The readers take paths: each fuzz input goes through a file of the
// process's own in the temporary folder, rewritten for every input.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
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

// Writes the input to "input.<extension>" in a private folder and returns its path.
inline QString writeFuzzFile(const uint8_t *bytes, size_t size, const char *extension)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.") + QLatin1String(extension));
    writeFuzzFile(path, reinterpret_cast<const char *>(bytes), size);
    return path;
}
