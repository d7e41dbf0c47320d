// Recognition of a block's data type from the names of its columns.
//
// classifyDataType is a fixed decision list over the component count and the
// first two or four column heads: the heads are compared without regard to
// case, each rule asks that every head contain its pattern as a substring, and
// the first matching rule gives the code. A component count without a rule
// list, or heads that match no rule, give -1; nothing else can go wrong.
#pragma once

#include "model/records.h"

// The data-type code of the built-in table that the heads of dt describe, or
// -1. Only dt.ncomp and dt.head[0..3] are looked at. mode 1 reads the two
// ambiguous patterns the controlled-source way (Zxy/Zyx -> 7, Rho/Phi -> 0),
// any other mode the magnetotelluric way (34 and 37).
int classifyDataType(define_Dt dt, int mode);
