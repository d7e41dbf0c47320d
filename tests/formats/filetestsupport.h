// Shared by the format tests: a data set of five vectors and whole-file I/O.
#pragma once

#include "model/records.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

struct DataSet {
    QVector<define_Gs> gs;
    QVector<define_Ps> ps;
    QVector<define_Rx> rx;
    QVector<define_Dt> dt;
    QVector<define_Data> data;
};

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
