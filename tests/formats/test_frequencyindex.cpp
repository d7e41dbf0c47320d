/*
 * Checks FrequencyIndex against lookupPsId, the linear search it must match. The index is built
 * from a vector of transmitter records and one gsid. find returns a psid or -1, and add must be
 * called with each record appended to the vector afterwards so the two stay in step.
 */
#include "formats/frequencyindex.h"
#include "model/matching.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace {

define_Ps record(int psid, int gsid, double freq)
{
    define_Ps p;
    // The ids are narrowed to qint16; every value the tests pass fits.
    p.psid = static_cast<qint16>(psid);
    p.gsid = static_cast<qint16>(gsid);
    p.freq = freq;
    return p;
}

} // namespace

// The index must answer as the linear look-up does, for every probe,
// as records are appended.
TEST(FrequencyIndex, AnswersAsLookupPsId)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zeros, infinities, NaN, subnormals and extremes, plus values that straddle a 0.1 % distance
    // from 1.0 on either side.
    const double special[] = {0.0, -0.0, inf, -inf, nan, DBL_MIN, DBL_MIN / 4, DBL_MIN * 0.9995,
                              4.9e-324, DBL_MAX, -DBL_MAX, 1.0, 1.000999, 1.001, 0.999001, 0.999, -1.0};
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 20; ++round) {
        QVector<define_Ps> ps;
        // Records get a random gsid from 0 to 2, so about two thirds of them must be ignored for
        // the round's group.
        const int gsid = round % 3;
        auto pick = [&]() -> double {
            const double r = unit(random);
            if (r < 0.15)
                return special[random() % (sizeof special / sizeof special[0])];
            if (r < 0.3 && !ps.isEmpty())  // near a known one, around the 0.1 % edge
                return ps[random() % ps.size()].freq * (1.0 + (unit(random) - 0.5) * 0.0025);
            return std::pow(10.0, unit(random) * 8 - 4) * (unit(random) < 0.1 ? -1 : 1);
        };
        for (int i = 0; i < 30; ++i)
            ps.append(record(i * 7 % 50, random() % 3, pick()));
        FrequencyIndex index(ps, gsid);
        for (int i = 0; i < 400; ++i) {
            const double probe = pick();
            ASSERT_EQ(index.find(probe), lookupPsId(probe, gsid, ps)) << "probe " << probe << " round " << round;
            // Every fourth probe appends a record and adds it, so later probes check an index that
            // grew after it was built.
            if (i % 4 == 0) {
                ps.append(record(ps.size(), random() % 3, pick()));
                index.add(ps.last());
            }
        }
    }
}

TEST(FrequencyIndex, FirstInVectorOrderWins)
{
    // Both lie within 0.1 % of 10.0; the earlier one wins although the later one is closer.
    const QVector<define_Ps> ps = {record(0, 1, 10.0), record(5, 0, 10.009), record(6, 0, 10.0001),
                                   record(7, 0, 10.011)};
    FrequencyIndex index(ps, 0);
    // 10.0 is answered by record 5 because it comes first in the vector, though record 6 is
    // closer. Record 0 is in group 1 and is not seen.
    EXPECT_EQ(index.find(10.0), 5);
    // 10.02 is about 0.11 % from 10.009 and 0.09 % from 10.011, so only record 7 is near enough.
    EXPECT_EQ(index.find(10.02), 7);
    EXPECT_EQ(index.find(12.0), -1);
    EXPECT_EQ(FrequencyIndex(ps, 1).find(10.0), 0);
    EXPECT_EQ(FrequencyIndex(ps, 2).find(10.0), -1);
}
