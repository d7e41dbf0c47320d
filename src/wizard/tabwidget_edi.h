// The EDI data page's test of a directory before it is added: the names of
// its files of the chosen kind, without reading them.
#pragma once

#include <QString>
#include <QVector>

class TabWidget_Edi {
public:
    // Names of the "*.edi" entries (fileType 0) or "*.plt" entries (any other
    // value), in QDir's default order: by name, ignoring case.
    static QVector<QString> listEdiFiles(QString directory, int fileType);
};
