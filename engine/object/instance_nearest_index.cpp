// The nearest-instance grid: members bucketed by cell in one flat array (a
// start offset per cell), searched ring by ring around the query's cell
// until no farther part of a ring can hold a member as near as the best so
// far. Members that move after the build (a few platforms among a room's
// blocks) are kept aside and checked where they are at every query, so the
// grid outlives their moves.
#include "engine/object/instance_nearest_index.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/object/grid_build_pacing.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_state.h"

namespace {

// Members farther out than this (or not finite) are kept aside and checked
// on every query; queries farther out walk the list.
constexpr double kGridReach = 1.0e7;
constexpr int32_t kMaxCellsPerAxis = 2048;
// A ring's side is closed when its distance bound, shrunk by this factor,
// still exceeds the best squared distance: room for the rounding of the
// 32-bit distances (the cell edges' own rounding is taken off the gaps).
constexpr double kBoundSlack = 1.0 - 1.0e-4;
// Bounds at or below this are never trusted: the 32-bit squares of such
// distances may underflow.
constexpr double kTinyBound = 1.0e-30;

// Members moved since the build that the grid keeps aside: at least this
// many, or one in kMovedAsideShare of its members; one more lapses the grid.
constexpr size_t kMinMovedAside = 8;
constexpr size_t kMovedAsideShare = 16;

struct Entry {
    CInstance* instance;
    int32_t rank;  // position in the list
};

// Off: a member's move lapses the grid, as any change of the list does
// (tests, and the running comparison of both ways).
bool g_movedAsideOn = true;
// Queries a grid answered with members kept aside for their moves.
uint64_t g_movedAsideAnswers = 0;

}  // namespace

struct NearestIndexGrid {
    // The list's positions the grid stands for: at the build, then after
    // each move it took aside; 0: none built.
    uint64_t builtVersion = 0;
    uint64_t seenVersion = 0;   // the list's positions at the last query
    GridBuildPacing pacing;
    double minX = 0, minY = 0, cell = 1, invCell = 1;
    int32_t dimX = 0, dimY = 0;
    std::vector<int32_t> cellStart;  // dimX * dimY + 1 offsets into entries
    std::vector<Entry> entries;
    std::vector<Entry> aside;  // not finite or beyond the reach
    std::vector<Entry> moved;  // moved since the build, checked where they are now
};

void NearestIndexGridFree::operator()(NearestIndexGrid* grid) const { delete grid; }

