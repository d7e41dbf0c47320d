// Page 5: the data page of V8 data, one tab per V8 file; each tab moves the
// start folders to its file's directory. The menu adds the coordinate shift,
// which key S starts without a clipboard test.
#pragma once

#include "datapageframe.h"

namespace Ui {
class WizardPage_V8Data;
}

class WizardPage_V8Data : public DataPageFrame {
    Q_OBJECT

public:
    explicit WizardPage_V8Data(QWidget *parent = nullptr);
    ~WizardPage_V8Data() override;

public slots:
    // The coordinate shift and its amount.
    virtual void on_popmenu_shift_x();
    virtual void on_popmenu_set_shiftx();

    // What a shift adds to the selected column; 0 (none) when the page is
    // made, after a cancelled amount dialog and after a restore.
    double shiftAmount() const { return m_shiftAmount; }

protected:
    QList<QAction *> menuEntriesAfterCopy() const override;
    // Key S starts the shift without a clipboard test.
    bool pageKeyWithoutClipboard(int key) override;
    // A restored page starts without a shift amount.
    void afterRestore() override;
    bool runFinish() override;

private:
    QAction *m_actSetShift = nullptr;
    QAction *m_actShift = nullptr;
    double m_shiftAmount = 0.0;
    Ui::WizardPage_V8Data *ui;
};
