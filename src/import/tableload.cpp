/*
 * Builds one table's data set by kind of data and keeps a table's copied transmitters in step with
 * the options page's list. loadTableData seeds the data type (and, for GDP AVG and Langfang, the
 * wizard's transmitters), runs the kind's reader through the directory helpers here, then turns
 * elevations into depths. For the refresh, refreshRestoredSources finds each record's list entry
 * by geometry, refreshLinkedSources pairs the before and after versions of those entries under
 * each record's own id, and refreshTableSources replaces the records still copying their before
 * version.
 */
#include "tableload.h"

#include "datafiles.h"
#include "datakinds.h"
#include "formats/avgfile.h"
#include "formats/edifile.h"
#include "formats/impfile.h"
#include "formats/imptextfile.h"
#include "formats/lfsfile.h"
#include "formats/v8file.h"
#include "model/datatypes.h"
#include "model/matching.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// Appended only when findDtIndex finds no equal entry, so a data type already present is not
// doubled; the index is not used.
void addDataType(const define_Dt &dt, QVector<define_Dt> *dts)
{
    int index = 0;
    if (!findDtIndex(dt, *dts, &index))
        dts->append(dt);
}

// Every field but the id and the elevation.
bool sameTransmitterApartFromZ(const define_Gs &a, const define_Gs &b)
{
    return a.x == b.x && a.y == b.y && a.angle1 == b.angle1 && a.angle2 == b.angle2 && a.angle3 == b.angle3
           && a.txlx == b.txlx && a.txly == b.txly && a.flag == b.flag && a.name == b.name;
}

// The first record with the id wins; the pointer stays valid only while gss is not changed.
const define_Gs *findById(const QVector<define_Gs> &gss, qint16 gsid)
{
    for (const define_Gs &g : gss)
        if (g.gsid == gsid)
            return &g;
    return nullptr;
}

} // namespace

QVector<QString> listEdiFiles(const QString &directory, QVector<QString> *paths, int fileType)
{
    // The pattern goes through translation under the TabWidget_Lfs context; paths is appended to,
    // not cleared, so repeated calls accumulate.
    const QString pattern = fileType == 0 ? QCoreApplication::translate("TabWidget_Lfs", "*.edi")
                                          : QCoreApplication::translate("TabWidget_Lfs", "*.plt");
    const QDir dir(directory);
    QVector<QString> names;
    for (const QString &name : dir.entryList(QStringList(pattern))) {
        names.append(name);
        paths->append(dir.filePath(name));
    }
    return names;
}

void readEdiDirectoryFiles(const QVector<QString> &files, double latRef, double lonRef, SurveySet *set,
                           QVector<QString> *repeatedSites)
{
    // Set before the reader runs, since the reader projects with these process-wide values.
    currentLatRef = latRef;
    currentLonRef = lonRef;
    // Parsed on several threads, added in file order: as one file after another.
    ReadEDIFiles(files, &set->gs, &set->ps, &set->rx, &set->dt, &set->data, false, 0, repeatedSites);
}

void addLfsReceiverAt(const QString &directory, const QString &rName, double offsetX, double offsetY,
                      QVector<define_Rx> *rx)
{
    define_Rx r;
    // The new receiver's id is its index in rx at the moment it is added.
    r.rxid = qint16(rx->size());
    r.x = offsetX + 50.0;
    r.y = offsetY + 50.0;
    r.z = 0.0;
    r.name = lfsReceiverName(rName);
    r.res = directory;
    rx->append(r);
}

void readLfsPairDirectory(const QString &directory, const QVector<QString> &rNames, int tabNumber,
                          SurveySet *set, double *offsetX, double *offsetY)
{
    *offsetX = 0.0;
    *offsetY += 100.0 * tabNumber;
    for (const QString &rName : rNames) {
        addLfsReceiverAt(directory, rName, *offsetX, *offsetY, &set->rx);
        *offsetX += 25.0;
        // The reader puts the pair's measurements on the receiver just added.
        ReadLFSFiles(directory + QLatin1Char('/') + rName, set->gs, &set->ps, set->rx, set->dt, &set->data);
    }
}

