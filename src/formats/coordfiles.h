// Plain-text point files that accompany the .imp output.
//
// The receiver coordinate file ("_Rx.txt", also the terrain grid "_Grd.txt")
// holds one line per point, no header: two blanks, x, four blanks, y, four
// blanks, z, each number in exponent notation with eight decimals and a
// capital E, right-aligned in 15 characters, so a line is 55 characters
// before the platform's line end. Numbers are always written in the C locale.
//
// The x y z point file is the terrain file a user gives for EDI data: any
// line of exactly three fields (white space, commas, double quotes, colons,
// equals signs and semicolons separate them) whose first field is a number
// is a point; other lines are skipped, and a second or third field that is
// not a number reads as 0. A file that cannot be opened gives no points.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

// Writes one line per point, in vector order. With nameColumn the point's
// name precedes each line. The file is replaced only once every line has
// been written; false when it cannot be opened or written (no file is then
// left behind, and an existing file keeps its content).
bool writeRxCoordinateFile(QVector<define_Rx> points, QString path, bool nameColumn);

// Appends the points of the file; the n-th accepted point (from 0) gets rxid
// n and the name n + 1. Nothing is appended when the file cannot be opened.
void readXyzPointFile(QString path, QVector<define_Rx> *points);
