// The ds_grid builtins: cells, regions, disks, searches, statistics, sorting,
// shuffling, grid-to-grid copies and the motion-grid conversion.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/core/error.h"
#include "engine/debug/console.h"
#include "engine/object/mp_grid.h"
#include "engine/stdlib/ds_gc_proxy.h"
#include "engine/stdlib/ds_grid.h"
#include "engine/stdlib/ds_registry.h"
#include "engine/stdlib/ds_text_form.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Implements the ds_grid script functions and a few direct C++ entry points over grids held in the
// shared registry DS_Grids(). A typical builtin first gives the result its default, resolves its
// grid argument, and then hands a small callback to a walker over a clamped rectangle or a disk.
// Writes that must respect the garbage-collection proxy go through Apply, which sets, adds or
// multiplies one cell. Extremes, statistics and searches take the walker as a parameter, so region
// and disk variants share one algorithm. Script names become callable once DsGrid_RegisterBuiltins
// has run.
#define DS_BUILTIN(name) void name(RValue* result, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args)

// What Apply does with the incoming value. The same three operations serve single cells, regions,
// disks and grid-to-grid copies.
enum class CellOp { Set, Add, Multiply };

// Resolves a grid argument. The static_cast relies on DS_KIND_GRID being the kind asked for.
// Callers test for null and leave the default result in place; those that need the id for a
// message or for removal from the registry pass `index`.
CDS_Grid* GridArg(RValue* args, int position = 0, int32_t* index = nullptr) {
    return static_cast<CDS_Grid*>(DS_ArgEntry(args, position, DS_KIND_GRID, index));
}

bool IsObject(const RValue* v) { return RValue_Kind(v) == VALUE_OBJECT; }

// Gives the grid a proxy only when a collectable value is about to enter it, so a grid that holds
// only plain numbers goes without one. An existing proxy is kept.
void TouchProxy(CDS_Grid* grid, const RValue* value) {
    if (grid->m_proxy == nullptr && DS_Collectable(value)) DS_EnsureProxy(&grid->m_proxy, DS_KIND_GRID, grid);
}

// Applies the operation to one cell (bounds already checked).
void Apply(CDS_Grid* grid, CellOp op, RValue* cell, const RValue* value) {
    // Both kinds are read before anything is written, because the cell's old kind decides whether
    // the operation combines with it or replaces it.
    const bool cellText = RValue_Kind(cell) == VALUE_STRING;
    const bool valueText = RValue_Kind(value) == VALUE_STRING;
    switch (op) {
        case CellOp::Set: break;
        case CellOp::Add:
            if (cellText && valueText) {
                // The joined text is built in a separate string first, so the cell's old text is
                // still intact while it is read. A cell "ab" plus "cd" becomes "abcd".
                std::string joined = RValue_GetStringOrEmpty(cell);
                joined += RValue_GetStringOrEmpty(value);
                RValue_SetString(cell, joined.c_str());
                return;
            }
            // Two values that are neither strings nor objects are added as reals, so the cell
            // becomes a real whatever numeric kind it had. The sum is taken before the old content
            // is freed.
            if (!cellText && !valueText && !IsObject(cell) && !IsObject(value)) {
                const double sum = RValue_ToReal(cell) + RValue_ToReal(value);
                RValue_FreeIfNeeded(cell);
                RValue_InitReal(cell, sum);
                return;
            }
            // A string with a non-string, or an object on either side, cannot be added, so the new
            // value replaces the cell: "ab" plus 5 leaves 5.
            break;
        case CellOp::Multiply: {
            // Multiplying with a string on either side leaves the cell as it was, unlike Add,
            // which replaces it on a mismatch.
            if (cellText || valueText) return;
            const double product = RValue_ToReal(cell) * RValue_ToReal(value);
            RValue_FreeIfNeeded(cell);
            RValue_InitReal(cell, product);
            return;
        }
    }
    // The proxy has to exist before the context below is built from it, so this comes first.
    TouchProxy(grid, value);
    DsGCContext context(grid->m_proxy);
    // The store gets a bitwise copy whose kind word is masked, so flag bits outside KIND_MASK do
    // not reach the cell. The copy takes no reference of its own and must not be freed here.
    RValue plain = *value;
    plain.kind &= KIND_MASK;
    DS_Store(cell, &plain);
}

// `index` is the id printed for the script author. The same line serves reads and writes; callers
// decide whether it is printed, and the builtins print failed reads only in safe mode.
void PrintOutside(int32_t index, const CDS_Grid* grid, int32_t x, int32_t y, bool writing) {
    ReleaseConsole->Output("Grid %d, index out of bounds %s [%d,%d] - size is [%d,%d]\n", index,
                           writing ? "writing" : "reading", x, y, grid->m_width, grid->m_height);
}