void loadTableData(const QString &path, const TableLoadOptions &options, TableLoad *load)
{
    SurveySet &set = load->set;
    switch (options.kind) {
    case KindEdi: {
        define_Dt dt = standardDataType(options.dtType);
        // The angle is kept with one decimal, so 30 becomes "30.0".
        dt.res = QString::number(options.angle, 'f', 1);
        addDataType(dt, &set.dt);
        listEdiFiles(path, &load->ediPaths, options.ediFileType);
        if (!load->ediPaths.isEmpty())
            readEdiDirectoryFiles(load->ediPaths, options.latRef, options.lonRef, &set, &load->repeatedSites);
        negateElevations(&set.rx, &set.gs);
        break;
    }
    case KindLangfang:
        // Only the last of the wizard's transmitters is given to a Langfang table.
        if (!options.sources.isEmpty())
            set.gs.append(options.sources.last());
        findLfsFilePairs(path, &load->lfsNames, &load->pNames, &load->rNames);
        addDataType(standardDataType(options.dtType), &set.dt);
        readLfsPairDirectory(path, load->rNames, options.tabNumber, &set, &load->lfsOffsetX, &load->lfsOffsetY);
        negateElevations(&set.rx, &set.gs);
        break;
    case KindV8:
        addDataType(standardDataType(options.dtType), &set.dt);
        ReadV8File(path, &set.gs, &set.ps, &set.rx, set.dt, &set.data);
        negateElevations(&set.rx, &set.gs);
        break;
    case KindGdpAvg:
        addDataType(standardDataType(options.dtType), &set.dt);
        set.gs += options.sources;
        ReadAVGFile(path, set.gs, &set.ps, &set.rx, set.dt, &set.data);
        negateElevations(&set.rx, &set.gs);
        break;
    case KindImp:
        // The text form is read first and its elevations negated; the binary form is tried only
        // when the text reader yielded no measurements.
        ReadIMPTextFile(path, &set.gs, &set.ps, &set.rx, &set.dt, &set.data, false, false);
        negateElevations(&set.rx, &set.gs);
        // The binary form keeps the sign its file has.
        if (set.data.isEmpty())
            ReadIMPFile(path, &set.gs, &set.ps, &set.rx, &set.dt, &set.data, false);
        break;
    default:
        break;
    }
}

bool refreshTableSources(const QVector<define_Gs> &before, const QVector<define_Gs> &after,
                         QVector<define_Gs> *tableGs)
{
    bool changed = false;
    for (define_Gs &held : *tableGs) {
        const define_Gs *was = findById(before, held.gsid);
        const define_Gs *now = findById(after, held.gsid);
        // A record whose id is missing from either list (new or deleted) is skipped, as is one
        // whose list entry did not change.
        if (!was || !now)
            continue;
        if (sameTransmitterApartFromZ(*was, *now) && was->z == now->z)
            continue;
        // The loader leaves a depth; a table stashed by an earlier version,
        // which read a file added after the receiver map with the map's
        // transmitters, holds an elevation. Either is a copy of the list's
        // transmitter.
        if (!sameTransmitterApartFromZ(held, *was) || std::fabs(held.z) != std::fabs(was->z))
            continue;
        // Example: a list entry moved from z 10 to z 12 while the table holds -10; the held record
        // takes the new fields with its z turned into a depth, keeping its own gsid.
        QVector<define_Gs> copy{*now};
        negateElevations(nullptr, &copy);
        copy[0].gsid = held.gsid;
        held = copy[0];
        changed = true;
    }
    return changed;
}

int listIdByGeometry(const define_Gs &held, const QVector<define_Gs> &list)
{
    define_Gs elevation = held;
    // The table holds depths and the list elevations, so the sign is turned back before matching.
    elevation.z = -held.z;
    int id = -1;
    return findGsByGeometry(elevation, list, &id) ? id : -1;
}

bool refreshLinkedSources(const QVector<define_Gs> &before, const QVector<define_Gs> &after,
                          const QVector<int> &links, QVector<define_Gs> *tableGs)
{
    // Each linked record is compared with its entry under its own id, so
    // refreshTableSources can test and take the fields as for any table.
    QVector<define_Gs> was, now;
    // Records past the end of links are treated as unlinked.
    for (int i = 0; i < tableGs->size() && i < links.size(); ++i) {
        if (links.at(i) < 0)
            continue;
        const define_Gs *b = findById(before, qint16(links.at(i)));
        const define_Gs *a = findById(after, qint16(links.at(i)));
        if (!b || !a)
            continue;
        const qint16 held = tableGs->at(i).gsid;
        // Both versions take the record's own id so that refreshTableSources, looking up by
        // held.gsid, pairs them with this record; unlinked records get no entry and are skipped
        // there.
        was.append(*b);
        was.last().gsid = held;
        now.append(*a);
        now.last().gsid = held;
    }
    return refreshTableSources(was, now, tableGs);
}

bool refreshRestoredSources(const QVector<define_Gs> &before, const QVector<define_Gs> &after,
                            QVector<define_Gs> *tableGs)
{
    QVector<int> links;
    // Links are found against `before`, so a record matching no entry of the old list gets -1 and
    // stays as it is.
    for (const define_Gs &held : qAsConst(*tableGs))
        links.append(listIdByGeometry(held, before));
    return refreshLinkedSources(before, after, links, tableGs);
}
