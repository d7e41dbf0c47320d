/*
 * Tests the helpers that match a probe record against lists of receivers, transmitters,
 * frequencies and data types, plus the helpers that flip elevations, drop receivers without data
 * and set receiver elevations from terrain points. Small factories fill only the fields the
 * matching reads. Each matching test passes a probe and a list and checks both the returned flag
 * and the id written through the out pointer, which is -1 when nothing matches. The terrain test
 * holds the elevation helper to the bits of interpolateIdwBySort with eight neighbours and squared
 * weights.
 */
#include "model/idw.h"
#include "model/matching.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Ids are narrowed to qint16, so the -1 given in the "id read unsigned" case is stored as -1 and
// comes back from the lookup as 65535.
define_Ps frequency(int psid, int gsid, double freq)
{
    define_Ps p;
    p.psid = static_cast<qint16>(psid);
    p.gsid = static_cast<qint16>(gsid);
    p.freq = freq;
    return p;
}

define_Rx receiver(int rxid, double x, double y, double z)
{
    define_Rx r;
    r.rxid = static_cast<qint16>(rxid);
    r.x = x;
    r.y = y;
    r.z = z;
    r.name = QStringLiteral("R%1").arg(rxid);
    return r;
}

// Every transmitter sits at the same position and depth, so the geometry cases differ only in
// azimuth (angle3) and length (txlx).
define_Gs transmitter(int gsid, double azimuth, double length = 1000)
{
    define_Gs g;
    g.gsid = static_cast<qint16>(gsid);
    g.x = 500;
    g.y = 20000000;
    g.z = -30;
    g.angle3 = azimuth;
    g.txlx = length;
    return g;
}

