// The question a Finish asks before it replaces files that the output
// dialog's file chooser did not ask about (see finishoutputs.h).
#pragma once

#include "import/finishoutputs.h"

#include <QStringList>

class Dlg_Save;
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

// Runs the output dialog, again after every No to the overwrite question.
// False when it was cancelled or gave no path; otherwise *impPath holds the
// path with ".imp" appended. The caller keeps the dialog for its swap box
// while Finish goes on.
bool chooseFinishOutput(QWidget *parent, Dlg_Save *dialog, FinishKind kind, const QVector<define_Gs> &gs,
                        QString *impPath);
