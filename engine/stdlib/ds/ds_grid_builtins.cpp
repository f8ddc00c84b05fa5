// The ds_grid builtins that write: cells, regions, disks, grid-to-grid copies,
// clearing, copying and resizing, and the direct accessors of compiled code.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/object/mp_grid.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_grid_walk.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

enum class CellOp { Set, Add, Multiply };


bool IsObject(const RValue* v) { return RValue_Kind(v) == VALUE_OBJECT; }

void TouchProxy(CDS_Grid* grid, const RValue* value) {
    if (grid->m_proxy == nullptr && DS_Collectable(value)) DS_EnsureProxy(&grid->m_proxy, DS_KIND_GRID, grid);
}

// Applies the operation to one cell (bounds already checked).
void Apply(CDS_Grid* grid, CellOp op, RValue* cell, const RValue* value) {
    const bool cellText = RValue_Kind(cell) == VALUE_STRING;
    const bool valueText = RValue_Kind(value) == VALUE_STRING;
    switch (op) {
        case CellOp::Set: break;
        case CellOp::Add:
            if (cellText && valueText) {
                std::string joined = RValue_GetStringOrEmpty(cell);
                joined += RValue_GetStringOrEmpty(value);
                RValue_SetString(cell, joined.c_str());
                return;
            }
            if (!cellText && !valueText && !IsObject(cell) && !IsObject(value)) {
                const double sum = RValue_ToReal(cell) + RValue_ToReal(value);
                RValue_FreeIfNeeded(cell);
                RValue_InitReal(cell, sum);
                return;
            }
            break;
        case CellOp::Multiply: {
            if (cellText || valueText) return;
            const double product = RValue_ToReal(cell) * RValue_ToReal(value);
            RValue_FreeIfNeeded(cell);
            RValue_InitReal(cell, product);
            return;
        }
    }
    TouchProxy(grid, value);
    RValue plain = *value;
    plain.kind &= KIND_MASK;
    // A grid without a proxy holds nothing collectable: no context to push.
    if (grid->m_proxy == nullptr) {
        DS_Store(cell, &plain);
        return;
    }
    DsGCContext context(grid->m_proxy);
    DS_Store(cell, &plain);
}

// True, with the coordinate 0..size-1 a real truncates to toward zero (as
// the integer reader truncates it), for exactly the reals in (-1, size);
// NaN and the infinities give false.
inline bool RealCellCoordinate(double v, int32_t size, int32_t* out) {
#if defined(__SSE2__)
    // The truncating conversion gives INT32_MIN for NaN and for reals past
    // the int32 range; the unsigned compare refuses it with every other
    // coordinate outside 0..size-1.
    const int32_t t = _mm_cvttsd_si32(_mm_set_sd(v));
    *out = t;
    return static_cast<uint32_t>(t) < static_cast<uint32_t>(size);
#else
    *out = v > -1.0 && v < size ? static_cast<int32_t>(v) : 0;
    return v > -1.0 && v < size;
#endif
}

// The cell of a one-cell builtin when the grid argument references a live
// grid and both coordinates are reals that truncate to a cell inside it;
// false sends the call through the full readers (their conversions, their
// reports and the out-of-bounds line).
inline bool PlainCellArg(RValue* args, CDS_Grid** gridOut, RValue** cellOut) {
    const RValue& ref = args[0];
    if (ref.kind != VALUE_REF || Ref_Type(ref.v64) != DS_TAG_GRID || args[1].kind != VALUE_REAL ||
        args[2].kind != VALUE_REAL)
        return false;
    CDS_Grid* grid = Stdlib_State().ds.grids.Get(Ref_Index(ref.v64));
    if (grid == nullptr) return false;
    int32_t x, y;
    if (!RealCellCoordinate(args[1].real, grid->m_width, &x) || !RealCellCoordinate(args[2].real, grid->m_height, &y))
        return false;
    *gridOut = grid;
    *cellOut = grid->Cell(x, y);
    return true;
}

// True for a value stored or replaced by plain bits in a grid without a
// collector proxy: nothing to count, nothing the collector must see.
inline bool PlainCellValue(const RValue* value) {
    return !RValue_NeedsRelease(value->kind) && !DS_Collectable(value);
}

