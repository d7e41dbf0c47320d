// The frequency table of the data table: a receiver's frequencies with the
// line azimuth beside each, read-only. It has no result.
#pragma once

#include <QDialog>
#include <QVector>

namespace Ui {
class Dlg_Info;
}

class Dlg_Info : public QDialog
{
    Q_OBJECT

public:
    Dlg_Info(QVector<double> freqs, QVector<double> azimuths, QWidget *parent = nullptr);
    ~Dlg_Info() override;

private:
    Ui::Dlg_Info *ui;
};
