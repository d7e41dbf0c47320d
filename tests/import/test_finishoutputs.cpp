// The list of the files a Finish writes, checked against what the Finish
// steps really write into an empty folder, and the choice of the existing
// files that still need the overwrite question.
#include "import/finishoutputs.h"

#include "model/datatypes.h"
#include "formats/filetestsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Builds a survey set with one transmitter per flag, ids counting from 0, each paired with one Ps
// record pointing at it; x is 100 times the id and freq is 8 times (id + 1), so three flags give x
// 0, 100, 200 and freq 8, 16, 24. One default receiver, one data type and one data record are
// added so the set is not empty.
SurveySet setWithMethods(std::initializer_list<const char *> flags)
{
    SurveySet s;
    qint16 id = 0;
    for (const char *f : flags) {
        define_Gs g;
        g.gsid = id;
        g.flag = QString::fromLatin1(f);
        g.x = 100.0 * id;
        s.gs << g;
        define_Ps p;
        p.psid = id;
        p.gsid = id;
        p.freq = 8.0 * (id + 1);
        s.ps << p;
        ++id;
    }
    s.rx << define_Rx();
    s.dt << standardDataType(2);
    define_Data d;
    s.data << d;
    return s;
}

// Keeps list order, so comparing against an expected QStringList checks the order too.
QStringList pathsOf(const QVector<FinishOutputFile> &files)
{
    QStringList paths;
    for (const FinishOutputFile &f : files)
        paths << f.path;
    return paths;
}

// Joins each name with the folder, so the entries match paths built with QTemporaryDir::filePath;
// subfolders are left out.
QSet<QString> filesIn(const QString &dir)
{
    QSet<QString> names;
    for (const QString &n : QDir(dir).entryList(QDir::Files))
        names.insert(QDir(dir).filePath(n));
    return names;
}

} // namespace

// Every companion name is built from the .imp path's folder and base name "out". The non-ASCII
// folder checks that the names are not narrowed to Latin-1.
TEST(FinishOutputFiles, NamesPerKind)
{
    const SurveySet s = setWithMethods({"2", "2", "0"});
    const QString imp = QStringLiteral("/data/测线/out.imp");
    const struct {
        FinishKind kind;
        QStringList files;
    } cases[] = {
        {FinishKind::Edi, {"/data/测线/out.imp", "/data/测线/out_Rx.txt", "/data/测线/out_Grd.txt"}},
        {FinishKind::Avg, {"/data/测线/out.imp", "/data/测线/out_Rx.txt"}},
        {FinishKind::V8, {"/data/测线/out.imp", "/data/测线/out_Rx.txt"}},
        {FinishKind::Lfs, {"/data/测线/out.imp", "/data/测线/out_Mod3DMT_2.imp"}},
        {FinishKind::Imp, {"/data/测线/out.imp", "/data/测线/out_Mod3DMT_2.imp", "/data/测线/out_Rx.txt"}},
    };
    // The folder does not exist on disk, so no listed file may be marked as existing.
    for (const auto &c : cases) {
        const QVector<FinishOutputFile> files = finishOutputFiles(c.kind, imp, s.gs);
        EXPECT_EQ(pathsOf(files), c.files) << int(c.kind);
        for (const FinishOutputFile &f : files)
            EXPECT_FALSE(f.exists) << qPrintable(f.path);
    }
    // Without transmitters the per-method kinds write no .imp file.
    EXPECT_EQ(pathsOf(finishOutputFiles(FinishKind::Lfs, imp, {})), QStringList());
    // Imp still lists the receiver file when there are no transmitters; only its per-method .imp
    // goes away.
    EXPECT_EQ(pathsOf(finishOutputFiles(FinishKind::Imp, imp, {})), QStringList{"/data/测线/out_Rx.txt"});
}

// The list is exactly what the Finish steps write, file for file.
TEST(FinishOutputFiles, AreTheFilesTheStepsWrite)
{
    const struct {
        FinishKind kind;
        std::initializer_list<const char *> flags;
    } cases[] = {
        {FinishKind::Edi, {"0"}},
        {FinishKind::Avg, {"2", "2"}},
        {FinishKind::V8, {"2"}},
        {FinishKind::Lfs, {"2"}},
        {FinishKind::Lfs, {"2", "0", "2", "4"}},
        {FinishKind::Imp, {"2", "0", "2"}},
    };
    // A fresh folder for each case, so files written by an earlier case cannot satisfy a later
    // one.
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString imp = dir.filePath(QStringLiteral("Survey.IMP"));
        SurveySet s = setWithMethods(c.flags);
        const QVector<FinishOutputFile> listed = finishOutputFiles(c.kind, imp, s.gs);
        FinishFailure failure;
        // Each kind is written by the step a Finish uses for it; Edi gets an empty point list.
        if (c.kind == FinishKind::Edi) {
            const QVector<define_Rx> points;
            ASSERT_TRUE(writeFinishOutput(imp, s, true, &points, &failure));
        } else if (c.kind == FinishKind::Imp) {
            ASSERT_TRUE(writeImpOutput(imp, s, &failure));
        } else {
            ASSERT_TRUE(finishControlledSource(c.kind, &s, 0.0, false, imp, &failure));
        }
        const QStringList paths = pathsOf(listed);
        // Set equality ignores order and catches both missing and extra files.
        EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()), filesIn(dir.path())) << int(c.kind);
        // The set would hide a path listed twice, so the count is checked separately.
        EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
        // The list is built again after writing, so its exists flags now have to reflect the files
        // on disk.
        for (const FinishOutputFile &f : finishOutputFiles(c.kind, imp, s.gs))
            EXPECT_TRUE(f.exists) << qPrintable(f.path);
    }
}

// Every existing file is asked about, except the one the file chooser
// already confirmed, however its path is written.
TEST(FinishOutputFiles, FilesToConfirm)
{
    QTemporaryDir dir;
    const QString imp = dir.filePath(QStringLiteral("out.imp"));
    const QString rx = dir.filePath(QStringLiteral("out_Rx.txt"));
    const SurveySet s = setWithMethods({"0"});
    // Nothing exists yet, so nothing needs confirming even when no path was chosen.
    EXPECT_EQ(filesToConfirm(finishOutputFiles(FinishKind::Edi, imp, s.gs), QString()), QStringList());

    // Only the .imp and receiver files are created, which leaves the third listed file missing.
    for (const QString &p : {imp, rx})
        writeFileBytes(p, "old");
    const auto files = finishOutputFiles(FinishKind::Edi, imp, s.gs);
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files[0].exists);
    EXPECT_TRUE(files[1].exists);
    EXPECT_FALSE(files[2].exists);
    const struct {
        QString asked;
        QStringList toConfirm;
    } cases[] = {
        {QString(), {imp, rx}},                                     // typed into the dialog, never chosen
        {imp, {rx}},                                                // chosen with its ".imp"
        {dir.path() + QStringLiteral("/./out.imp"), {rx}},          // the same file
        {dir.filePath(QStringLiteral("out")), {imp, rx}},           // chosen before ".imp" was appended
        {rx, {imp}},
    };
    // The chosen path is matched after normalisation, so "/./out.imp" counts as the .imp, while
    // "out" without its extension does not.
    for (const auto &c : cases)
        EXPECT_EQ(filesToConfirm(files, c.asked), c.toConfirm) << qPrintable(c.asked);
}
