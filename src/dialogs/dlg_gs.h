// The form in which the user describes one new grounded transmitter: centre,
// azimuth, length and width, and a name. The options pages that keep a
// transmitter list run it modally and, after acceptance, take gsResult and
// give it its id and work method themselves.
#pragma once

#include "model/records.h"

#include <QDialog>
#include <QVector>

#include <memory>

namespace Ui {
class Dlg_Gs;
}

class Dlg_Gs : public QDialog {
    Q_OBJECT

public:
    // The existing transmitters only seed the proposed position and name.
    explicit Dlg_Gs(QVector<define_Gs> existing, QWidget *parent = nullptr);
    ~Dlg_Gs() override;

    // Filled on acceptance; gsid and flag keep the record's defaults.
    define_Gs gsResult;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();

private:
    std::unique_ptr<Ui::Dlg_Gs> ui;
};
