#include "model/relativecoords.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct LayoutCase {
    const char *name;
    LayoutPoint s1, s2, a, b;
    // Worked by hand (see each case's comment).
    LayoutPoint m, f;
    double ab, angle, r, s;
    // 1e-6 for exact layouts; a line along y takes the substitute slope
    // 999999, which tilts it by 1e-6 rad, so its distances are off by up to
    // 1e-6 of the coordinates' size (300 m here: 1e-3 covers it).
    double tolerance;
};

const LayoutCase layoutCases[] = {
    // Line y = 0; wire 200 long at y = 400, parallel: M (400, 400), r = 400,
    // |S1M| = 400 sqrt 2, so s = 400; the foot is (400, 0).
    {"parallel to a line along x", {0, 0, 0}, {1000, 0, 0}, {300, 400, 0}, {500, 400, 0},
     {400, 400, 0}, {400, 0, 0}, 200, 0, 400, 400, 1e-6},
    // Line y = x; wire across it from (100, 0) to (0, 100), slope -1: M (50, 50)
    // lies on the line, r = 0, s = 50 sqrt 2, angle 90.
    {"perpendicular across the line", {0, 0, 0}, {100, 100, 0}, {100, 0, 0}, {0, 100, 0},
     {50, 50, 0}, {50, 50, 0}, 141.4213562373095, 90, 0, 70.71067811865476, 1e-6},
    // Line y = x (slope 1), wire slope -2 from (0, 20) to (10, 0): tan = |(-2 - 1) / (1 - 2)| = 3,
    // angle 71.565051; M (5, 10) is |5 - 10| / sqrt 2 from the line; |S1M|^2 = 125,
    // s = sqrt(125 - 12.5); the foot of (5, 10) on y = x is (7.5, 7.5).
    {"slopes 1 and -2", {0, 0, 0}, {10, 10, 0}, {0, 20, 0}, {10, 0, 0},
     {5, 10, 0}, {7.5, 7.5, 0}, 22.360679774997898, 71.56505117707799, 3.5355339059327378,
     10.606601717798213, 1e-6},
    // Line along y (equal x): slope 999999; a wire parallel to it 300 to the right.
    {"parallel to a line along y", {0, 0, 0}, {0, 1000, 0}, {300, 200, 0}, {300, 600, 0},
     {300, 400, 0}, {0, 400, 0}, 400, 0, 300, 400, 1e-3},
    // Heights enter |AB| and s only: |AB| = 200 sqrt 2, |S1M|^2 = 400^2 + 400^2 + 200^2.
    {"heights", {0, 0, 0}, {1000, 0, 0}, {300, 400, 100}, {500, 400, 300},
     {400, 400, 200}, {400, 0, 0}, 282.842712474619, 0, 400, 447.21359549995793, 1e-6},
    // The foot falls before S1: s is still positive, 50 = |S1M| with r = 40.
    {"foot before the start", {0, 0, 0}, {100, 0, 0}, {-60, 30, 0}, {-40, 50, 0},
     {-50, 40, 0}, {-50, 0, 0}, 28.284271247461902, 45, 40, 50, 1e-6},
    // The wire's midpoint abreast of S1 (S1M perpendicular to the line, which
    // runs (17, 20)): M = S1 + 15 (-20, 17), r = |S1M| = sqrt(300^2 + 255^2) and
    // s = 0, where rounding leaves |S1M|^2 - r^2 at -3e-11. The line heads
    // 49.635 degrees from x, the wire (-36, 30) 140.194: 90.559 apart, so the
    // acute angle is 89.441.
    {"midpoint abreast of the start", {715, -40, 0}, {732, -20, 0}, {433, 200, 0}, {397, 230, 0},
     {415, 215, 0}, {715, -40, 0}, 46.861498055439924, 89.44103451916784, 393.73214245220066, 0, 1e-6},
};

class RelativeLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RelativeLayoutCases, MatchesTheHandWorkedLayout)
{
    const LayoutCase &c = GetParam();
    const RelativeLayout out = computeRelativeLayout(c.s1, c.s2, c.a, c.b);
    EXPECT_NEAR(out.m.x, c.m.x, 1e-9);
    EXPECT_NEAR(out.m.y, c.m.y, 1e-9);
    EXPECT_NEAR(out.m.z, c.m.z, 1e-9);
    EXPECT_NEAR(out.ab, c.ab, 1e-9);
    EXPECT_NEAR(out.angle, c.angle, 1e-6);
    EXPECT_NEAR(out.r, c.r, c.tolerance);
    EXPECT_NEAR(out.s, c.s, c.tolerance);
    EXPECT_NEAR(out.f.x, c.f.x, c.tolerance);
    EXPECT_NEAR(out.f.y, c.f.y, c.tolerance);
    EXPECT_EQ(out.f.z, 0.0);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, RelativeLayoutCases, ::testing::ValuesIn(layoutCases), CaseName());

