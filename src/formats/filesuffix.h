// The file-name suffix that the field-data readers append to receiver names.
//
// A name is split at every single character that stands between two word
// boundaries (a separator such as "/" or "." between two words, or a word of
// one character), empty pieces kept, and the last piece is the suffix. For
// "dir/L3.avg" that is the extension "avg"; a one-letter extension is itself
// such a character, so "L3.a" gives an empty suffix. Word characters are
// letters, digits and marks of any script (Chinese letters included) and "_";
// the rule is that of the regular expression "\b(_|.)\b" taken one UTF-16
// unit at a time, as the stored receiver names were made with it.
#pragma once

#include <QString>
#include <QStringList>

// The pieces of text between the separators described above.
QStringList splitAtLoneCharacters(const QString &text);

// The last of those pieces of path.
QString fieldFileSuffix(const QString &path);
