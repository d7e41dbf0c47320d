#include "formats/frequencypairs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace {

int firstByScan(const std::vector<double> &list, double f)
{
    for (int i = 0; i < int(list.size()); ++i)
        if (frequenciesPair(f, list[i]))
            return i;
    return -1;
}

// Every value of the list, its neighbours one and two units in the last
// place away, and the values at the edges of its pairing range, as probes.
std::vector<double> probesFor(const std::vector<double> &list)
{
    std::vector<double> probes;
    for (double v : list) {
        for (double x : {v, v * (0.99 / 1.01), v * (1.01 / 0.99), v / (0.99 / 1.01), v / (1.01 / 0.99)}) {
            double up = x, down = x;
            for (int k = 0; k < 3; ++k) {
                probes.push_back(up);
                probes.push_back(down);
                up = std::nextafter(up, HUGE_VAL);
                down = std::nextafter(down, -HUGE_VAL);
            }
        }
    }
    return probes;
}

void expectSameAsScan(const std::vector<double> &list)
{
    const FrequencyPairs pairs(list);
    for (double f : probesFor(list))
        ASSERT_EQ(pairs.first(f), firstByScan(list, f)) << "probe " << f;
}

} // namespace

TEST(FrequencyPairs, PairingTest)
{
    EXPECT_TRUE(frequenciesPair(0.1, 1 / 10.1));   // 0.5 % of the sum
    EXPECT_FALSE(frequenciesPair(0.01, 0.02));     // 33 %
    EXPECT_FALSE(frequenciesPair(HUGE_VAL, HUGE_VAL));
    EXPECT_FALSE(frequenciesPair(-1, -1));
    EXPECT_FALSE(frequenciesPair(0, 0));
}

// Values placed at the edges of each other's ranges, where rounding decides.
TEST(FrequencyPairs, SameAsAScanAtTheEdgesOfTheRange)
{
    std::vector<double> list;
    double v = 1.0;
    for (int i = 0; i < 60; ++i) {
        list.push_back(v);
        v *= (i % 2) ? 1.01 / 0.99 : 0.99 / 1.01 * 1.03;
    }
    list.push_back(1.0);  // repeated values: the first wins
    expectSameAsScan(list);
}

// Sums that overflow pair whatever the ratio; tiny and subnormal values,
// zeros, negatives, infinities and NaN.
TEST(FrequencyPairs, SameAsAScanForExtremeValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> list{DBL_MAX, 0.6 * DBL_MAX, 0.3 * DBL_MAX, DBL_MAX / 4, DBL_MAX / 4.1, 1e307, 5e-324,
                             1e-310, DBL_MIN, 1e-290, 1e-289, 0.0, -0.0, -1.0, HUGE_VAL, -HUGE_VAL, nan, 1.0, 1e300};
    expectSameAsScan(list);
    const FrequencyPairs pairs(list);
    EXPECT_EQ(pairs.first(DBL_MAX), 0);
    EXPECT_EQ(pairs.first(0.6 * DBL_MAX), 0);  // overflowing sum
    EXPECT_EQ(pairs.first(nan), -1);
    EXPECT_EQ(pairs.first(HUGE_VAL), -1);
    EXPECT_EQ(pairs.first(0.0), -1);
}

TEST(FrequencyPairs, SameAsAScanOnRandomLists)
{
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> exponent(-3, 3), jitter(0.97, 1.03);
    for (int round = 0; round < 50; ++round) {
        std::vector<double> list;
        const double base = std::pow(10.0, exponent(rng));
        for (int i = 0; i < 200; ++i)
            list.push_back(base * jitter(rng) * (1 + (rng() % 4)));
        expectSameAsScan(list);
    }
}
