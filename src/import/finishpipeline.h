// The widget-free steps of Finish: from the tables' data sets to the output
// files, for every kind of data.
//
// Each table's data set is dumped to a work-data temporary and read back into
// one merged set (the first plainly, every later one merged, so equal
// transmitters, frequencies, receivers and data types are joined). The
// temporaries live in a private temporary folder, never in the working
// folder where they could replace a user's files. Then the merged set is
// swapped, rotated and given its moments as the kind of data asks, and
// written as a binary .imp file with its coordinate files.
//
// Nothing is reported here: every step that touches a file returns false and
// fills a FinishFailure naming the file, and the page tells the user. Ids are
// 16 bits wide in every stored form, so a set holding more than 65535
// transmitters, frequencies, receivers or measurements is refused before
// anything is written. The dialogs and message boxes stay in the pages.
#pragma once

#include "model/numbering.h"
#include "model/surveyset.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct FinishFailure {
    enum Kind { None, WriteTemporary, ReadTemporary, WriteOutput, TooManyRecords };
    Kind kind = None;
    QString file;      // the file that failed (empty for TooManyRecords)
    QString records;   // TooManyRecords: "transmitters", "frequencies", "receivers" or "measurements"
    int count = 0;     // TooManyRecords: how many there are
};

enum class FinishKind { Edi, Avg, Lfs, V8, Imp };

constexpr int maxRecordsPerVector = 65535;

// ".imp" appended unless the file name (not a folder) already holds it, in any case.
QString finishOutputPath(const QString &chosen);

// Every ".imp" of the file name (any case) replaced by suffix ("_Rx.txt",
// "_Grd.txt"); the folder part is never changed. A file name without ".imp"
// gets the suffix appended, so the result never names the .imp file itself.
QString finishCompanionPath(const QString &impPath, const QString &suffix);

// The .imp file of the n-th work method (n from 0) of a split: n 0 is the
// output path itself, later ones insert "_<model>_<n+1>" before the file
// name's last ".imp", so they differ from each other and from the output.
QString finishMethodPath(const QString &impPath, const QString &modelName, int n);

// False, with the failure filled, when a vector of the set exceeds 65535 records.
bool checkRecordLimits(const SurveySet &set, FinishFailure *failure);

// The titles of the temporaries, one per tab: "Mod3DMT" (EDI), "Mod3DCS"
// (GDP AVG, Langfang), the model name of each tab's first transmitter (V8,
// .imp). The merge throws the titles away; wizardGs is not consulted.
QStringList temporaryTitles(FinishKind kind, const QVector<SurveySet> &tabs, const QVector<define_Gs> &wizardGs);

// Writes every tab, numbered afresh, to a temporary, then replaces *merged
// by the first tab's and merges each later one, then removes the
// temporaries. With no tab *merged is left as it is. A tab over the record limits or a temporary that
// cannot be written or read ends the merge with false; *merged is then
// whatever the merge reached.
bool mergeTabs(const QVector<SurveySet> &tabs, const QStringList &titles, SurveySet *merged,
               FinishFailure *failure);

// The transmitters of the options page's list (as typed, elevations) that
// no transmitter of the set is a copy of, appended to the set as depths (as
// the tables hold them) under ids the set does not use, with no frequency.
// links holds, per transmitter of the set, the list id it is a copy of (-1
// for none). So a GDP AVG Finish of a kept merge writes every transmitter of
// the options page, as every GDP AVG Finish does, beside the merge's own.
void appendUnlinkedSources(const QVector<define_Gs> &list, const QVector<int> &links, SurveySet *set);

// Step E: receivers, and transmitters when sources is set, exchange x and y.
void swapSetXY(SurveySet *set, bool sources);

// Step F: transmitters and receivers rotated about the receivers' bounding-box
// centre by angle degrees, each transmitter's azimuth reduced by it.
void rotateAboutReceiverCentre(SurveySet *set, double angle);

// Step G: each frequency's moment becomes the length of the first
// transmitter with its gsid; without one it keeps its moment.
void applySourceMoments(SurveySet *set);

