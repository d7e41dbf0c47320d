// Page 8: the data page of files already in the .imp format, one tab per
// file, text or binary; each tab moves the start folders to its file's
// directory. Entry shows the tabs only while the wizard holds measurements.
#pragma once

#include "datapageframe.h"

namespace Ui {
class WizardPage_ImpData;
}

class WizardPage_ImpData : public DataPageFrame {
    Q_OBJECT

public:
    explicit WizardPage_ImpData(QWidget *parent = nullptr);
    ~WizardPage_ImpData() override;

    // Finish is refused without a tab: the page's own Finish slot calls it,
    // since the wizard's accept is taken off the button.
    bool validatePage() override;

public slots:
    // Closing tab index, without the question when ask is false.
    void on_close_tabPage(int index, bool ask = true);

protected:
    bool runFinish() override;

private:
    Ui::WizardPage_ImpData *ui;
};
