#include "filesuffix.h"

#include <QRegularExpression>
#include <QStringList>

QString fieldFileSuffix(const QString &path)
{
    static const QRegularExpression separator(QStringLiteral("\\b(_|.)\\b"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    const QStringList pieces = path.split(separator);
    return pieces.isEmpty() ? QString() : pieces.last();
}
