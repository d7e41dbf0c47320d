/*
 * Reads and writes a widget's saveGeometry bytes under "group/Geometry". Each call opens its own
 * settings store, so the calls share no state.
 */
#include "windowplace.h"

#include <QByteArray>
#include <QSettings>
#include <QWidget>

namespace {

QString geometryKey(const QString &group)
{
    return group + QStringLiteral("/Geometry");
}

} // namespace

bool restoreWindowPlace(QWidget *widget, const QString &group)
{
    const QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    const QByteArray bytes = store.value(geometryKey(group)).toByteArray();
    // An empty value, as for a group never saved, gives false without calling restoreGeometry, so
    // the caller's default geometry stands.
    return !bytes.isEmpty() && widget->restoreGeometry(bytes);
}

void saveWindowPlace(const QWidget *widget, const QString &group)
{
    QSettings store(QStringLiteral("ORVE"), QStringLiteral("Wizard"));
    store.setValue(geometryKey(group), widget->saveGeometry());
}