// One-cell operation: a cell outside the grid prints the writing line and
// changes nothing. `previous` (when given) receives the cell before the write.
void CellOperation(RValue* args, CellOp op, RValue* previous) {
    int32_t index = -1;
    CDS_Grid* grid = GridArg(args, 0, &index);
    if (grid == nullptr) return;
    const int32_t x = Arg_GetInt32(args, 1), y = Arg_GetInt32(args, 2);
    if (!grid->Inside(x, y)) {
        PrintOutside(index, grid, x, y, true);
        return;
    }
    // The old value is copied out before Apply, which may free or overwrite it.
    if (previous != nullptr) DS_CopyOut(previous, grid->Cell(x, y));
    Apply(grid, op, grid->Cell(x, y), &args[3]);
}

// An inclusive rectangle of cells. It is empty when x1 > x2 or y1 > y2, and the loops over it then
// do nothing.
struct Span {
    int32_t x1, x2, y1, y2;
};

// Accepts the two corners in either order and clamps them to the grid. On a grid 5 wide, x from 8
// to 3 becomes 3..4. A region wholly outside, x from 7 to 9, becomes 7..4, which is empty and not
// an error.
Span RegionOf(const CDS_Grid* grid, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    return Span{std::max(0, std::min(ax, bx)), std::min(grid->m_width - 1, std::max(ax, bx)),
                std::max(0, std::min(ay, by)), std::min(grid->m_height - 1, std::max(ay, by))};
}

// Reads the corners from four consecutive arguments starting at `from`, in the order x1, y1, x2,
// y2.
Span RegionArgs(const CDS_Grid* grid, RValue* args, int from) {
    return RegionOf(grid, Arg_GetInt32(args, from), Arg_GetInt32(args, from + 1), Arg_GetInt32(args, from + 2),
                    Arg_GetInt32(args, from + 3));
}

// Visits the span with x outer and y inner, both ascending, and stops as soon as fn returns false.
// This order decides which cell counts as first for searches and for ties between extremes. The
// span must already be clamped, since no bounds are checked here.
template <class Fn>
void ForRegion(const CDS_Grid* grid, const Span& s, Fn&& fn) {
    if (grid->m_cells == nullptr) return;
    for (int32_t x = s.x1; x <= s.x2; ++x)
        for (int32_t y = s.y1; y <= s.y2; ++y)
            if (!fn(x, y)) return;
}

// Cells of the disk: x outer, y inner, both ascending; fn returns false to stop.
template <class Fn>
void ForDisk(const CDS_Grid* grid, double xm, double ym, double r, Fn&& fn) {
    // Rejects NaN and infinite arguments before they can reach the loop limits.
    if (grid->m_cells == nullptr || !std::isfinite(xm) || !std::isfinite(ym) || !std::isfinite(r)) return;
    // The limits are clamped while still doubles, so the casts to int32_t below only see
    // coordinates inside the grid, even for a huge radius.
    const double lowX = std::max(0.0, std::floor(xm - r)), highX = std::min(grid->m_width - 1.0, std::ceil(xm + r));
    const double lowY = std::max(0.0, std::floor(ym - r)), highY = std::min(grid->m_height - 1.0, std::ceil(ym + r));
    // Tests cell coordinates against the circle, edge included. With centre (2,2) and radius 1 the
    // box is 1..3 on both axes; (1,2) has squared distance 1 and is in, (1,1) has 2 and is out,
    // which leaves five cells.
    for (double x = lowX; x <= highX; ++x)
        for (double y = lowY; y <= highY; ++y)
            if ((x - xm) * (x - xm) + (y - ym) * (y - ym) <= r * r) {
                if (!fn(static_cast<int32_t>(x), static_cast<int32_t>(y))) return;
            }
}

void RegionOperation(RValue* args, CellOp op) {
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    // args[5] follows the grid and the four corner coordinates.
    ForRegion(grid, RegionArgs(grid, args, 1), [&](int32_t x, int32_t y) {
        Apply(grid, op, grid->Cell(x, y), &args[5]);
        return true;
    });
}

void DiskOperation(RValue* args, CellOp op) {
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    // args[4] follows the grid, the centre and the radius. The centre and radius are read as
    // reals, so a disk may be centred between cells.
    ForDisk(grid, Arg_GetReal(args, 1), Arg_GetReal(args, 2), Arg_GetReal(args, 3), [&](int32_t x, int32_t y) {
        Apply(grid, op, grid->Cell(x, y), &args[4]);
        return true;
    });
}

