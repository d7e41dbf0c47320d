/*
 * Keeps the path the dialog opened with and offers a file chooser. Ok is enabled only after the
 * chooser returns a name. The caller then reads filePath and isSwapXY.
 */
#include "dlg_save.h"
#include "ui_dlg_save.h"

#include <QFileDialog>

Dlg_Save::Dlg_Save(QString path, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dialog), m_startPath(path)
{
    ui->setupUi(this);
    ui->edit_path->setText(m_startPath);
    ui->btn_ok->setEnabled(false);
}

Dlg_Save::~Dlg_Save()
{
    delete ui;
}

QString Dlg_Save::filePath() const
{
    return ui->edit_path->text();
}

bool Dlg_Save::isSwapXY() const
{
    return ui->check_change->checkState() == Qt::Checked;
}

QString Dlg_Save::chosenPath() const
{
    return m_chosenPath;
}

void Dlg_Save::on_btn_path_clicked()
{
    // Every browse starts from the path the dialog was opened with.
    QString name = QFileDialog::getSaveFileName(this, tr("指定数据文件名称"), m_startPath);
    if (name.isEmpty()) {
        ui->btn_ok->setEnabled(false);
        return;
    }
    m_chosenPath = name;
    // This is a substring test, so "a.imp.bak" keeps its name while "out.txt" becomes
    // "out.txt.imp".
    if (!name.toLower().contains(QLatin1String(".imp")))
        name += QLatin1String(".imp");
    ui->edit_path->setText(name);
    ui->btn_ok->setEnabled(true);
}