void PrintOutside(int32_t index, const CDS_Grid* grid, int32_t x, int32_t y, bool writing) {
    ReleaseConsole->Output("Grid %d, index out of bounds %s [%d,%d] - size is [%d,%d]\n", index,
                           writing ? "writing" : "reading", x, y, grid->m_width, grid->m_height);
}

// One-cell operation: a cell outside the grid prints the writing line and
// changes nothing. `previous` (when given) receives the cell before the write.
void CellOperation(RValue* args, CellOp op, RValue* previous) {
    int32_t index = -1;
    CDS_Grid* grid = DsGrid_Arg(args, 0, &index);
    if (grid == nullptr) return;
    const int32_t x = Arg_GetInt32(args, 1), y = Arg_GetInt32(args, 2);
    if (!grid->Inside(x, y)) {
        PrintOutside(index, grid, x, y, true);
        return;
    }
    if (previous != nullptr) DS_CopyOut(previous, grid->Cell(x, y));
    Apply(grid, op, grid->Cell(x, y), &args[3]);
}


void RegionOperation(RValue* args, CellOp op) {
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    DsGrid_ForRegion(grid, DsGrid_RegionArgs(grid, args, 1), [&](int32_t x, int32_t y) {
        Apply(grid, op, grid->Cell(x, y), &args[5]);
        return true;
    });
}

void DiskOperation(RValue* args, CellOp op) {
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    DsGrid_ForDisk(grid, Arg_GetReal(args, 1), Arg_GetReal(args, 2), Arg_GetReal(args, 3), [&](int32_t x, int32_t y) {
        Apply(grid, op, grid->Cell(x, y), &args[4]);
        return true;
    });
}

// Grid-region copy with the source clamped to the source grid and the walk
// direction chosen so an overlapping copy reads every cell before it is written.
void GridRegionOperation(RValue* args, CellOp op) {
    CDS_Grid* grid = DsGrid_Arg(args);
    CDS_Grid* source = grid ? DsGrid_Arg(args, 1) : nullptr;
    if (source == nullptr || source->m_cells == nullptr || grid->m_cells == nullptr) return;
    DsGridSpan s = DsGrid_Region(source, Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), Arg_GetInt32(args, 4),
                      Arg_GetInt32(args, 5));
    const int64_t dx = static_cast<int64_t>(Arg_GetInt32(args, 6)) - s.x1;
    const int64_t dy = static_cast<int64_t>(Arg_GetInt32(args, 7)) - s.y1;
    if (s.x1 > s.x2 || s.y1 > s.y2) return;
    if (grid->m_proxy == nullptr && source->m_proxy != nullptr) DS_EnsureProxy(&grid->m_proxy, DS_KIND_GRID, grid);
    const bool xDown = dx > 0, yDown = dy > 0;
    const int32_t width = s.x2 - s.x1 + 1, height = s.y2 - s.y1 + 1;
    for (int32_t i = 0; i < width; ++i) {
        const int32_t sx = xDown ? s.x2 - i : s.x1 + i;
        for (int32_t j = 0; j < height; ++j) {
            const int32_t sy = yDown ? s.y2 - j : s.y1 + j;
            const int64_t tx = sx + dx, ty = sy + dy;
            if (!grid->Inside(tx, ty)) continue;
            RValue value;
            RValue_Copy(&value, source->Cell(sx, sy));
            Apply(grid, op, grid->Cell(static_cast<int32_t>(tx), static_cast<int32_t>(ty)), &value);
            RValue_FreeIfNeeded(&value);
        }
    }
}

// --- builtins ----------------------------------------------------------------------------

BUILTIN(F_DsGridCreate) {
    const int32_t width = Arg_GetInt32(args, 0), height = Arg_GetInt32(args, 1);
    DS_MakeRef(result, DS_KIND_GRID, DS_CreateGrid(width, height));
}

BUILTIN(F_DsGridDestroy) {
    RValue_InitUndefined(result);
    int32_t index = -1;
    if (DsGrid_Arg(args, 0, &index) != nullptr) delete DS_Grids().Take(index);
}

