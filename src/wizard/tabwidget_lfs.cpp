#include "tabwidget_lfs.h"

#include "datafiles.h"
#include "formats/avgfile.h"
#include "formats/edifile.h"
#include "formats/impfile.h"
#include "formats/imptextfile.h"
#include "formats/lfsfile.h"
#include "formats/v8file.h"
#include "model/datatypes.h"
#include "model/matching.h"
#include "wizard_dataimport.h"

#include <QColor>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

const int tableColumns = 7;

QString numberText(double v)
{
    return QString::number(v, 'f', 1);
}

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
    return item;
}

void TabWidget_Lfs::addDataType(const define_Dt &dt)
{
    int index = 0;
    if (!findDtIndex(dt, m_dt, &index))
        m_dt.append(dt);
}

QVector<QString> TabWidget_Lfs::listEdiFiles(QString directory, QVector<QString> *paths, int fileType)
{
    const QString pattern = fileType == 0 ? tr("*.edi") : tr("*.plt");
    const QDir dir(directory);
    QVector<QString> names;
    for (const QString &name : dir.entryList(QStringList(pattern))) {
        names.append(name);
        paths->append(dir.filePath(name));
    }
    return names;
}

int TabWidget_Lfs::loadFile(QString path)
{
    if (!wizard)
        return -1;
    const DataWizardSettings &s = wizard->m_settings;
    switch (s.D1Type) {
    case 0: {
        define_Dt dt = standardDataType(s.D3DtType);
        dt.res = QString::number(s.D3Angle, 'f', 1);
        addDataType(dt);
        listEdiFiles(path, &ediPaths, s.D3DataType);
        if (!ediPaths.isEmpty())
            readEdiFiles();
        negateElevations(&m_rx, &m_gs);
        break;
    }
    case 1:
        if (!wizard->m_gs.isEmpty())
            m_gs.append(wizard->m_gs.last());
        findLfsFilePairs(path, &lfsNames, &pNames, &rNames);
        addDataType(standardDataType(s.D3DtType));
        readLfsPairs(path);
        negateElevations(&m_rx, &m_gs);
        break;
    case 2:
        addDataType(standardDataType(s.D3DtType));
        ReadV8File(path, &m_gs, &m_ps, &m_rx, m_dt, &m_data);
        negateElevations(&m_rx, &m_gs);
        break;
    case 3:
        addDataType(standardDataType(s.D3DtType));
        m_gs += wizard->m_gs;
        ReadAVGFile(path, m_gs, &m_ps, &m_rx, m_dt, &m_data);
        negateElevations(&m_rx, &m_gs);
        break;
    case 5:
        ReadIMPTextFile(path, &m_gs, &m_ps, &m_rx, &m_dt, &m_data, false, false);
        negateElevations(&m_rx, &m_gs);
        // The binary form keeps the sign its file has.
        if (m_data.isEmpty())
            ReadIMPFile(path, &m_gs, &m_ps, &m_rx, &m_dt, &m_data, false);
        break;
    default:
        break;
    }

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

    if (m_data.isEmpty())
        return -1;
    rxNames.clear();
    for (const define_Rx &rx : qAsConst(m_rx))
        rxNames.append(rx.name);
    setRowCount(m_rx.size() + 1);
    fillRows();
    connectSlots();
    return 0;
}

void TabWidget_Lfs::readEdiFiles()
{
    currentLatRef = wizard->m_settings.latref;
    currentLonRef = wizard->m_settings.lonref;
    // Parsed on several threads, added in file order: as one file after another.
    ReadEDIFiles(ediPaths, &m_gs, &m_ps, &m_rx, &m_dt, &m_data, false);
}

void TabWidget_Lfs::readLfsPairs(QString directory)
{
    lfsOffsetX = 0.0;
    lfsOffsetY += 100.0 * tabNumber;
    for (const QString &rName : qAsConst(rNames)) {
        addLfsReceiver(directory, rName, &m_rx);
        lfsOffsetX += 25.0;
        // The reader puts the pair's measurements on the receiver just added.
        ReadLFSFiles(directory + QLatin1Char('/') + rName, m_gs, &m_ps, m_rx, m_dt, &m_data);
    }
}

void TabWidget_Lfs::addLfsReceiver(QString directory, QString rName, QVector<define_Rx> *rx)
{
    const QStringList pieces = rName.split(QRegularExpression(QStringLiteral("\\b(_|.)\\b")));
    define_Rx r;
    r.rxid = qint16(rx->size());
    r.x = lfsOffsetX + 50.0;
    r.y = lfsOffsetY + 50.0;
    r.z = 0.0;
    r.name = rName + tr("_") + pieces.last();
    r.res = directory;
    rx->append(r);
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
    if (!ok) {
        QMessageBox::information(this, tr("信息"), tr("无效的浮点数，请重新输入。"), QMessageBox::Ok);
        item->setText(rememberedText);
        return;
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
    Q_UNUSED(item);
}
