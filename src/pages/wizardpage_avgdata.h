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
    // The masking step of a closed tab.
    void afterTabClosed(const QString &removedPath) override;
    bool runFinish() override;

private:
    Ui::WizardPage_AvgData *ui;
};
