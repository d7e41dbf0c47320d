/*
 * Selects the k nearest of a set of points and averages their values weighted by inverse distance.
 * idwBefore fixes a total order on (distance, index) pairs, IdwNearest keeps the best k offered in
 * that order by insertion, and idwWeightedMean turns that sorted list into the mean.
 * interpolateIdwBySort reaches the same neighbours by sorting every distance. IdwPointIndex keeps
 * pointers to the caller's arrays and, for 256 or more finite points, buckets them into a grid so
 * that nearest visits rings of cells instead of every point.
 */
#include "idw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Below this many points a scan of all of them is as quick as the grid.
constexpr int minGridPoints = 256;

}  // namespace

// A strict weak order: any distance that is not NaN comes before NaN, equal distances fall back to
// the lower index, and two NaNs are ordered by index alone. Example: (2.0, 5) comes before (2.0,
// 7), and (9.0, 1) comes before (NaN, 0).
bool idwBefore(const IdwNeighbour &a, const IdwNeighbour &b)
{
    const bool aNan = std::isnan(a.d);
    const bool bNan = std::isnan(b.d);
    if (aNan != bNan)
        return bNan;
    if (!aNan && a.d != b.d)
        return a.d < b.d;
    return a.index < b.index;
}

// Worked values: a request of 3 with 5 points gives 8, then 5; a request of 12 with 10 points
// gives 10; with 17 or more points the result is 16, whether 3 or 20 was requested.
int idwNeighbourCount(int requested, int n)
{
    int k = requested < 8 ? 8 : requested;
    if (n < k)
        k = n;
    if (n > 16)
        k = 16;
    return k;
}

double idwDistance(double x, double y, double xi, double yi, bool squared)
{
    const double dx = x - xi;
    const double dy = y - yi;
    const double d2 = dx * dx + dy * dy;
    // With squared set, the weights in idwWeightedMean become 1 over the squared distance.
    return squared ? d2 : std::sqrt(d2);
}

double idwWeightedMean(const double *values, const IdwNeighbour *neighbours, int k, bool exclude)
{
    double weighted = 0.0;
    double weights = 0.0;
    for (int j = 0; j < k; ++j) {
        double d = neighbours[j].d;
        // A point closer than 0.00001 gets a weight of 1e-10 under exclude, which all but drops
        // it; otherwise its weight is capped at 100000, so a query on a sample point is dominated
        // by that sample without dividing by zero.
        if (d < 0.00001)
            d = exclude ? 1e10 : 0.00001;
        weighted += values[neighbours[j].index] / d;
        weights += 1 / d;
    }
    return weighted / weights;
}

// A negative k is clamped to 0, and offer then keeps nothing.
IdwNearest::IdwNearest(int k) : k_(k > 0 ? k : 0), best_(static_cast<size_t>(k_) + 1) {}

void IdwNearest::offer(double d, int index)
{
    if (k_ == 0)
        return;
    // Insertion into a list kept in idwBefore order. While the list is not full, the candidate
    // starts at the new end; once it is full, it may only replace the last entry and then moves up
    // past every entry it precedes.
    int pos = count_;
    if (count_ == k_) {
        // Most points of a large set end here; NaN goes on to the full order.
        if (d > best_[k_ - 1].d)
            return;
        // With equal distances the lower index wins, as in the full sort: a worst entry (3.0, 9)
        // is displaced by (3.0, 4) but not by (3.0, 12).
        if (!idwBefore({d, index}, best_[k_ - 1]))
            return;
        pos = k_ - 1;
    } else {
        ++count_;
    }
    const IdwNeighbour candidate{d, index};
    while (pos > 0 && idwBefore(candidate, best_[pos - 1])) {
        best_[pos] = best_[pos - 1];
        --pos;
    }
    best_[pos] = candidate;
}

