// The file-name suffix that the field-data readers append to receiver names.
//
// The path is split at every single character that stands between two word
// boundaries (a separator such as "/" or "." between two words, or a word of
// one character), empty pieces kept, and the last piece is the suffix. For
// "dir/L3.avg" that is the extension "avg"; a one-letter extension is itself
// such a character, so "L3.a" gives an empty suffix. Word characters are
// letters, digits, marks and "_" of any script.
#pragma once

#include <QString>

QString fieldFileSuffix(const QString &path);
