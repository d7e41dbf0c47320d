/*
 * Checks the plane transforms of receivers and transmitters: the bounding-box centre of a receiver
 * list, the exchange of x and y, and the rotation about a centre. The rotation first shifts each
 * point by the centre, then turns it, leaving z unchanged.
 */
#include "model/transforms.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Builds a receiver at a place; z defaults to 0, so the tests give only x and y.
define_Rx rxAt(double x, double y, double z = 0)
{
    define_Rx rx;
    rx.x = x;
    rx.y = y;
    rx.z = z;
    return rx;
}
} // namespace

TEST(Transforms, ReceiverCentreIsTheBoundingBoxCentre)
{
    double cx = -1, cy = -1;
    receiverCentre({rxAt(0, 0), rxAt(10, 0), rxAt(10, 20)}, &cx, &cy);
    EXPECT_EQ(cx, 5.0);
    EXPECT_EQ(cy, 10.0);
    // An empty list gives (0, 0) instead of keeping the earlier 5 and 10.
    receiverCentre({}, &cx, &cy);
    EXPECT_EQ(cx, 0.0);
    EXPECT_EQ(cy, 0.0);
    // x spans -9 to -3 and y spans 1 to 7, so the centre is (-6, 4).
    receiverCentre({rxAt(-3, 7), rxAt(-9, 1), rxAt(-5, 4)}, &cx, &cy);
    EXPECT_EQ(cx, -6.0);
    EXPECT_EQ(cy, 4.0);
}

TEST(Transforms, SwapExchangesXAndYOnly)
{
    QVector<define_Rx> rxs{rxAt(1, 2, 3)};
    swapReceiverXY(&rxs);
    EXPECT_EQ(rxs[0].x, 2.0);
    EXPECT_EQ(rxs[0].y, 1.0);
    EXPECT_EQ(rxs[0].z, 3.0);
    QVector<define_Gs> gss(1);
    gss[0].x = 5;
    gss[0].y = 6;
    gss[0].angle3 = 30;
    swapSourceXY(&gss);
    EXPECT_EQ(gss[0].x, 6.0);
    EXPECT_EQ(gss[0].y, 5.0);
    EXPECT_EQ(gss[0].angle3, 30.0);
}

// Worked by hand: about the centre (100, 200) by 30 degrees, the point
// (110, 200) is dx = 10, dy = 0, so x' = cos30 * 10 = 8.660254, y' = -sin30 * 10 = -5.
// The point (100, 210) is dx = 0, dy = 10: x' = sin30 * 10 = 5, y' = cos30 * 10.
TEST(Transforms, RotationAboutTheCentreIsRelativeToIt)
{
    QVector<define_Rx> rxs{rxAt(110, 200, 7), rxAt(100, 210)};
    rotateReceivers(&rxs, 100, 200, 30);
    EXPECT_NEAR(rxs[0].x, 8.6602540378, 1e-9);
    EXPECT_NEAR(rxs[0].y, -5.0, 1e-9);
    EXPECT_EQ(rxs[0].z, 7.0);
    EXPECT_NEAR(rxs[1].x, 5.0, 1e-9);
    EXPECT_NEAR(rxs[1].y, 8.6602540378, 1e-9);

    QVector<define_Gs> gss(1);
    gss[0].x = 110;
    gss[0].y = 200;
    gss[0].z = -4;
    gss[0].angle1 = 1;
    gss[0].angle3 = 100;
    rotateSources(&gss, 100, 200, 30);
    EXPECT_NEAR(gss[0].x, 8.6602540378, 1e-9);
    EXPECT_NEAR(gss[0].y, -5.0, 1e-9);
    // The transmitter's azimuth is reduced by the angle, 100 - 30 = 70, while angle1 stays as it
    // was.
    EXPECT_EQ(gss[0].angle3, 70.0);
    EXPECT_EQ(gss[0].angle1, 1.0);
    EXPECT_EQ(gss[0].z, -4.0);
}

TEST(Transforms, RotationByZeroOnlyMovesTheOrigin)
{
    QVector<define_Rx> rxs{rxAt(3, 4)};
    rotateReceivers(&rxs, 1, 1, 0);
    EXPECT_EQ(rxs[0].x, 2.0);
    EXPECT_EQ(rxs[0].y, 3.0);
}