// Grid-region copy with the source clamped to the source grid and the walk
// direction chosen so an overlapping copy reads every cell before it is written.
void GridRegionOperation(RValue* args, CellOp op) {
    CDS_Grid* grid = GridArg(args);
    // The second argument is looked up only when the first gave a grid.
    CDS_Grid* source = grid ? GridArg(args, 1) : nullptr;
    if (source == nullptr || source->m_cells == nullptr || grid->m_cells == nullptr) return;
    Span s = RegionOf(source, Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), Arg_GetInt32(args, 4),
                      Arg_GetInt32(args, 5));
    // The offset is taken from the clamped corner, not the one passed in. A source x range of
    // -2..3 becomes 0..3, so with destination x 5, column 0 lands on 5 and column 3 on 8. The
    // 64-bit type keeps the subtraction from overflowing.
    const int64_t dx = static_cast<int64_t>(Arg_GetInt32(args, 6)) - s.x1;
    const int64_t dy = static_cast<int64_t>(Arg_GetInt32(args, 7)) - s.y1;
    if (s.x1 > s.x2 || s.y1 > s.y2) return;
    if (grid->m_proxy == nullptr && source->m_proxy != nullptr) DS_EnsureProxy(&grid->m_proxy, DS_KIND_GRID, grid);
    // When the copy moves right or down, it walks from the far end. Shifting columns 0..2 by one
    // within the same grid copies 2 to 3, then 1 to 2, then 0 to 1; walking upwards would spread
    // column 0 over the rest.
    const bool xDown = dx > 0, yDown = dy > 0;
    const int32_t width = s.x2 - s.x1 + 1, height = s.y2 - s.y1 + 1;
    for (int32_t i = 0; i < width; ++i) {
        const int32_t sx = xDown ? s.x2 - i : s.x1 + i;
        for (int32_t j = 0; j < height; ++j) {
            const int32_t sy = yDown ? s.y2 - j : s.y1 + j;
            const int64_t tx = sx + dx, ty = sy + dy;
            // The destination is not clamped up front; each target cell outside the grid is
            // skipped silently and the others are still written.
            if (!grid->Inside(tx, ty)) continue;
            RValue value;
            // Works on a copy holding its own reference, because source and target may be the same
            // cell and Apply may free the target's content. The free below balances this copy.
            RValue_Copy(&value, source->Cell(sx, sy));
            Apply(grid, op, grid->Cell(static_cast<int32_t>(tx), static_cast<int32_t>(ty)), &value);
            RValue_FreeIfNeeded(&value);
        }
    }
}

// Chooses the largest or smallest cell (first of equals) of a region or disk.
template <class Walk>
void Extreme(RValue* result, const CDS_Grid* grid, bool largest, const char* name, Walk&& walk) {
    // Stays undefined when the walk visits no cell.
    RValue_InitUndefined(result);
    const RValue* choice = nullptr;
    bool mixed = false;
    walk([&](int32_t x, int32_t y) {
        const RValue* cell = grid->Cell(x, y);
        if (choice == nullptr) {
            choice = cell;
            return true;
        }
        // The current choice is enough to detect any mix: until the first cell of the other sort
        // arrives, every cell seen, and so the choice, is on the same side of the string test.
        if ((RValue_Kind(cell) == VALUE_STRING) != (RValue_Kind(choice) == VALUE_STRING)) mixed = true;
        const int order = DS_Compare(cell, choice);
        // A comparison result of 2 must be excluded by name, or it would pass the `> 0` test as
        // larger. Equal cells do not replace the choice, so for 3, 7, 7, 2 the maximum is the
        // first 7.
        if (order != 2 && (largest ? order > 0 : order < 0)) choice = cell;
        return true;
    });
    if (mixed && ReleaseMode_IsSafe()) {
        ReleaseConsole->Output("Warning:: %s called on grid with mix of strings and numerical values\n", name);
    }
    // `choice` points into the grid, so the value is copied out only once, after the walk.
    if (choice != nullptr) DS_CopyOut(result, choice);
}

// Finds the first cell equal to the value: result 1/0, or x or y (-1 when none).
enum class Found { Exists, X, Y };
// The callback returns true to go on and false at the first match, which ends the walk. Visited
// coordinates are never negative, so fx >= 0 means a match was found.
template <class Walk>
void Search(RValue* result, const CDS_Grid* grid, const RValue* value, Found what, Walk&& walk) {
    int32_t fx = -1, fy = -1;
    walk([&](int32_t x, int32_t y) {
        if (!DS_Equal(grid->Cell(x, y), value)) return true;
        fx = x;
        fy = y;
        return false;
    });
    switch (what) {
        case Found::Exists: RValue_InitReal(result, fx >= 0 ? 1 : 0); break;
        case Found::X: RValue_InitReal(result, fx); break;
        case Found::Y: RValue_InitReal(result, fy); break;
    }
}

// --- builtins ----------------------------------------------------------------------------

DS_BUILTIN(F_DsGridCreate) {
    (void)argc;
    const int32_t width = Arg_GetInt32(args, 0), height = Arg_GetInt32(args, 1);
    // The script receives a typed reference to the new registry entry, not a bare index.
    DS_MakeRef(result, DS_KIND_GRID, DS_CreateGrid(width, height));
}

DS_BUILTIN(F_DsGridDestroy) {
    (void)argc;
    RValue_InitUndefined(result);
    int32_t index = -1;
    // Take removes the entry from the registry and hands over the pointer, which is deleted here.
    if (GridArg(args, 0, &index) != nullptr) delete DS_Grids().Take(index);
}

