#include "wizardpage_datasource.h"

#include <QPixmap>

WizardPage_DataSource::WizardPage_DataSource(QWidget *parent) : QWizardPage(parent)
{
    setSubTitle(tr("导入数据源选项"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/Resources/Wizard_watermark.png")));
    // The resource file holds the logo under its .bmp name only, so none shows.
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/Resources/Wizard_LOGO2.png")));
}
