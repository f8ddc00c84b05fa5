// Motion-planning grids: the grid table, cell editing and the breadth-first
// route search.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/error.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/collision/collision_mask.h"
#include "engine/object/collision/collision_test.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/mask_provider.h"
#include "engine/object/mp_grid.h"
#include "engine/object/object_state.h"
#include "engine/object/path.h"

namespace {

// This file's part of the object area's state record. The search queue is
// shared by all grids (each cell is queued at most once).
std::vector<std::unique_ptr<CGrid>>& Grids() { return Object_State().grids; }
// Holds cell numbers in the order a search reached them. FindPath empties it when it starts and
// not when it ends, so old entries may stay between searches and mean nothing.
std::vector<int32_t>& Queue() { return Object_State().gridQueue; }

// The operands are 64 bits wide because the difference of two int32 coordinates can exceed int32.
// The divisor must not be zero; MPGrid_Create guarantees that by refusing cell sizes below 1. A
// quotient between -1 and 0 becomes 0: -5 / 16 gives 0, while -20 / 16 gives -1.
int32_t TruncDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;  // C++ division truncates towards zero
    return static_cast<int32_t>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

// Truncation of a float quotient towards zero, kept inside int32 (NaN as 0).
int32_t TruncFloat(double value) {
    // Only NaN differs from itself. It has to leave here, because clamp would pass it through and
    // converting it to an integer is undefined.
    if (!(value == value)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

// All cells start free. The product is formed in 64 bits, and a zero count gives an empty vector,
// so every cell lookup then counts as outside.
CGrid::CGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight)
    : m_left(left),
      m_top(top),
      m_cellWidth(cellWidth),
      m_cellHeight(cellHeight),
      m_hcells(hcells),
      m_vcells(vcells),
      m_cells(static_cast<size_t>(int64_t(hcells) * vcells), 0) {}

int32_t CGrid::GetCell(int32_t h, int32_t v) const {
    // Both indices need their own check, since a row that is too large would still hit a valid
    // element of the next column. With 10 rows, (2, 10) would give 30, which is cell (3, 0).
    if (h < 0 || h >= m_hcells || v < 0 || v >= m_vcells) return -1;
    return m_cells[static_cast<size_t>(h) * m_vcells + v];
}

// The value is stored as given. FindPath treats anything but 0 as blocked and uses positive
// numbers for its own marks, so a positive value stored here would be reset to 0 by the next
// search that gets past its first checks.
void CGrid::SetCell(int32_t h, int32_t v, int32_t value) {
    if (h < 0 || h >= m_hcells || v < 0 || v >= m_vcells) return;
    m_cells[static_cast<size_t>(h) * m_vcells + v] = value;
}

void CGrid::ClearAll() { std::fill(m_cells.begin(), m_cells.end(), 0); }

// The corners may come in any order, and both end cells are included. With left 0 and cells 32
// wide, x from 40 to 100 fills columns 1 to 3. Clamping keeps the indices inside the grid; a
// rectangle starting beyond the last column gets h1 > h2, so the loop does nothing.
void CGrid::FillRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value) {
    const int32_t h1 = std::max(0, TruncDiv(int64_t(std::min(x1, x2)) - m_left, m_cellWidth));
    const int32_t h2 = std::min(m_hcells - 1, TruncDiv(int64_t(std::max(x1, x2)) - m_left, m_cellWidth));
    const int32_t v1 = std::max(0, TruncDiv(int64_t(std::min(y1, y2)) - m_top, m_cellHeight));
    const int32_t v2 = std::min(m_vcells - 1, TruncDiv(int64_t(std::max(y1, y2)) - m_top, m_cellHeight));
    for (int32_t h = h1; h <= h2; ++h)
        for (int32_t v = v1; v <= v2; ++v) m_cells[static_cast<size_t>(h) * m_vcells + v] = value;
}

void CGrid::AddInstance(CInstance* instance, bool precise) {
    // Pulls the box in slightly so that an edge lying exactly on a cell border does not claim the
    // next cell. With left 0 and width 32, a right edge at 64 gives column 1 with this margin and
    // column 2 without it.
    const float e = Options_Flag(OPTION_COLLISION_COMPATIBILITY) ? 0.0f : 0.0001f;
    // The box fields are read directly below, so a box marked dirty must be recomputed first or
    // the wrong cells would be forbidden.
    if (instance->m_instanceFlags & INSTANCE_FLAG_BBOX_DIRTY) Compute_BoundingBox(instance, true);
    const double w = m_cellWidth, hc = m_cellHeight;
    const int32_t h1 = std::max(0, TruncFloat((instance->m_bboxLeft + e - m_left) / w));
    const int32_t h2 = std::min(TruncFloat((instance->m_bboxRight - e - m_left) / w), m_hcells - 1);
    const int32_t v1 = std::max(0, TruncFloat((instance->m_bboxTop + e - m_top) / hc));
    const int32_t v2 = std::min(TruncFloat((instance->m_bboxBottom - e - m_top) / hc), m_vcells - 1);
    CollisionSpriteMask mask;
    // The mask is read only when SpriteMask succeeded. A rotated rectangle gets the per-cell test
    // even without `precise`, because its upright box also covers corners the shape does not
    // reach.
    const bool rotated = Mask_Provider().SpriteMask(Instance_CollisionSpriteIndex(instance), &mask) &&
                         mask.collisionKind == COLLISION_KIND_ROTATED_RECT;
    for (int32_t h = h1; h <= h2; ++h) {
        for (int32_t v = v1; v <= v2; ++v) {
            int32_t& cell = m_cells[static_cast<size_t>(h) * m_vcells + v];
            if (!precise && !rotated) {
                cell = -1;
                continue;
            }
            // An already forbidden cell cannot change here, so the collision test is skipped.
            if (cell == -1) continue;
            const float x1 = float(m_left + double(h) * w), y1 = float(m_top + double(v) * hc);
            // Subtracting 1 keeps the tested area within this cell: column 0 of width 32 is tested
            // from 0 to 31, not on the border shared with column 1.
            const float x2 = float(m_left + double(h + 1) * w - 1), y2 = float(m_top + double(v + 1) * hc - 1);
            if (Instance_CollisionRectangle(instance, x1, y1, x2, y2, true)) cell = -1;
        }
    }
}

int32_t CGrid::CellOf(int32_t x, int32_t y) const {
    // Each coordinate is checked on its own: a point below the last row must
    // not spill into the next column.
    const int32_t h = TruncDiv(int64_t(x) - m_left, m_cellWidth);
    const int32_t v = TruncDiv(int64_t(y) - m_top, m_cellHeight);
    if (h < 0 || h >= m_hcells || v < 0 || v >= m_vcells) return -1;
    // This fits int32 because MPGrid_Create limits the cell count to kMPGridMaxCells. With 10
    // rows, cell (2, 3) is number 23.
    return h * m_vcells + v;
}

float CGrid::CentreX(int32_t h) const {
    // Dividing by 2.0 keeps the half unit of odd sizes: left 0, width 15 and column 2 give 37.5.
    return static_cast<float>(m_left + double(h) * m_cellWidth + m_cellWidth / 2.0);
}

float CGrid::CentreY(int32_t v) const {
    return static_cast<float>(m_top + double(v) * m_cellHeight + m_cellHeight / 2.0);
}

void CGrid::CellRectangle(int32_t h, int32_t v, float* x1, float* y1, float* x2, float* y2) const {
    *x1 = float(m_left + double(h) * m_cellWidth);
    *y1 = float(m_top + double(v) * m_cellHeight);
    *x2 = float(m_left + double(h + 1) * m_cellWidth);
    *y2 = float(m_top + double(v + 1) * m_cellHeight);
}

// The search writes its step numbers into m_cells itself: the start gets 1, its neighbours 2, and
// so on. The grid thus serves as the visited set too, and BuildPath follows the numbers back from
// the goal before they are erased.
bool CGrid::FindPath(CPath* path, int32_t xstart, int32_t ystart, int32_t xgoal, int32_t ygoal, bool diagonals) {
    if (path == nullptr) return false;
    const int32_t start = CellOf(xstart, ystart);
    const int32_t goal = CellOf(xgoal, ygoal);
    // The sign checks come first, so -1 is never used as an index. Nothing has been changed yet
    // when this returns.
    if (start < 0 || goal < 0 || m_cells[size_t(start)] == -1 || m_cells[size_t(goal)] == -1) return false;

    Queue().clear();
    // The start is 1 and not 0, because 0 means free and unvisited and the start would be queued
    // again.
    m_cells[size_t(start)] = 1;
    Queue().push_back(start);
    bool found = false;
    // Indexing is required because the queue grows inside the loop and a push may reallocate it,
    // which would invalidate iterators.
    for (size_t read = 0; read < Queue().size(); ++read) {
        const int32_t k = Queue()[read];
        if (k == goal) {
            found = true;
            break;
        }
        // Undoes the numbering of CellOf: 23 with 10 rows gives column 2, row 3. m_vcells cannot
        // be zero here, since the start lies in the grid.
        const int32_t h = k / m_vcells, v = k % m_vcells;
        const int32_t value = m_cells[size_t(k)];
        auto freeAt = [&](int32_t ch, int32_t cv) {
            return ch >= 0 && ch < m_hcells && cv >= 0 && cv < m_vcells &&
                   m_cells[size_t(ch) * m_vcells + cv] == 0;
        };
        // All neighbours are tested before any is marked. Marking `left` first would make it
        // non-zero and wrongly rule out the diagonals that depend on it.
        const bool left = freeAt(h - 1, v), right = freeAt(h + 1, v), up = freeAt(h, v - 1),
                   down = freeAt(h, v + 1);
        // A diagonal also needs both cells beside the corner, so a route does not cut past a
        // forbidden cell.
        const bool leftDown = diagonals && left && down && freeAt(h - 1, v + 1);
        const bool leftUp = diagonals && left && up && freeAt(h - 1, v - 1);
        const bool rightDown = diagonals && right && down && freeAt(h + 1, v + 1);
        const bool rightUp = diagonals && right && up && freeAt(h + 1, v - 1);
        auto reach = [&](bool ok, int32_t ch, int32_t cv) {
            if (!ok) return;
            const int32_t cell = ch * m_vcells + cv;
            // Marking when queueing, not when reading, is what stops another cell from queueing
            // this one again.
            m_cells[size_t(cell)] = value + 1;
            Queue().push_back(cell);
        };
        reach(left, h - 1, v);
        reach(right, h + 1, v);
        reach(up, h, v - 1);
        reach(down, h, v + 1);
        reach(leftDown, h - 1, v + 1);
        reach(leftUp, h - 1, v - 1);
        reach(rightDown, h + 1, v + 1);
        reach(rightUp, h + 1, v - 1);
    }
    // Must run before the marks are erased, as BuildPath reads them.
    if (found) BuildPath(path, start, goal, xstart, ystart, xgoal, ygoal, diagonals);
    // Runs after failed searches too. Marks left behind would block the next search and show up in
    // GetCell; forbidden cells stay at -1.
    for (int32_t& cell : m_cells)
        if (cell > 0) cell = 0;
    return found;
}

// Walks from the goal to the start, each time to a neighbour numbered one lower, for example 4, 3,
// 2, 1. The points are the exact goal, the centres of the cells between and the exact start; if
// both ends share a cell, just the two ends are added.
void CGrid::BuildPath(CPath* path, int32_t startCell, int32_t goalCell, int32_t xstart, int32_t ystart,
                      int32_t xgoal, int32_t ygoal, bool diagonals) const {
    path->Clear();
    path->SetKind(0);
    path->SetClosed(false);
    path->AddPoint(float(xgoal), float(ygoal), 100.0f);
    int32_t h = goalCell / m_vcells, v = goalCell % m_vcells;
    auto valueAt = [&](int32_t ch, int32_t cv) {
        if (ch < 0 || ch >= m_hcells || cv < 0 || cv >= m_vcells) return int32_t(-1);
        return m_cells[size_t(ch) * m_vcells + cv];
    };
    while (h * m_vcells + v != startCell) {
        const int32_t want = valueAt(h, v) - 1;
        static constexpr int32_t kOrthogonal[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        static constexpr int32_t kDiagonal[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
        bool stepped = false;
        // Straight neighbours are tried first, so a diagonal is taken only when none of them has
        // the wanted number.
        for (const auto& d : kOrthogonal) {
            if (valueAt(h + d[0], v + d[1]) == want) {
                h += d[0];
                v += d[1];
                stepped = true;
                break;
            }
        }
        if (!stepped && diagonals) {
            for (const auto& d : kDiagonal) {
                if (valueAt(h + d[0], v + d[1]) == want && valueAt(h + d[0], v) != -1 &&
                    valueAt(h, v + d[1]) != -1) {
                    h += d[0];
                    v += d[1];
                    stepped = true;
                    break;
                }
            }
        }
        if (!stepped) break;  // cannot happen for a finished search; never loop
        // The start cell's centre is left out because the exact start point follows the loop.
        if (h * m_vcells + v != startCell) path->AddPoint(CentreX(h), CentreY(v), 100.0f);
    }
    path->AddPoint(float(xstart), float(ystart), 100.0f);
    // The points were added from goal to start, so they are turned round for the path to begin at
    // the start.
    path->Reverse();
}

int32_t MPGrid_Create(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth,
                      int32_t cellHeight) {
    // The product is compared in 64 bits so that large counts cannot wrap past the limit. Zero
    // counts are accepted.
    if (cellWidth < 1 || cellHeight < 1 || hcells < 0 || vcells < 0 ||
        int64_t(hcells) * vcells > kMPGridMaxCells) {
        ReportError("mp_grid_create :: invalid cell size or cell count");
        return -1;
    }
    auto grid = std::make_unique<CGrid>(left, top, hcells, vcells, cellWidth, cellHeight);
    // Reusing slots means an id can come back: after destroying grid 1 of 0, 1 and 2, the next
    // grid gets id 1.
    for (size_t i = 0; i < Grids().size(); ++i) {
        if (!Grids()[i]) {
            Grids()[i] = std::move(grid);
            return static_cast<int32_t>(i);
        }
    }
    Grids().push_back(std::move(grid));
    return static_cast<int32_t>(Grids().size() - 1);
}

// Null for an id out of range and for an emptied slot. The table keeps ownership; the pointer
// holds until that grid is destroyed, even if the table grows.
CGrid* MPGrid_Get(int32_t id) {
    if (id < 0 || size_t(id) >= Grids().size()) return nullptr;
    return Grids()[size_t(id)].get();
}

// Only the slot is emptied and the table never shrinks here, so the other ids stay valid.
void MPGrid_Destroy(int32_t id) {
    if (MPGrid_Get(id) != nullptr) Grids()[size_t(id)].reset();
}

// Either output may be null. With slots 0 and 2 used in a table of 4, it returns 2, the last id 2
// and size 4; without grids the last id is -1.
int32_t MPGrid_CountUsed(int32_t* lastUsed, int32_t* tableSize) {
    int32_t used = 0, last = -1;
    for (size_t i = 0; i < Grids().size(); ++i) {
        if (Grids()[i]) {
            ++used;
            last = static_cast<int32_t>(i);
        }
    }
    if (lastUsed) *lastUsed = last;
    if (tableSize) *tableSize = static_cast<int32_t>(Grids().size());
    return used;
}

