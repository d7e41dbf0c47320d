// The import wizard: the program's one window and the shared state of an import.
//
// Pages reach the state through their wizard: the merged data set (its
// transmitter vector is also the list the options pages edit), the settings
// record, the last-used directory and the message of a restored recovery file.
// The settings group "DataWizard" is read at construction and written at
// destruction only, so a run that ends abnormally leaves the previous settings.
#pragma once

#include "model/datawizardsettings.h"
#include "model/records.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWizard>

#include <memory>

namespace Ui {
class Wizard_DataImport;
}

namespace project_workdata {
class WorkData;
}

class Wizard_DataImport : public QWizard {
    Q_OBJECT

public:
    // The text is accepted for the caller's sake and not used.
    explicit Wizard_DataImport(const QString &text, QWidget *parent = nullptr);
    ~Wizard_DataImport() override;

    // Empties the five vectors of the data set, and with them the merge
    // that a Finish left unwritten, which the data pages keep beside them.
    void clearData();

    // Asks before a change of data type throws loaded data away: the
    // measurements of the data set, the tabs of the data page with that id,
    // or the tables of an accepted stash that page is still to restore. With
    // none of them it asks nothing and returns true. On Yes it clears the
    // data set and the tabs of that page, gives the pending restore up (the
    // data page then opens empty, as in a new import) and returns true.
    bool confirmClearData(int pageId);

    // Cancel, Escape and the window's close button all end here. While a
    // data page holds tabs it asks first; No keeps the wizard open. Finish
    // closes through accept and never asks.
    void reject() override;
    // Asks before a change of the reference point makes the data projected
    // about the old point wrong: the measurements of the data set (a merge a
    // Finish left unwritten), the tabs of the data page with that id, or the
    // tables of a stash still to be restored. With none of them it asks
    // nothing and returns true; on Yes it clears as confirmClearData does and
    // returns true.
    bool confirmReferenceChange(int pageId);

    // Whether the data-source page accepted a stash whose tables the data
    // page has not restored yet: they hold the stashed data type and
    // reference point, whatever the options page shows by then.
    bool stashAwaitsRestore() const;

    void loadSettings();
    void saveSettings();

    // Writes the transmitter list file "Quandrell@gs" in the working folder;
    // a file that cannot be created is skipped without a word.
    void saveSourceFile();

    // The data set, in the order of every reader and writer.
    QVector<define_Gs> m_gs;
    QVector<define_Ps> m_ps;
    QVector<define_Rx> m_rx;
    QVector<define_Dt> m_dt;
    QVector<define_Data> m_data;

    DataWizardSettings m_settings;
    QString defPath;

    // The message of the last accepted recovery file, owned by the wizard.
    std::unique_ptr<project_workdata::WorkData> m_workData;
    // Whether the last accepted recovery file was a stash holding tables,
    // which are restored as stored (a message's files are read anew).
    bool m_stashHoldsTables = false;

signals:
    void plotRx(QVector<define_Rx> rx);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool pageHasTabs(int pageId) const;
    // The clearing question with the given text; on Yes the data set and the page's tabs are cleared.
    bool askClear(int pageId, const QString &text);
    // The modern style holds the window to the banner's width and a page
    // with a watermark to one height; the window is resizable both ways
    // instead, from the form's size up, with the banner widened to it.
    void freeWindowSize();
    void fitBanner(int width);

    std::unique_ptr<Ui::Wizard_DataImport> ui;
    QPixmap m_banner;  // as drawn, widened on the left for a wider window
    QSize m_formSize;
};
