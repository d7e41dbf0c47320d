// Access to the system clipboard (not the selection) for the table tools.
// clipboardNumbers reads a block pasted from a spreadsheet or another table:
// numbers separated by any white space, in row order, up to the first text
// that is not a number.
#pragma once

#include <QString>
#include <QVector>

void setClipboardText(QString text);
QString clipboardText();
QVector<double> clipboardNumbers();

// The reading rule of clipboardNumbers, on a given text.
QVector<double> numbersFromText(const QString &text);
