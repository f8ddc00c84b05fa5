// CDS_Grid storage: sizing with overflow and memory checks, release, and the
// grid creation helper.
#include "engine/stdlib/ds/ds_grid.h"

#include <cstdlib>
#include <new>

#include "engine/core/error.h"
#include "engine/stdlib/ds/ds_registry.h"

bool CDS_Grid::ResizeAll(int32_t width, int32_t height) {
    const int64_t count = CellCount();
    for (int64_t i = 0; i < count; ++i) RValue_FreeIfNeeded(&m_cells[i]);
    std::free(m_cells);
    m_cells = nullptr;
    m_width = width;
    m_height = height;
    if (width <= 0 || height <= 0) return true;
    const int64_t cells = static_cast<int64_t>(width) * height;
    if (cells > DS_GRID_MAX_CELLS) {
        m_width = m_height = 0;
        return false;
    }
    // All-zero bytes are the real 0.
    m_cells = static_cast<RValue*>(std::calloc(static_cast<size_t>(cells), sizeof(RValue)));
    if (m_cells == nullptr) {
        m_width = m_height = 0;
        return false;
    }
    return true;
}

void CDS_Grid::Free() {
    ResizeAll(0, 0);
    DS_DetachProxy(&m_proxy);
}

int32_t DS_CreateGrid(int32_t width, int32_t height) {
    auto* grid = new CDS_Grid();
    const int32_t index = DS_Grids().Add(grid);
    // Reported once the grid is in its table (a report may unwind).
    if (!grid->ResizeAll(width, height)) {
        ReportError("ds_grid_create :: grid of %d x %d cells is too large", width, height);
    }
    return index;
}
