// What the options pages of the controlled-source kinds share.
//
// OptionsPage: the data-type radios, whose change first asks the wizard
// whether the loaded data of the kind's data page may be cleared (a refusal
// checks the previous radio again), and the line azimuth, both written into
// the settings record the moment they change.
//
// TransmitterOptionsPage: the transmitter list of the kinds whose files carry
// no transmitter geometry (GDP AVG, Langfang), shown one transmitter at a
// time in an eight-row table and added through Dlg_Gs. A new transmitter goes
// into the page's list and the wizard's at once; deletions and cell edits
// change the page's list only, which the data page copies into the wizard
// when it is entered.
#pragma once

#include "wizard/datapagebase.h"

#include "model/records.h"

#include <QString>
#include <QVector>
#include <QWizardPage>

class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class Wizard_DataImport;

class OptionsPage : public QWizardPage {
    Q_OBJECT

public:
    OptionsPage(int dataPageId, QWidget *parent);

    // The data-type code of the checked radio.
    int rememberedCode() const { return m_code; }

    // Checks the radio of the code (the fallback radio for a code without
    // one) and remembers the code.
    void checkTypeRadio(int code);

protected:
    struct TypeRadio {
        int code;
        QRadioButton *radio;
    };
    // The page's data-type radios and their codes, once the form is set up.
    void setTypeRadios(QVector<TypeRadio> radios, QRadioButton *fallback, QSpinBox *angle);
    // Entry: takes the wizard, checks the radio of the stored data type (in a
    // new import a code without a radio gives way to the checked radio's
    // code), and shows the stored azimuth; one a recovery header carried
    // (D3RotateIndex not 0) is kept as stored.
    void enterOptions();
    // In a new import, remembers and stores the code of the checked radio.
    void takeCheckedType();
    // A radio of the code was clicked.
    void chooseDataType(int code);
    // Takes the wizard; the remembered code becomes the stored data type.
    void takeWizard();
    // Shows the stored azimuth in whole degrees within 0..180. A change of
    // the shown value is stored through the spin box's slot; the stored value
    // stays as it is when the spin box already showed that number (a 0.32 of
    // a recovery stays 0.32), unless the page stores the shown number on
    // every entry (m_entryStoresShownAngle) or the stored value is no finite
    // number, which no rotation can use. With keepStored the stored value
    // stays as it is whatever is shown (a finite one), until the user
    // changes the shown value.
    void showStoredAngle(bool keepStored = false);
    void storeAngle(int v);

    Wizard_DataImport *m_wizard = nullptr;
    int m_code = 2;
    bool m_entryStoresShownAngle = false;

private:
    const int m_dataPageId;
    QVector<TypeRadio> m_radios;
    QRadioButton *m_fallback = nullptr;
    QSpinBox *m_angle = nullptr;
};

class TransmitterOptionsPage : public OptionsPage, public SourceListPage {
    Q_OBJECT

public:
    TransmitterOptionsPage(int dataPageId, QWidget *parent);

    // The page's transmitter list; the data page copies it into the wizard on entry.
    QVector<define_Gs> transmitters() const { return m_gs; }
    QVector<define_Gs> sourceList() const override { return m_gs; }

    // Shown with an empty list when Next is pressed.
    virtual QString emptyListMessage() const = 0;
    bool validatePage() override;

    // Connected to the table's itemClicked and itemChanged by hand; plain
    // members, since their names match no child for connection by name.
    void on_tabel_itemClicked(QTableWidgetItem *item);
    void on_Item_Changed(QTableWidgetItem *item);

public slots:
    void on_combo_V8Source_currentIndexChanged(int index);
    void on_btn_new_clicked();
    void on_btn_delSource_clicked();

protected:
    // Hands over the editor's widgets once the form is set up, and wires the table.
    void setListWidgets(QComboBox *combo, QPushButton *btnNew, QPushButton *btnDel, QTableWidget *table);
    // Empties the list and its combo box; nothing is left to delete.
    void clearList();
    // Appends the wizard's transmitters to the list and the combo box, with
    // skipListedIds those whose id the list holds already left out; entry 0
    // current. The delete button is enabled exactly when there is an entry.
    void appendWizardTransmitters(bool skipListedIds = false);

    QVector<define_Gs> m_gs;
    QString m_clickedText;
    // One more than every id the list has held, deleted transmitters' too:
    // the data page's tables may still hold a deleted transmitter, and a new
    // one under its id would be taken for it.
    qint16 m_nextGsid = 0;

private:
    void showCells(const define_Gs &gs);
    void clearCells();

    QComboBox *m_combo = nullptr;
    QPushButton *m_btnNew = nullptr;
    QPushButton *m_btnDel = nullptr;
    QTableWidget *m_table = nullptr;
};
