#include "valuescan.h"

#include "model/textline.h"

#include <QString>

#include <charconv>
#include <cstdlib>

namespace {

// A field in plain decimal notation ([+-]digits[.digits][(e|E)[+-]digits])
// whose value is certainly a normal double is converted with
// std::from_chars, which rounds correctly, as Qt's conversion does; every
// other field goes through Qt, so the result is always QString::toDouble's.
bool parsePlainDecimal(const QChar *text, int size, double *value)
{
    // Fields longer than the stack buffer go to Qt, so the copy below never writes past it.
    constexpr int maxLength = 48;
    if (size > maxLength)
        return false;
    char buffer[maxLength];
    for (int i = 0; i < size; ++i) {
        const ushort u = text[i].unicode();
        // Any non-ASCII character sends the field to Qt.
        if (u >= 128)
            return false;
        buffer[i] = static_cast<char>(u);
    }
    int p = 0;
    if (p < size && (buffer[p] == '+' || buffer[p] == '-'))
        ++p;
    // from_chars rejects a leading '+': for "+1.5", conversion starts at "1.5"; a '-' stays
    // because from_chars reads it.
    const int start = buffer[0] == '+' ? 1 : 0;  // from_chars takes no '+'
    int digits = 0;
    while (p < size && buffer[p] >= '0' && buffer[p] <= '9')
        ++p, ++digits;
    if (p < size && buffer[p] == '.') {
        ++p;
        while (p < size && buffer[p] >= '0' && buffer[p] <= '9')
            ++p, ++digits;
    }
    // A lone sign or "." has no digits and goes to Qt.
    if (digits == 0)
        return false;
    if (p < size && (buffer[p] == 'e' || buffer[p] == 'E')) {
        ++p;
        if (p < size && (buffer[p] == '+' || buffer[p] == '-'))
            ++p;
        int exponent = 0, exponentDigits = 0;
        // At most four exponent digits are read; a fifth leaves p short of size, so the field is
        // rejected below.
        while (p < size && buffer[p] >= '0' && buffer[p] <= '9' && exponentDigits < 4)
            exponent = exponent * 10 + (buffer[p++] - '0'), ++exponentDigits;
        // Far from overflow and from subnormals, whatever the mantissa.
        if (exponentDigits == 0 || exponent > 250)
            return false;
    }
    // Trailing text such as "1.5x" is left to Qt.
    if (p != size)
        return false;
    const auto result = std::from_chars(buffer + start, buffer + size, *value);
    return result.ec == std::errc() && result.ptr == buffer + size;
}

} // namespace

int appendFieldValues(QStringView line, QVector<double> *values, int maxCount)
{
    const QChar *data = line.data();
    const int size = static_cast<int>(line.size());
    int appended = 0;
    int start = -1;
    // i runs one past the end so the last field is closed; the loop stops as soon as maxCount
    // values are in. For "1.5  -2e3 x" with maxCount 5: 1.5, -2000 and 0 are appended and 3 is
    // returned.
    for (int i = 0; i <= size && appended < maxCount; ++i) {
        bool separator = true;
        if (i < size)
            separator = isFieldSeparator(data[i]);
        if (separator) {
            if (start >= 0) {
                double value = 0.0;
                if (!parsePlainDecimal(data + start, i - start, &value)) {
                    bool ok = false;
                    // fromRawData wraps the field's characters without copying them.
                    value = QString::fromRawData(data + start, i - start).toDouble(&ok);
                    if (!ok)
                        value = 0.0;
                }
                values->append(value);
                ++appended;
                start = -1;
            }
        } else if (start < 0) {
            start = i;
        }
    }
    return appended;
}

int appendFieldValues(const QString &line, QVector<double> *values, int maxCount)
{
    return appendFieldValues(QStringView(line), values, maxCount);
}
