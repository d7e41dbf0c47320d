/*
 * Collects a folder and a file name for a stash, with a browse button for the folder. It accepts
 * only when both fields are filled and an existing file of that name may be overwritten. The
 * caller builds the path from fileName and dirPath.
 */
#include "dlg_workdatasave.h"
#include "ui_dlg_workdatasave.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

Dlg_WorkdataSave::Dlg_WorkdataSave(QString path, QString name, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dlg_WorkdataSave)
{
    ui->setupUi(this);
    ui->edit_Name->setText(name);
    ui->edit_Path->setText(path);
}

Dlg_WorkdataSave::~Dlg_WorkdataSave()
{
    delete ui;
}

QString Dlg_WorkdataSave::fileName() const
{
    return ui->edit_Name->text();
}

QString Dlg_WorkdataSave::dirPath() const
{
    return ui->edit_Path->text();
}

void Dlg_WorkdataSave::on_btn_path_clicked()
{
    const QString dir = QFileDialog::getExistingDirectory(this, tr("请选择文件夹"), ui->edit_Path->text(),
                                                          QFileDialog::ShowDirsOnly);
    // A cancelled folder chooser returns an empty string, which leaves the typed folder as it was.
    if (!dir.isEmpty())
        ui->edit_Path->setText(dir);
}

void Dlg_WorkdataSave::on_btn_ok_clicked()
{
    if (ui->edit_Name->text().isEmpty() || ui->edit_Path->text().isEmpty()) {
        QMessageBox::information(this, tr("信息"), tr("请填写文件名称或路径！"), QMessageBox::Ok);
        return;
    }
    // For folder "/data" and name "run1", the file checked is "/data/run1.@".
    const QString path = ui->edit_Path->text() + QLatin1Char('/') + ui->edit_Name->text() + QLatin1String(".@");
    if (QFileInfo::exists(path)) {
        const auto answer = QMessageBox::warning(this, tr("确认覆盖"), tr("文件已存在，是否确认覆盖？"),
                                                 QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    accept();
}

void Dlg_WorkdataSave::on_btn_cancel_clicked()
{
    reject();
}
