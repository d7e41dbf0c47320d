// Shared by the GoogleTest files: readable failure messages for Qt types.
#pragma once

#include <QByteArray>
#include <QString>
#include <cctype>
#include <ostream>
#include <string>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << "bytes(" << b.size() << ") " << b.left(64).toHex().toStdString();
}

// A parameterised case's name as GoogleTest accepts it: the case's `name`
// with every character other than a letter or digit made '_'.
struct CaseName {
    template <typename Case> std::string operator()(const Case &info) const
    {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    }
};
