#include "textline.h"

bool readDataLine(QTextStream &stream, QString &line)
{
    line.clear();
    while (!stream.atEnd()) {
        line = stream.readLine().trimmed();
        if (!line.isEmpty())
            break;
    }
    return !line.isEmpty();
}

// One pass over the characters. The separators are exactly those of the
// defining rule (trim, white-space runs to commas, then '"', ':', '=' and ';'
// to commas, split at commas, drop empty parts), so the fields are the same.
void splitDataLine(QString line, QVector<QString> *fields)
{
    fields->clear();
    const QChar *data = line.constData();
    const int size = line.size();
    int start = -1;
    for (int i = 0; i <= size; ++i) {
        bool separator = true;
        if (i < size)
            separator = isFieldSeparator(data[i]);
        if (separator) {
            if (start >= 0) {
                fields->append(QString(data + start, i - start));
                if (fields->size() >= maxDataLineFields)
                    return;
                start = -1;
            }
        } else if (start < 0) {
            start = i;
        }
    }
}

QString intToString(int value)
{
    return QString::number(value);
}

QString doubleToString(double value)
{
    return QString::number(value, 'g', 6);
}

double stringToDouble(QString text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}
