/*
 * Checks that appendFieldValues gives the same numbers as splitDataLine followed by
 * stringToDouble. It runs fixed lines full of edge cases and 20000 random lines through both. A
 * long line then shows that the scan stops only at the maxCount it is given.
 */
#include "formats/valuescan.h"
#include "model/textline.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The numbers splitDataLine and stringToDouble make of a line.
QVector<double> byFields(const QString &line)
{
    QVector<QString> fields;
    splitDataLine(line, &fields);
    QVector<double> out;
    for (const QString &f : fields)
        out.append(stringToDouble(f));
    return out;
}

// The default maxCount of 1 << 30 (1073741824) is far above any field count used here, so it never
// limits the scan.
QVector<double> scanned(const QString &line, int maxCount = 1 << 30)
{
    // Removing this first value after the scan means a scan that overwrote or cleared the vector
    // would lose a scanned number and fail the comparison.
    QVector<double> out{-7.0};  // kept: the scan appends
    appendFieldValues(line, &out, maxCount);
    out.removeFirst();
    return out;
}

void expectSame(const QVector<double> &a, const QVector<double> &b, const QString &line)
{
    ASSERT_EQ(a.size(), b.size()) << line.toStdString();
    // Values match when equal with the same sign bit, so -0 and +0 differ, or when both are NaN,
    // because NaN never equals itself.
    for (int i = 0; i < a.size(); ++i)
        EXPECT_TRUE((a[i] == b[i] && std::signbit(a[i]) == std::signbit(b[i])) || (std::isnan(a[i]) && std::isnan(b[i])))
            << line.toStdString() << " field " << i << ": " << a[i] << " against " << b[i];
}

} // namespace

TEST(AppendFieldValues, AgreesWithSplitDataLine)
{
    const QString lines[] = {
        "",
        "  ,;:  ",
        "1.5 -2.25E+01  3e-3",
        "\t0.000000E+00\t-4.028284E+00   1.448062E-03 ",
        "a,,b 12 \"7\";8=9:10",
        "inf -inf nan 1e999 -1e-999 .5 +5 5. 0x10 1,5 1.0D+01",
        "-0 +0 -0.0E+00 0e0 1e250 1e251 1e-250 1e-251 1e-320 -4.9e-324 1.7976931348623157e308 2e308",
        "0.1 0.2 0.30000000000000004 9007199254740993 1.00000000000000011102230246251565404236316680908203125",
        "e5 .e5 1e 1e+ +-1 -+1 1.2.3 1e5.5 --1 ++1 . - +",
        QString::fromUtf8("4\u00a05\u20036 \u00e9 7"),
        ">ZXXR ROT=ZROT // 40",
    };
    for (const QString &line : lines)
        expectSame(scanned(line), byFields(line), line);

    std::mt19937 random(7);
    const char alphabet[] = "0123456789.eE+- \t,;:=\"xainf";
    const char numeric[] = "0123456789012345678901234567890123456789..eE+-- ";
    // Even rounds draw from numeric, whose repeated digits make mostly number-like lines. Odd
    // rounds use separators, quotes and the letters of inf and nan. The sizeof minus 1 skips the
    // terminating NUL.
    for (int n = 0; n < 20000; ++n) {
        QString line;
        const int length = random() % 40;
        for (int i = 0; i < length; ++i)
            line += n % 2 ? QChar(alphabet[random() % (sizeof alphabet - 1)])
                          : QChar(numeric[random() % (sizeof numeric - 1)]);
        expectSame(scanned(line), byFields(line), line);
    }
}

TEST(AppendFieldValues, NoFieldLimitButTheGivenOne)
{
    QString line;
    for (int i = 0; i < 25000; ++i)
        line += QString::number(i) + ' ';
    const QVector<double> all = scanned(line);
    ASSERT_EQ(all.size(), 25000);  // splitDataLine would stop at 10000
    EXPECT_EQ(all.last(), 24999.0);

    QVector<double> some;
    // The count returned is the number appended: 3 gives 0, 1, 2, and 0 appends nothing.
    EXPECT_EQ(appendFieldValues(line, &some, 3), 3);
    EXPECT_EQ(some, QVector<double>({0.0, 1.0, 2.0}));
    EXPECT_EQ(appendFieldValues(line, &some, 0), 0);
    EXPECT_EQ(some.size(), 3);
}
