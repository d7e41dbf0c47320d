/*
 * Turns the wizard's in-memory survey sets into output files. Path helpers derive the .imp,
 * companion and per-method names from the chosen name. V8 tabs are written to temporary work-data
 * files and merged back into one set. Controlled-source and EDI sets are swapped, rotated and
 * given moments. Every .imp is written after numberAfresh, split by work method where the kind
 * needs it. On failure, the failure record gets the kind and file of the first step that failed.
 */
#include "finishpipeline.h"

#include "formats/coordfiles.h"
#include "formats/impfile.h"
#include "formats/workdatafile.h"
#include "model/datatypes.h"
#include "model/geometry.h"
#include "model/matching.h"
#include "model/numbering.h"
#include "model/transforms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <complex>

namespace {

const QString impSuffix = QStringLiteral(".imp");

// The folder part with its separator, and the file name after it.
void splitPath(const QString &path, QString *folder, QString *name)
{
    // Only '/' counts as a separator; with none, cut is -1, the folder is empty and the name is
    // the whole path.
    const int cut = path.lastIndexOf(QLatin1Char('/'));
    *folder = path.left(cut + 1);
    *name = path.mid(cut + 1);
}

QString modelNameOf(const QVector<define_Gs> &gs)
{
    QString name;
    modelTypeName(gs.isEmpty() ? -1 : gs.first().flag.toInt(), &name);
    return name;
}

} // namespace

QString finishOutputPath(const QString &chosen)
{
    QString folder, name;
    splitPath(chosen, &folder, &name);
    // The test is containment, case-insensitive, not a suffix test: "A.IMP" and "a.imp.bak" are
    // returned unchanged.
    if (name.contains(impSuffix, Qt::CaseInsensitive))
        return chosen;
    return chosen + impSuffix;
}

QString finishCompanionPath(const QString &impPath, const QString &suffix)
{
    QString folder, name;
    splitPath(impPath, &folder, &name);
    if (!name.contains(impSuffix, Qt::CaseInsensitive))
        return impPath + suffix;
    // Only the name part is rewritten, so a folder containing ".imp" is untouched: "d.imp/s.imp"
    // with "_Rx.txt" gives "d.imp/s_Rx.txt".
    name.replace(impSuffix, suffix, Qt::CaseInsensitive);
    return folder + name;
}

QString finishMethodPath(const QString &impPath, const QString &modelName, int n)
{
    if (n == 0)
        return impPath;
    QString folder, name;
    splitPath(impPath, &folder, &name);
    // Methods are counted from 1 in the name: for impPath "out/s.imp", model name M and n 1, the
    // result is "out/s_M_2.imp", the tag going before the last ".imp".
    const QString tag = QStringLiteral("_%1_%2").arg(modelName).arg(n + 1);
    const int at = name.lastIndexOf(impSuffix, -1, Qt::CaseInsensitive);
    if (at < 0)
        return impPath + tag + impSuffix;
    return folder + name.left(at) + tag + name.mid(at);
}

// Groups are checked in the order shown and the first one over maxRecordsPerVector is reported;
// data types are not counted.
bool checkRecordLimits(const SurveySet &set, FinishFailure *failure)
{
    const struct {
        int count;
        const char *what;
    } groups[] = {{set.gs.size(), "transmitters"},
                  {set.ps.size(), "frequencies"},
                  {set.rx.size(), "receivers"},
                  {set.data.size(), "measurements"}};
    for (const auto &g : groups) {
        if (g.count > maxRecordsPerVector) {
            failure->kind = FinishFailure::TooManyRecords;
            failure->file.clear();
            failure->records = QString::fromLatin1(g.what);
            failure->count = g.count;
            return false;
        }
    }
    return true;
}

QStringList temporaryTitles(FinishKind kind, const QVector<SurveySet> &tabs, const QVector<define_Gs> &wizardGs)
{
    Q_UNUSED(wizardGs);
    // Gives one title per tab. V8 and .imp tabs are named after the model of their first
    // transmitter's flag, and an empty gs asks modelTypeName for -1.
    QStringList titles;
    for (const SurveySet &tab : tabs) {
        switch (kind) {
        case FinishKind::Edi:
            titles << QStringLiteral("Mod3DMT");
            break;
        case FinishKind::Avg:
        case FinishKind::Lfs:
            titles << QStringLiteral("Mod3DCS");
            break;
        case FinishKind::V8:
        case FinishKind::Imp:
            titles << modelNameOf(tab.gs);
            break;
        }
    }
    return titles;
}

