// Shared by the format tests: whole-file I/O (and, through recordcompare.h,
// the five-vector DataSet).
#pragma once

#include "model/records.h"
#include "recordcompare.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

inline QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

inline void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Bytes from hex text; spaces and line breaks are skipped.
inline QByteArray hexBytes(const char *text)
{
    return QByteArray::fromHex(text);
}

// The bytes of the hex text, times over.
inline QByteArray repeatHex(const char *text, int times)
{
    const QByteArray one = hexBytes(text);
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += one;
    return out;
}