DS_BUILTIN(F_DsGridCopy) {
    (void)argc;
    RValue_InitUndefined(result);
    CDS_Grid* grid = GridArg(args);
    CDS_Grid* source = grid ? GridArg(args, 1) : nullptr;
    // Copying a grid onto itself must stop here, since the resize below would act on the very
    // cells that are to be read.
    if (source == nullptr || source == grid) return;
    if (!grid->ResizeAll(source->m_width, source->m_height)) {
        ReportError("ds_grid_copy :: grid is too large");
        return;
    }
    if (grid->m_proxy == nullptr && source->m_proxy != nullptr) DS_EnsureProxy(&grid->m_proxy, DS_KIND_GRID, grid);
    DsGCContext context(grid->m_proxy);
    // After the resize both grids have the same dimensions, so a linear index names the same cell
    // in both.
    for (int64_t i = 0; i < source->CellCount(); ++i) DS_Store(&grid->m_cells[i], &source->m_cells[i]);
}

DS_BUILTIN(F_DsGridResize) {
    (void)argc;
    RValue_InitUndefined(result);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const int32_t width = Arg_GetInt32(args, 1), height = Arg_GetInt32(args, 2);
    // The old cell array moves to a local grid and the member is cleared, so ResizeAll allocates
    // without touching the old values, which are still needed for the copy below.
    CDS_Grid old;
    old.m_cells = grid->m_cells;
    old.m_width = grid->m_width;
    old.m_height = grid->m_height;
    grid->m_cells = nullptr;
    if (!grid->ResizeAll(width, height)) {
        ReportError("ds_grid_resize :: grid of %d x %d cells is too large", width, height);
    }
    DsGCContext context(grid->m_proxy);
    if (old.m_cells != nullptr && grid->m_cells != nullptr) {
        // Only the area common to both sizes is carried over. Going from 3 x 2 to 2 x 4 keeps x
        // 0..1 and y 0..1. Copying by coordinates is needed because a new width shifts the linear
        // position of each cell.
        const int32_t w = std::min(old.m_width, grid->m_width), h = std::min(old.m_height, grid->m_height);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) DS_Store(grid->Cell(x, y), old.Cell(x, y));
    }
}

DS_BUILTIN(F_DsGridWidth) {
    (void)argc;
    RValue_InitReal(result, 0);
    if (CDS_Grid* grid = GridArg(args)) RValue_InitReal(result, grid->m_width);
}

DS_BUILTIN(F_DsGridHeight) {
    (void)argc;
    RValue_InitReal(result, 0);
    if (CDS_Grid* grid = GridArg(args)) RValue_InitReal(result, grid->m_height);
}

DS_BUILTIN(F_DsGridClear) {
    (void)argc;
    RValue_InitUndefined(result);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    // Uses Apply for each cell so that a collectable fill value gets its proxy and context.
    for (int64_t i = 0; i < grid->CellCount(); ++i) Apply(grid, CellOp::Set, &grid->m_cells[i], &args[1]);
}

DS_BUILTIN(F_DsGridSet) { (void)argc; RValue_InitUndefined(result); CellOperation(args, CellOp::Set, nullptr); }
DS_BUILTIN(F_DsGridAdd) { (void)argc; RValue_InitUndefined(result); CellOperation(args, CellOp::Add, nullptr); }
DS_BUILTIN(F_DsGridMultiply) {
    (void)argc;
    RValue_InitUndefined(result);
    CellOperation(args, CellOp::Multiply, nullptr);
}

// Returns the value being written, whereas the post form returns what the cell held before. The
// result stays undefined if the cell is outside the grid.
DS_BUILTIN(F_DsGridSetPre) {
    (void)argc;
    RValue_InitUndefined(result);
    int32_t index = -1;
    CDS_Grid* grid = GridArg(args, 0, &index);
    if (grid == nullptr) return;
    const int32_t x = Arg_GetInt32(args, 1), y = Arg_GetInt32(args, 2);
    if (!grid->Inside(x, y)) {
        PrintOutside(index, grid, x, y, true);
        return;
    }
    DS_CopyOut(result, &args[3]);
    Apply(grid, CellOp::Set, grid->Cell(x, y), &args[3]);
}

DS_BUILTIN(F_DsGridSetPost) {
    (void)argc;
    RValue_InitUndefined(result);
    // Passing `result` as `previous` yields the cell's old content.
    CellOperation(args, CellOp::Set, result);
}

DS_BUILTIN(F_DsGridGet) {
    (void)argc;
    RValue_InitUndefined(result);
    int32_t index = -1;
    CDS_Grid* grid = GridArg(args, 0, &index);
    if (grid == nullptr) return;
    const int32_t x = Arg_GetInt32(args, 1), y = Arg_GetInt32(args, 2);
    if (!grid->Inside(x, y)) {
        if (ReleaseMode_IsSafe()) PrintOutside(index, grid, x, y, false);
        return;
    }
    DS_CopyOut(result, grid->Cell(x, y));
}