// The tolerance is relative to the probe: 0.009 / 10 = 0.0009 matches, 0.011 / 10 = 0.0011 does
// not, and 1 / 1000 = 0.001 exactly is out, so the bound is strict. For the probe -10, 5 is 15
// away while -10.005 is 0.0005 relative.
TEST(LookupPsId, RelativeToTheProbeFrequency)
{
    struct Case {
        const char *what;
        double freq;
        int gsid;
        QVector<define_Ps> ps;
        int psid;
    } cases[] = {
        {"within 0.001", 10.0, 0, {frequency(4, 0, 10.009)}, 4},
        {"beyond 0.001", 10.0, 0, {frequency(4, 0, 10.011)}, -1},
        {"exactly 0.001 is out", 1000.0, 0, {frequency(4, 0, 1001.0)}, -1},
        {"other transmitter", 10.0, 0, {frequency(4, 1, 10.0)}, -1},
        {"first match wins, id from the record", 10.0, 2,
         {frequency(8, 1, 10.0), frequency(6, 2, 10.005), frequency(7, 2, 10.0)}, 6},
        {"id read unsigned", 10.0, 0, {frequency(-1, 0, 10.0)}, 65535},
        {"zero frequency matches nothing", 0.0, 0, {frequency(4, 0, 0.0), frequency(5, 0, 1e-9)}, -1},
        {"negative probe matches only its neighbour", -10.0, 0, {frequency(4, 0, 5.0), frequency(5, 0, -10.005)}, 5},
        {"empty", 10.0, 0, {}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lookupPsId(c.freq, c.gsid, c.ps), c.psid) << c.what;
}

// The bound is strict per axis: 0.0000099 matches, 0.00001 on any one axis does not, and small
// offsets on all three axes together still match.
TEST(IsSamePosition, StrictlyBelowTenMicrometresOnEachAxis)
{
    const define_Rx origin = receiver(0, 0, 0, 0);
    EXPECT_TRUE(isSamePosition(origin, receiver(1, 0.0000099, 0, 0)));
    EXPECT_FALSE(isSamePosition(origin, receiver(1, 0.00001, 0, 0)));
    EXPECT_FALSE(isSamePosition(origin, receiver(1, 0, -0.00001, 0)));
    EXPECT_FALSE(isSamePosition(origin, receiver(1, 0, 0, 0.00002)));
    EXPECT_TRUE(isSamePosition(origin, receiver(1, 0.000009, -0.000009, 0.000009)));
}

TEST(FindRxByPosition, WithinOneMetre)
{
    // Receiver 3 comes before receiver 5 in the list, so a probe at the origin finds 3 (squared
    // distance 0.81) although 5 is exact.
    const QVector<define_Rx> rxs = {receiver(7, 100, 0, 0), receiver(3, 0.9, 0, 0), receiver(5, 0, 0, 0)};
    struct Case {
        double x, y, z;
        bool found;
        int rxid;
    } cases[] = {
        {0, 0, 0, true, 3},          // the first within reach wins, not the exact one
        {-1.0, 0, 0, false, -1},      // exactly 1 from receiver 5 is out
        {100.5, 0.5, 0.5, true, 7},  // 0.75 squared
        {100.6, 0.6, 0.6, false, -1},  // 1.08 squared
    };
    for (const Case &c : cases) {
        int id = 99;
        EXPECT_EQ(findRxByPosition(receiver(0, c.x, c.y, c.z), rxs, &id), c.found) << c.x;
        EXPECT_EQ(id, c.rxid) << c.x;
    }
    int id = 99;
    EXPECT_FALSE(findRxByPosition(receiver(0, 0, 0, 0), {}, &id));
    EXPECT_EQ(id, -1);
    // A receiver id of -2 comes back read unsigned as 65534.
    EXPECT_TRUE(findRxByPosition(receiver(0, 0, 0, 0), {receiver(-2, 0, 0, 0)}, &id));
    EXPECT_EQ(id, 65534);
}

TEST(FindGsByGeometry, PositionAnglesAndLengths)
{
    // Azimuth differs by 0.9 and matches, by 1.5 not; length differs by 0.9 and matches, by
    // exactly 1 not.
    const QVector<define_Gs> gss = {transmitter(4, 10), transmitter(9, 40, 2000)};
    struct Case {
        const char *what;
        define_Gs probe;
        bool found;
        int gsid;
    } cases[] = {
        {"azimuth 10.9", transmitter(0, 10.9), true, 4},
        {"azimuth 11.5", transmitter(0, 11.5), false, -1},
        {"length 2000.9", transmitter(0, 40, 2000.9), true, 9},
        {"length 2001", transmitter(0, 40, 2001), false, -1},
    };
    for (const Case &c : cases) {
        int id = 99;
        EXPECT_EQ(findGsByGeometry(c.probe, gss, &id), c.found) << c.what;
        EXPECT_EQ(id, c.gsid) << c.what;
    }
    // Name, flag and a z shift of 0.9 do not stop the match with transmitter 4.
    define_Gs renamed = transmitter(0, 10);
    renamed.name = QStringLiteral("other");
    renamed.flag = QStringLiteral("5");
    renamed.z += 0.9;
    int id = 99;
    EXPECT_TRUE(findGsByGeometry(renamed, gss, &id));
    EXPECT_EQ(id, 4);
}

TEST(FindPsByFrequency, RelativeToTheSum)
{
    // Transmitter 1's record comes first, but the probe's transmitter must agree, so a
    // transmitter-0 probe at 1.0 takes psid 5 ahead of the exact psid 6.
    const QVector<define_Ps> pss = {frequency(2, 1, 1.0002), frequency(5, 0, 1.0002), frequency(6, 0, 1.0)};
    struct Case {
        const char *what;
        define_Ps probe;
        bool found;
        int psid;
    } cases[] = {
        // 0.0002 / 2.0002 is just below 0.0001; the first of transmitter 0 wins.
        {"just below", frequency(0, 0, 1.0), true, 5},
        // 0.00021 / 2.00061 and 0.00041 / 2.00041 are above.
        {"just above", frequency(0, 0, 1.00041), false, -1},
        {"other transmitter", frequency(0, 3, 1.0), false, -1},
        {"transmitter 1", frequency(0, 1, 1.0001), true, 2},
    };
    for (const Case &c : cases) {
        int id = 99;
        EXPECT_EQ(findPsByFrequency(c.probe, pss, &id), c.found) << c.what;
        EXPECT_EQ(id, c.psid) << c.what;
    }
    int id = 99;
    // Negative and zero frequencies find no match here; the first call also leaves the id at -1.
    EXPECT_FALSE(findPsByFrequency(frequency(0, 0, -3.0), {frequency(1, 0, -5.0)}, &id));
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(findPsByFrequency(frequency(0, 0, 0.0), {frequency(1, 0, 0.0)}, &id));
}

TEST(FindDtIndex, GivesThePosition)
{
    // The probe matches b at positions 1 and 2; the first position is reported, and a miss writes
    // -1.
    define_Dt a, b, probe;
    a.dtid = 33;
    b.dtid = 34;
    probe.dtid = 34;
    int index = 99;
    EXPECT_TRUE(findDtIndex(probe, {a, b, b}, &index));
    EXPECT_EQ(index, 1);
    probe.dtid = 7;
    EXPECT_FALSE(findDtIndex(probe, {a, b}, &index));
    EXPECT_EQ(index, -1);
}

TEST(NegateElevations, TwiceRestores)
{
    QVector<define_Rx> rxs = {receiver(0, 1, 2, 3.5), receiver(1, 4, 5, -6)};
    QVector<define_Gs> gss = {transmitter(0, 10)};
    // Each call flips z on both lists, so two calls restore them; a null receiver list flips only
    // the transmitters.
    negateElevations(&rxs, &gss);
    EXPECT_EQ(rxs[0].z, -3.5);
    EXPECT_EQ(rxs[1].z, 6);
    EXPECT_EQ(gss[0].z, 30);
    negateElevations(&rxs, &gss);
    EXPECT_EQ(rxs[0].z, 3.5);
    EXPECT_EQ(rxs[1].z, -6);
    EXPECT_EQ(gss[0].z, -30);
    negateElevations(nullptr, &gss);
    EXPECT_EQ(gss[0].z, 30);
}

TEST(DropReceiversWithoutData, KeepsOrderAndIds)
{
    QVector<define_Rx> rxs = {receiver(0, 0, 0, 0), receiver(1, 10, 0, 0), receiver(2, 20, 0, 0)};
    define_Data onFirst, onLast;
    onFirst.rxid = 0;
    onLast.rxid = 2;
    // Measurements name receivers 2, 0 and 2 again; receiver 1 has none and goes, the others keep
    // their order and fields.
    dropReceiversWithoutData(&rxs, {onLast, onFirst, onLast});
    ASSERT_EQ(rxs.size(), 2);
    EXPECT_EQ(rxs[0].rxid, 0);
    EXPECT_EQ(rxs[1].rxid, 2);
    EXPECT_EQ(rxs[1].x, 20);
    // Ids stay as they were, so a later drop still finds receiver 2 by its id.
    dropReceiversWithoutData(&rxs, {onLast});
    ASSERT_EQ(rxs.size(), 1);
    EXPECT_EQ(rxs[0].rxid, 2);
    // With no measurements at all, every receiver is dropped.
    dropReceiversWithoutData(&rxs, {});
    EXPECT_TRUE(rxs.isEmpty());
}

TEST(InterpolateRxElevations, SingleTerrainPoint)
{
    QVector<define_Rx> rxs = {receiver(0, 1, 2, 3), receiver(1, -500, 800, 4)};
    // With one terrain point every receiver takes its elevation whatever the distance; x, y and
    // name stay.
    interpolateRxElevations({receiver(0, 50, 60, -123.25)}, &rxs);
    for (const define_Rx &r : rxs)
        EXPECT_DOUBLE_EQ(r.z, -123.25);
    EXPECT_EQ(rxs[1].x, -500);
    EXPECT_EQ(rxs[1].y, 800);
    EXPECT_EQ(rxs[1].name, QStringLiteral("R1"));
}

TEST(InterpolateRxElevations, NoTerrainKeepsElevations)
{
    QVector<define_Rx> rxs = {receiver(0, 1, 2, 3)};
    // An empty terrain leaves each elevation as it was.
    interpolateRxElevations({}, &rxs);
    EXPECT_EQ(rxs[0].z, 3);
}

// Receivers over a terrain of repeated and evenly spaced points (so many
// distances tie) get exactly the elevations of the full sort.
TEST(InterpolateRxElevations, EqualsTheSortedMethod)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    QVector<define_Rx> terrain;
    std::vector<double> xs, ys, zs;
    for (int i = 0; i < 3000; ++i) {
        // Every third terrain point lies on a 25 m lattice that repeats (i % 40, i % 37), giving
        // many equal distances.
        const bool lattice = i % 3 == 0;
        const double x = lattice ? 4429000 + 25.0 * (i % 40) : 4429000 + 1000 * unit(rng);
        const double y = lattice ? 20040000 + 25.0 * (i % 37) : 20040000 + 1000 * unit(rng);
        const double z = -1000 * unit(rng);
        terrain.append(receiver(i, x, y, z));
        xs.push_back(x);
        ys.push_back(y);
        zs.push_back(z);
    }
    QVector<define_Rx> rxs;
    for (int i = 0; i < 300; ++i) {
        // Every fourth receiver lies on a 12.5 m grid, so many fall exactly on or midway between
        // terrain lattice nodes.
        const bool onLattice = i % 4 == 0;
        rxs.append(receiver(i, onLattice ? 4429000 + 12.5 * (i % 80) : 4428800 + 1400 * unit(rng),
                            onLattice ? 20040000 + 12.5 * (i % 70) : 20039800 + 1400 * unit(rng), 7));
    }
    // The copy keeps the original coordinates to feed the reference, since rxs is changed in
    // place.
    const QVector<define_Rx> before = rxs;
    interpolateRxElevations(terrain, &rxs);
    for (int i = 0; i < rxs.size(); ++i) {
        // The reference sorts all 3000 points: no exclusion, eight neighbours, squared weights;
        // ASSERT_EQ demands identical bits.
        const double expected =
            interpolateIdwBySort(xs.data(), ys.data(), zs.data(), 3000, before[i].x, before[i].y, 0, 8, 1);
        ASSERT_EQ(rxs[i].z, expected) << i;
        EXPECT_EQ(rxs[i].x, before[i].x);
    }
}

}  // namespace
