// The baseline of the reader benchmarks: the bytes of a file read line by
// line as text and each line split into fields, the text work every reader
// of a line-based format does at least.
#pragma once

#include "model/textline.h"

#include <QFile>
#include <QString>
#include <QTextStream>
#include <QVector>

namespace guibench {

// The number of fields of the file.
inline int splitLines(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&file);
    QString line;
    QVector<QString> fields;
    int total = 0;
    while (readDataLine(in, line)) {
        splitDataLine(line, &fields);
        total += fields.size();
    }
    return total;
}

} // namespace guibench