namespace {

using Grid = NearestIndexGrid;
using GridSlots = std::vector<std::unique_ptr<NearestIndexGrid, NearestIndexGridFree>>;

// This file's part of the object area's state record.
GridSlots& Grids() { return Object_State().nearestGrids; }

bool Within(float v) { return std::isfinite(v) && std::fabs(static_cast<double>(v)) <= kGridReach; }

int32_t CellOf(double v, double origin, double invCell, int32_t dim) {
    const double c = std::floor((v - origin) * invCell);
    if (!(c > 0)) return 0;
    return c >= dim - 1 ? dim - 1 : static_cast<int32_t>(c);
}

size_t MovedAsideRoom(const Grid& grid) {
    return std::max(kMinMovedAside, (grid.entries.size() + grid.aside.size()) / kMovedAsideShare);
}

void Build(Grid& grid, const CObjectInstanceList& list) {
    grid.entries.clear();
    grid.aside.clear();
    grid.moved.clear();
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    int32_t rank = 0, inside = 0;
    // The walk stops at the first node without an instance; so does the grid.
    for (CObjectInstanceNode* node = list.first; node && node->instance; node = node->next, ++rank) {
        CInstance* instance = node->instance;
        if (!Within(instance->m_x) || !Within(instance->m_y)) {
            grid.aside.push_back({instance, rank});
            continue;
        }
        const double x = instance->m_x, y = instance->m_y;
        if (inside++ == 0) {
            minX = maxX = x;
            minY = maxY = y;
        } else {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    const double w = maxX - minX, h = maxY - minY;
    const double perCell = 2.0;
    double cell = w * h > 0 ? std::sqrt(w * h * perCell / std::max(inside, 1)) : std::max(w, h) * perCell / std::max(inside, 1);
    cell = std::max({cell, w / (kMaxCellsPerAxis - 1), h / (kMaxCellsPerAxis - 1)});
    if (!(cell > 0)) cell = 1;
    grid.minX = minX, grid.minY = minY, grid.cell = cell, grid.invCell = 1.0 / cell;
    grid.dimX = std::min(static_cast<int32_t>(w * grid.invCell) + 1, kMaxCellsPerAxis);
    grid.dimY = std::min(static_cast<int32_t>(h * grid.invCell) + 1, kMaxCellsPerAxis);
    grid.cellStart.assign(static_cast<size_t>(grid.dimX) * grid.dimY + 1, 0);
    auto cellIndex = [&](const CInstance* instance) {
        return static_cast<size_t>(CellOf(instance->m_y, minY, grid.invCell, grid.dimY)) * grid.dimX +
               CellOf(instance->m_x, minX, grid.invCell, grid.dimX);
    };
    rank = 0;
    for (CObjectInstanceNode* node = list.first; node && node->instance; node = node->next) {
        if (Within(node->instance->m_x) && Within(node->instance->m_y)) ++grid.cellStart[cellIndex(node->instance) + 1];
    }
    for (size_t i = 1; i < grid.cellStart.size(); ++i) grid.cellStart[i] += grid.cellStart[i - 1];
    grid.entries.resize(static_cast<size_t>(inside));
    // Filled in list order, so each cell holds its members by rank.
    std::vector<int32_t>& next = grid.cellStart;
    for (CObjectInstanceNode* node = list.first; node && node->instance; node = node->next, ++rank) {
        if (!Within(node->instance->m_x) || !Within(node->instance->m_y)) continue;
        grid.entries[static_cast<size_t>(next[cellIndex(node->instance)]++)] = {node->instance, rank};
    }
    // Each start was advanced to the next cell's start: shift back by one.
    for (size_t i = grid.cellStart.size() - 1; i > 0; --i) grid.cellStart[i] = grid.cellStart[i - 1];
    grid.cellStart[0] = 0;
    grid.moved.reserve(MovedAsideRoom(grid));
    grid.builtVersion = list.positions;
}

struct Best {
    CInstance* instance = nullptr;
    float distance = 3.4028235e38f;
    int32_t rank = 0;

    // The walk keeps the first of equal distances: here, the lower rank.
    void Consider(const Entry& entry, float x, float y) {
        const CInstance* instance = entry.instance;
        if (instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK) return;
        const float d = Instance_SquaredDistance(instance->m_x, instance->m_y, x, y);
        if (d < distance || (this->instance && d == distance && entry.rank < rank)) {
            this->instance = entry.instance;
            distance = d;
            rank = entry.rank;
        }
    }
};

// The distance along one axis from v to the members of cell i, less
// `margin`, never below 0. Members of cell i lie at or past the cell's low
// edge (cell 0's is the members' minimum) and, but in the last cell, before
// its high edge, up to the rounding that the margin covers.
double AxisGap(double v, double origin, double cell, int32_t i, int32_t dim, double margin) {
    const double low = origin + i * cell;
    double gap = 0;
    if (v < low) {
        gap = low - v;
    } else if (i < dim - 1 && v > low + cell) {
        gap = v - (low + cell);
    }
    return gap > margin ? gap - margin : 0;
}

// A moved member may still sit in its old cell, where the search may meet
// it again: seen twice at the same distance and rank, it changes nothing.
CInstance* Search(const Grid& grid, float x, float y) {
    Best best;
    for (const Entry& entry : grid.aside) best.Consider(entry, x, y);
    for (const Entry& entry : grid.moved) best.Consider(entry, x, y);
    const int32_t cx = CellOf(x, grid.minX, grid.invCell, grid.dimX);
    const int32_t cy = CellOf(y, grid.minY, grid.invCell, grid.dimY);
    const int32_t lastRing = std::max({cx, grid.dimX - 1 - cx, cy, grid.dimY - 1 - cy});
    auto visit = [&](int32_t i, int32_t j) {
        const size_t c = static_cast<size_t>(j) * grid.dimX + i;
        for (int32_t k = grid.cellStart[c], end = grid.cellStart[c + 1]; k < end; ++k)
            best.Consider(grid.entries[static_cast<size_t>(k)], x, y);
    };
    visit(cx, cy);
    // Each ring is four sides: the rows above and below (corners included)
    // and the columns left and right, clipped to the grid. A side's members
    // lie at least its distance out along its own axis plus the query's
    // distance from its own cell along the other (the nearest part of every
    // side's span), and that bound grows ring by ring while the best
    // distance only shrinks: a side that cannot hold a member as near as the
    // best so far is closed for good, and the search ends when all four are.
    const double margin =
        1.0e-9 * (std::fabs(grid.minX) + std::fabs(grid.minY) + (grid.dimX + grid.dimY) * grid.cell +
                  std::fabs(static_cast<double>(x)) + std::fabs(static_cast<double>(y)));
    const double crossX = AxisGap(x, grid.minX, grid.cell, cx, grid.dimX, margin);
    const double crossY = AxisGap(y, grid.minY, grid.cell, cy, grid.dimY, margin);
    auto tooFar = [&](double gap, double cross) {
        if (!best.instance) return false;
        const double bound = (gap * gap + cross * cross) * kBoundSlack;
        return bound > best.distance && bound > kTinyBound;
    };
    bool top = true, bottom = true, left = true, right = true;
    for (int32_t r = 1; r <= lastRing && (top || bottom || left || right); ++r) {
        const int32_t i0 = std::max(cx - r, 0), i1 = std::min(cx + r, grid.dimX - 1);
        const int32_t j0 = std::max(cy - r + 1, 0), j1 = std::min(cy + r - 1, grid.dimY - 1);
        if (top && (cy - r < 0 || tooFar(AxisGap(y, grid.minY, grid.cell, cy - r, grid.dimY, margin), crossX))) {
            top = false;
        } else if (top) {
            for (int32_t i = i0; i <= i1; ++i) visit(i, cy - r);
        }
        if (bottom && (cy + r >= grid.dimY ||
                       tooFar(AxisGap(y, grid.minY, grid.cell, cy + r, grid.dimY, margin), crossX))) {
            bottom = false;
        } else if (bottom) {
            for (int32_t i = i0; i <= i1; ++i) visit(i, cy + r);
        }
        if (left && (cx - r < 0 || tooFar(AxisGap(x, grid.minX, grid.cell, cx - r, grid.dimX, margin), crossY))) {
            left = false;
        } else if (left) {
            for (int32_t j = j0; j <= j1; ++j) visit(cx - r, j);
        }
        if (right && (cx + r >= grid.dimX ||
                      tooFar(AxisGap(x, grid.minX, grid.cell, cx + r, grid.dimX, margin), crossY))) {
            right = false;
        } else if (right) {
            for (int32_t j = j0; j <= j1; ++j) visit(cx + r, j);
        }
    }
    return best.instance;
}

}  // namespace

bool InstanceNearest_Query(const CObject* object, float x, float y, CInstance** found) {
    const CObjectInstanceList& list = object->m_instancesRecursive;
    if (list.count < INSTANCE_NEAREST_MIN_INDEXED || object->m_index < 0 || !Within(x) || !Within(y)) return false;
    GridSlots& grids = Grids();
    const auto slot = static_cast<size_t>(object->m_index);
    if (slot >= grids.size()) grids.resize(slot + 1);
    if (!grids[slot]) grids[slot].reset(new Grid());
    Grid& grid = *grids[slot];
    if (grid.builtVersion != list.positions) {
        const bool unchanged = grid.seenVersion == list.positions;
        grid.seenVersion = list.positions;
        if (!grid.pacing.Stale(unchanged)) return false;
        Build(grid, list);
        grid.pacing.Built();
    }
    grid.pacing.Served();
    if (!grid.moved.empty()) ++g_movedAsideAnswers;
    *found = Search(grid, x, y);
    return true;
}

namespace {

const Entry* FindEntry(const std::vector<Entry>& entries, const CInstance* instance) {
    for (const Entry& entry : entries) {
        if (entry.instance == instance) return &entry;
    }
    return nullptr;
}

}  // namespace

void InstanceNearest_NoteMoved(const CObject* object, CInstance* instance, uint64_t before, uint64_t after) {
    GridSlots& grids = Grids();
    const auto slot = static_cast<size_t>(object->m_index);
    if (!g_movedAsideOn || object->m_index < 0 || slot >= grids.size() || !grids[slot]) return;
    Grid& grid = *grids[slot];
    // A grid that already lapsed (or was never built) stays so.
    if (grid.builtVersion == 0 || grid.builtVersion != before) return;
    if (FindEntry(grid.moved, instance)) {
        grid.builtVersion = after;
        return;
    }
    if (grid.moved.size() >= MovedAsideRoom(grid)) return;
    // Its place in the list, from its entry: the grid's one flat array is
    // read through far faster than the list is walked.
    const Entry* found = FindEntry(grid.entries, instance);
    if (!found) found = FindEntry(grid.aside, instance);
    if (!found) return;
    grid.moved.push_back(*found);
    grid.builtVersion = after;
}

uint64_t InstanceNearest_MovedAsideAnswers() { return g_movedAsideAnswers; }
void InstanceNearest_SetMovedAside(bool on) { g_movedAsideOn = on; }

void InstanceNearest_Reset() { Grids().clear(); }
