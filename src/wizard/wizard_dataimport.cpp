#include "wizard_dataimport.h"
#include "ui_wizard_dataimport.h"

#include "datapagebase.h"
#include "import/datakinds.h"
#include "proto/workdata.pb.h"
#include "wizardpage_datasource.h"
#include "wizardpage_datatype.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaType>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QSettings>

namespace {

const char *const settingsGroup = "DataWizard";

} // namespace

// The resource file lives in this library; naming its initialiser links it
// into every program that builds a wizard, which also registers it before
// main runs (registering twice is harmless). Q_INIT_RESOURCE declares the
// initialiser in the enclosing namespace, hence the global function.
static void initWizardResources()
{
    Q_INIT_RESOURCE(resources);
}

Wizard_DataImport::Wizard_DataImport(const QString &text, QWidget *parent)
    : QWizard(parent, Qt::WindowFlags()), ui(new Ui::Wizard_DataImport)
{
    Q_UNUSED(text);
    initWizardResources();
    qRegisterMetaType<define_Rx>("define_Rx");
    qRegisterMetaType<QVector<define_Rx>>("QVector<define_Rx>");

    ui->setupUi(this);
    loadSettings();

    setPage(PageKind, new WizardPage_DataType(this));
    setPage(PageSource, new WizardPage_DataSource(this));

    m_formSize = size();
    m_banner = QPixmap(QStringLiteral(":/Resources/Wizard_banner.png"));
    setPixmap(QWizard::BannerPixmap, m_banner);
    freeWindowSize();
    connect(this, &QWizard::currentIdChanged, this, &Wizard_DataImport::freeWindowSize);
    // The resource file holds the logo under its .bmp name only, so none shows.
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/Resources/Wizard_LOGO1.png")));

    // The file and directory choosers start where the recovery file was
    // chosen last, not at the stored "defPath". QFileInfo gives "" for an
    // empty name but "." for a bare one; both mean the working folder.
    defPath = m_settings.D2FileName.isEmpty() ? QStringLiteral(".")
                                              : QFileInfo(m_settings.D2FileName).path();
}

