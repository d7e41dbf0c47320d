#include "tabwidget_lfs.h"

#include "dialogs/dlg_geselect.h"
#include "dialogs/dlg_info.h"
#include "model/datatypes.h"
#include "model/matching.h"
#include "wizard_dataimport.h"

#include <QColor>
#include <QCursor>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace {

const int tableColumns = 7;

QString numberText(double v)
{
    return QString::number(v, 'f', 1);
}

// The text a cell last showed with the table's consent. A refused edit puts
// this back, so with the keyboard (no click on the edited cell) a site never
// takes the text of another cell.
const int acceptedTextRole = Qt::UserRole + 1;

} // namespace

TabWidget_Lfs::TabWidget_Lfs(QString path, int tabNumber, Wizard_DataImport *wizard, QWidget *parent)
    : QTableWidget(parent), wizard(wizard), path(path), tabNumber(tabNumber)
{
    setUpTable();
    if (wizard && wizard->m_settings.D2Type == 0)
        loadFile(path);
}

TabWidget_Lfs::TabWidget_Lfs(QWidget *parent) : QTableWidget(parent)
{
    setUpTable();
    connectSlots();
}

void TabWidget_Lfs::setUpTable()
{
    // No actions of its own: the request goes on to the page, which shows its menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setColumnCount(tableColumns);
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

void TabWidget_Lfs::connectSlots()
{
    connect(this, &QTableWidget::itemDoubleClicked, this, &TabWidget_Lfs::on_table_itemDoubleClicked);
    connect(this, &QTableWidget::itemClicked, this, &TabWidget_Lfs::on_tabel_itemClicked);
    connect(this, &QTableWidget::itemChanged, this, &TabWidget_Lfs::on_tabel_itemChanged);
}

void TabWidget_Lfs::setHeaderItemStyle(QTableWidgetItem *item)
{
    item->setBackground(QColor(249, 244, 254));
    item->setForeground(QBrush(QColor(0, 34, 34)));
    // Editable alone: neither enabled nor selectable, so never edited.
    item->setFlags(Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignCenter);
}

QTableWidgetItem *TabWidget_Lfs::centredItem(const QString &text) const
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setData(acceptedTextRole, text);
    return item;
}

QVector<QString> TabWidget_Lfs::listEdiFiles(QString directory, QVector<QString> *paths, int fileType)
{
    return ::listEdiFiles(directory, paths, fileType);
}

TableLoad TabWidget_Lfs::takeLoad()
{
    TableLoad load;
    load.set = SurveySet{m_gs, m_ps, m_rx, m_dt, m_data};
    load.ediPaths = ediPaths;
    load.repeatedSites = repeatedSites;
    load.lfsNames = lfsNames;
    load.pNames = pNames;
    load.rNames = rNames;
    load.lfsOffsetX = lfsOffsetX;
    load.lfsOffsetY = lfsOffsetY;
    return load;
}

void TabWidget_Lfs::putLoad(const TableLoad &load)
{
    m_gs = load.set.gs;
    m_ps = load.set.ps;
    m_rx = load.set.rx;
    m_dt = load.set.dt;
    m_data = load.set.data;
    ediPaths = load.ediPaths;
    repeatedSites = load.repeatedSites;
    lfsNames = load.lfsNames;
    pNames = load.pNames;
    rNames = load.rNames;
    lfsOffsetX = load.lfsOffsetX;
    lfsOffsetY = load.lfsOffsetY;
}

int TabWidget_Lfs::loadFile(QString path)
{
    if (!wizard)
        return -1;
    const DataWizardSettings &s = wizard->m_settings;
    TableLoadOptions options;
    options.kind = s.D1Type;
    options.dtType = s.D3DtType;
    options.angle = s.D3Angle;
    options.ediFileType = s.D3DataType;
    options.latRef = s.latref;
    options.lonRef = s.lonref;
    options.sources = wizard->m_gs;
    options.tabNumber = tabNumber;
    TableLoad load = takeLoad();
    loadTableData(path, options, &load);
    putLoad(load);

    addReceiversToWizard();
    if (m_data.isEmpty())
        return -1;
    showRows();
    connectSlots();
    return 0;
}

