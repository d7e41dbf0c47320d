// The transmitter picker of the data table: the transmitters of one row by
// name, the one the cell shows preselected. It changes nothing itself; the
// caller reads the choice after exec().
#pragma once

#include "model/records.h"

#include <QDialog>
#include <QString>
#include <QVector>

namespace Ui {
class Dlg_GeSelect;
}

class Dlg_GeSelect : public QDialog
{
    Q_OBJECT

public:
    Dlg_GeSelect(QVector<define_Gs> sources, QString current, QWidget *parent = nullptr);
    ~Dlg_GeSelect() override;

    // An index into the sources given, -1 when there were none.
    int selectedIndex() const;

private:
    Ui::Dlg_GeSelect *ui;
};
