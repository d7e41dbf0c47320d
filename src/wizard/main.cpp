// Program entry: style, application, splash screen and translation, then the
// wizard until its window is closed. No command-line argument is read here;
// Qt takes its own.
#include "proto/schemas.h"
#include "wizard/wizard_dataimport.h"

#include <QApplication>
#include <QLocale>
#include <QPixmap>
#include <QSplashScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // The three stored schemas register while the program loads; naming them
    // here keeps the static library's generated code in the program.
    schemas::registerSchemas();

    // Plastique comes from a style plugin; without it Fusion looks closest.
    QStyle *style = QStyleFactory::create(QStringLiteral("plastique"));
    if (!style)
        style = QStyleFactory::create(QStringLiteral("fusion"));
    if (style)
        QApplication::setStyle(style);

    QApplication app(argc, argv);

    // No cover image ships with the program: the splash screen stays empty,
    // and it stays open until the user clicks it.
    QPixmap cover(QStringLiteral(":/Resources/Quandrell_wizard_cover.png"));
    QSplashScreen splash(cover);
    splash.show();
    splash.showMessage(QObject::tr("Loading language..."), Qt::AlignLeft, Qt::black);

    // Looked for in the working folder; without it the built-in texts show.
    QTranslator translator;
    const bool translated = translator.load(
        QStringLiteral("QUANDRELL_") + QLocale::system().name(), QString(), QString(), QString());
    Q_UNUSED(translated);
    app.installTranslator(&translator);
    splash.showMessage(QObject::tr("系统进行初始化中... 请等待"), Qt::AlignLeft, Qt::black);

    // Destroyed first on the way out: its destructor writes the settings and
    // the transmitter list file after the window has closed.
    Wizard_DataImport wizard(QStringLiteral("./"));
    wizard.show();
    return app.exec();
}
