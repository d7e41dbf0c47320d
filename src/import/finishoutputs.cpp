/*
 * Lists the paths a Finish will write, in the order finishpipeline writes them, and records
 * whether each exists at the moment of listing. filesToConfirm then drops the path the chooser
 * already confirmed.
 */
#include "finishoutputs.h"

#include "model/datatypes.h"

#include <QFileInfo>

QVector<FinishOutputFile> finishOutputFiles(FinishKind kind, const QString &impPath, const QVector<define_Gs> &gs)
{
    QStringList paths;
    // One path per distinct work method, in first-seen order. finishMethodPath returns impPath
    // itself for the first method.
    if (kind == FinishKind::Lfs || kind == FinishKind::Imp) {
        const QStringList flags = methodFlags(gs);
        for (int n = 0; n < flags.size(); ++n) {
            QString model;
            modelTypeName(flags.at(n).toInt(), &model);
            paths << finishMethodPath(impPath, model, n);
        }
    } else {
        paths << impPath;
    }
    // Langfang output writes no receiver coordinate file, so it is not listed.
    if (kind != FinishKind::Lfs)
        paths << finishCompanionPath(impPath, QStringLiteral("_Rx.txt"));
    if (kind == FinishKind::Edi)
        paths << finishCompanionPath(impPath, QStringLiteral("_Grd.txt"));

    QVector<FinishOutputFile> files;
    for (const QString &p : qAsConst(paths))
        files.append(FinishOutputFile{p, QFileInfo::exists(p)});
    return files;
}

QStringList filesToConfirm(const QVector<FinishOutputFile> &outputs, const QString &askedPath)
{
    const QFileInfo asked(askedPath);
    QStringList existing;
    for (const FinishOutputFile &f : outputs) {
        // QFileInfo compares the canonical paths of existing files, so
        // "dir/./a.imp" is the file the chooser asked about as "dir/a.imp".
        if (f.exists && (askedPath.isEmpty() || QFileInfo(f.path) != asked))
            existing << f.path;
    }
    return existing;
}
