// Receiver elevations from a terrain point file: a million terrain points,
// 2000 receivers. The grid-indexed method of interpolateRxElevations, the
// one-pass selection of interpolateIdw and the reference that sorts all
// distances for every receiver. The reference is run on the first 20
// receivers only (a full sort of a million distances each); BM_GridQueriesOnly
// leaves out the building of the index. Compare the
// per-receiver times (items_per_second). The reference run also checks that
// its elevations equal the fast ones bit for bit.
#include "model/geometry.h"
#include "model/idw.h"
#include "model/matching.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int terrainPoints = 1000000;
constexpr int receivers = 2000;
constexpr int referenceReceivers = 20;

struct Survey {
    QVector<define_Rx> terrain;
    std::vector<double> xs, ys, zs;
    QVector<define_Rx> rxs;
    std::vector<double> fastZ;  // interpolateRxElevations' result

    Survey()
    {
        // A 20 km square of plane coordinates with the zone's false easting,
        // as the terrain file holds them after projection.
        std::mt19937 rng(1);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        terrain.reserve(terrainPoints);
        for (int i = 0; i < terrainPoints; ++i) {
            define_Rx p;
            p.x = 4420000 + 20000 * unit(rng);
            p.y = 20030000 + 20000 * unit(rng);
            p.z = -(800 + 300 * std::sin(p.x / 3000) * std::cos(p.y / 2500) + 5 * unit(rng));
            terrain.append(p);
            xs.push_back(p.x);
            ys.push_back(p.y);
            zs.push_back(p.z);
        }
        for (int i = 0; i < receivers; ++i) {
            define_Rx r;
            r.rxid = static_cast<qint16>(i);
            r.x = 4421000 + 18000 * unit(rng);
            r.y = 20031000 + 18000 * unit(rng);
            rxs.append(r);
        }
        QVector<define_Rx> out = rxs;
        interpolateRxElevations(terrain, &out);
        for (const define_Rx &r : out)
            fastZ.push_back(r.z);
    }
};

const Survey &survey()
{
    static const Survey s;
    return s;
}

void BM_RxElevationsGrid(benchmark::State &state)
{
    const Survey &s = survey();
    for (auto _ : state) {
        QVector<define_Rx> rxs = s.rxs;
        interpolateRxElevations(s.terrain, &rxs);
        benchmark::DoNotOptimize(rxs.data());
    }
    state.SetItemsProcessed(state.iterations() * receivers);
}

// The queries alone, over an index built once.
void BM_GridQueriesOnly(benchmark::State &state)
{
    const Survey &s = survey();
    const IdwPointIndex index(s.xs.data(), s.ys.data(), s.zs.data(), terrainPoints);
    for (auto _ : state) {
        for (int i = 0; i < receivers; ++i)
            benchmark::DoNotOptimize(index.interpolate(s.rxs[i].x, s.rxs[i].y, 0, 8, 1));
    }
    state.SetItemsProcessed(state.iterations() * receivers);
}

using IdwFunction = double (*)(const double *, const double *, const double *, int, double, double, int, int, int);

// One target at a time over all the points, checked against the grid's result.
void runPerReceiver(benchmark::State &state, IdwFunction idw)
{
    const Survey &s = survey();
    for (auto _ : state) {
        for (int i = 0; i < referenceReceivers; ++i) {
            const double z = idw(s.xs.data(), s.ys.data(), s.zs.data(), terrainPoints, s.rxs[i].x, s.rxs[i].y, 0, 8, 1);
            if (z != s.fastZ[i]) {
                state.SkipWithError("result differs from the grid's");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * referenceReceivers);
}

void BM_IdwOnePass(benchmark::State &state)
{
    runPerReceiver(state, interpolateIdw);
}

void BM_IdwFullSortReference(benchmark::State &state)
{
    runPerReceiver(state, interpolateIdwBySort);
}

}  // namespace

BENCHMARK(BM_RxElevationsGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridQueriesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdwOnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdwFullSortReference)->Unit(benchmark::kMillisecond);
