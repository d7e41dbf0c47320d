/*
 * Tests the text-line helpers: readDataLine skips blank lines and trims, splitDataLine breaks a
 * line on whitespace and the separators , " : = ;, and the number-to-text conversions. splitByRule
 * spells the splitting rule out with regular expressions and string splits, and random lines check
 * that the fast scan agrees with it field for field.
 */
#include "model/textline.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QRegExp>
#include <QStringList>
#include <random>

namespace {

// The output starts as "stale" so every expectation also shows that splitDataLine replaces the
// vector's contents rather than appending.
QVector<QString> split(const QString &line)
{
    QVector<QString> fields{"stale"};
    splitDataLine(line, &fields);
    return fields;
}

// The defining rule, written out step by step, as the reference for the fast scan.
QVector<QString> splitByRule(QString line)
{
    // Any whitespace run, ASCII or Unicode, becomes one comma, the other separators become commas,
    // empty pieces drop out, and at most maxDataLineFields pieces are kept.
    line = line.trimmed();
    line.replace(QRegExp("\\s+"), ",");
    line.replace('"', ',').replace(':', ',').replace('=', ',').replace(';', ',');
    QVector<QString> out;
    for (const QString &p : line.split(',', Qt::SkipEmptyParts)) {
        if (out.size() == maxDataLineFields)
            break;
        out.append(p);
    }
    return out;
}

} // namespace

TEST(ReadDataLine, SkipsBlankLinesAndTrims)
{
    QString text = "\n   \n  12  34 \n";
    QTextStream s(&text);
    // Starts non-empty so the failing read is seen to clear line at end of stream.
    QString line = "stale";
    EXPECT_TRUE(readDataLine(s, line));
    EXPECT_EQ(line, "12  34");
    EXPECT_FALSE(readDataLine(s, line));
    EXPECT_TRUE(line.isEmpty());
}

TEST(ReadDataLine, EmptyStreamAndTrailingBlanks)
{
    QString empty;
    QTextStream s(&empty);
    QString line = "stale";
    EXPECT_FALSE(readDataLine(s, line));
    EXPECT_TRUE(line.isEmpty());

    QString text = "a\r\n\t\r\n  \r\n";
    QTextStream t(&text);
    EXPECT_TRUE(readDataLine(t, line));
    EXPECT_EQ(line, "a");
    EXPECT_FALSE(readDataLine(t, line));
    EXPECT_TRUE(line.isEmpty());
}

TEST(SplitDataLine, Separators)
{
    const std::pair<QString, QStringList> cases[] = {
        {"LAT=30:15:20 ; \"a b\"", {"LAT", "30", "15", "20", "a", "b"}},
        {"", {}},
        {" ,;:=\" \t", {}},
        {"a,,b", {"a", "b"}},
        {"  1.5\t-2e3  x ", {"1.5", "-2e3", "x"}},
        {">FREQ //60", {">FREQ", "//60"}},
        {QString::fromUtf8("测点\u3000名"), {QString::fromUtf8("测点"), QString::fromUtf8("名")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        const QVector<QString> fields = split(c.first);
        EXPECT_EQ(QStringList(fields.toList()), c.second);
    }
}

TEST(SplitDataLine, KeepsAtMostTenThousandFields)
{
    QStringList parts;
    // 10001 fields, so exactly one (the last, "10000") lies beyond the limit and must be dropped.
    for (int i = 0; i < 10001; ++i)
        parts << QString::number(i);
    const QVector<QString> fields = split(parts.join(' '));
    ASSERT_EQ(fields.size(), 10000);
    EXPECT_EQ(fields.first(), "0");
    EXPECT_EQ(fields.last(), "9999");
}

TEST(SplitDataLine, AgreesWithTheDefiningRuleOnRandomLines)
{
    // The fixed seed makes the 3000 lines repeat on every run; the alphabet mixes ASCII and
    // Unicode spaces, every separator and number characters, in lines of 0 to 39 characters.
    std::mt19937 rng(7);
    const QString alphabet = QString::fromUtf8(" \t\r\v\f,\";:=ab1.-\u00a0\u2003e");
    for (int n = 0; n < 3000; ++n) {
        QString line;
        const int len = int(rng() % 40);
        for (int i = 0; i < len; ++i)
            line += alphabet[int(rng() % alphabet.size())];
        ASSERT_EQ(split(line), splitByRule(line)) << line.toStdString();
    }
}

TEST(NumberText, Conversions)
{
    EXPECT_EQ(intToString(-42), "-42");
    EXPECT_EQ(doubleToString(1234567), "1.23457e+06");
    EXPECT_EQ(doubleToString(0.5), "0.5");
    EXPECT_EQ(doubleToString(100), "100");
    EXPECT_EQ(doubleToString(-0.000012345678), "-1.23457e-05");

    // The whole text must parse: surrounding spaces are allowed, but a trailing letter, a comma
    // decimal or a doubled sign gives 0.
    const std::pair<const char *, double> cases[] = {
        {"12.5", 12.5}, {"-3e2", -300}, {" 7 ", 7}, {"1E-3", 0.001},
        {"", 0}, {"abc", 0}, {"1,5", 0}, {"12x", 0}, {"--1", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stringToDouble(c.first), c.second) << c.first;
}
