// The table in each tab of a data page: one loaded directory or file with its
// own data set, one row per receiver under a title row.
//
// The table reads its path with the reader of the wizard's kind of data
// (loadTableData of import/tableload.h), adds
// its receivers to the wizard's, and lets the user correct coordinates in
// place. Every accepted numeric edit in columns 1 to 6 emits the wizard's
// plotRx; only columns 1 to 3 change records. A text that is not a number is
// refused once and the cell's own last accepted text comes back, changing no
// record. A double-click on a frequency or azimuth cell shows the row's
// frequency table, on a source cell the row's transmitters.
#pragma once

#include "import/tableload.h"
#include "model/records.h"

#include <QString>
#include <QTableWidget>
#include <QVector>

class Wizard_DataImport;

class TabWidget_Lfs : public QTableWidget {
    Q_OBJECT

public:
    // Made by the data pages: loads the path at once unless the wizard's
    // D2Type says a restore is pending.
    TabWidget_Lfs(QString path, int tabNumber, Wizard_DataImport *wizard, QWidget *parent = nullptr);
    // Made by the stash readers, which hand it its data set with takeStoredSet.
    explicit TabWidget_Lfs(QWidget *parent = nullptr);

    // A stored table taken up again: its path, number and data set as
    // stashed. It then shows its rows, adds its receivers to the wizard's and
    // reports edits to the wizard as a loaded table does.
    void takeStoredSet(const QString &storedPath, int number, Wizard_DataImport *owner, const SurveySet &set);

    // 0 when the table holds measurements afterwards, -1 when not.
    int loadFile(QString path);
    void readEdiFiles();
    void readLfsPairs(QString directory);
    void addLfsReceiver(QString directory, QString rName, QVector<define_Rx> *rx);

    // Names of the directory's "*.edi" (fileType 0) or "*.plt" entries; their
    // full paths are appended to paths.
    static QVector<QString> listEdiFiles(QString directory, QVector<QString> *paths, int fileType);

    // Rows 1 to n from the data set; the row count must already be n + 1.
    void fillRows();
    // A new centred cell with the number's one-decimal text; the edit rules apply.
    void setCellNumber(int row, int column, double value);
    // Row 1's azimuth cell as a number, 0 when it is none.
    double lineAzimuth() const;
    // Whether a cell's editor is open: the keys typed then are the cell's text.
    bool isEditingCell() const { return state() == EditingState; }
    static void setHeaderItemStyle(QTableWidgetItem *item);

    QVector<qint16> receiverFrequencyIds(qint16 rxid) const;
    QVector<double> frequenciesOf(const QVector<qint16> &psids) const;
    QVector<QString> sourceNamesOf(const QVector<qint16> &psids) const;

    Wizard_DataImport *wizard = nullptr;
    QString path;
    int tabNumber = 0;
    // Whether the data set came from a stash (takeStoredSet): its
    // transmitters carry the stash's ids, not the options page's.
    bool restored = false;

    QVector<define_Gs> m_gs;
    QVector<define_Ps> m_ps;
    QVector<define_Rx> m_rx;
    QVector<define_Dt> m_dt;
    QVector<define_Data> m_data;

    QVector<QString> rxNames;
    QVector<QVector<double>> rowFrequencies;
    QVector<QVector<QString>> rowSources;
    // The text of the last clicked cell; a refused edit does not use it.
    QString rememberedText;

    QVector<QString> ediPaths;
    // EDI or PLT files of the directory skipped because their site lies
    // within 1 m of one read before (the page names them after an add run).
    QVector<QString> repeatedSites;
    QVector<QString> lfsNames;
    QVector<QString> pNames;
    QVector<QString> rNames;
    double lfsOffsetX = 0.0;
    double lfsOffsetY = 0.0;

protected:
    // A letter pressed over the table opens no cell editor: the cells hold
    // numbers, and a bare letter is a key of the page's tools (C, V, D; M,
    // F, B on the EDI page, S on the V8 page), which act on its release.
    // Letters typed into an editor already open are the cell's text.
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void on_tabel_itemClicked(QTableWidgetItem *item);
    void on_tabel_itemChanged(QTableWidgetItem *item);
    void on_table_itemDoubleClicked(QTableWidgetItem *item);

private:
    void setUpTable();
    void connectSlots();
    // Every receiver at a place the wizard's receivers do not hold yet, added to them.
    void addReceiversToWizard();
    // The rows of the data set, under the title row.
    void showRows();
    // The load state of the members, and back, for the widget-free loading.
    TableLoad takeLoad();
    void putLoad(const TableLoad &load);
    QTableWidgetItem *centredItem(const QString &text) const;
};
