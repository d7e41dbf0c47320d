#include "model/geometry.h"
#include "model/idw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Points {
    std::vector<double> x, y, v;
    int size() const { return static_cast<int>(x.size()); }
    void add(double px, double py, double pv)
    {
        x.push_back(px);
        y.push_back(py);
        v.push_back(pv);
    }
};

double idw(const Points &p, double x, double y, int exclude, int neighbours, int squared)
{
    return interpolateIdw(p.x.data(), p.y.data(), p.v.data(), p.size(), x, y, exclude, neighbours, squared);
}

TEST(Idw, NeighbourCount)
{
    struct Case {
        int requested, n, k;
    } cases[] = {
        {8, 1, 1},   {8, 8, 8},   {8, 9, 8},    {8, 16, 8},  {8, 17, 16}, {8, 1000, 16},
        {0, 5, 5},   {-3, 12, 8}, {12, 10, 10}, {12, 16, 12}, {40, 16, 16}, {40, 17, 16},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idwNeighbourCount(c.requested, c.n), c.k) << c.requested << " " << c.n;
}

TEST(Idw, NoPointsGiveZero)
{
    Points p;
    EXPECT_EQ(idw(p, 0, 0, 0, 8, 1), 0.0);
    EXPECT_EQ(idw(p, 1e6, -3, 1, 8, 0), 0.0);
    EXPECT_EQ(interpolateIdwBySort(nullptr, nullptr, nullptr, 0, 5, 5, 0, 8, 1), 0.0);
}

TEST(Idw, SinglePointGivesItsValue)
{
    Points p;
    p.add(10, 20, 123.5);
    for (int squared : {0, 1}) {
        EXPECT_DOUBLE_EQ(idw(p, 0, 0, 0, 8, squared), 123.5);
        EXPECT_DOUBLE_EQ(idw(p, 10, 20, 0, 8, squared), 123.5);
    }
}

TEST(Idw, PointAtTheTargetDominatesUnlessExcluded)
{
    Points p;
    p.add(0, 0, 100);  // at the target
    p.add(1, 0, 10);
    p.add(0, 2, 20);
    p.add(-3, 0, 30);
    // Weights 1e5 against at most 1: the point's own value to 1e-4 relative.
    EXPECT_NEAR(idw(p, 0, 0, 0, 8, 1), 100, 100 * 2e-4);
    // Excluded, its weight is 1e-10: inverse squared distances of the others.
    const double others = (10 / 1.0 + 20 / 4.0 + 30 / 9.0) / (1 / 1.0 + 1 / 4.0 + 1 / 9.0);
    EXPECT_NEAR(idw(p, 0, 0, 1, 8, 1), others, 1e-6);
}

// The inverse squared distances of a worked case: values 1 at distance 1,
// 4 at distance 2: (1/1 + 4/4) / (1/1 + 1/4) = 1.6; with plain distances
// (1 + 4/2) / (1 + 1/2) = 2.
TEST(Idw, WeightsByDistanceOrSquaredDistance)
{
    Points p;
    p.add(1, 0, 1);
    p.add(0, -2, 4);
    EXPECT_DOUBLE_EQ(idw(p, 0, 0, 0, 8, 1), 1.6);
    EXPECT_DOUBLE_EQ(idw(p, 0, 0, 0, 8, 0), 2.0);
}

// Nine points, eight neighbours: points 7 and 8 tie for the eighth place and
// the lower index wins, whichever of them holds which value.
TEST(Idw, EqualDistancesGoByIndex)
{
    for (double first : {1000.0, -1000.0}) {
        Points p;
        for (int i = 0; i < 7; ++i)
            p.add(std::cos(i), std::sin(i), i);
        p.add(3, 0, first);
        p.add(0, -3, -first);
        Points eight = p;
        eight.x.pop_back();
        eight.y.pop_back();
        eight.v.pop_back();
        EXPECT_EQ(idw(p, 0, 0, 0, 8, 1), idw(eight, 0, 0, 0, 8, 1)) << first;
        EXPECT_EQ(idw(p, 0, 0, 0, 8, 0), idw(eight, 0, 0, 0, 8, 0)) << first;
    }
}