DS_BUILTIN(F_DsGridSetRegion) { (void)argc; RValue_InitUndefined(result); RegionOperation(args, CellOp::Set); }
DS_BUILTIN(F_DsGridAddRegion) { (void)argc; RValue_InitUndefined(result); RegionOperation(args, CellOp::Add); }
DS_BUILTIN(F_DsGridMultiplyRegion) {
    (void)argc;
    RValue_InitUndefined(result);
    RegionOperation(args, CellOp::Multiply);
}
DS_BUILTIN(F_DsGridSetDisk) { (void)argc; RValue_InitUndefined(result); DiskOperation(args, CellOp::Set); }
DS_BUILTIN(F_DsGridAddDisk) { (void)argc; RValue_InitUndefined(result); DiskOperation(args, CellOp::Add); }
DS_BUILTIN(F_DsGridMultiplyDisk) {
    (void)argc;
    RValue_InitUndefined(result);
    DiskOperation(args, CellOp::Multiply);
}
DS_BUILTIN(F_DsGridSetGridRegion) {
    (void)argc;
    RValue_InitUndefined(result);
    GridRegionOperation(args, CellOp::Set);
}
DS_BUILTIN(F_DsGridAddGridRegion) {
    (void)argc;
    RValue_InitUndefined(result);
    GridRegionOperation(args, CellOp::Add);
}
DS_BUILTIN(F_DsGridMultiplyGridRegion) {
    (void)argc;
    RValue_InitUndefined(result);
    GridRegionOperation(args, CellOp::Multiply);
}

// The generic lambda lets Extreme supply its own callback, while the span is worked out once
// beforehand.
void RegionExtreme(RValue* result, RValue* args, bool largest, const char* name) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const Span s = RegionArgs(grid, args, 1);
    Extreme(result, grid, largest, name, [&](auto&& fn) { ForRegion(grid, s, fn); });
}

void DiskExtreme(RValue* result, RValue* args, bool largest, const char* name) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const double xm = Arg_GetReal(args, 1), ym = Arg_GetReal(args, 2), r = Arg_GetReal(args, 3);
    Extreme(result, grid, largest, name, [&](auto&& fn) { ForDisk(grid, xm, ym, r, fn); });
}

DS_BUILTIN(F_DsGridGetMax) { (void)argc; RegionExtreme(result, args, true, "ds_grid_get_max"); }
DS_BUILTIN(F_DsGridGetMin) { (void)argc; RegionExtreme(result, args, false, "ds_grid_get_min"); }
DS_BUILTIN(F_DsGridGetDiskMax) { (void)argc; DiskExtreme(result, args, true, "ds_grid_get_disk_max"); }
DS_BUILTIN(F_DsGridGetDiskMin) { (void)argc; DiskExtreme(result, args, false, "ds_grid_get_disk_min"); }

DS_BUILTIN(F_DsGridGetSum) {
    (void)argc;
    RValue_InitReal(result, 0);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    double sum = 0;
    ForRegion(grid, RegionArgs(grid, args, 1), [&](int32_t x, int32_t y) {
        // Treats the cell as a one-element argument array, so each cell goes through the argument
        // conversion to a real. The mean and the disk statistics differ: they count only plain
        // reals.
        sum += Arg_GetReal(grid->Cell(x, y), 0);
        return true;
    });
    RValue_InitReal(result, sum);
}

// Sum and count of the cells whose kind word is exactly 0 (plain reals).
template <class Walk>
void PlainStatistics(const CDS_Grid* grid, double* sum, int64_t* count, Walk&& walk) {
    walk([&](int32_t x, int32_t y) {
        const RValue* cell = grid->Cell(x, y);
        // Compares the whole kind word, not the masked kind, so integers, booleans, strings and
        // reals with flag bits are left out of both sum and count. Cells 2, 4 and "x" give sum 6
        // and count 2, hence a mean of 3.
        if (cell->kind == VALUE_REAL) {
            *sum += cell->real;
            ++*count;
        }
        return true;
    });
}

DS_BUILTIN(F_DsGridGetMean) {
    (void)argc;
    RValue_InitReal(result, 0);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    double sum = 0;
    int64_t count = 0;
    const Span s = RegionArgs(grid, args, 1);
    PlainStatistics(grid, &sum, &count, [&](auto&& fn) { ForRegion(grid, s, fn); });
    // A region without plain reals gives 0 instead of a division by zero.
    RValue_InitReal(result, count ? sum / static_cast<double>(count) : 0.0);
}

void DiskStatistic(RValue* result, RValue* args, bool mean) {
    RValue_InitReal(result, 0);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    double sum = 0;
    int64_t count = 0;
    const double xm = Arg_GetReal(args, 1), ym = Arg_GetReal(args, 2), r = Arg_GetReal(args, 3);
    PlainStatistics(grid, &sum, &count, [&](auto&& fn) { ForDisk(grid, xm, ym, r, fn); });
    RValue_InitReal(result, mean ? (count ? sum / static_cast<double>(count) : 0.0) : sum);
}

