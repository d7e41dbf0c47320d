/*
 * Finds Langfang R/P file pairs by comparing the names after their three-character prefix, and
 * compares or splits paths through QDir and QFileInfo.
 */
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
    // The P names' rests once, not once per R name: directories hold hundreds of pairs.
    QStringList pRests;
    for (const QString &p : pFiles)
        pRests << p.mid(3);
    for (const QString &r : rFiles) {
        const QString rRest = r.mid(3);
        // The rests are compared case-sensitively, so "rxy01.dat" pairs with "pxy01.dat". An R
        // file pairs with every P file whose rest is equal.
        for (int i = 0; i < pFiles.size(); ++i) {
            if (pRests.at(i) != rRest)
                continue;
            names->append(rRest);
            pNames->append(pFiles.at(i));
            rNames->append(r);
        }
    }
    // 0 even when no pair is found; the pair count is the size of names.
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
