// Text-line and number helpers shared by every text reader and by the forms.
//
// readDataLine hands out one meaningful (non-blank, trimmed) line at a time;
// splitDataLine takes a line apart at white space, commas, double quotes,
// colons, equals signs and semicolons, a run of separators counting as one,
// and keeps at most 10000 fields. Nothing here reports an error: a text that
// is not a number reads as 0.
#pragma once

#include <QString>
#include <QTextStream>
#include <QVector>

constexpr int maxDataLineFields = 10000;

// The field separators of splitDataLine: white space, ',', '"', ':', '=' and ';'.
inline bool isFieldSeparator(QChar c)
{
    const ushort u = c.unicode();
    return u == ',' || u == '"' || u == ':' || u == '=' || u == ';' || c.isSpace();
}

// The next non-empty trimmed line of the stream; false (and an empty line)
// when the stream ends first.
bool readDataLine(QTextStream &stream, QString &line);

// Clears fields and fills it with the fields of line (at most 10000).
void splitDataLine(QString line, QVector<QString> *fields);

QString intToString(int value);
// General format, six significant digits: 1234567 -> "1.23457e+06", 0.5 -> "0.5".
QString doubleToString(double value);
// Decimal or exponent notation; any other text, the empty one included, gives 0.
double stringToDouble(QString text);
