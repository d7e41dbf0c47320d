#include "coordfiles.h"

#include "model/textline.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// 15 characters, one digit before the point, eight after, E, sign and at
// least two exponent digits. QString::number always uses the C locale, so a
// user's decimal comma never reaches the file.
QByteArray coordinateField(double value)
{
    return QString::number(value, 'E', 8).rightJustified(15, QLatin1Char(' ')).toLatin1();
}

// Printable ASCII and the white-space controls only: such a text decodes to
// the same characters under every codec a locale may choose.
bool isPlainAscii(const QByteArray &bytes)
{
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!((u >= 0x20 && u < 0x7F) || (u >= 0x09 && u <= 0x0D)))
            return false;
    }
    return true;
}

void removeCarriageReturns(QByteArray *bytes)
{
    const char *first = static_cast<const char *>(std::memchr(bytes->constData(), '\r', size_t(bytes->size())));
    if (!first)
        return;
    char *data = bytes->data();
    char *out = data + (first - bytes->constData());
    for (const char *in = out, *end = data + bytes->size(); in < end; ++in)
        if (*in != '\r')
            *out++ = *in;
    bytes->truncate(int(out - data));
}

// The field separators of splitDataLine, restricted to ASCII.
bool isFieldSeparator(char c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == ',' || c == '"' || c == ':' || c == '=' || c == ';';
}

struct AsciiField {
    const char *data = nullptr;
    int size = 0;
};

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?
bool isPlainDecimal(const char *p, const char *end)
{
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    int digits = 0;
    while (p < end && *p >= '0' && *p <= '9')
        ++p, ++digits;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p, ++digits;
    }
    if (digits == 0)
        return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        int exponentDigits = 0;
        while (p < end && *p >= '0' && *p <= '9')
            ++p, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return p == end;
}

// The value QString::toDouble gives for the field, 0 and false where it
// gives false. Plain decimals of normal magnitude take the fast correctly
// rounded conversion; everything else (text, zero, subnormal, overflow,
// inf and nan) goes to QString::toDouble itself.
double asciiToDouble(const AsciiField &field, bool *ok)
{
    const char *begin = field.data, *end = field.data + field.size;
    if (isPlainDecimal(begin, end)) {
        const char *digits = *begin == '+' ? begin + 1 : begin;
        double value = 0;
        const std::from_chars_result r = std::from_chars(digits, end, value);
        if (r.ec == std::errc() && r.ptr == end && std::isnormal(value)) {
            *ok = true;
            return value;
        }
    }
    const double value = QString::fromLatin1(field.data, field.size).toDouble(ok);
    return *ok ? value : 0.0;
}

} // namespace

bool writeRxCoordinateFile(QVector<define_Rx> points, QString path, bool nameColumn)
{
    QSaveFile file(path);
    // Where no file can be created beside it, the existing file is written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QByteArray line;
    for (const define_Rx &p : points) {
        line.clear();
        if (nameColumn)
            line += p.name.toUtf8();
        line += "  ";
        line += coordinateField(p.x);
        line += "    ";
        line += coordinateField(p.y);
        line += "    ";
        line += coordinateField(p.z);
        line += '\n';  // the text mode turns it into the platform's line end
        if (file.write(line) != line.size()) {
            file.cancelWriting();
            break;
        }
    }
    return file.commit();
}

void readXyzPointFile(QString path, QVector<define_Rx> *points)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    file.close();
    int accepted = 0;
    auto accept = [&](double x, double y, double z) {
        define_Rx point;
        point.rxid = static_cast<qint16>(accepted);
        point.name = QString::number(accepted + 1);
        point.x = x;
        point.y = y;
        point.z = z;
        points->append(std::move(point));
        ++accepted;
    };

    if (!isPlainAscii(bytes)) {
        // Read as a text stream reads a file in text mode: decoded with the
        // locale's codec or the one a byte-order mark names, then every
        // carriage-return character taken out (in UTF-16 a 0x0D byte need
        // not be one).
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly | QIODevice::Text);
        QTextStream stream(&buffer);
        QString line;
        QVector<QString> fields;
        while (readDataLine(stream, line)) {
            splitDataLine(line, &fields);
            if (fields.size() != 3)
                continue;
            bool isNumber = false;
            const double x = fields[0].toDouble(&isNumber);
            if (isNumber)
                accept(x, stringToDouble(fields[1]), stringToDouble(fields[2]));
        }
        return;
    }

    // Plain ASCII: every byte is a character. The lines and fields of
    // readDataLine and splitDataLine, found on the bytes. Only a line of
    // exactly three fields matters, so counting stops at four. The records
    // are made once their number is known.
    removeCarriageReturns(&bytes);
    std::vector<std::array<double, 3>> xyz;
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    while (p < end) {
        const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        AsciiField fields[4];
        int count = 0;
        for (const char *q = p; q < lineEnd && count < 4;) {
            while (q < lineEnd && isFieldSeparator(*q))
                ++q;
            if (q == lineEnd)
                break;
            const char *start = q;
            while (q < lineEnd && !isFieldSeparator(*q))
                ++q;
            fields[count++] = {start, int(q - start)};
        }
        p = lineEnd + 1;
        if (count != 3)
            continue;
        bool isNumber = false;
        const double x = asciiToDouble(fields[0], &isNumber);
        if (!isNumber)
            continue;
        bool ok = false;
        const double y = asciiToDouble(fields[1], &ok);
        const double z = asciiToDouble(fields[2], &ok);
        xyz.push_back({x, y, z});
    }
    points->reserve(points->size() + int(xyz.size()));
    for (const auto &v : xyz)
        accept(v[0], v[1], v[2]);
}