BUILTIN(F_DsGridCopy) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = DsGrid_Arg(args);
    CDS_Grid* source = grid ? DsGrid_Arg(args, 1) : nullptr;
    if (source == nullptr || source == grid) return;
    if (!grid->ResizeAll(source->m_width, source->m_height)) {
        ReportError("ds_grid_copy :: grid is too large");
        return;
    }
    if (grid->m_proxy == nullptr && source->m_proxy != nullptr) DS_EnsureProxy(&grid->m_proxy, DS_KIND_GRID, grid);
    DsGCContext context(grid->m_proxy);
    for (int64_t i = 0; i < source->CellCount(); ++i) DS_Store(&grid->m_cells[i], &source->m_cells[i]);
}

BUILTIN(F_DsGridResize) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    const int32_t width = Arg_GetInt32(args, 1), height = Arg_GetInt32(args, 2);
    // The same size keeps every cell where it is: nothing to move.
    if (width == grid->m_width && height == grid->m_height) return;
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
        const int32_t w = std::min(old.m_width, grid->m_width), h = std::min(old.m_height, grid->m_height);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) DS_Store(grid->Cell(x, y), old.Cell(x, y));
    }
}

BUILTIN(F_DsGridWidth) {
    RValue_InitReal(result, 0);
    if (CDS_Grid* grid = DsGrid_Arg(args)) RValue_InitReal(result, grid->m_width);
}

BUILTIN(F_DsGridHeight) {
    RValue_InitReal(result, 0);
    if (CDS_Grid* grid = DsGrid_Arg(args)) RValue_InitReal(result, grid->m_height);
}

BUILTIN(F_DsGridClear) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    const RValue* value = &args[1];
    const int64_t count = grid->CellCount();
    // A plain value over cells that hold plain values: stored by bits; the
    // first cell that holds a counted value takes the full store from there.
    int64_t i = 0;
    if (grid->m_proxy == nullptr && PlainCellValue(value)) {
        RValue plain = *value;
        plain.kind &= KIND_MASK;
        // Each cell is one 16-byte store.
        RValue* cell = grid->m_cells;
        RValue* const end = cell + count;
        for (; cell != end && !RValue_NeedsRelease(cell->kind); ++cell)
            std::memcpy(static_cast<void*>(cell), &plain, sizeof(RValue));
        i = cell - grid->m_cells;
    }
    for (; i < count; ++i) Apply(grid, CellOp::Set, &grid->m_cells[i], value);
}

[[gnu::noinline]] void GridSetFull(RValue* args) { CellOperation(args, CellOp::Set, nullptr); }

BUILTIN(F_DsGridSet) {
    RValue_InitUndefined(result);
    CDS_Grid* grid;
    RValue* cell;
    const RValue* value = &args[3];
    if (PlainCellArg(args, &grid, &cell) && grid->m_proxy == nullptr && PlainCellValue(value) &&
        !RValue_NeedsRelease(cell->kind)) [[likely]] {
        *cell = *value;
        cell->kind &= KIND_MASK;
        return;
    }
    GridSetFull(args);
}
BUILTIN(F_DsGridAdd) { RValue_InitUndefined(result); CellOperation(args, CellOp::Add, nullptr); }
BUILTIN(F_DsGridMultiply) {
    RValue_InitUndefined(result);
    CellOperation(args, CellOp::Multiply, nullptr);
}

BUILTIN(F_DsGridSetPre) {
    RValue_InitUndefined(result);
    int32_t index = -1;
    CDS_Grid* grid = DsGrid_Arg(args, 0, &index);
    if (grid == nullptr) return;
    const int32_t x = Arg_GetInt32(args, 1), y = Arg_GetInt32(args, 2);
    if (!grid->Inside(x, y)) {
        PrintOutside(index, grid, x, y, true);
        return;
    }
    DS_CopyOut(result, &args[3]);
    Apply(grid, CellOp::Set, grid->Cell(x, y), &args[3]);
}

BUILTIN(F_DsGridSetPost) {
    RValue_InitUndefined(result);
    CellOperation(args, CellOp::Set, result);
}

[[gnu::noinline]] void GridGetFull(RValue* result, RValue* args) {
    int32_t index = -1;
    CDS_Grid* grid = DsGrid_Arg(args, 0, &index);
    if (grid == nullptr) return;
    const int32_t x = Arg_GetInt32(args, 1), y = Arg_GetInt32(args, 2);
    if (!grid->Inside(x, y)) {
        if (ReleaseMode_IsSafe()) PrintOutside(index, grid, x, y, false);
        return;
    }
    DS_CopyOut(result, grid->Cell(x, y));
}