// Point sets that stress the selection: integer coordinates with repeats
// (many exactly equal distances), survey-sized coordinates with repeats,
// all points on one line, all on one spot, and a plain random cloud.
Points makePoints(const std::string &kind, int n, std::mt19937 &rng)
{
    Points p;
    std::uniform_int_distribution<int> small(0, 6);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < n; ++i) {
        const double value = std::floor(unit(rng) * 2000) - 1000;
        if (kind == "lattice") {
            p.add(small(rng), small(rng), value);
        } else if (kind == "survey") {
            if (i > 0 && unit(rng) < 0.2) {
                const int j = std::uniform_int_distribution<int>(0, i - 1)(rng);
                p.add(p.x[j], p.y[j], value);
            } else {
                p.add(4429000 + 3000 * unit(rng), 20040000 + 3000 * unit(rng), value);
            }
        } else if (kind == "line") {
            p.add(5, small(rng) * 0.5, value);
        } else if (kind == "clusters") {
            // Dense knots in a sparse field: cells of very different counts.
            if (unit(rng) < 0.8) {
                const int c = small(rng);
                p.add(30 * c + unit(rng), 17 * c + unit(rng), value);
            } else {
                p.add(200 * unit(rng), 120 * unit(rng), value);
            }
        } else if (kind == "spot") {
            p.add(-7.25, 3.5, value);
        } else {
            p.add(200 * unit(rng) - 100, 50 * unit(rng), value);
        }
    }
    return p;
}

std::vector<std::pair<double, double>> makeTargets(const std::string &kind, const Points &p, std::mt19937 &rng)
{
    std::vector<std::pair<double, double>> t;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double cx = 0, cy = 0;
    if (kind == "survey") {
        cx = 4430500;
        cy = 20041500;
    } else if (kind == "clusters") {
        cx = 100;
        cy = 60;
    }
    const double span = kind == "survey" ? 4000 : kind == "cloud" ? 250 : kind == "clusters" ? 220 : 10;
    for (int i = 0; i < 200; ++i)
        t.emplace_back(cx + span * (unit(rng) - 0.5), cy + span * (unit(rng) - 0.5));
    // On points, between lattice points, and far off the points.
    for (int i = 0; i < p.size() && i < 10; ++i)
        t.emplace_back(p.x[i], p.y[i]);
    t.emplace_back(std::round(cx) + 2.5, std::round(cy) + 3);
    t.emplace_back(std::round(cx) + 3, std::round(cy) + 3);
    t.emplace_back(cx + 100 * span, cy - 3);
    t.emplace_back(cx - 3, cy - 70 * span);
    t.emplace_back(cx + 50 * span, cy + 50 * span);
    return t;
}

// The one-pass selection and the grid against sorting all distances: the
// same bits for every point set, target, flag and neighbour request.
TEST(Idw, FastMethodsGiveExactlyTheSortedResult)
{
    std::mt19937 rng(20240611);
    for (const char *kind : {"lattice", "survey", "line", "spot", "cloud", "clusters"}) {
        for (int n : {0, 1, 5, 8, 9, 16, 17, 300, 1000}) {
            const Points p = makePoints(kind, n, rng);
            const IdwPointIndex index(p.x.data(), p.y.data(), p.v.data(), n);
            for (const auto &t : makeTargets(kind, p, rng)) {
                for (int exclude : {0, 1}) {
                    for (int squared : {0, 1}) {
                        for (int request : {8, 3, 12}) {
                            const double expected = interpolateIdwBySort(p.x.data(), p.y.data(), p.v.data(), n,
                                                                         t.first, t.second, exclude, request, squared);
                            const double scan = idw(p, t.first, t.second, exclude, request, squared);
                            const double grid = index.interpolate(t.first, t.second, exclude, request, squared);
                            ASSERT_EQ(scan, expected) << kind << " n=" << n << " at " << t.first << "," << t.second;
                            ASSERT_EQ(grid, expected) << kind << " n=" << n << " at " << t.first << "," << t.second;
                        }
                    }
                }
            }
        }
    }
}

// A coordinate that is not a number ranks after every number: the index
// then scans all points and still agrees with the sorted result.
TEST(Idw, PointsWithNaNRankLast)
{
    std::mt19937 rng(7);
    Points p = makePoints("cloud", 400, rng);
    p.x[3] = std::nan("");
    p.y[250] = std::nan("");
    const IdwPointIndex index(p.x.data(), p.y.data(), p.v.data(), p.size());
    for (double tx : {0.0, -50.0, 80.0}) {
        const double expected = interpolateIdwBySort(p.x.data(), p.y.data(), p.v.data(), p.size(), tx, 20, 0, 8, 1);
        EXPECT_FALSE(std::isnan(expected));
        EXPECT_EQ(idw(p, tx, 20, 0, 8, 1), expected);
        EXPECT_EQ(index.interpolate(tx, 20, 0, 8, 1), expected);
    }
}

}  // namespace
