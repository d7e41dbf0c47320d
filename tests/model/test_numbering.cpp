// Numbering a data set afresh: ids become positions, references follow the
// records they named (the first record with an old id), data-type codes
// stay, records whose reference names nothing are left out, and a set that
// is already sound does not change.
#include "model/numbering.h"

#include "finishfiles.h"

#include <gtest/gtest.h>

namespace {

define_Gs transmitter(qint16 gsid, double length)
{
    define_Gs g;
    g.gsid = gsid;
    g.txlx = length;
    return g;
}

define_Ps frequency(qint16 psid, qint16 gsid, double freq)
{
    define_Ps p;
    p.psid = psid;
    p.gsid = gsid;
    p.freq = freq;
    return p;
}

define_Rx receiver(qint16 rxid, double x)
{
    define_Rx r;
    r.rxid = rxid;
    r.x = x;
    return r;
}

// value[0] carries a tag so the test can follow each measurement.
define_Data measurement(qint16 did, qint16 psid, qint16 rxid, double tag, qint16 dtid = 2)
{
    define_Data d;
    d.did = did;
    d.psid = psid;
    d.rxid = rxid;
    d.dtid = dtid;
    d.mask = 1;
    d.value[0] = tag;
    return d;
}

define_Dt dataType(qint16 code)
{
    define_Dt t;
    t.dtid = code;
    t.ncomp = 2;
    return t;
}

// What a measurement must name after the numbering: its tag, the frequency
// value and the receiver x of the records it named before.
struct Named {
    double tag, freq, rxX;
};

struct Case {
    const char *name;
    SurveySet set;
    QVector<double> freqs;       // the frequencies kept, in order
    QVector<double> gsLengths;   // the length of each kept frequency's transmitter
    QVector<Named> measurements; // the measurements kept, in order
    int droppedFrequencies, droppedMeasurements;
};

// Ids 2 and 3 of an options page after a deletion, frequencies on both.
Case optionsPageIds()
{
    Case c{"transmitters with ids 2 and 3", {}, {10, 20}, {700, 900}, {{1, 10, 5}, {2, 20, 5}}, 0, 0};
    c.set.gs << transmitter(2, 700) << transmitter(3, 900);
    c.set.ps << frequency(0, 2, 10) << frequency(1, 3, 20);
    c.set.rx << receiver(0, 5);
    c.set.dt << dataType(2);
    c.set.data << measurement(0, 0, 0, 1) << measurement(1, 1, 0, 2);
    return c;
}

// Receivers 0, 2 and 5 left after the ones without data were dropped;
// measurement ids out of order too.
Case receiverGaps()
{
    Case c{"receiver ids with gaps", {}, {1}, {1000}, {{1, 1, 10}, {2, 1, 30}, {3, 1, 20}}, 0, 0};
    c.set.gs << transmitter(0, 1000);
    c.set.ps << frequency(0, 0, 1);
    c.set.rx << receiver(0, 10) << receiver(2, 20) << receiver(5, 30);
    c.set.dt << dataType(3);
    c.set.data << measurement(4, 0, 0, 1, 3) << measurement(7, 0, 5, 2, 3) << measurement(1, 0, 2, 3, 3);
    return c;
}

// Two transmitters with the same id: references go to the first, as the
// moment step takes the first transmitter of a gsid.
Case repeatedIds()
{
    Case c{"a repeated transmitter id names the first", {}, {5, 6}, {700, 700}, {{1, 6, 1}}, 0, 0};
    c.set.gs << transmitter(1, 700) << transmitter(1, 900);
    c.set.ps << frequency(4, 1, 5) << frequency(9, 1, 6);
    c.set.rx << receiver(3, 1);
    c.set.dt << dataType(2);
    c.set.data << measurement(0, 9, 3, 1);
    return c;
}

// A frequency of a transmitter that is not there, the measurement on it, a
// measurement of a frequency that is not there and one of a receiver that
// is not there: all left out, the others renumbered.
Case danglingReferences()
{
    Case c{"references to nothing are left out", {}, {1, 3}, {500, 500}, {{1, 1, 7}, {4, 3, 7}}, 1, 3};
    c.set.gs << transmitter(0, 500);
    c.set.ps << frequency(0, 0, 1) << frequency(1, 6, 2) << frequency(2, 0, 3);
    c.set.rx << receiver(0, 7);
    c.set.dt << dataType(2);
    c.set.data << measurement(0, 0, 0, 1) << measurement(1, 1, 0, 2) << measurement(2, 8, 0, 3)
               << measurement(3, 2, 0, 4) << measurement(4, 0, 9, 5);
    return c;
}

class Numbering : public testing::TestWithParam<Case (*)()> {};

TEST_P(Numbering, IdsArePositionsAndReferencesNameTheirRecords)
{
    const Case c = GetParam()();
    SCOPED_TRACE(c.name);
    SurveySet set = c.set;
    const NumberingDrops drops = numberAfresh(&set);
    EXPECT_EQ(drops.frequencies, c.droppedFrequencies);
    EXPECT_EQ(drops.measurements, c.droppedMeasurements);
    EXPECT_EQ(finishfiles::idFaults(set), QStringList());

    ASSERT_EQ(set.gs.size(), c.set.gs.size());
    ASSERT_EQ(set.rx.size(), c.set.rx.size());
    ASSERT_EQ(set.ps.size(), c.freqs.size());
    for (int i = 0; i < set.ps.size(); ++i) {
        EXPECT_EQ(set.ps[i].freq, c.freqs[i]) << i;
        EXPECT_EQ(set.gs[set.ps[i].gsid].txlx, c.gsLengths[i]) << i;
    }
    ASSERT_EQ(set.data.size(), c.measurements.size());
    for (int i = 0; i < set.data.size(); ++i) {
        const define_Data &d = set.data[i];
        EXPECT_EQ(d.value[0], c.measurements[i].tag) << i;
        EXPECT_EQ(set.ps[d.psid].freq, c.measurements[i].freq) << i;
        EXPECT_EQ(set.rx[d.rxid].x, c.measurements[i].rxX) << i;
        EXPECT_EQ(d.dtid, c.set.data.first().dtid) << i;
    }
    ASSERT_EQ(set.dt.size(), c.set.dt.size());
    EXPECT_EQ(set.dt[0].dtid, c.set.dt[0].dtid);
}

INSTANTIATE_TEST_SUITE_P(Cases, Numbering,
                         testing::Values(&optionsPageIds, &receiverGaps, &repeatedIds, &danglingReferences));

// On the way into the merge nothing is left out: what named nothing names
// -1, which no record of the merged set carries, and the rest is numbered.
TEST(Numbering, KeptReferencesToNothingNameMinusOne)
{
    SurveySet set = danglingReferences().set;
    const NumberingDrops drops = numberAfresh(&set, UnnamedReferences::KeepNamingNone);
    EXPECT_EQ(drops.frequencies, 1);
    EXPECT_EQ(drops.measurements, 2);
    ASSERT_EQ(set.ps.size(), 3);
    EXPECT_EQ(set.ps[1].psid, 1);
    EXPECT_EQ(set.ps[1].gsid, -1);
    EXPECT_EQ(set.ps[2].gsid, 0);
    ASSERT_EQ(set.data.size(), 5);
    const qint16 psids[] = {0, 1, -1, 2, 0};
    const qint16 rxids[] = {0, 0, 0, 0, -1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(set.data[i].did, i);
        EXPECT_EQ(set.data[i].psid, psids[i]) << i;
        EXPECT_EQ(set.data[i].rxid, rxids[i]) << i;
    }
    // Numbered again for a file, the same records go as before.
    const NumberingDrops written = numberAfresh(&set);
    EXPECT_EQ(written.frequencies, 1);
    EXPECT_EQ(written.measurements, 3);
    EXPECT_EQ(finishfiles::idFaults(set), QStringList());
    EXPECT_EQ(set.data.size(), 2);
}

TEST(Numbering, ASoundSetIsLeftAsItWas)
{
    SurveySet set;
    set.gs << transmitter(0, 1) << transmitter(1, 2);
    set.ps << frequency(0, 1, 4) << frequency(1, 0, 8);
    set.rx << receiver(0, 1) << receiver(1, 2);
    set.dt << dataType(34) << dataType(2);
    set.data << measurement(0, 1, 1, 9, 34) << measurement(1, 0, 0, 8, 2);
    SurveySet numbered = set;
    EXPECT_FALSE(numberAfresh(&numbered).any());
    ASSERT_EQ(numbered.ps.size(), 2);
    ASSERT_EQ(numbered.data.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(numbered.gs[i].gsid, set.gs[i].gsid);
        EXPECT_EQ(numbered.ps[i].gsid, set.ps[i].gsid);
        EXPECT_EQ(numbered.ps[i].freq, set.ps[i].freq);
        EXPECT_EQ(numbered.data[i].psid, set.data[i].psid);
        EXPECT_EQ(numbered.data[i].rxid, set.data[i].rxid);
        EXPECT_EQ(numbered.data[i].dtid, set.data[i].dtid);
        EXPECT_EQ(numbered.dt[i].dtid, set.dt[i].dtid);
    }
}

TEST(Numbering, AnEmptySetStaysEmpty)
{
    SurveySet set;
    EXPECT_FALSE(numberAfresh(&set).any());
    EXPECT_TRUE(set.gs.isEmpty() && set.ps.isEmpty() && set.rx.isEmpty() && set.data.isEmpty());
}

} // namespace