// The reference path sorts all n distances and averages the first k. IdwNearest yields the same
// first k in the same order, so both paths sum the same terms in the same order.
double interpolateIdwBySort(const double *xs, const double *ys, const double *values, int n, double x, double y,
                            int exclude, int neighbours, int squaredDistance)
{
    if (n <= 0)
        return 0.0;
    std::vector<IdwNeighbour> all(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        all[i] = {idwDistance(x, y, xs[i], ys[i], squaredDistance != 0), i};
    std::sort(all.begin(), all.end(), idwBefore);
    return idwWeightedMean(values, all.data(), idwNeighbourCount(neighbours, n), exclude != 0);
}

// The arrays are not copied, so they must outlive the index unchanged. With fewer than 256 points,
// or any non-finite coordinate, construction returns before gridded_ is set to true.
IdwPointIndex::IdwPointIndex(const double *xs, const double *ys, const double *values, int n)
    : xs_(xs), ys_(ys), values_(values), n_(n > 0 ? n : 0)
{
    if (n_ < minGridPoints)
        return;
    // n_ is at least 256 here, so index 0 exists.
    double minX = xs[0], maxX = xs[0], minY = ys[0], maxY = ys[0];
    for (int i = 0; i < n_; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]))
            return;
        minX = std::min(minX, xs[i]);
        maxX = std::max(maxX, xs[i]);
        minY = std::min(minY, ys[i]);
        maxY = std::max(maxY, ys[i]);
    }
    const double extX = maxX - minX;
    const double extY = maxY - minY;
    if (!std::isfinite(extX) || !std::isfinite(extY))
        return;

    // Square cells, about two points to a cell when the points are spread evenly.
    const double cells = n_ / 2.0;
    double cell = 1.0;
    if (extX > 0 && extY > 0)
        cell = std::sqrt(extX / cells) * std::sqrt(extY);
    else if (extX > 0 || extY > 0)
        cell = std::max(extX, extY) / cells;
    // This catches a cell that is zero, NaN, or so small that its reciprocal overflows.
    if (!(cell > 0) || !std::isfinite(1 / cell))
        cell = std::max({extX, extY, 1.0});
    double nx = std::floor(extX / cell) + 1;
    double ny = std::floor(extY / cell) + 1;
    // Doubling the cell caps the grid at 4 n + 16 cells, so cellStart_ stays proportional to the
    // point count even for very uneven extents.
    while (nx * ny > 4.0 * n_ + 16) {
        cell *= 2;
        nx = std::floor(extX / cell) + 1;
        ny = std::floor(extY / cell) + 1;
    }

    minX_ = minX;
    minY_ = minY;
    maxX_ = maxX;
    maxY_ = maxY;
    cell_ = cell;
    inverseCell_ = 1 / cell;
    nx_ = static_cast<int>(nx);
    ny_ = static_cast<int>(ny);

    // Counting sort by cell; within a cell the points stay in index order.
    std::vector<int> cellOf(static_cast<size_t>(n_));
    // Each cell's count is first stored at index cell + 1; the prefix sum then turns the counts
    // into each cell's first slot, with n_ as the final entry.
    cellStart_.assign(static_cast<size_t>(nx_) * ny_ + 1, 0);
    for (int i = 0; i < n_; ++i) {
        // The clamp keeps an edge point inside the grid when rounding of the product puts it one
        // cell past the last.
        const int cx = std::clamp(static_cast<int>(std::floor((xs[i] - minX_) * inverseCell_)), 0, nx_ - 1);
        const int cy = std::clamp(static_cast<int>(std::floor((ys[i] - minY_) * inverseCell_)), 0, ny_ - 1);
        cellOf[i] = cy * nx_ + cx;
        ++cellStart_[cellOf[i] + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    // next holds each cell's next free slot, and filling in index order keeps each cell's points
    // in index order.
    std::vector<int> next(cellStart_.begin(), cellStart_.end() - 1);
    order_.resize(static_cast<size_t>(n_));
    px_.resize(static_cast<size_t>(n_));
    py_.resize(static_cast<size_t>(n_));
    for (int i = 0; i < n_; ++i) {
        const int slot = next[cellOf[i]]++;
        order_[slot] = i;
        px_[slot] = xs[i];
        py_[slot] = ys[i];
    }
    gridded_ = true;
}

double IdwPointIndex::interpolate(double x, double y, int exclude, int neighbours, int squaredDistance) const
{
    if (n_ == 0)
        return 0.0;
    const int k = idwNeighbourCount(neighbours, n_);
    IdwNearest out(k);
    nearest(x, y, squaredDistance != 0, out);
    return idwWeightedMean(values_, out.sorted(), k, exclude != 0);
}

// Each point is offered under its original index from order_, so ties resolve as in a full scan.
void IdwPointIndex::visitCell(int cx, int cy, double x, double y, bool squared, IdwNearest &out) const
{
    const int c = cy * nx_ + cx;
    for (int p = cellStart_[c]; p < cellStart_[c + 1]; ++p)
        out.offer(idwDistance(x, y, px_[p], py_[p], squared), order_[p]);
}

// Visits square rings of cells around the target's cell until no point
// outside the rings can be as near as the k-th neighbour found. The bound on
// the unvisited points is the gap from the target to the visited block (and,
// for a target off the grid, its distance to the points' extent across),
// less a slack far above the rounding of the cell arithmetic; and the
// comparison is strict, so a point that could tie with the k-th is visited.
void IdwPointIndex::nearest(double x, double y, bool squared, IdwNearest &out) const
{
    // Without a grid, or for a target that is not finite, every point is offered, as in
    // interpolateIdw.
    if (!gridded_ || !std::isfinite(x) || !std::isfinite(y)) {
        for (int i = 0; i < n_; ++i)
            out.offer(idwDistance(x, y, xs_[i], ys_[i], squared), i);
        return;
    }
    const double fx = std::floor((x - minX_) * inverseCell_);
    const double fy = std::floor((y - minY_) * inverseCell_);
    // The double is clamped before the cast, so a target far off the grid never converts an
    // out-of-range value to int, and the search starts from the nearest edge cell.
    const int tcx = fx < 0 ? 0 : fx > nx_ - 1 ? nx_ - 1 : static_cast<int>(fx);
    const int tcy = fy < 0 ? 0 : fy > ny_ - 1 ? ny_ - 1 : static_cast<int>(fy);
    const double slack = 1e-12 * (std::fabs(minX_) + std::fabs(minY_) + std::fabs(x) + std::fabs(y)
                                  + (maxX_ - minX_) + (maxY_ - minY_) + cell_);
    // How far the target lies outside the points' box on each axis, 0 inside; every unvisited
    // point is at least this far across.
    const double outX = std::max({0.0, minX_ - x, x - maxX_});
    const double outY = std::max({0.0, minY_ - y, y - maxY_});

    // Ring r is the border of the square of 2r + 1 cells around the target's cell, clipped to the
    // grid.
    for (int r = 0;; ++r) {
        const int x0 = std::max(0, tcx - r), x1 = std::min(nx_ - 1, tcx + r);
        const int y0 = std::max(0, tcy - r), y1 = std::min(ny_ - 1, tcy + r);
        if (r == 0) {
            visitCell(tcx, tcy, x, y, squared, out);
        } else {
            if (tcy - r >= 0)
                for (int cx = x0; cx <= x1; ++cx)
                    visitCell(cx, tcy - r, x, y, squared, out);
            if (tcy + r < ny_)
                for (int cx = x0; cx <= x1; ++cx)
                    visitCell(cx, tcy + r, x, y, squared, out);
            // The side columns skip the corner rows, which the top and bottom rows already
            // covered.
            const int ya = std::max(0, tcy - r + 1), yb = std::min(ny_ - 1, tcy + r - 1);
            if (tcx - r >= 0)
                for (int cy = ya; cy <= yb; ++cy)
                    visitCell(tcx - r, cy, x, y, squared, out);
            if (tcx + r < nx_)
                for (int cy = ya; cy <= yb; ++cy)
                    visitCell(tcx + r, cy, x, y, squared, out);
        }

        // unvisited stays false once the block covers the whole grid, which ends the search even
        // when fewer than k points were found.
        bool unvisited = false;
        double bound2 = std::numeric_limits<double>::infinity();
        auto side = [&](double gap, double across) {
            gap = std::max(0.0, gap - slack);
            across = std::max(0.0, across - slack);
            bound2 = std::min(bound2, gap * gap + across * across);
            unvisited = true;
        };
        if (x0 > 0)
            side(x - (minX_ + x0 * cell_), outY);
        if (x1 < nx_ - 1)
            side(minX_ + (x1 + 1) * cell_ - x, outY);
        if (y0 > 0)
            side(y - (minY_ + y0 * cell_), outX);
        if (y1 < ny_ - 1)
            side(minY_ + (y1 + 1) * cell_ - y, outX);
        if (!unvisited)
            return;
        if (out.full()) {
            // The bound is put into the same kind of distance that was offered, squared or plain.
            // Example: with plain distances and a k-th distance of 5.0, bound2 = 36 stops the
            // search, while bound2 = 25 visits another ring.
            const double bound = squared ? bound2 : std::sqrt(bound2);
            if (bound * (1 - 1e-12) > out.worst())
                return;
        }
    }
}
