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
    // A closed file's measurements in the wizard's own set (and in the merge
    // a failed Finish kept) get mask 0.
    void afterTabClosed(const QString &removedPath) override;
    // The output dialog, then the tables merged, swapped, rotated by the
    // line azimuth and given their moments, written as the .imp file and its
    // "_Rx.txt"; no message when it worked, the failing file named when not.
    bool runFinish() override;

private:
    Ui::WizardPage_AvgData *ui;
};
