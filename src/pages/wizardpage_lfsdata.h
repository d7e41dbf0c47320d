// Page 7: the data page of Langfang Ex amplitude and phase data, one tab per
// directory of R/P file pairs. Entry hands the options page's transmitter
// list to the wizard.
#pragma once

#include "datapageframe.h"

namespace Ui {
class WizardPage_LfsData;
}

class WizardPage_LfsData : public DataPageFrame {
    Q_OBJECT

public:
    explicit WizardPage_LfsData(QWidget *parent = nullptr);
    ~WizardPage_LfsData() override;

protected:
    // A directory without an R/P file pair is skipped silently.
    PathCheck checkChosenPath(const QString &path) override;
    bool runFinish() override;
    // Every restored measurement takes mask 1, as the reader gives it: a
    // stash written while the reader left the record's 0 holds 0 on each,
    // and nothing on this page sets a mask.
    void afterRestore() override;

private:
    Ui::WizardPage_LfsData *ui;
};
