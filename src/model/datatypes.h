// The built-in vocabulary of data types and the work-method model names.
//
// builtinDataTypes holds 29 rows (codes 0 to 22, 33 to 37 and 39): what the
// twelve value slots of a measurement hold, under which component names and
// in which units. Complex components take two consecutive slots, real part
// first. Row 0, "UNKNOWN", answers every code without a row. The table is
// built during static initialisation and never changes afterwards; readers,
// writers and pages take rows from it by code through standardDataType.
#pragma once

#include "records.h"

#include <QString>

constexpr int builtinDataTypeCount = 29;

// A copy of the first row whose code, read as unsigned 16 bits, equals code;
// a copy of row 0 ("UNKNOWN") when there is none.
define_Dt standardDataType(int code);

// The name of the modelling program for a work-method code:
// 0 Mod3DMT; 1, 3, 6 Mod3DFL; 2 Mod3DCS; 4 Mod3DHD; anything else Mod3DMG.
void modelTypeName(int code, QString *name);