void TabWidget_Lfs::takeStoredSet(const QString &storedPath, int number, Wizard_DataImport *owner,
                                  const SurveySet &set)
{
    wizard = owner;
    path = storedPath;
    tabNumber = number;
    restored = true;
    m_gs = set.gs;
    m_ps = set.ps;
    m_rx = set.rx;
    m_dt = set.dt;
    m_data = set.data;
    addReceiversToWizard();
    showRows();
}

void TabWidget_Lfs::addReceiversToWizard()
{
    if (!wizard)
        return;
    QVector<define_Rx> &known = wizard->m_rx;
    for (const define_Rx &rx : qAsConst(m_rx)) {
        bool found = false;
        for (const define_Rx &k : qAsConst(known)) {
            if (isSamePosition(k, rx)) {
                found = true;
                break;
            }
        }
        if (!found)
            known.append(rx);
    }
}

void TabWidget_Lfs::showRows()
{
    rxNames.clear();
    for (const define_Rx &rx : qAsConst(m_rx))
        rxNames.append(rx.name);
    setRowCount(m_rx.size() + 1);
    fillRows();
}

void TabWidget_Lfs::readEdiFiles()
{
    TableLoad load = takeLoad();
    readEdiDirectoryFiles(ediPaths, wizard->m_settings.latref, wizard->m_settings.lonref, &load.set,
                          &load.repeatedSites);
    putLoad(load);
}

void TabWidget_Lfs::readLfsPairs(QString directory)
{
    TableLoad load = takeLoad();
    readLfsPairDirectory(directory, rNames, tabNumber, &load.set, &load.lfsOffsetX, &load.lfsOffsetY);
    putLoad(load);
}

void TabWidget_Lfs::addLfsReceiver(QString directory, QString rName, QVector<define_Rx> *rx)
{
    addLfsReceiverAt(directory, rName, lfsOffsetX, lfsOffsetY, rx);
}

QVector<qint16> TabWidget_Lfs::receiverFrequencyIds(qint16 rxid) const
{
    QVector<qint16> ids;
    for (const define_Data &d : m_data)
        if (d.rxid == rxid)
            ids.append(d.psid);
    return ids;
}

QVector<double> TabWidget_Lfs::frequenciesOf(const QVector<qint16> &psids) const
{
    QVector<double> freqs;
    freqs.reserve(psids.size());
    for (qint16 id : psids) {
        const int i = quint16(id);
        // An id beyond the vector (a damaged stash) has no frequency to show.
        if (i < m_ps.size())
            freqs.append(m_ps[i].freq);
    }
    return freqs;
}

QVector<QString> TabWidget_Lfs::sourceNamesOf(const QVector<qint16> &psids) const
{
    // Each distinct id's names are looked up once: a receiver has one
    // measurement per frequency, and the scans are over all frequencies.
    QHash<qint16, QVector<QString>> namesOfId;
    QVector<QString> names;
    for (qint16 id : psids) {
        auto it = namesOfId.find(id);
        if (it == namesOfId.end()) {
            QVector<QString> found;
            for (const define_Ps &ps : m_ps) {
                if (ps.psid != id)
                    continue;
                for (const define_Gs &gs : m_gs)
                    if (gs.gsid == ps.gsid)
                        found.append(gs.name);
            }
            it = namesOfId.insert(id, found);
        }
        for (const QString &n : it.value())
            if (!names.contains(n))
                names.append(n);
    }
    return names;
}

void TabWidget_Lfs::fillRows()
{
    // Filling is not an edit: a stash table is connected before it is filled.
    const QSignalBlocker blocker(this);
    const char *const titles[tableColumns] = {"点号", "测点位置 X", "测点位置 Y", "测点位置 Z",
                                             "频率", "测线方位角", "源位置信息"};
    for (int c = 0; c < tableColumns; ++c) {
        auto *item = new QTableWidgetItem(tr(titles[c]));
        setHeaderItemStyle(item);
        setItem(0, c, item);
    }

    // Measurement order per receiver, gathered in one pass over the data.
    QHash<qint16, QVector<qint16>> idsOfReceiver;
    for (const define_Data &d : qAsConst(m_data))
        idsOfReceiver[d.rxid].append(d.psid);

    for (int r = 0; r < m_rx.size(); ++r) {
        const define_Rx &rx = m_rx[r];
        const int row = r + 1;
        auto *name = new QTableWidgetItem(rx.name);
        setHeaderItemStyle(name);
        setItem(row, 0, name);
        setItem(row, 1, centredItem(numberText(rx.x)));
        setItem(row, 2, centredItem(numberText(rx.y)));
        setItem(row, 3, centredItem(numberText(rx.z)));

        const QVector<qint16> ids = idsOfReceiver.value(rx.rxid);
        const QVector<double> freqs = frequenciesOf(ids);
        const QVector<QString> sources = sourceNamesOf(ids);
        rowFrequencies.append(freqs);
        rowSources.append(sources);
        setItem(row, 4, centredItem(freqs.isEmpty() ? QString() : numberText(freqs.first())));
        setItem(row, 5, centredItem(QStringLiteral("0")));
        setItem(row, 6, centredItem(sources.isEmpty() ? QString() : sources.first()));
    }
}

