// The question a Finish asks before it replaces files that the output
// dialog's file chooser did not ask about (see finishoutputs.h).
#pragma once

#include "import/finishoutputs.h"

#include <QStringList>

class QWidget;

// True when nothing in existing is left to confirm, or the user answers Yes
// to "确认覆盖" / "文件已存在，是否确认覆盖？"; No and Escape give false.
bool confirmOverwrite(QWidget *parent, const QStringList &existing);

// The one call of a page's Finish after its output dialog was accepted:
// lists the files the Finish of kind writes for impPath and asks about those
// that exist, except askedPath (what the dialog's chooser confirmed, from
// Dlg_Save::chosenPath). False means: write nothing, show the dialog again.
bool confirmFinishOutputs(QWidget *parent, FinishKind kind, const QString &impPath, const QString &askedPath,
                          const QVector<define_Gs> &gs);

class Dlg_Save;

// Runs the output dialog of a Finish, again after each refused overwrite
// question, until the files it names may be written: the .imp path, ".imp"
// appended, or empty when the dialog was cancelled or left without a path.
// The caller keeps the dialog (its swap box) for the rest of its Finish.
QString runFinishOutputDialog(QWidget *parent, Dlg_Save *dialog, FinishKind kind, const QVector<define_Gs> &gs);
