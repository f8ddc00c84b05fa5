// The shared pieces of the grid builtins: the grid argument, clipped
// regions and the region and disk walks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/stdlib_state.h"

// The grid an argument names, or null after the report. A grid reference
// naming a live grid is looked up here; everything else (numbers, other
// references, reports) goes through the registry's argument reader.
inline CDS_Grid* DsGrid_Arg(RValue* args, int position = 0, int32_t* index = nullptr) {
    if (CDS_Grid* grid = DS_LiveRefEntry(&args[position], DS_TAG_GRID, Stdlib_State().ds.grids, index)) return grid;
    return static_cast<CDS_Grid*>(DS_ArgEntry(args, position, DS_KIND_GRID, index));
}

// A clipped region: columns x1..x2 and rows y1..y2 (empty when x1 > x2 or y1 > y2).
struct DsGridSpan {
    int32_t x1, x2, y1, y2;
};

// The region of two corners in any order, clipped to the grid.
inline DsGridSpan DsGrid_Region(const CDS_Grid* grid, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    return DsGridSpan{std::max(0, std::min(ax, bx)), std::min(grid->m_width - 1, std::max(ax, bx)),
                std::max(0, std::min(ay, by)), std::min(grid->m_height - 1, std::max(ay, by))};
}

// The region of the four integer arguments from `from` on.
inline DsGridSpan DsGrid_RegionArgs(const CDS_Grid* grid, RValue* args, int from) {
    return DsGrid_Region(grid, Arg_GetInt32(args, from), Arg_GetInt32(args, from + 1), Arg_GetInt32(args, from + 2),
                    Arg_GetInt32(args, from + 3));
}

// Cells of the region: x outer, y inner, both ascending; fn returns false to stop.
template <class Fn>
void DsGrid_ForRegion(const CDS_Grid* grid, const DsGridSpan& s, Fn&& fn) {
    if (grid->m_cells == nullptr) return;
    for (int32_t x = s.x1; x <= s.x2; ++x)
        for (int32_t y = s.y1; y <= s.y2; ++y)
            if (!fn(x, y)) return;
}

// Cells of the disk: x outer, y inner, both ascending; fn returns false to stop.
template <class Fn>
void DsGrid_ForDisk(const CDS_Grid* grid, double xm, double ym, double r, Fn&& fn) {
    if (grid->m_cells == nullptr || !std::isfinite(xm) || !std::isfinite(ym) || !std::isfinite(r)) return;
    const double lowX = std::max(0.0, std::floor(xm - r)), highX = std::min(grid->m_width - 1.0, std::ceil(xm + r));
    const double lowY = std::max(0.0, std::floor(ym - r)), highY = std::min(grid->m_height - 1.0, std::ceil(ym + r));
    for (double x = lowX; x <= highX; ++x)
        for (double y = lowY; y <= highY; ++y)
            if ((x - xm) * (x - xm) + (y - ym) * (y - ym) <= r * r) {
                if (!fn(static_cast<int32_t>(x), static_cast<int32_t>(y))) return;
            }
}
