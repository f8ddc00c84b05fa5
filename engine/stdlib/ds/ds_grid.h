// CDS_Grid: the script grid, width x height values addressed by column and
// row (cell (x, y) is element x + y * width).
#pragma once

#include <cstdint>

#include "engine/value/value.h"

class DS_GCProxy;

class CDS_Grid {
public:
    CDS_Grid() = default;
    ~CDS_Grid() { Free(); }
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    // Releases every cell and makes the grid width x height cells of the real
    // 0 (no storage when either is 0 or below). False, with the grid left
    // empty at 0 x 0, when the size is too large to allocate.
    bool ResizeAll(int32_t width, int32_t height);
    void Free();
    bool Inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    RValue* Cell(int32_t x, int32_t y) const { return &m_cells[x + static_cast<int64_t>(y) * m_width]; }
    int64_t CellCount() const { return m_cells ? static_cast<int64_t>(m_width) * m_height : 0; }

    RValue* m_cells = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    DS_GCProxy* m_proxy = nullptr;
};

// Largest cell count a grid may have.
constexpr int64_t DS_GRID_MAX_CELLS = int64_t(1) << 27;

// A new grid of that size in the lowest free slot; its index.
int32_t DS_CreateGrid(int32_t width, int32_t height);

// Direct cell access for compiled code. A grid index naming no grid reports
// "Data structure with index does not exist."; coordinates outside the grid
// print the reading or writing line (reads only in checked mode) and the get
// gives undefined. Writes are always bounds-checked.
void Fast_DsGridGet(RValue* result, int32_t grid, int32_t x, int32_t y);
void Fast_DsGridSet(int32_t grid, int32_t x, int32_t y, const RValue* value);

// Copies a motion grid's cells (0 or -1) into the data-structure grid of that
// index (a size mismatch is reported); false when that grid does not exist.
class CGrid;
bool DsGrid_FromMotionGrid(const CGrid* motion, int32_t index);

void DsGrid_RegisterBuiltins();
