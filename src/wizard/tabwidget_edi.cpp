/*
 * Lists a directory's EDI or PLT names, discarding the full paths.
 */
#include "tabwidget_edi.h"

#include "tabwidget_lfs.h"

QVector<QString> TabWidget_Edi::listEdiFiles(QString directory, int fileType)
{
    QVector<QString> paths;
    return TabWidget_Lfs::listEdiFiles(directory, &paths, fileType);
}
