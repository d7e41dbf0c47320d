// Loading of one table's data set from its path, by kind of data.
//
// A table is one directory (EDI/PLT files, Langfang R/P pairs) or one file
// (V8, GDP AVG, .imp). Its data set starts with the chosen data type and, for
// GDP AVG and Langfang, the wizard's transmitters; the kind's reader appends
// what the path holds and elevations are turned into depths. Nothing is
// reported: a path that holds nothing of the kind gives a set without
// measurements, and the marine kinds read nothing.
#pragma once

#include "model/surveyset.h"

#include <QString>
#include <QVector>

struct TableLoadOptions {
    int kind = 0;            // D1Type
    int dtType = 0;          // D3DtType, the data type put first
    double angle = 0.0;      // D3Angle, kept as the EDI data type's res
    int ediFileType = 0;     // D3DataType: 0 "*.edi", any other "*.plt"
    double latRef = 40.0;    // the EDI reader projects with these
    double lonRef = 110.0;
    QVector<define_Gs> sources; // the wizard's transmitters
    int tabNumber = 0;       // the table's position among the tabs
};

struct TableLoad {
    SurveySet set;
    QVector<QString> ediPaths;  // full paths of the EDI or PLT files read
    // Names of the EDI or PLT files skipped because their site lies within
    // 1 m of a receiver read before from the directory, in file order.
    QVector<QString> repeatedSites;
    QVector<QString> lfsNames;  // Langfang pairs: the common rest of the names,
    QVector<QString> pNames;    // the "pxy" file names
    QVector<QString> rNames;    // and the "rxy" file names
    double lfsOffsetX = 0.0;    // placement of the generated Langfang receivers
    double lfsOffsetY = 0.0;
};

// Names of the directory's "*.edi" (fileType 0) or "*.plt" entries, in
// QDir's default order (by name, ignoring case); their full paths are
// appended to paths.
QVector<QString> listEdiFiles(const QString &directory, QVector<QString> *paths, int fileType);

// Sets the process-wide reference point, then reads every file into the set;
// the names of the files skipped for a site read before go to repeatedSites.
void readEdiDirectoryFiles(const QVector<QString> &files, double latRef, double lonRef, SurveySet *set,
                           QVector<QString> *repeatedSites = nullptr);

// Appends the generated receiver of an R file at (offsetX + 50, offsetY + 50, 0),
// its res the directory.
void addLfsReceiverAt(const QString &directory, const QString &rName, double offsetX, double offsetY,
                      QVector<define_Rx> *rx);

// The Langfang loop: one receiver per R file, 25 apart in x, the row of the
// table 100 x tabNumber further in y, each followed by its pair's measurements.
void readLfsPairDirectory(const QString &directory, const QVector<QString> &rNames, int tabNumber,
                          SurveySet *set, double *offsetX, double *offsetY);

// Fills *load from the path by the kind of the options.
void loadTableData(const QString &path, const TableLoadOptions &options, TableLoad *load);

// A table keeps copies of the transmitters it was loaded with (GDP AVG and
// Langfang), and Finish merges those copies. When the options page's list
// changed from `before` (the list the tables were loaded with) to `after`,
// each table transmitter whose gsid names a transmitter that changed, and
// which is still the table's copy of its `before` version, takes the fields
// of the `after` version, its elevation turned into a depth as the loader
// does. The id stays, so the frequencies and measurements still refer to it.
// A transmitter deleted from the list stays as the table read it: the data
// were measured with it, and the .imp keeps it. A table record that is no
// copy of the list's transmitter (a stashed table's own) is left alone, as
// is everything when the list did not change. Returns whether a record
// changed.
bool refreshTableSources(const QVector<define_Gs> &before, const QVector<define_Gs> &after,
                         QVector<define_Gs> *tableGs);

// The id of the list's transmitter that a table's transmitter (a depth) is
// a copy of, found by place and size as findGsByGeometry finds it (the first
// that matches); -1 when it is a copy of none.
int listIdByGeometry(const define_Gs &held, const QVector<define_Gs> &list);

// refreshTableSources for records that carry ids of their own, each linked
// to the list entry it is a copy of: links[i] is the list id of record i of
// tableGs, -1 for none. A record whose entry changed from `before` to
// `after` takes the fields of the `after` version under its own id; one
// whose entry is in neither list (deleted) stays as it is.
bool refreshLinkedSources(const QVector<define_Gs> &before, const QVector<define_Gs> &after,
                          const QVector<int> &links, QVector<define_Gs> *tableGs);

// refreshTableSources for a table restored from a stash, whose transmitters
// carry the stash's ids: each one that is a copy of an entry of `before`
// (listIdByGeometry) follows that entry's version in `after`, under its own
// id.
bool refreshRestoredSources(const QVector<define_Gs> &before, const QVector<define_Gs> &after,
                            QVector<define_Gs> *tableGs);
