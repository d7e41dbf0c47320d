// A sorted index over the frequency records of one transmitter that answers
// exactly as lookupPsId does (the first record in vector order whose
// frequency lies within 0.001 relative of the probe), in logarithmic instead
// of linear time. A reader that meets tens of thousands of distinct
// frequencies in one file would otherwise spend quadratic time on look-ups.
//
// A probe that is zero, infinite or not a number matches nothing, as the
// relative difference is then never small; records whose frequency is not
// finite match no finite probe.
#pragma once

#include "model/records.h"

#include <QVector>

#include <map>

class FrequencyIndex
{
public:
    // Indexes the records of ps that belong to transmitter gsid.
    FrequencyIndex(const QVector<define_Ps> &ps, int gsid);

    // lookupPsId(freq, gsid, ps) over the records indexed so far.
    int find(double freq) const;

    // Takes in a record just appended to the vector.
    void add(const define_Ps &record);

private:
    struct Entry {
        int position;
        int psid;
    };

    qint16 gsid_;
    int count_ = 0;  // positions seen, the next record's position
    std::multimap<double, Entry> finite_;
};
