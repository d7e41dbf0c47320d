// Page 3: the data page of MT/AMT data, one tab per directory of EDI (or PLT)
// files. A directory becomes a tab only when its table holds impedances; the
// second custom button chooses the terrain point file that Finish reads.
#pragma once

#include "datapageframe.h"

#include <QString>

namespace Ui {
class WizardPage_EdiData;
}

class QAction;

class WizardPage_EdiData : public DataPageFrame {
    Q_OBJECT

public:
    explicit WizardPage_EdiData(QWidget *parent = nullptr);
    ~WizardPage_EdiData() override;

    // The x y z point file chosen with "地形"; empty when none.
    QString terrainFilePath;

protected:
    PathCheck checkChosenPath(const QString &path) override;
    bool acceptsTable(TabWidget_Lfs *table) override;
    // Names the sites of the run's tables that lie far from the frame's
    // central meridian, where their plane coordinates mean nothing (they
    // stay loaded), then in a second box the files each table skipped
    // because their site repeats one read before.
    void afterAddRun(const QVector<TabWidget_Lfs *> &made) override;
    void afterRestore() override;
    QList<QAction *> menuEntriesBeforeCopy() const override;
    void pageKey(int key) override;
    bool runFinish() override;

public slots:
    // The coordinate calculations.
    virtual void on_popmenu_cal_mid();
    virtual void on_popmenu_cal_fore();
    virtual void on_popmenu_cal_back();
    void on_btn_save() override;

private:
    Ui::WizardPage_EdiData *ui;
    QAction *m_actMid = nullptr;
    QAction *m_actFore = nullptr;
    QAction *m_actBack = nullptr;
};
