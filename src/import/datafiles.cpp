#include "datafiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

int findLfsFilePairs(QString directory, QVector<QString> *names, QVector<QString> *pNames,
                     QVector<QString> *rNames)
{
    const QDir dir(directory);
    const QDir::Filters filter = QDir::Files;
    const QStringList rFiles = dir.entryList(QStringList(QStringLiteral("rxy*")), filter, QDir::Name);
    const QStringList pFiles = dir.entryList(QStringList(QStringLiteral("pxy*")), filter, QDir::Name);
    for (const QString &r : rFiles) {
        const QString rRest = r.mid(3);
        for (const QString &p : pFiles) {
            if (p.mid(3) != rRest)
                continue;
            names->append(rRest);
            pNames->append(p);
            rNames->append(r);
        }
    }
    return 0;
}

bool isSameDirectory(QString a, QString b)
{
    return QDir(a).path() == QDir(b).path();
}

QString fileDirectory(QString path)
{
    return QFileInfo(path).path();
}
