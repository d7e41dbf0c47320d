/*
 * Reads and writes the system clipboard text through Qt, and turns text into numbers by streaming
 * its local 8-bit bytes through a standard input stream; clipboardNumbers chains the two.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <sstream>
#include <string>

void setClipboardText(QString text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

QVector<double> numbersFromText(const QString &text)
{
    QVector<double> numbers;
    const QByteArray bytes = text.toLocal8Bit();
    if (bytes.isEmpty())
        return numbers;
    // Extraction stops at the first token that is not a double, so "1 2 x 3" gives 1 and 2 only.
    std::istringstream in(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    double value = 0.0;
    while (in >> value)
        numbers.append(value);
    return numbers;
}

QVector<double> clipboardNumbers()
{
    return numbersFromText(clipboardText());
}
