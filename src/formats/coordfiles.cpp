#include "coordfiles.h"

#include "model/textline.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// 15 characters, one digit before the point, eight after, E, sign and at
// least two exponent digits. QString::number always uses the C locale, so a
// user's decimal comma never reaches the file.
QByteArray coordinateField(double value)
{
    return QString::number(value, 'E', 8).rightJustified(15, QLatin1Char(' ')).toLatin1();
}

} // namespace

bool writeRxCoordinateFile(QVector<define_Rx> points, QString path, bool nameColumn)
{
    QSaveFile file(path);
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
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    QString line;
    QVector<QString> fields;
    int accepted = 0;
    while (readDataLine(stream, line)) {
        splitDataLine(line, &fields);
        if (fields.size() != 3)
            continue;
        bool isNumber = false;
        const double x = fields[0].toDouble(&isNumber);
        if (!isNumber)
            continue;
        define_Rx point;
        point.rxid = static_cast<qint16>(accepted);
        point.name = QString::number(accepted + 1);
        point.x = x;
        point.y = stringToDouble(fields[1]);
        point.z = stringToDouble(fields[2]);
        points->append(point);
        ++accepted;
    }
}
