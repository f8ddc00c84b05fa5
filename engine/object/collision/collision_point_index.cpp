// The box grid of the ordered shape queries: members bucketed by the cells
// their widened boxes cover, in one flat array (a start offset per cell),
// each cell holding its members by rank; members whose boxes the grid cannot
// vouch for are kept aside and handed to every query.
#include "engine/code/sprite_facts_provider.h"
#include "engine/object/collision/collision_point_index.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/object/collision/collision_test.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/grid_build_pacing.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_state.h"

namespace {

// Boxes and queries beyond this (or not finite) are not bucketed. Within it
// a float is at most 1/16 from its neighbour, so the widening below holds
// every edge tolerance of the shape tests (at most one pixel) and the
// rounding of an edge plus that tolerance.
constexpr double kGridReach = 1.0e6;
constexpr double kWiden = 2.0;
constexpr int32_t kMaxCellsPerAxis = 1024;
// A member covering more cells than this is kept aside.
constexpr int64_t kMaxCellsPerMember = 64;
// The grid has at most about this many cells per bucketed member.
constexpr double kCellsPerMember = 16.0;

// What a grid was built under: the list's version, the sprite changes and
// the shape tests' edge tolerance (which follows the compatibility mode).
struct Key {
    uint64_t version = 0;
    uint64_t sprites = 0;
    float tolerance = 0;
    bool operator==(const Key&) const = default;
};

// A member's box widened by kWiden on each side, or aside.
struct WideBox {
    double e[4] = {0, 0, 0, 0};  // left, top, right, bottom
    bool aside = false;
};

}  // namespace

struct CollisionPointGrid {
    bool built = false;
    Key builtKey;
    Key seenKey;  // the state at the last query
    GridBuildPacing pacing;
    double minX = 0, minY = 0, maxX = 0, maxY = 0, invCell = 1;
    int32_t dimX = 0, dimY = 0;
    std::vector<CInstance*> members;  // by rank (list order)
    std::vector<WideBox> boxes;       // by rank
    std::vector<int32_t> cellStart;   // dimX * dimY + 1 offsets into cellEntries
    std::vector<CollisionIndexEntry> cellEntries;
    std::vector<int32_t> aside;  // ranks, ascending
    std::vector<CollisionIndexEntry> gathered;  // a query's met entries of several cells
};

void CollisionPointGridFree::operator()(CollisionPointGrid* grid) const { delete grid; }

