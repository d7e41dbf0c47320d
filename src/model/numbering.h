// Numbering a data set afresh, so that it keeps the data set's invariants
// whatever its ids were before.
//
// After numberAfresh every transmitter's, frequency's, receiver's and
// measurement's id equals its index in its own vector, and every reference
// (a frequency's gsid, a measurement's psid and rxid) names the record it
// named before, now by that record's index. An old id is resolved the way
// the moment step resolves a gsid: it names the first record in vector order
// that carries it, compared as an unsigned 16-bit number. Data-type codes
// are codes, not positions, and stay as they are.
//
// A record whose reference names no record at all cannot be written soundly
// (a frequency without its transmitter has no source and no moment, a
// measurement without its frequency or its receiver has no frequency or no
// place), and pointing it at some other record would give its values to the
// wrong source or site. Before a file is written such a record is left out
// (Drop), and so is every measurement of a frequency left out. A set on its
// way into the merge keeps it instead, its reference set to -1, which names
// no record in any set of up to 65535 records, so the merge carries it
// along still naming nothing: the checks on the merged set (has it
// transmitters, has it measurements to write) see what the tables hold, and
// the write counts what it leaves out, which Finish tells the user.
//
// A set that already keeps the invariants is left exactly as it was.
#pragma once

#include "surveyset.h"

enum class UnnamedReferences { Drop, KeepNamingNone };

// How many records named nothing: left out under Drop, kept naming -1 otherwise.
struct NumberingDrops {
    int frequencies = 0;   // frequencies whose gsid named no transmitter
    int measurements = 0;  // measurements whose psid or rxid named no record (or a frequency left out)
    bool any() const { return frequencies > 0 || measurements > 0; }
    NumberingDrops &operator+=(const NumberingDrops &other)
    {
        frequencies += other.frequencies;
        measurements += other.measurements;
        return *this;
    }
};

NumberingDrops numberAfresh(SurveySet *set, UnnamedReferences unnamed = UnnamedReferences::Drop);
