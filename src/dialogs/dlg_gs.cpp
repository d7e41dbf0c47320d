#include "dlg_gs.h"
#include "ui_dlg_gs.h"

#include "getrelativecoordinatewidget.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QMessageBox>

Dlg_Gs::Dlg_Gs(QVector<define_Gs> existing, QWidget *parent) : QDialog(parent), ui(new Ui::Dlg_Gs)
{
    ui->setupUi(this);
    // Dip and roll of a grounded wire are always 0.
    ui->edit_angle1->setText(QStringLiteral("0"));
    ui->edit_angle2->setText(QStringLiteral("0"));
    ui->edit_angle3->setText(QStringLiteral("0"));
    ui->edit_angle1->setEnabled(false);
    ui->edit_angle2->setEnabled(false);
    ui->edit_y->setText(QStringLiteral("0"));
    ui->edit_z->setText(QStringLiteral("0"));
    ui->edit_lx->setText(QStringLiteral("1000"));
    ui->edit_ly->setText(QStringLiteral("0"));
    // The record has no place for a description.
    ui->label_9->hide();
    ui->edit_res->hide();

    auto *numbers = new QDoubleValidator(this);
    for (QLineEdit *edit : {ui->edit_angle3, ui->edit_x, ui->edit_y, ui->edit_z, ui->edit_lx, ui->edit_ly})
        edit->setValidator(numbers);

    // The next source is proposed 1000 m beyond the last one; the name is
    // not checked against the others.
    if (!existing.isEmpty()) {
        ui->edit_x->setText(QString::number(existing.last().x + 1000, 'g', 6));
        ui->edit_name->setText(QStringLiteral("GS%1").arg(existing.size() + 1));
    } else {
        ui->edit_x->setText(QStringLiteral("0"));
        ui->edit_name->setText(QStringLiteral("GS1"));
    }
}

Dlg_Gs::~Dlg_Gs() = default;

void Dlg_Gs::on_pushButton_clicked()
{
    reject();
}

void Dlg_Gs::on_pushButton_2_clicked()
{
    const QLineEdit *const required[] = {ui->edit_angle1, ui->edit_angle2, ui->edit_angle3, ui->edit_x, ui->edit_y,
                                         ui->edit_z,      ui->edit_lx,     ui->edit_ly,     ui->edit_name};
    for (const QLineEdit *edit : required) {
        if (edit->text().isEmpty()) {
            QMessageBox::warning(this, tr("信息"), tr("请将信息填写完整"), QMessageBox::Ok);
            return;
        }
    }
    // What the validator let through unfinished (a lone "-") counts as 0.
    gsResult.angle1 = ui->edit_angle1->text().toDouble();
    gsResult.angle2 = ui->edit_angle2->text().toDouble();
    gsResult.angle3 = ui->edit_angle3->text().toDouble();
    gsResult.x = ui->edit_x->text().toDouble();
    gsResult.y = ui->edit_y->text().toDouble();
    gsResult.z = ui->edit_z->text().toDouble();
    gsResult.txlx = ui->edit_lx->text().toDouble();
    gsResult.txly = ui->edit_ly->text().toDouble();
    gsResult.name = ui->edit_name->text();
    accept();
}

void Dlg_Gs::on_pushButton_3_clicked()
{
    // The calculator's results are for the user to read; nothing comes back
    // into the form.
    QDialog dialog;
    dialog.setWindowTitle(tr("节点信息"));
    auto *calculator = new getRelativeCoordinateWidget(&dialog);
    auto *layout = new QGridLayout;
    layout->addWidget(calculator);
    dialog.setLayout(layout);
    dialog.exec();
}