// The plain cell is copied over the whole result; every other read starts
// from undefined.
BUILTIN(F_DsGridGet) {
    CDS_Grid* grid;
    RValue* cell;
    if (PlainCellArg(args, &grid, &cell) && !RValue_NeedsRelease(cell->kind)) [[likely]] {
        *result = *cell;
        result->kind &= KIND_MASK;
        return;
    }
    RValue_InitUndefined(result);
    GridGetFull(result, args);
}

BUILTIN(F_DsGridSetRegion) { RValue_InitUndefined(result); RegionOperation(args, CellOp::Set); }
BUILTIN(F_DsGridAddRegion) { RValue_InitUndefined(result); RegionOperation(args, CellOp::Add); }
BUILTIN(F_DsGridMultiplyRegion) {
    RValue_InitUndefined(result);
    RegionOperation(args, CellOp::Multiply);
}
BUILTIN(F_DsGridSetDisk) { RValue_InitUndefined(result); DiskOperation(args, CellOp::Set); }
BUILTIN(F_DsGridAddDisk) { RValue_InitUndefined(result); DiskOperation(args, CellOp::Add); }
BUILTIN(F_DsGridMultiplyDisk) {
    RValue_InitUndefined(result);
    DiskOperation(args, CellOp::Multiply);
}
BUILTIN(F_DsGridSetGridRegion) {
    RValue_InitUndefined(result);
    GridRegionOperation(args, CellOp::Set);
}
BUILTIN(F_DsGridAddGridRegion) {
    RValue_InitUndefined(result);
    GridRegionOperation(args, CellOp::Add);
}
BUILTIN(F_DsGridMultiplyGridRegion) {
    RValue_InitUndefined(result);
    GridRegionOperation(args, CellOp::Multiply);
}

}  // namespace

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
        ReportError("Error, grid sizes do not match (mp_grid_to_ds_grid) ");
        return true;
    }
    for (int32_t y = 0; y < grid->m_height; ++y)
        for (int32_t x = 0; x < grid->m_width; ++x) {
            RValue_FreeIfNeeded(grid->Cell(x, y));
            RValue_InitReal(grid->Cell(x, y), motion->GetCell(x, y));
        }
    return true;
}

void DsGrid_RegisterQueryBuiltins();

void DsGrid_RegisterBuiltins() {
    DsGrid_RegisterQueryBuiltins();
    static const BuiltinEntry kEntries[] = {
        {"ds_grid_create", F_DsGridCreate, 2},
        {"ds_grid_destroy", F_DsGridDestroy, 1},
        {"ds_grid_copy", F_DsGridCopy, 2},
        {"ds_grid_resize", F_DsGridResize, 3},
        {"ds_grid_width", F_DsGridWidth, 1},
        {"ds_grid_height", F_DsGridHeight, 1},
        {"ds_grid_clear", F_DsGridClear, 2},
        {"ds_grid_set", F_DsGridSet, 4},
        {"ds_grid_set_pre", F_DsGridSetPre, 4},
        {"ds_grid_set_post", F_DsGridSetPost, 4},
        {"ds_grid_add", F_DsGridAdd, 4},
        {"ds_grid_multiply", F_DsGridMultiply, 4},
        {"ds_grid_get", F_DsGridGet, 3},
        {"ds_grid_set_region", F_DsGridSetRegion, 6},
        {"ds_grid_add_region", F_DsGridAddRegion, 6},
        {"ds_grid_multiply_region", F_DsGridMultiplyRegion, 6},
        {"ds_grid_set_disk", F_DsGridSetDisk, 5},
        {"ds_grid_add_disk", F_DsGridAddDisk, 5},
        {"ds_grid_multiply_disk", F_DsGridMultiplyDisk, 5},
        {"ds_grid_set_grid_region", F_DsGridSetGridRegion, 8},
        {"ds_grid_add_grid_region", F_DsGridAddGridRegion, 8},
        {"ds_grid_multiply_grid_region", F_DsGridMultiplyGridRegion, 8},
    };
    RegisterBuiltins(kEntries);
}
