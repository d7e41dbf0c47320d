// The files a Finish is about to write, and which of them already exist.
//
// The output dialog's file chooser asks about the name as the user chose it;
// Finish then appends ".imp" and writes coordinate files and per-method files
// beside it, none of which the chooser asked about. Before anything is
// written, the page lists those files here and asks once about every one
// that exists and is not the file the chooser already asked about.
#pragma once

#include "finishpipeline.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct FinishOutputFile {
    QString path;
    bool exists = false;
};

// The files the Finish of kind writes for the output path impPath (".imp"
// already appended), in the order it writes them: EDI the .imp, "_Rx.txt"
// and "_Grd.txt"; GDP AVG and V8 the .imp and "_Rx.txt"; Langfang one .imp
// per work method of gs; .imp one .imp per work method of gs and "_Rx.txt".
QVector<FinishOutputFile> finishOutputFiles(FinishKind kind, const QString &impPath, const QVector<define_Gs> &gs);

// The files of outputs that exist, leaving out askedPath, the name the file
// chooser confirmed (empty when it confirmed none).
QStringList filesToConfirm(const QVector<FinishOutputFile> &outputs, const QString &askedPath);
