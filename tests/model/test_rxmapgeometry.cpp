#include "model/rxmapgeometry.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

define_Rx site(double x, double y, const char *res = "L1")
{
    define_Rx r;
    r.x = x;
    r.y = y;
    r.res = QString::fromLatin1(res);
    return r;
}

// North up: a segment of azimuth 0 runs along the value (north) axis, one of
// azimuth 90 along the key (east) axis.
TEST(SourceSegment, Orientation)
{
    define_Gs gs;
    gs.x = 0;
    gs.y = 0;
    gs.txlx = 1000;
    gs.angle3 = 0;
    MapSegment seg = sourceSegment(gs);
    EXPECT_DOUBLE_EQ(seg.key1, 0);
    EXPECT_DOUBLE_EQ(seg.key2, 0);
    EXPECT_DOUBLE_EQ(seg.value1, -500);
    EXPECT_DOUBLE_EQ(seg.value2, 500);

    gs.angle3 = 90;
    gs.x = 4756928;
    gs.y = 493404;
    seg = sourceSegment(gs);
    EXPECT_DOUBLE_EQ(seg.key1, 493404 - 500);
    EXPECT_DOUBLE_EQ(seg.key2, 493404 + 500);
    EXPECT_NEAR(seg.value1, 4756928, 1e-9);
    EXPECT_NEAR(seg.value2, 4756928, 1e-9);
}

TEST(SourcesDrawn, FirstSourceDecides)
{
    define_Gs controlled, natural;
    natural.flag = "0";
    EXPECT_FALSE(sourcesDrawn({}));
    EXPECT_TRUE(sourcesDrawn({controlled}));
    EXPECT_FALSE(sourcesDrawn({natural, controlled}));
    EXPECT_TRUE(sourcesDrawn({controlled, natural}));
}

struct RangeCase {
    const char *name;
    MapExtent extent;
    MapRanges expected;
};

// Extent -> axes of 1.4 S starting S / 5 below each minimum.
const RangeCase rangeCases[] = {
    // 2000 m east-west, 500 m north-south: S = 2000, both axes 2800 long.
    {"wider than high", {493000, 495000, 4756000, 4756500}, {492600, 495400, 4755600, 4758400}},
    // One site: both spans 0 become 100, so site - 20 to site + 120.
    {"one site", {493404, 493404, 4756928, 4756928}, {493384, 493524, 4756908, 4757048}},
    // A span of 0.03 m (square 0.0009) still counts as none.
    {"one site twice, 3 cm apart", {10, 10.03, 0, 0}, {-10, 130, -20, 120}},
    // Nothing drawn: the start extent stays, the axes run over +-1.4e20.
    {"nothing", MapExtent(), {-1.4e20, 1.4e20, -1.4e20, 1.4e20}},
};

class MapRangeCases : public ::testing::TestWithParam<RangeCase> {};

TEST_P(MapRangeCases, Axes)
{
    const RangeCase &c = GetParam();
    const MapRanges r = mapRanges(c.extent);
    EXPECT_NEAR(r.keyLower, c.expected.keyLower, 1e-6 * std::max(1.0, std::fabs(c.expected.keyLower)));
    EXPECT_NEAR(r.keyUpper, c.expected.keyUpper, 1e-6 * std::max(1.0, std::fabs(c.expected.keyUpper)));
    EXPECT_NEAR(r.valueLower, c.expected.valueLower, 1e-6 * std::max(1.0, std::fabs(c.expected.valueLower)));
    EXPECT_NEAR(r.valueUpper, c.expected.valueUpper, 1e-6 * std::max(1.0, std::fabs(c.expected.valueUpper)));
}

INSTANTIATE_TEST_SUITE_P(Extents, MapRangeCases, ::testing::ValuesIn(rangeCases), CaseName());

TEST(MapExtent, WidensByEveryPoint)
{
    MapExtent e;
    e.widen(5, -3);
    e.widen(-2, 7);
    EXPECT_EQ(e.keyMin, -2);
    EXPECT_EQ(e.keyMax, 5);
    EXPECT_EQ(e.valueMin, -3);
    EXPECT_EQ(e.valueMax, 7);
}

TEST(ReceiversToDraw, Filter)
{
    const QVector<define_Rx> rx = {site(1, 1, "a.avg"), site(2, 2, "b.avg"), site(3, 3, "a.avg")};
    // No filter, and a filter nobody matches: everything.
    EXPECT_EQ(receiversToDraw(rx, {}).size(), 3);
    EXPECT_EQ(receiversToDraw(rx, {"/data/c.avg"}).size(), 3);
    // A receiver is drawn when its res occurs in a filter text, in list order.
    const QVector<define_Rx> drawn = receiversToDraw(rx, {"/data/x.avg", "/data/a.avg"});
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0].x, 1);
    EXPECT_EQ(drawn[1].x, 3);
    // Case matters.
    EXPECT_EQ(receiversToDraw(rx, {"/data/B.AVG", "/data/b.avg"}).size(), 1);
    EXPECT_TRUE(receiversToDraw({}, {"/data/a.avg"}).isEmpty());
}

} // namespace