DS_BUILTIN(F_DsGridGetDiskSum) { (void)argc; DiskStatistic(result, args, false); }
DS_BUILTIN(F_DsGridGetDiskMean) { (void)argc; DiskStatistic(result, args, true); }

void RegionSearch(RValue* result, RValue* args, Found what) {
    // The preset covers a missing grid: 0 for an existence test, -1 for a coordinate.
    RValue_InitReal(result, what == Found::Exists ? 0 : -1);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const Span s = RegionArgs(grid, args, 1);
    Search(result, grid, &args[5], what, [&](auto&& fn) { ForRegion(grid, s, fn); });
}

void DiskSearch(RValue* result, RValue* args, Found what) {
    RValue_InitReal(result, what == Found::Exists ? 0 : -1);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const double xm = Arg_GetReal(args, 1), ym = Arg_GetReal(args, 2), r = Arg_GetReal(args, 3);
    Search(result, grid, &args[4], what, [&](auto&& fn) { ForDisk(grid, xm, ym, r, fn); });
}

DS_BUILTIN(F_DsGridValueExists) { (void)argc; RegionSearch(result, args, Found::Exists); }
DS_BUILTIN(F_DsGridValueX) { (void)argc; RegionSearch(result, args, Found::X); }
DS_BUILTIN(F_DsGridValueY) { (void)argc; RegionSearch(result, args, Found::Y); }
DS_BUILTIN(F_DsGridValueDiskExists) { (void)argc; DiskSearch(result, args, Found::Exists); }
DS_BUILTIN(F_DsGridValueDiskX) { (void)argc; DiskSearch(result, args, Found::X); }
DS_BUILTIN(F_DsGridValueDiskY) { (void)argc; DiskSearch(result, args, Found::Y); }

// One row during the sort: the cell in the key column and the row's position before sorting. The
// pointer refers to the grid's own storage, so cells must stay in place until the sort is done.
struct RowKey {
    const RValue* cell;
    int32_t row;
};

int CompareRowsAscending(const void* a, const void* b) {
    return DS_SortAscending(static_cast<const RowKey*>(a)->cell, static_cast<const RowKey*>(b)->cell);
}
// Descending order is the negated ascending comparison.
int CompareRowsDescending(const void* a, const void* b) { return -CompareRowsAscending(a, b); }

DS_BUILTIN(F_DsGridSort) {
    (void)argc;
    RValue_InitUndefined(result);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr) return;
    const int32_t column = Arg_GetInt32(args, 1);
    const bool ascending = Arg_GetBool(args, 2);
    if (column < 0 || column >= grid->m_width || grid->m_cells == nullptr) return;
    std::vector<RowKey> rows(static_cast<size_t>(grid->m_height));
    for (int32_t y = 0; y < grid->m_height; ++y) rows[static_cast<size_t>(y)] = RowKey{grid->Cell(column, y), y};
    // Only the keys are sorted here. With keys 3, 1, 2 in rows 0, 1, 2, ascending order gives the
    // rows 1, 2, 0. qsort promises no order for rows that compare equal.
    std::qsort(rows.data(), rows.size(), sizeof(RowKey), ascending ? CompareRowsAscending : CompareRowsDescending);
    // Cells move bitwise: every value keeps its one reference.
    std::vector<RValue> moved(static_cast<size_t>(grid->CellCount()));
    // Builds the whole reordered grid aside, taking new row y from old row rows[y].row, since
    // moving rows in place could overwrite one not yet read. The index x + y * width must match
    // the grid's own cell layout because the block is copied back in one piece.
    for (int32_t y = 0; y < grid->m_height; ++y)
        for (int32_t x = 0; x < grid->m_width; ++x)
            moved[static_cast<size_t>(x + static_cast<int64_t>(y) * grid->m_width)] = *grid->Cell(x, rows[y].row);
    std::memcpy(static_cast<void*>(grid->m_cells), moved.data(), moved.size() * sizeof(RValue));
}

DS_BUILTIN(F_DsGridShuffle) {
    (void)argc;
    RValue_InitUndefined(result);
    CDS_Grid* grid = GridArg(args);
    if (grid == nullptr || grid->m_cells == nullptr) return;
    // Eight random swaps for each cell: a 4 x 3 grid gets 96 rounds.
    const int64_t rounds = grid->CellCount() * 8;
    for (int64_t i = 0; i < rounds; ++i) {
        // Every round draws four numbers in the order x1, x2, y1, y2, even when both picks are the
        // same cell. Changing the order or number of draws changes the shuffle a given random
        // sequence yields.
        const int32_t x1 = ArrayBuiltins_RandomBelow(grid->m_width), x2 = ArrayBuiltins_RandomBelow(grid->m_width);
        const int32_t y1 = ArrayBuiltins_RandomBelow(grid->m_height), y2 = ArrayBuiltins_RandomBelow(grid->m_height);
        if (x1 == x2 && y1 == y2) continue;
        std::swap(*grid->Cell(x1, y1), *grid->Cell(x2, y2));
    }
}

