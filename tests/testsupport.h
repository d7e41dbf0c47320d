// Shared by the GoogleTest files: readable failure messages for Qt types.
#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << "bytes(" << b.size() << ") " << b.left(64).toHex().toStdString();
}
