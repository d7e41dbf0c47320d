// The readers take a path: each fuzz input is written to one file of the
// process's own temporary folder, rewritten for every input.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

inline QString writeFuzzFile(const uint8_t *bytes, size_t size, const char *extension)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.") + QLatin1String(extension));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(bytes), qint64(size));
    return path;
}