bool mergeTabs(const QVector<SurveySet> &tabs, const QStringList &titles, SurveySet *merged,
               FinishFailure *failure)
{
    // With no tabs, merged is left as it was.
    if (tabs.isEmpty())
        return true;
    // Every tab is checked before any temporary file is written.
    for (const SurveySet &tab : tabs) {
        if (!checkRecordLimits(tab, failure))
            return false;
    }
    // The temporary folder and anything left in it are removed when folder goes out of scope, on
    // failure returns too.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        failure->kind = FinishFailure::WriteTemporary;
        failure->file = folder.path();
        return false;
    }
    QStringList paths;
    for (int i = 0; i < tabs.size(); ++i) {
        // The merge keeps the first tab's ids and maps later tabs' references
        // to positions in the merged set, so each tab goes in numbered by its
        // own positions: the ids the options page gave, or the gaps of
        // receivers dropped for want of data, would otherwise mix with them.
        // What names nothing is left for the write to drop.
        SurveySet tab = tabs.at(i);
        numberAfresh(&tab, UnnamedReferences::KeepNamingNone);
        const QString path = folder.filePath(QStringLiteral("%1.@").arg(i));
        const QString title = i < titles.size() ? titles.at(i) : QString();
        if (!WriteWorkDataFile(path, tab.gs, tab.ps, tab.rx, tab.dt, tab.data, title)) {
            failure->kind = FinishFailure::WriteTemporary;
            failure->file = path;
            return false;
        }
        paths << path;
    }
    for (int i = 0; i < paths.size(); ++i) {
        QString title;
        // The first file is read without merge, which clears the vectors first, so anything merged
        // held before is replaced. A file not read to its end fails the whole merge.
        if (!MergeWorkDataFile(paths.at(i), &merged->gs, &merged->ps, &merged->rx, &merged->dt, &merged->data,
                               &title, i > 0)) {
            failure->kind = FinishFailure::ReadTemporary;
            failure->file = paths.at(i);
            return false;
        }
    }
    for (const QString &path : qAsConst(paths))
        QFile::remove(path);
    return true;
}

void appendUnlinkedSources(const QVector<define_Gs> &list, const QVector<int> &links, SurveySet *set)
{
    // next starts one past the largest gsid already in the set (0 when it is empty): for gsids 0
    // and 2, two unlinked sources become 3 and 4.
    qint16 next = 0;
    for (const define_Gs &g : qAsConst(set->gs))
        next = qMax<qint16>(next, qint16(g.gsid + 1));
    for (const define_Gs &l : list) {
        // links holds ids as unsigned 16-bit values, so a gsid of -1 is looked up as 65535.
        if (links.contains(int(quint16(l.gsid))))
            continue;
        define_Gs depth = l;
        depth.z = -l.z;
        depth.gsid = next++;
        set->gs.append(depth);
    }
}

void swapSetXY(SurveySet *set, bool sources)
{
    swapReceiverXY(&set->rx);
    if (sources)
        swapSourceXY(&set->gs);
}

void rotateAboutReceiverCentre(SurveySet *set, double angle)
{
    double cx = 0.0, cy = 0.0;
    // One centre, taken from the receivers, so sources and receivers turn about the same point.
    receiverCentre(set->rx, &cx, &cy);
    rotateSources(&set->gs, cx, cy, angle);
    rotateReceivers(&set->rx, cx, cy, angle);
}

void applySourceMoments(SurveySet *set)
{
    // Each frequency takes txlx from the first transmitter with its gsid; a frequency whose gsid
    // matches none keeps its moment.
    for (define_Ps &ps : set->ps) {
        for (const define_Gs &gs : qAsConst(set->gs)) {
            if (gs.gsid == ps.gsid) {
                ps.moment = gs.txlx;
                break;
            }
        }
    }
}

EdiRotations ediRotationsFor(int rotateIndex, int coordDirIndex, const QVector<define_Dt> &dt)
{
    EdiRotations r;
    // Off-diagonal data cannot be turned: the diagonal it would need is gone.
    if (!dt.isEmpty() && dt.first().dtid == 34)
        return r;
    // Only these three index pairs rotate anything; any other pair leaves both flags false.
    if (rotateIndex == 1 && coordDirIndex == 1) {
        r.impedances = true;
        r.coordinates = true;
    } else if (rotateIndex == 0 && coordDirIndex == 0) {
        r.impedances = true;
    } else if (rotateIndex == 0 && coordDirIndex == 1) {
        r.coordinates = true;
    }
    return r;
}

