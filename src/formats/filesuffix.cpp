#include "filesuffix.h"

namespace {

bool isWord(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

} // namespace

QStringList splitAtLoneCharacters(const QString &text)
{
    const int n = text.size();
    // word[i + 1] tells whether character i is a word character; the places
    // before the first and after the last character are not.
    QVector<bool> word(n + 2, false);
    for (int i = 0; i < n; ++i)
        word[i + 1] = isWord(text.at(i));
    auto boundary = [&](int position) { return word[position] != word[position + 1]; };
    QStringList pieces;
    int start = 0;
    for (int i = 0; i < n; ++i) {
        if (boundary(i) && boundary(i + 1)) {
            pieces.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    pieces.append(text.mid(start));
    return pieces;
}

QString fieldFileSuffix(const QString &path)
{
    return splitAtLoneCharacters(path).last();
}
