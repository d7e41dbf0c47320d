// Page 10: the data page of GDP AVG data, one tab per AVG file. Entry hands
// the options page's transmitter list to the wizard. A restored work-data
// message reloads the files it lists; a stash file is read as on every page.
#pragma once

#include "datapageframe.h"

namespace Ui {
class WizardPage_AvgData;
}

class WizardPage_AvgData : public DataPageFrame {
    Q_OBJECT

public:
    explicit WizardPage_AvgData(QWidget *parent = nullptr);
    ~WizardPage_AvgData() override;

protected:
    // A closed file's measurements in the wizard's own set get mask 0.
    void afterTabClosed(const QString &removedPath) override;
    // The output dialog, then the tables merged, swapped, rotated by the
    // line azimuth and given their moments, written as the .imp file and its
    // "_Rx.txt"; no message when it worked, the failing file named when not.
    bool runFinish() override;

private:
    // The receivers the wizard's measurements name: those of the merge that
    // a failed Finish left in the wizard. The wizard's own receiver list
    // does not keep them: the map refills it from the tables and every table
    // loaded adds its receivers, each table numbering its own from 0. While
    // the wizard holds no measurement it is the wizard's list.
    const QVector<define_Rx> &receiversOfStoredSet(const Wizard_DataImport *w) const;

    Ui::WizardPage_AvgData *ui;
    // The receivers of the merge last stored in the wizard.
    QVector<define_Rx> m_storedReceivers;
};