void rotateMeasuredImpedances(QVector<define_Data> *data, double angle)
{
    // Degrees to radians with the sign turned: angle 30 gives about -0.5236. values 0–7 hold the
    // real and imaginary parts of Zxx, Zxy, Zyx and Zyy; the other values are untouched.
    const double radians = angle / -180 * M_PI;
    for (define_Data &d : *data) {
        std::complex<double> zxx(d.value[0], d.value[1]);
        std::complex<double> zxy(d.value[2], d.value[3]);
        std::complex<double> zyx(d.value[4], d.value[5]);
        std::complex<double> zyy(d.value[6], d.value[7]);
        rotateImpedance(zxx, zxy, zyx, zyy, radians);
        d.value[0] = zxx.real();
        d.value[1] = zxx.imag();
        d.value[2] = zxy.real();
        d.value[3] = zxy.imag();
        d.value[4] = zyx.real();
        d.value[5] = zyx.imag();
        d.value[6] = zyy.real();
        d.value[7] = zyy.imag();
    }
}

QVector<define_Rx> readTerrainPoints(const QString &path, double lonRef, double latRef)
{
    QVector<define_Rx> points;
    if (path.isEmpty())
        return points;
    readXyzPointFile(path, &points);
    for (define_Rx &p : points) {
        // The file's x and y are longitude and latitude; they are copied first because the
        // projection writes into the same fields.
        const double lon = p.x;
        const double lat = p.y;
        latLonToPlane(lon, lat, lonRef, latRef, &p.x, &p.y);
        p.z = p.z * -1;
    }
    return points;
}

void applyEdiFinish(SurveySet *set, const EdiFinishOptions &options, QVector<define_Rx> *points)
{
    double cx = 0.0, cy = 0.0;
    // The centre is taken before anything moves, so receivers and terrain points turn about the
    // original receiver centre.
    receiverCentre(set->rx, &cx, &cy);
    const EdiRotations rotations = ediRotationsFor(options.rotateIndex, options.coordDirIndex, set->dt);
    if (rotations.impedances)
        rotateMeasuredImpedances(&set->data, options.angle);

    *points = readTerrainPoints(options.terrainPath, options.lonRef, options.latRef);
    // Elevations before the rotation, while receivers and terrain share a frame.
    if (!points->isEmpty())
        interpolateRxElevations(*points, &set->rx);

    // Terrain points get the same rotation and swap as the receivers so the grid file stays in the
    // receivers' frame.
    if (rotations.coordinates) {
        rotateReceivers(&set->rx, cx, cy, options.angle);
        rotateReceivers(points, cx, cy, options.angle);
    }
    if (options.swapXY) {
        swapReceiverXY(&set->rx);
        swapReceiverXY(points);
    }
}

namespace {

void countLeftOut(const NumberingDrops &drops, NumberingDrops *leftOut)
{
    // leftOut may be null; the drops are then just not counted.
    if (leftOut)
        *leftOut += drops;
}

// Every .imp file is written numbered afresh: ids equal to positions and
// every reference naming its own record, whatever road the set came by.
bool writeNumberedImp(const QString &path, SurveySet set, FinishFailure *failure, NumberingDrops *leftOut)
{
    // set is a copy, so the caller's set keeps its ids.
    countLeftOut(numberAfresh(&set), leftOut);
    if (!WriteIMPFile(path, set.gs, set.ps, set.rx, set.dt, set.data)) {
        failure->kind = FinishFailure::WriteOutput;
        failure->file = path;
        return false;
    }
    return true;
}

} // namespace

bool hasMeasurementsToWrite(const SurveySet &set)
{
    if (set.data.isEmpty())
        return false;
    // A copy is numbered so the caller's set is unchanged. The answer is true only when some
    // measurements survive numberAfresh.
    SurveySet written = set;
    numberAfresh(&written);
    return !written.data.isEmpty();
}

bool writeFinishOutput(const QString &impPath, const SurveySet &set, bool rxFile, const QVector<define_Rx> *gridPoints,
                       FinishFailure *failure, NumberingDrops *leftOut)
{
    // Files are written in the order .imp, "_Rx.txt", "_Grd.txt"; a later failure leaves the
    // earlier files written.
    if (!checkRecordLimits(set, failure))
        return false;
    if (!writeNumberedImp(impPath, set, failure, leftOut))
        return false;
    if (rxFile) {
        const QString rxPath = finishCompanionPath(impPath, QStringLiteral("_Rx.txt"));
        if (!writeRxCoordinateFile(set.rx, rxPath, false)) {
            failure->kind = FinishFailure::WriteOutput;
            failure->file = rxPath;
            return false;
        }
    }
    if (gridPoints) {
        const QString grdPath = finishCompanionPath(impPath, QStringLiteral("_Grd.txt"));
        if (!writeRxCoordinateFile(*gridPoints, grdPath, false)) {
            failure->kind = FinishFailure::WriteOutput;
            failure->file = grdPath;
            return false;
        }
    }
    return true;
}

