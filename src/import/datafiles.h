// Directory helpers of the data pages: which directories are the same, where
// a path lies, and which Langfang R/P files form pairs.
#pragma once

#include <QString>
#include <QVector>

// Pairs the "rxy*" and "pxy*" files of a directory (files only, names matched
// regardless of case, sorted by name): an R file and a P file pair when their
// names agree after the first three characters. For each pair the common rest
// goes to names, the P name to pNames and the R name to rNames. Returns 0.
int findLfsFilePairs(QString directory, QVector<QString> *names, QVector<QString> *pNames,
                     QVector<QString> *rNames);

// Equal after QDir's clean-up of separators and a trailing '/'; case counts.
bool isSameDirectory(QString a, QString b);

// The directory part as QFileInfo gives it ("." for a bare file name).
QString fileDirectory(QString path);
