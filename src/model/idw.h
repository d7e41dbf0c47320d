// Inverse-distance interpolation: the pieces behind interpolateIdw and
// interpolateRxElevations.
//
// The value at a target is the mean of the values of its k nearest points,
// weighted by 1/d, where d is the distance or the squared distance. The k
// nearest are the first k of all (d, index) pairs in ascending order of d,
// equal distances by ascending index; a NaN distance ranks after every
// number. The weighted sums run over the neighbours in that order, so every
// method here that finds the same neighbours gives the same bits.
//
// interpolateIdwBySort sorts all n pairs for every target, as the defining
// rule reads; it is kept as the reference that the faster methods are checked
// against. IdwNearest keeps the k best pairs seen in one pass, and
// IdwPointIndex buckets the points in a grid so a target visits only the
// cells near it.
#pragma once

#include <vector>

struct IdwNeighbour {
    double d;
    int index;
};

// The defining order of (d, index) pairs, a strict total order.
bool idwBefore(const IdwNeighbour &a, const IdwNeighbour &b);

// The number of neighbours used for a requested count and n > 0 points: at
// least 8, at most n, and 16 whenever there are more than 16 points.
int idwNeighbourCount(int requested, int n);

double idwDistance(double x, double y, double xi, double yi, bool squared);

// The weighted mean over the first k neighbours, summed in their order. A
// distance below 0.00001 becomes 1e10 when excluding (the point all but
// drops out) and 0.00001 otherwise (the point dominates).
double idwWeightedMean(const double *values, const IdwNeighbour *neighbours, int k, bool exclude);

// The k smallest pairs offered so far, kept sorted.
class IdwNearest {
public:
    explicit IdwNearest(int k);
    void offer(double d, int index);
    bool full() const { return count_ == k_; }
    double worst() const { return best_[count_ - 1].d; }
    const IdwNeighbour *sorted() const { return best_.data(); }
    void clear() { count_ = 0; }

private:
    int k_;
    int count_ = 0;
    std::vector<IdwNeighbour> best_;
};

// The reference method: sorts all n (d, index) pairs.
double interpolateIdwBySort(const double *xs, const double *ys, const double *values, int n, double x, double y,
                            int exclude, int neighbours, int squaredDistance);

// A uniform grid over the points for many targets over one point set. The
// arrays must outlive the index. Gives exactly interpolateIdw's result.
// Points with a coordinate that is not finite make the index fall back to a
// scan of all points, which ranks them as the defining rule does.
class IdwPointIndex {
public:
    IdwPointIndex(const double *xs, const double *ys, const double *values, int n);
    double interpolate(double x, double y, int exclude, int neighbours, int squaredDistance) const;

private:
    void nearest(double x, double y, bool squared, IdwNearest &out) const;
    void visitCell(int cx, int cy, double x, double y, bool squared, IdwNearest &out) const;

    const double *xs_;
    const double *ys_;
    const double *values_;
    int n_;
    bool gridded_ = false;
    double minX_ = 0.0, minY_ = 0.0, cell_ = 1.0, inverseCell_ = 1.0;
    double maxX_ = 0.0, maxY_ = 0.0;  // far edges of the last cells
    int nx_ = 1, ny_ = 1;
    std::vector<int> cellStart_;  // nx * ny + 1 offsets into the arrays below
    std::vector<int> order_;      // point indices, by cell, ascending within a cell
    std::vector<double> px_, py_; // their coordinates in the same order
};
