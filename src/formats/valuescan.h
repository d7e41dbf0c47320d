// Numbers of a data line, read field by field without a field limit.
//
// The fields are those of splitDataLine: white space, commas, double quotes,
// colons, equals signs and semicolons separate them and a run of separators
// counts as one. Each field is read as stringToDouble reads it (decimal or
// exponent notation, anything else 0), but without building a list of
// texts and without splitDataLine's cap of 10000 fields, so a block of
// values written on one long line is read whole.
#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// Appends the numbers of the first fields of line to values, at most
// maxCount of them; returns how many fields were appended.
int appendFieldValues(const QString &line, QVector<double> *values, int maxCount);
int appendFieldValues(QStringView line, QVector<double> *values, int maxCount);