namespace {

using Grid = CollisionPointGrid;
using GridSlots = std::vector<std::unique_ptr<CollisionPointGrid, CollisionPointGridFree>>;

// This file's part of the object area's state record. A grid built under
// another count of sprite changes has lapsed.
ObjectState::PointIndex& Index() { return Object_State().pointIndex; }
GridSlots& Grids() { return Index().grids; }

// The reach is a float exactly, and the compare fails for NaN and infinities.
bool Within(float v) { return std::fabs(v) <= static_cast<float>(kGridReach); }
static_assert(static_cast<double>(static_cast<float>(kGridReach)) == kGridReach);

// Monotonic in v, so a box that meets another covers a cell range that
// meets the other's. (Truncation is the floor of the positive values left.)
int32_t CellOf(double v, double origin, double invCell, int32_t dim) {
    const double c = (v - origin) * invCell;
    if (!(c > 0)) return 0;
    return c >= dim - 1 ? dim - 1 : static_cast<int32_t>(c);
}

bool SkeletalKind3(int32_t sprite) {
    InstanceSpriteInfo info;
    return SpriteFacts_Provider().SpriteInfo(sprite, &info) && info.skeletal &&
           info.collisionKind == COLLISION_KIND_SKELETON;
}

// A member whose box refresh may do more than nothing: a dirty box, a mask
// skeleton held or to be made, a skeletal sprite posed without a mask.
bool RefreshMayAct(const CInstance* instance) {
    if (instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) return true;
    if (instance->m_pSkeletonSecond) return true;
    InstanceSpriteInfo info;
    if (SpriteFacts_Provider().SpriteInfo(instance->m_maskIndex, &info) && info.collisionKind == COLLISION_KIND_SKELETON)
        return true;
    return instance->m_maskIndex < 0 && SkeletalKind3(instance->m_spriteIndex);
}

// The member's box widened by every edge tolerance; false when the grid
// cannot hold it.
bool WidenedBox(const CInstance* instance, double box[4]) {
    if (instance->m_kind != OBJECT_KIND_INSTANCE || RefreshMayAct(instance)) return false;
    const float edges[4] = {instance->m_bboxLeft, instance->m_bboxTop, instance->m_bboxRight, instance->m_bboxBottom};
    for (float e : edges)
        if (!Within(e)) return false;
    box[0] = std::min(edges[0], edges[2]) - kWiden;
    box[1] = std::min(edges[1], edges[3]) - kWiden;
    box[2] = std::max(edges[0], edges[2]) + kWiden;
    box[3] = std::max(edges[1], edges[3]) + kWiden;
    return true;
}

struct CellRange {
    int32_t x0, y0, x1, y1;
    int64_t Count() const { return int64_t{x1 - x0 + 1} * (y1 - y0 + 1); }
};

CellRange RangeOf(const Grid& grid, const double box[4]) {
    return CellRange{CellOf(box[0], grid.minX, grid.invCell, grid.dimX), CellOf(box[1], grid.minY, grid.invCell, grid.dimY),
                     CellOf(box[2], grid.minX, grid.invCell, grid.dimX), CellOf(box[3], grid.minY, grid.invCell, grid.dimY)};
}

// Out of line: a grid is built once for many queries.
[[gnu::noinline]] void Build(Grid& grid, const CObjectInstanceList& list) {
    grid.members.clear();
    grid.aside.clear();
    grid.boxes.clear();
    // First pass: ranks, the members kept aside, the extent and the mean size
    // of the others.
    double minX = 0, minY = 0, maxX = 0, maxY = 0, sumW = 0, sumH = 0;
    int32_t inside = 0;
    for (CObjectInstanceNode* node = list.first; node; node = node->next) {
        CInstance* instance = node->instance;
        const int32_t rank = static_cast<int32_t>(grid.members.size());
        grid.members.push_back(instance);
        WideBox box;
        if (!instance || !WidenedBox(instance, box.e)) {
            // A node without an instance is handed on as the walk meets it.
            grid.aside.push_back(rank);
            box.aside = true;
            grid.boxes.push_back(box);
            continue;
        }
        grid.boxes.push_back(box);
        if (inside++ == 0) {
            minX = box.e[0], minY = box.e[1], maxX = box.e[2], maxY = box.e[3];
        } else {
            minX = std::min(minX, box.e[0]), minY = std::min(minY, box.e[1]);
            maxX = std::max(maxX, box.e[2]), maxY = std::max(maxY, box.e[3]);
        }
        sumW += box.e[2] - box.e[0];
        sumH += box.e[3] - box.e[1];
    }
    // Cells about half the size of a mean box: most members cover nine, and
    // the cell of a point holds few.
    const double w = maxX - minX, h = maxY - minY;
    double cell = inside > 0 ? std::max(sumW, sumH) / inside / 2 : 1.0;
    // Members spread thinly over a large room: no more than a few cells per
    // member, so that a build stays in proportion to the list.
    const double cellsAllowed = kCellsPerMember * std::max(inside, 1);
    cell = std::max({cell, std::sqrt(w * h / cellsAllowed), w / (kMaxCellsPerAxis - 1), h / (kMaxCellsPerAxis - 1),
                     1.0});
    grid.minX = minX, grid.minY = minY, grid.maxX = maxX, grid.maxY = maxY, grid.invCell = 1.0 / cell;
    grid.dimX = std::min(static_cast<int32_t>(w * grid.invCell) + 1, kMaxCellsPerAxis);
    grid.dimY = std::min(static_cast<int32_t>(h * grid.invCell) + 1, kMaxCellsPerAxis);
    grid.cellStart.assign(static_cast<size_t>(grid.dimX) * grid.dimY + 1, 0);
    // Second pass: count per cell; members over too many cells go aside.
    bool wideAside = false;
    for (WideBox& box : grid.boxes) {
        if (box.aside) continue;
        const CellRange r = RangeOf(grid, box.e);
        if (r.Count() > kMaxCellsPerMember) {
            box.aside = wideAside = true;
            continue;
        }
        for (int32_t j = r.y0; j <= r.y1; ++j)
            for (int32_t i = r.x0; i <= r.x1; ++i) ++grid.cellStart[static_cast<size_t>(j) * grid.dimX + i + 1];
    }
    if (wideAside) {
        grid.aside.clear();
        for (size_t rank = 0; rank < grid.boxes.size(); ++rank)
            if (grid.boxes[rank].aside) grid.aside.push_back(static_cast<int32_t>(rank));
    }
    for (size_t i = 1; i < grid.cellStart.size(); ++i) grid.cellStart[i] += grid.cellStart[i - 1];
    grid.cellEntries.resize(static_cast<size_t>(grid.cellStart.back()));
    // Third pass, in list order, so each cell holds its members by rank.
    std::vector<int32_t>& next = grid.cellStart;
    for (size_t rank = 0; rank < grid.boxes.size(); ++rank) {
        const WideBox& box = grid.boxes[rank];
        if (box.aside) continue;
        const CellRange r = RangeOf(grid, box.e);
        const CInstance* instance = grid.members[rank];
        const CollisionIndexEntry entry{static_cast<int32_t>(rank), instance->m_bboxLeft, instance->m_bboxTop,
                                        instance->m_bboxRight, instance->m_bboxBottom};
        for (int32_t j = r.y0; j <= r.y1; ++j)
            for (int32_t i = r.x0; i <= r.x1; ++i)
                grid.cellEntries[static_cast<size_t>(next[static_cast<size_t>(j) * grid.dimX + i]++)] = entry;
    }
    // Each start was advanced to the next cell's start: shift back by one.
    for (size_t i = grid.cellStart.size() - 1; i > 0; --i) grid.cellStart[i] = grid.cellStart[i - 1];
    grid.cellStart[0] = 0;
    grid.built = true;
}

bool Meets(const CollisionIndexEntry& e, const CollisionShapeBox& box) {
    return Collision_ShapeBoxMeets(e.left, e.top, e.right, e.bottom, box.left, box.top, box.right, box.bottom,
                                   box.tolerance);
}

// CurrentGrid's path for a grid not built for the present state: the grid
// is made, and built when the list has been found unchanged by as many
// queries in a row as its pacing asks. Out of line: most queries find their
// grid built.
[[gnu::noinline]] Grid* RefreshGrid(const CObject* object, float tolerance) {
    const CObjectInstanceList& list = object->m_instancesRecursive;
    GridSlots& grids = Grids();
    const auto slot = static_cast<size_t>(object->m_index);
    if (slot >= grids.size()) grids.resize(slot + 1);
    if (!grids[slot]) grids[slot].reset(new Grid());
    Grid& grid = *grids[slot];
    const Key key{list.version, Index().spriteChanges, tolerance};
    if (grid.built && grid.builtKey == key) {
        grid.pacing.Served();
        return &grid;
    }
    const bool unchanged = grid.seenKey == key;
    grid.seenKey = key;
    grid.built = false;
    if (!grid.pacing.Stale(unchanged)) return nullptr;
    Build(grid, list);
    grid.builtKey = key;
    grid.pacing.Built();
    grid.pacing.Served();
    return &grid;
}

// The grid of the object, current for the list's present state; null when
// the list changed since the query before.
Grid* CurrentGrid(const CObject* object, float tolerance) {
    const auto slot = static_cast<size_t>(object->m_index);
    if (slot < Grids().size()) [[likely]] {
        Grid* grid = Grids()[slot].get();
        const Key key{object->m_instancesRecursive.version, Index().spriteChanges, tolerance};
        if (grid && grid->built && grid->builtKey == key) {
            grid->pacing.Served();
            return grid;
        }
    }
    return RefreshGrid(object, tolerance);
}

// The candidates of a box over several cells: the entries met, by rank, each
// once. Out of line: most queries are points.
[[gnu::noinline]] bool FindOverCells(Grid& grid, const CollisionShapeBox& box, CollisionIndexCandidates* out) {
    const int32_t x0 = CellOf(box.left, grid.minX, grid.invCell, grid.dimX);
    const int32_t y0 = CellOf(box.top, grid.minY, grid.invCell, grid.dimY);
    const int32_t x1 = CellOf(box.right, grid.minX, grid.invCell, grid.dimX);
    const int32_t y1 = CellOf(box.bottom, grid.minY, grid.invCell, grid.dimY);
    if (x0 == x1 && y0 == y1) {
        ++Index().answered;
        const size_t c = static_cast<size_t>(y0) * grid.dimX + x0;
        out->entries = grid.cellEntries.data() + grid.cellStart[c];
        out->entriesEnd = grid.cellEntries.data() + grid.cellStart[c + 1];
        return true;
    }
    if (int64_t{x1 - x0 + 1} * (y1 - y0 + 1) > kMaxCellsPerMember) return false;
    ++Index().answered;
    std::vector<CollisionIndexEntry>& met = grid.gathered;
    met.clear();
    for (int32_t j = y0; j <= y1; ++j) {
        for (int32_t i = x0; i <= x1; ++i) {
            const size_t c = static_cast<size_t>(j) * grid.dimX + i;
            const CollisionIndexEntry* e = grid.cellEntries.data() + grid.cellStart[c];
            const CollisionIndexEntry* end = grid.cellEntries.data() + grid.cellStart[c + 1];
            for (; e != end; ++e)
                if (Meets(*e, box)) met.push_back(*e);
        }
    }
    const auto byRank = [](const CollisionIndexEntry& a, const CollisionIndexEntry& b) { return a.rank < b.rank; };
    const auto sameRank = [](const CollisionIndexEntry& a, const CollisionIndexEntry& b) { return a.rank == b.rank; };
    std::sort(met.begin(), met.end(), byRank);
    met.erase(std::unique(met.begin(), met.end(), sameRank), met.end());
    out->entries = met.data();
    out->entriesEnd = met.data() + met.size();
    return true;
}

}  // namespace

