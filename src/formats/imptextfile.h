// Reader of the text form of the .imp exchange file.
//
// A title line, a unit line, a sign line, a block count, then blocks: a source
// line (freq ncomp n for a natural-field source, or freq ncomp n flag x y z
// moment txlx txly angle1 angle2 angle3), the sites' x, y and z lines, a line
// of column heads and, per site, a line of its name and values followed by its
// errors. Blank lines are skipped anywhere; fields are separated by white
// space, commas, '"', ':', '=' and ';'; a field that is not a number reads as 0.
// Records equal to ones the vectors already hold are found again, not added.
//
// What the reader tolerates: a source line of 4 to 12 fields (the missing
// numbers read as 0), y and z lines shorter than the x line (missing
// coordinates read as 0), more than twelve heads or values (the first twelve
// are kept), a site line without fields (the receiver keeps its name). A block
// is added to the vectors only once it has been read whole: a block whose
// heads name no known data type, or one cut off by the end of the file, ends
// the read and adds nothing, while the blocks before it stay. Any bytes are
// survived: every count is bounded by what the lines actually hold.
#pragma once

#include "model/records.h"

#include <QString>
#include <QVector>

// Reads the file at path into the vectors, emptied first unless append is set.
// A file that cannot be opened leaves the vectors untouched. With
// removeAfterRead the file is deleted, but only after every announced block was
// read.
void ReadIMPTextFile(QString path, QVector<define_Gs> *gs, QVector<define_Ps> *ps,
                     QVector<define_Rx> *rx, QVector<define_Dt> *dt, QVector<define_Data> *data,
                     bool append, bool removeAfterRead);