void TabWidget_Lfs::setCellNumber(int row, int column, double value)
{
    setItem(row, column, centredItem(numberText(value)));
}

void TabWidget_Lfs::keyPressEvent(QKeyEvent *event)
{
    const bool letter = event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (letter && held == Qt::NoModifier && !isEditingCell()) {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

double TabWidget_Lfs::lineAzimuth() const
{
    const QTableWidgetItem *cell = item(1, 5);
    return cell ? cell->text().toDouble() : 0.0;
}

void TabWidget_Lfs::on_tabel_itemClicked(QTableWidgetItem *item)
{
    rememberedText = item->text();
}

void TabWidget_Lfs::on_tabel_itemChanged(QTableWidgetItem *item)
{
    if (!item || !item->tableWidget())
        return;
    const int row = item->row();
    const int column = item->column();
    if (row == 0 || column == 0)
        return;
    bool ok = false;
    const double value = item->text().toDouble(&ok);
    // "nan" and "inf" read as numbers but are no place for a site.
    if (!ok || !std::isfinite(value)) {
        const QString accepted = item->data(acceptedTextRole).toString();
        QMessageBox::information(this, tr("信息"), tr("无效的浮点数，请重新输入。"), QMessageBox::Ok);
        // Putting the text back is no edit: it changes no record, redraws no
        // map and, for a name in the source column, is not refused again.
        if (this->item(row, column) == item) {
            const QSignalBlocker blocker(this);
            item->setText(accepted);
        }
        return;
    }
    {
        const QSignalBlocker blocker(this);
        item->setData(acceptedTextRole, item->text());
    }
    const int r = row - 1;
    if (column >= 1 && column <= 3 && r < m_rx.size()) {
        define_Rx &rx = m_rx[r];
        (column == 1 ? rx.x : column == 2 ? rx.y : rx.z) = value;
    }
    if (wizard)
        emit wizard->plotRx(m_rx);
}

void TabWidget_Lfs::on_table_itemDoubleClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    const int r = item->row() - 1;
    const int column = item->column();
    if (r < 0 || column < 4 || column > 6)
        return;
    // The same double-click would open the cell's editor once the dialog is
    // closed; the dialog is the answer to it. Typing still edits the cell.
    const EditTriggers triggers = editTriggers();
    setEditTriggers(triggers & ~DoubleClicked);
    if (column == 4 || column == 5) {
        const QVector<double> freqs = r < rowFrequencies.size() ? rowFrequencies[r] : QVector<double>();
        // Every frequency of the line shares the one azimuth of row 1.
        const QVector<double> azimuths(freqs.size(), lineAzimuth());
        Dlg_Info info(freqs, azimuths, nullptr);
        info.exec();
    } else if (column == 6) {
        const QVector<QString> names = r < rowSources.size() ? rowSources[r] : QVector<QString>();
        QVector<define_Gs> sources;
        for (const define_Gs &gs : qAsConst(m_gs))
            if (names.contains(gs.name))
                sources.append(gs);
        // The choice is shown, not applied: a row's measurements keep their transmitters.
        Dlg_GeSelect picker(sources, item->text(), this);
        picker.move(QCursor::pos());
        picker.exec();
    }
    // Queued after the dialog's own event loop, so it runs once the click is handled.
    QTimer::singleShot(0, this, [this, triggers]() { setEditTriggers(triggers); });
}