void expectFinite(const RelativeLayout &out)
{
    for (double v : {out.m.x, out.m.y, out.m.z, out.f.x, out.f.y, out.r, out.s, out.angle, out.ab})
        EXPECT_TRUE(std::isfinite(v)) << v;
}

// Coincident points give finite, defined results: a zero-length wire has
// length 0 and its midpoint at the electrodes; a zero-length line is taken
// as running along y through S1.
TEST(RelativeLayout, ZeroLengthWire)
{
    const RelativeLayout out = computeRelativeLayout({0, 0, 0}, {1000, 0, 0}, {400, 400, 0}, {400, 400, 0});
    expectFinite(out);
    EXPECT_EQ(out.ab, 0.0);
    EXPECT_NEAR(out.r, 400, 1e-9);
    EXPECT_NEAR(out.s, 400, 1e-9);
}

TEST(RelativeLayout, ZeroLengthLine)
{
    const RelativeLayout out = computeRelativeLayout({100, 100, 0}, {100, 100, 0}, {200, 100, 0}, {200, 300, 0});
    expectFinite(out);
    // M (200, 200): 100 right of the vertical through S1 and 100 up it.
    EXPECT_NEAR(out.r, 100, 1e-3);
    EXPECT_NEAR(out.s, 100, 1e-3);
    EXPECT_NEAR(out.angle, 0, 1e-6);
}

TEST(RelativeLayout, AllPointsCoincide)
{
    const RelativeLayout out = computeRelativeLayout({5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5});
    expectFinite(out);
    EXPECT_EQ(out.ab, 0.0);
    EXPECT_NEAR(out.r, 0, 1e-12);
    EXPECT_NEAR(out.s, 0, 1e-12);
    EXPECT_NEAR(out.f.x, 5, 1e-9);
    EXPECT_NEAR(out.f.y, 5, 1e-9);
}

// The first-use layout: a line of slope 1375 / 2381 and a wire of slope
// 1008 / 1769, less than a degree apart.
TEST(RelativeLayout, DefaultLayout)
{
    const RelativeLayout out = computeRelativeLayout({493404, 4756928, 0}, {495785, 4758303, 0},
                                                     {491441, 4769738, 0}, {493210, 4770746, 0});
    EXPECT_DOUBLE_EQ(out.m.x, 492325.5);
    EXPECT_DOUBLE_EQ(out.m.y, 4770242.0);
    const double g = 1375.0 / 2381.0, l = 1008.0 / 1769.0;
    EXPECT_NEAR(out.angle, std::atan((g - l) / (1 + g * l)) * 180 / M_PI, 1e-9);
    EXPECT_LT(out.angle, 1.0);
    EXPECT_GT(out.angle, 0.0);
}

TEST(CoordinateFromText, NumbersAndOthers)
{
    EXPECT_EQ(coordinateFromText("493404"), 493404.0);
    EXPECT_EQ(coordinateFromText("-1.5e3"), -1500.0);
    EXPECT_EQ(coordinateFromText("12a"), 0.0);
    EXPECT_EQ(coordinateFromText(""), 0.0);
    EXPECT_EQ(coordinateFromText("nan"), 0.0);
    EXPECT_EQ(coordinateFromText("inf"), 0.0);
    EXPECT_EQ(coordinateFromText("-inf"), 0.0);
}

// A layout 3000 wide and 1000 high: both axes 3060 long, 30 below each minimum.
TEST(SketchRanges, LargerSpanOnBothAxes)
{
    const SketchRanges r = sketchRanges({1000, 500, 0}, {4000, 800, 0}, {2000, 1500, 0}, {2500, 900, 0});
    EXPECT_DOUBLE_EQ(r.xLower, 970);
    EXPECT_DOUBLE_EQ(r.xUpper, 4030);
    EXPECT_DOUBLE_EQ(r.yLower, 470);
    EXPECT_DOUBLE_EQ(r.yUpper, 3530);
}

TEST(SketchRanges, CoincidentPointsKeepAUsableRange)
{
    const SketchRanges r = sketchRanges({7, 8, 0}, {7, 8, 0}, {7, 8, 0}, {7, 8, 0});
    EXPECT_DOUBLE_EQ(r.xLower, 6.99);
    EXPECT_DOUBLE_EQ(r.xUpper, 8.01);
    EXPECT_DOUBLE_EQ(r.yLower, 7.99);
    EXPECT_DOUBLE_EQ(r.yUpper, 9.01);
}

} // namespace