QStringList methodFlags(const QVector<define_Gs> &gs)
{
    QStringList flags;
    for (const define_Gs &g : gs) {
        // Distinct flags in order of first appearance; the position n in this list names the
        // per-method file, the first keeping impPath.
        if (!flags.contains(g.flag))
            flags << g.flag;
    }
    return flags;
}

// The set is numbered first, so a frequency's gsid and a measurement's
// psid are positions; each method's file then takes its transmitters, their
// frequencies and the measurements of those frequencies, so every
// measurement lands in exactly one file and names a frequency of that file.
// Receivers and data types go whole into every file: the one "_Rx.txt"
// lists the receivers in the order all files number them.
bool writePerMethod(const QString &impPath, const SurveySet &set, FinishFailure *failure, NumberingDrops *leftOut)
{
    if (!checkRecordLimits(set, failure))
        return false;
    SurveySet whole = set;
    // What names nothing is left out here, once for all the files.
    countLeftOut(numberAfresh(&whole), leftOut);
    const QStringList flags = methodFlags(whole.gs);
    for (int n = 0; n < flags.size(); ++n) {
        SurveySet method;
        method.rx = whole.rx;
        method.dt = whole.dt;
        for (const define_Gs &g : qAsConst(whole.gs)) {
            if (g.flag == flags.at(n))
                method.gs << g;
        }
        // Indexed by position, which numberAfresh has made equal to each psid.
        QVector<bool> frequencyHere(whole.ps.size(), false);
        for (int i = 0; i < whole.ps.size(); ++i) {
            const define_Ps &p = whole.ps.at(i);
            if (whole.gs.at(p.gsid).flag == flags.at(n)) {
                frequencyHere[i] = true;
                method.ps << p;
            }
        }
        for (const define_Data &d : qAsConst(whole.data)) {
            if (frequencyHere.at(d.psid))
                method.data << d;
        }
        QString model;
        modelTypeName(flags.at(n).toInt(), &model);
        // Each method's set is numbered again on write, and what that drops is added to leftOut as
        // well.
        if (!writeNumberedImp(finishMethodPath(impPath, model, n), method, failure, leftOut))
            return false;
    }
    return true;
}

bool writeImpOutput(const QString &impPath, const SurveySet &set, FinishFailure *failure, NumberingDrops *leftOut)
{
    // No transmitters means no method file and no "_Rx.txt"; this still counts as success.
    if (set.gs.isEmpty())
        return true;
    if (!writePerMethod(impPath, set, failure, leftOut))
        return false;
    const QString rxPath = finishCompanionPath(impPath, QStringLiteral("_Rx.txt"));
    // The receiver file is written from the set as passed in, once for all method files.
    if (!writeRxCoordinateFile(set.rx, rxPath, false)) {
        failure->kind = FinishFailure::WriteOutput;
        failure->file = rxPath;
        return false;
    }
    return true;
}

bool finishControlledSource(FinishKind kind, SurveySet *set, double angle, bool swapXY, const QString &impPath,
                            FinishFailure *failure, NumberingDrops *leftOut)
{
    if (!checkRecordLimits(*set, failure))
        return false;
    // The swap precedes the rotation and changes the caller's set.
    if (swapXY)
        swapSetXY(set, true);
    // Langfang always rotates, even by 0. Other kinds rotate only when angle² is at least 0.1: 0.3
    // gives 0.09, so no rotation.
    if (kind == FinishKind::Lfs || angle * angle >= 0.1)
        rotateAboutReceiverCentre(set, angle);
    // Moments are set after the geometry changes; each frequency copies txlx from its transmitter.
    applySourceMoments(set);
    if (kind == FinishKind::Lfs)
        return writePerMethod(impPath, *set, failure, leftOut);
    // Other controlled-source kinds write one .imp plus "_Rx.txt", with no grid file.
    return writeFinishOutput(impPath, *set, true, nullptr, failure, leftOut);
}

bool finishV8Tabs(const QVector<SurveySet> &tabs, SurveySet *merged, double angle, bool swapXY,
                  const QString &impPath, bool *written, FinishFailure *failure, NumberingDrops *leftOut)
{
    *written = false;
    // written stays false when there are no tabs or nothing is left to write; both still return
    // true.
    if (tabs.isEmpty())
        return true;
    if (!mergeTabs(tabs, temporaryTitles(FinishKind::V8, tabs, merged->gs), merged, failure))
        return false;
    if (!hasMeasurementsToWrite(*merged))
        return true;
    if (!finishControlledSource(FinishKind::V8, merged, angle, swapXY, impPath, failure, leftOut))
        return false;
    *written = true;
    return true;
}
