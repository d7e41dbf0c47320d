/*
 * Asks before Finish overwrites files, and repeats the output dialog until the user accepts every
 * overwrite or cancels.
 */
#include "finishoverwrite.h"

#include "dialogs/dlg_save.h"

#include <QCoreApplication>
#include <QMessageBox>

bool confirmOverwrite(QWidget *parent, const QStringList &existing)
{
    if (existing.isEmpty())
        return true;
    // No is the default button, so pressing Enter alone does not overwrite.
    const auto answer = QMessageBox::question(
        parent, QCoreApplication::translate("FinishOutputs", "确认覆盖"),
        QCoreApplication::translate("FinishOutputs", "文件已存在，是否确认覆盖？"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

bool confirmFinishOutputs(QWidget *parent, FinishKind kind, const QString &impPath, const QString &askedPath,
                          const QVector<define_Gs> &gs)
{
    return confirmOverwrite(parent, filesToConfirm(finishOutputFiles(kind, impPath, gs), askedPath));
}

QString runFinishOutputDialog(QWidget *parent, Dlg_Save *dialog, FinishKind kind, const QVector<define_Gs> &gs)
{
    QString impPath;
    do {
        // A cancel or an empty path ends with an empty result; each No to the overwrite question
        // runs the dialog again.
        if (dialog->exec() != QDialog::Accepted || dialog->filePath().isEmpty())
            return QString();
        impPath = finishOutputPath(dialog->filePath());
    } while (!confirmFinishOutputs(parent, kind, impPath, dialog->chosenPath(), gs));
    return impPath;
}
