// Shared by the GoogleTest files: readable failure messages for Qt types.
#pragma once

#include <QByteArray>
#include <QString>
#include <cctype>
#include <ostream>
#include <random>
#include <string>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << "bytes(" << b.size() << ") " << b.left(64).toHex().toStdString();
}

// Bytes of a fixed pseudo-random sequence: a file that is no format at all.
inline QByteArray randomBytes(int size, unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray b(size, '\0');
    for (char &c : b)
        c = char(gen() & 0xFF);
    return b;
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
