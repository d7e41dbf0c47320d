// The stash dialog: folder and name of a stash file (suffix ".@"), with an
// overwrite question. The stash path is dirPath() + "/" + fileName() + ".@".
#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class Dlg_WorkdataSave;
}

class Dlg_WorkdataSave : public QDialog
{
    Q_OBJECT

public:
    Dlg_WorkdataSave(QString path, QString name, QWidget *parent = nullptr);
    ~Dlg_WorkdataSave() override;

    QString fileName() const;  // without the suffix
    QString dirPath() const;

private slots:
    void on_btn_path_clicked();
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    Ui::Dlg_WorkdataSave *ui;
};