bool CollisionPointIndex_Find(const CObject* object, const CollisionShapeBox& box, CollisionIndexCandidates* out) {
    if (!object || object->m_index < 0 || object->m_instancesRecursive.count < COLLISION_POINT_INDEX_MIN_MEMBERS) {
        return false;
    }
    // A point's box has the same edge twice on each axis: it is tested once.
    const bool point = box.right == box.left && box.bottom == box.top;
    if (!Within(box.left) || !Within(box.top)) return false;
    if (!point && (!Within(box.right) || !Within(box.bottom))) return false;
    Grid* current = CurrentGrid(object, box.tolerance);
    if (!current) return false;
    Grid& grid = *current;
    out->aside = grid.aside.data();
    out->asideEnd = out->aside + grid.aside.size();
    out->members = grid.members.data();
    // No bucketed member reaches a box outside the grid's extent.
    if (box.right < grid.minX || box.left > grid.maxX || box.bottom < grid.minY || box.top > grid.maxY) {
        ++Index().answered;
        out->entries = out->entriesEnd = nullptr;
        return true;
    }
    if (!point) return FindOverCells(grid, box, out);
    // A point's cell: its members, whose boxes the visit tests (a box that
    // misses the point fails the walk's test too).
    ++Index().answered;
    const size_t c = static_cast<size_t>(CellOf(box.top, grid.minY, grid.invCell, grid.dimY)) * grid.dimX +
                     CellOf(box.left, grid.minX, grid.invCell, grid.dimX);
    out->entries = grid.cellEntries.data() + grid.cellStart[c];
    out->entriesEnd = grid.cellEntries.data() + grid.cellStart[c + 1];
    return true;
}

uint64_t CollisionPointIndex_AnsweredCount() { return Index().answered; }

void CollisionPointIndex_NoteSpriteChanged() { ++Index().spriteChanges; }

void CollisionPointIndex_Reset() { Grids().clear(); }