// Which EDI rotations run, from the two rotation choices and the first data type.
struct EdiRotations {
    bool impedances = false;
    bool coordinates = false;
};
EdiRotations ediRotationsFor(int rotateIndex, int coordDirIndex, const QVector<define_Dt> &dt);

// Zxx, Zxy, Zyx, Zyy in value slots 0..7 of every measurement rotated by
// angle / -180 * pi radians; errors and the other slots stay.
void rotateMeasuredImpedances(QVector<define_Data> *data, double angle);

// The points of an x y z terrain file (longitude, latitude, elevation) in the
// plane frame of the reference longitude, elevations turned into depths (z
// negated) like the receivers'. An empty path or an unreadable file gives none.
QVector<define_Rx> readTerrainPoints(const QString &path, double lonRef, double latRef);

struct EdiFinishOptions {
    int rotateIndex = 1;     // D3RotateIndex
    int coordDirIndex = 1;   // D3CoordDirIndex
    double angle = 0.0;      // D3Angle, degrees
    double lonRef = 110.0;   // the reference the EDI reader projected with
    double latRef = 40.0;
    QString terrainPath;
    bool swapXY = false;
};

// The EDI steps after the output dialog: centre taken first; impedances and
// coordinates rotated as the options say; receivers given the terrain's
// elevations while still in the terrain's frame; receivers and terrain
// points rotated and swapped alike. *points receives the terrain points as
// they are to be written.
void applyEdiFinish(SurveySet *set, const EdiFinishOptions &options, QVector<define_Rx> *points);

// Whether a written file would hold a measurement of the set: one that
// names a receiver and a frequency that names a transmitter. A set whose
// measurements all name nothing (a damaged .imp file) holds none to write.
bool hasMeasurementsToWrite(const SurveySet &set);

// The writing steps below number every file afresh, which leaves out the
// frequencies and measurements that name no record; when leftOut is given,
// the records left out of all the files written are added to it.

// Writes the .imp file (numbered afresh), then, when asked, the receiver
// coordinate file and the grid file of the points. Stops at the first file
// that cannot be written.
bool writeFinishOutput(const QString &impPath, const SurveySet &set, bool rxFile, const QVector<define_Rx> *gridPoints,
                       FinishFailure *failure, NumberingDrops *leftOut = nullptr);

// The distinct transmitter flags of the set, in order of first appearance.
QStringList methodFlags(const QVector<define_Gs> &gs);

// The per-method split: for each method its transmitters, the frequencies
// of those transmitters and only the measurements of those frequencies, with
// every receiver and data type, written to finishMethodPath, each file
// numbered afresh. A set without transmitters writes nothing and returns true.
bool writePerMethod(const QString &impPath, const SurveySet &set, FinishFailure *failure,
                    NumberingDrops *leftOut = nullptr);

// The files of the .imp page: one .imp per work method (writePerMethod, each
// with its own transmitters' frequencies), then "_Rx.txt" of every receiver.
// A set without transmitters writes nothing and returns true; the page
// refuses it before.
bool writeImpOutput(const QString &impPath, const SurveySet &set, FinishFailure *failure,
                    NumberingDrops *leftOut = nullptr);

// The steps after the merge (and after the output dialog) of the GDP AVG, V8
// and Langfang pages: swap of receivers and transmitters, rotation (Langfang
// always; GDP AVG and V8 when angle * angle is not below 0.1), moments, then
// the files: GDP AVG and V8 one .imp and "_Rx.txt", Langfang one .imp per
// work method (writePerMethod) and no coordinate file.
bool finishControlledSource(FinishKind kind, SurveySet *set, double angle, bool swapXY, const QString &impPath,
                            FinishFailure *failure, NumberingDrops *leftOut = nullptr);

// The V8 steps after the output dialog: the tabs merged into *merged (each
// temporary titled by the model of its tab's first transmitter), then, when
// the merge holds measurements to write, finishControlledSource. A merge
// without them writes nothing and leaves *written false; so does no tab at
// all, which leaves *merged alone rather than write it again, since what an
// earlier Finish left there is already swapped and turned.
bool finishV8Tabs(const QVector<SurveySet> &tabs, SurveySet *merged, double angle, bool swapXY,
                  const QString &impPath, bool *written, FinishFailure *failure,
                  NumberingDrops *leftOut = nullptr);
