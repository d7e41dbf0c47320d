// The output dialog of Finish: the name of the .imp file to write and
// whether X and Y are exchanged in the output. It writes nothing itself.
#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class Dialog;
}

class Dlg_Save : public QDialog
{
    Q_OBJECT

public:
    explicit Dlg_Save(QString path, QWidget *parent = nullptr);
    ~Dlg_Save() override;

    // The chosen output path, carrying ".imp"; the start path when nothing was chosen.
    QString filePath() const;
    bool isSwapXY() const;
    // The name as the file chooser returned it, before ".imp" is appended:
    // the one file whose replacement the chooser confirmed. Empty until a
    // name is chosen.
    QString chosenPath() const;

private slots:
    void on_btn_path_clicked();

private:
    Ui::Dialog *ui;
    const QString m_startPath;
    QString m_chosenPath;
};
