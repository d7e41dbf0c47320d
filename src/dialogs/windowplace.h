// Window places kept in the settings store: the saveGeometry bytes under the
// key "Geometry" of a group named after the window.
#pragma once

#include <QString>

class QWidget;

// False, and the widget untouched, when the group holds no usable geometry.
bool restoreWindowPlace(QWidget *widget, const QString &group);
void saveWindowPlace(const QWidget *widget, const QString &group);