// Written out without the macro because the optional callback needs `self` and `other`. It is
// registered for any argument count, hence its own check of argc.
void F_DsGridToMpGrid(RValue* result, ZMObjectBase* self, ZMObjectBase* other, int argc, RValue* args) {
    RValue_InitUndefined(result);
    if (argc < 2) {
        ReportError("ds_grid_to_mp_grid :: expects 2 arguments");
        return;
    }
    const CDS_Grid* grid = DS_Grids().Get(Arg_GetInt32(args, 0));
    CGrid* motion = MPGrid_Get(Arg_GetInt32(args, 1));
    if (grid == nullptr || motion == nullptr) {
        ReportError("ds_grid_to_mp_grid :: Invalid source or destination grid");
        return;
    }
    if (grid->m_width != motion->HCells() || grid->m_height != motion->VCells()) {
        ReportError("ds_grid_to_mp_grid :: Error, grid sizes do not match");
        return;
    }
    const RValue* function = argc > 2 ? Arg_GetMethod(args, 2, self, other) : nullptr;
    for (int32_t y = 0; y < grid->m_height; ++y) {
        for (int32_t x = 0; x < grid->m_width; ++x) {
            const RValue* cell = grid->Cell(x, y);
            bool blocked;
            if (function != nullptr) {
                // The callback receives the cell value, x and y. Only the first slot is a copy
                // that may hold a reference, so it is freed along with the answer; the coordinates
                // are plain reals.
                RValue call[3];
                RValue_Copy(&call[0], cell);
                RValue_InitReal(&call[1], x);
                RValue_InitReal(&call[2], y);
                RValue answer;
                RValue_InitUndefined(&answer);
                Method_CallValue(self, other, &answer, function, 3, call);
                blocked = RValue_ToBool(&answer);
                RValue_FreeIfNeeded(&answer);
                RValue_FreeIfNeeded(&call[0]);
            } else {
                const uint32_t kind = RValue_Kind(cell);
                const bool number = kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
                // Without a callback only a numeric or boolean zero counts as free. 0 and false
                // give an open cell, while 1, a string or undefined gives a blocked one.
                blocked = !number || RValue_ToReal(cell) != 0.0;
            }
            // Motion-grid cells use -1 for blocked and 0 for free.
            motion->SetCell(x, y, blocked ? -1 : 0);
        }
    }
}

DS_BUILTIN(F_DsGridWrite) {
    (void)argc;
    RValue_InitUndefined(result);
    if (CDS_Grid* grid = GridArg(args)) DsText_WriteGrid(result, grid);
}

DS_BUILTIN(F_DsGridRead) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = GridArg(args);
    const char* text = RValue_GetStringOrNull(&args[1]);
    // The optional third argument selects the legacy value layout when it is greater than zero.
    const bool legacy = argc > 2 && Arg_GetInt32(args, 2) > 0;
    // The reader's return value is dropped, so a script gets undefined whether or not the text was
    // accepted.
    if (grid != nullptr && text != nullptr) DsText_ReadGrid(grid, text, legacy);
}

}  // namespace

// Direct read by registry index without an argument array. `result` may still hold an earlier
// value here, so it is freed before being reset, which the builtins do not do.
void Fast_DsGridGet(RValue* result, int32_t index, int32_t x, int32_t y) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    const CDS_Grid* grid = DS_Grids().Get(index);
    if (grid == nullptr) {
        ReportError("%s", DS_NO_STRUCTURE);
        return;
    }
    if (!grid->Inside(x, y)) {
        if (ReleaseMode_IsSafe()) PrintOutside(index, grid, x, y, false);
        return;
    }
    DS_CopyOut(result, grid->Cell(x, y));
}

// Direct counterpart of ds_grid_set. It writes through Apply, so proxy handling matches the
// builtin.
void Fast_DsGridSet(int32_t index, int32_t x, int32_t y, const RValue* value) {
    CDS_Grid* grid = DS_Grids().Get(index);
    if (grid == nullptr) {
        ReportError("%s", DS_NO_STRUCTURE);
        return;
    }
    if (!grid->Inside(x, y)) {
        PrintOutside(index, grid, x, y, true);
        return;
    }
    Apply(grid, CellOp::Set, grid->Cell(x, y), value);
}

// Copies a motion grid's cells (0 or -1) into a data-structure grid of the
// same size; false when the data-structure grid does not exist.
bool DsGrid_FromMotionGrid(const CGrid* motion, int32_t index) {
    CDS_Grid* grid = DS_Grids().Get(index);
    if (grid == nullptr) return false;
    if (grid->m_width != motion->HCells() || grid->m_height != motion->VCells()) {
        // A size mismatch reports its own error and still returns true, because false is reserved
        // for a grid that does not exist.
        ReportError("Error, grid sizes do not match (mp_grid_to_ds_grid) ");
        return true;
    }
    for (int32_t y = 0; y < grid->m_height; ++y)
        for (int32_t x = 0; x < grid->m_width; ++x) {
            // The old content is released first, since RValue_InitReal only overwrites. The
            // numbers written need no proxy, so Apply is not used.
            RValue_FreeIfNeeded(grid->Cell(x, y));
            RValue_InitReal(grid->Cell(x, y), motion->GetCell(x, y));
        }
    return true;
}