void Wizard_DataImport::freeWindowSize()
{
    // QWizard sets these limits again whenever it lays a page out, unless
    // they differ from the ones it set last; they are put back after each.
    setMinimumWidth(qMin(m_formSize.width(), qMax(m_banner.width(), 1)));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Wizard_DataImport::fitBanner(int width)
{
    if (m_banner.isNull() || width <= 0 || pixmap(QWizard::BannerPixmap).width() == width)
        return;
    QPixmap wide = m_banner;
    if (width > m_banner.width()) {
        // The picture's left edge is plain, so the room added there is
        // filled with its colour and the drawing stays at the right.
        wide = QPixmap(width, m_banner.height());
        wide.fill(m_banner.toImage().pixelColor(0, 0));
        QPainter painter(&wide);
        painter.drawPixmap(width - m_banner.width(), 0, m_banner);
    }
    setPixmap(QWizard::BannerPixmap, wide);
    freeWindowSize();
}

void Wizard_DataImport::resizeEvent(QResizeEvent *event)
{
    QWizard::resizeEvent(event);
    fitBanner(width());
}

Wizard_DataImport::~Wizard_DataImport()
{
    saveSettings();
    saveSourceFile();
}

void Wizard_DataImport::clearData()
{
    m_gs.clear();
    m_ps.clear();
    m_rx.clear();
    m_dt.clear();
    m_data.clear();
    for (int id : pageIds()) {
        if (auto *dataPage = dynamic_cast<DataPageBase *>(page(id)))
            dataPage->dropUnwrittenMerge();
    }
}

bool Wizard_DataImport::pageHasTabs(int pageId) const
{
    // The data page of another kind of data is not in the wizard.
    const auto *dataPage = dynamic_cast<const DataPageBase *>(page(pageId));
    return dataPage && dataPage->hasTabs();
}

bool Wizard_DataImport::askClear(int pageId, const QString &text)
{
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, tr("确认清除数据"), text, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;

    clearData();
    if (auto *dataPage = dynamic_cast<DataPageBase *>(page(pageId)))
        dataPage->clearTabs();
    // The stashed tables hold the old choice too: none of them is restored.
    if (stashAwaitsRestore()) {
        m_settings.D2Type = 0;
        m_settings.bIsRecover = true;
    }
    return true;
}

void Wizard_DataImport::reject()
{
    bool holdsTabs = false;
    for (int id : pageIds()) {
        if (auto *dataPage = dynamic_cast<DataPageBase *>(page(id)))
            holdsTabs = holdsTabs || dataPage->hasTabs();
    }
    if (holdsTabs) {
        const QMessageBox::StandardButton answer = QMessageBox::warning(
            this, tr("确认退出"), tr("数据尚未保存，是否确认退出？"), QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    QWizard::reject();
}

bool Wizard_DataImport::confirmClearData(int pageId)
{
    // Loaded tables count as data before Finish has merged anything: they
    // were read with the old data type.
    if (m_data.isEmpty() && !pageHasTabs(pageId) && !stashAwaitsRestore())
        return true;
    return askClear(pageId, tr("更改数据类型需要清除原有数据，是否确认清除数据？"));
}

bool Wizard_DataImport::stashAwaitsRestore() const
{
    return m_stashHoldsTables && m_settings.D2Type != 0 && !m_settings.bIsRecover;
}

bool Wizard_DataImport::confirmReferenceChange(int pageId)
{
    if (m_data.isEmpty() && !pageHasTabs(pageId) && !stashAwaitsRestore())
        return true;
    return askClear(pageId, tr("更改参考点需要重新加载数据，是否确认清除数据？"));
}

void Wizard_DataImport::loadSettings()
{
    QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    store.beginGroup(QLatin1String(settingsGroup));
    DataWizardSettings &s = m_settings;
    s.D1Type = store.value(QStringLiteral("D1Type"), 0).toInt();
    s.D2Type = store.value(QStringLiteral("D2Type"), 0).toInt();
    s.D2FileName = store.value(QStringLiteral("D2FileName"), QString()).toString();
    s.D3DataType = store.value(QStringLiteral("D3DataType"), 0).toInt();
    s.D3DtType = store.value(QStringLiteral("D3DtType"), 0).toInt();
    s.D3RotateIndex = store.value(QStringLiteral("D3RotateIndex"), 0).toInt();
    s.D3Angle = store.value(QStringLiteral("D3Angle"), 0.0).toDouble();
    s.D3CoordDirIndex = store.value(QStringLiteral("D3CoordDirIndex"), 0).toInt();
    s.bIsRecover = store.value(QStringLiteral("bIsRecover"), true).toBool();
    s.Oref_X = store.value(QStringLiteral("Oref_X"), 0.0).toDouble();
    s.Oref_Y = store.value(QStringLiteral("Oref_Y"), 0.0).toDouble();
    s.latref = store.value(QStringLiteral("latref"), 40.0).toDouble();
    s.lonref = store.value(QStringLiteral("lonref"), 110.0).toDouble();
    defPath = store.value(QStringLiteral("defPath"), QString()).toString();
    const QByteArray geometry = store.value(QStringLiteral("DataWizardGeometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    store.endGroup();
}

void Wizard_DataImport::saveSettings()
{
    QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    store.beginGroup(QLatin1String(settingsGroup));
    const DataWizardSettings &s = m_settings;
    store.setValue(QStringLiteral("D1Type"), s.D1Type);
    store.setValue(QStringLiteral("D2Type"), s.D2Type);
    store.setValue(QStringLiteral("D2FileName"), s.D2FileName);
    store.setValue(QStringLiteral("D3DataType"), s.D3DataType);
    store.setValue(QStringLiteral("D3DtType"), s.D3DtType);
    store.setValue(QStringLiteral("D3RotateIndex"), s.D3RotateIndex);
    store.setValue(QStringLiteral("D3Angle"), s.D3Angle);
    store.setValue(QStringLiteral("D3CoordDirIndex"), s.D3CoordDirIndex);
    store.setValue(QStringLiteral("bIsRecover"), s.bIsRecover);
    store.setValue(QStringLiteral("Oref_X"), s.Oref_X);
    store.setValue(QStringLiteral("Oref_Y"), s.Oref_Y);
    store.setValue(QStringLiteral("latref"), s.latref);
    store.setValue(QStringLiteral("lonref"), s.lonref);
    store.setValue(QStringLiteral("defPath"), defPath);
    store.setValue(QStringLiteral("DataWizardGeometry"), saveGeometry());
    store.endGroup();
}

void Wizard_DataImport::saveSourceFile()
{
    QFile file(QStringLiteral("Quandrell@gs"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_4_8);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(m_gs.size());
    for (const define_Gs &gs : qAsConst(m_gs))
        out << gs;
}
