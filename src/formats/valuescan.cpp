#include "valuescan.h"

#include <QStringRef>

int appendFieldValues(const QString &line, QVector<double> *values, int maxCount)
{
    const QChar *data = line.constData();
    const int size = line.size();
    int appended = 0;
    int start = -1;
    for (int i = 0; i <= size && appended < maxCount; ++i) {
        bool separator = true;
        if (i < size) {
            const QChar c = data[i];
            const ushort u = c.unicode();
            separator = u == ',' || u == '"' || u == ':' || u == '=' || u == ';' || c.isSpace();
        }
        if (separator) {
            if (start >= 0) {
                bool ok = false;
                const double value = QStringRef(&line, start, i - start).toDouble(&ok);
                values->append(ok ? value : 0.0);
                ++appended;
                start = -1;
            }
        } else if (start < 0) {
            start = i;
        }
    }
    return appended;
}