// The last argument is the number of script arguments. Builtins with a fixed count index `args`
// without checking argc, so the count must cover the highest index read: ds_grid_set_region reads
// args[5] and is registered with 6.
void DsGrid_RegisterBuiltins() {
    RegisterBuiltinFunction("ds_grid_create", F_DsGridCreate, 2);
    RegisterBuiltinFunction("ds_grid_destroy", F_DsGridDestroy, 1);
    RegisterBuiltinFunction("ds_grid_copy", F_DsGridCopy, 2);
    RegisterBuiltinFunction("ds_grid_resize", F_DsGridResize, 3);
    RegisterBuiltinFunction("ds_grid_width", F_DsGridWidth, 1);
    RegisterBuiltinFunction("ds_grid_height", F_DsGridHeight, 1);
    RegisterBuiltinFunction("ds_grid_clear", F_DsGridClear, 2);
    RegisterBuiltinFunction("ds_grid_set", F_DsGridSet, 4);
    RegisterBuiltinFunction("ds_grid_set_pre", F_DsGridSetPre, 4);
    RegisterBuiltinFunction("ds_grid_set_post", F_DsGridSetPost, 4);
    RegisterBuiltinFunction("ds_grid_add", F_DsGridAdd, 4);
    RegisterBuiltinFunction("ds_grid_multiply", F_DsGridMultiply, 4);
    RegisterBuiltinFunction("ds_grid_get", F_DsGridGet, 3);
    RegisterBuiltinFunction("ds_grid_set_region", F_DsGridSetRegion, 6);
    RegisterBuiltinFunction("ds_grid_add_region", F_DsGridAddRegion, 6);
    RegisterBuiltinFunction("ds_grid_multiply_region", F_DsGridMultiplyRegion, 6);
    RegisterBuiltinFunction("ds_grid_set_disk", F_DsGridSetDisk, 5);
    RegisterBuiltinFunction("ds_grid_add_disk", F_DsGridAddDisk, 5);
    RegisterBuiltinFunction("ds_grid_multiply_disk", F_DsGridMultiplyDisk, 5);
    RegisterBuiltinFunction("ds_grid_set_grid_region", F_DsGridSetGridRegion, 8);
    RegisterBuiltinFunction("ds_grid_add_grid_region", F_DsGridAddGridRegion, 8);
    RegisterBuiltinFunction("ds_grid_multiply_grid_region", F_DsGridMultiplyGridRegion, 8);
    RegisterBuiltinFunction("ds_grid_get_max", F_DsGridGetMax, 5);
    RegisterBuiltinFunction("ds_grid_get_min", F_DsGridGetMin, 5);
    RegisterBuiltinFunction("ds_grid_get_sum", F_DsGridGetSum, 5);
    RegisterBuiltinFunction("ds_grid_get_mean", F_DsGridGetMean, 5);
    RegisterBuiltinFunction("ds_grid_get_disk_max", F_DsGridGetDiskMax, 4);
    RegisterBuiltinFunction("ds_grid_get_disk_min", F_DsGridGetDiskMin, 4);
    RegisterBuiltinFunction("ds_grid_get_disk_sum", F_DsGridGetDiskSum, 4);
    RegisterBuiltinFunction("ds_grid_get_disk_mean", F_DsGridGetDiskMean, 4);
    RegisterBuiltinFunction("ds_grid_value_exists", F_DsGridValueExists, 6);
    RegisterBuiltinFunction("ds_grid_value_x", F_DsGridValueX, 6);
    RegisterBuiltinFunction("ds_grid_value_y", F_DsGridValueY, 6);
    RegisterBuiltinFunction("ds_grid_value_disk_exists", F_DsGridValueDiskExists, 5);
    RegisterBuiltinFunction("ds_grid_value_disk_x", F_DsGridValueDiskX, 5);
    RegisterBuiltinFunction("ds_grid_value_disk_y", F_DsGridValueDiskY, 5);
    RegisterBuiltinFunction("ds_grid_sort", F_DsGridSort, 3);
    RegisterBuiltinFunction("ds_grid_shuffle", F_DsGridShuffle, 1);
    RegisterBuiltinFunction("ds_grid_to_mp_grid", F_DsGridToMpGrid, FUNCTION_ARGS_ANY);
    RegisterBuiltinFunction("ds_grid_write", F_DsGridWrite, 1);
    RegisterBuiltinFunction("ds_grid_read", F_DsGridRead, FUNCTION_ARGS_ANY);
}
