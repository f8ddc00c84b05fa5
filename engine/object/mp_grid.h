// Motion-planning grids: cells over the room, each free (0) or forbidden
// (-1), with a breadth-first search for a shortest cell route written into a
// path. Grids are named by their slot in the grid table and live until
// destroyed or shut-down; they are not tied to rooms.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
class CPath;

class CGrid {
public:
    // The caller checks the sizes (MPGrid_Create).
    CGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight);
    virtual ~CGrid() = default;

    // -1 for a cell outside the grid.
    int32_t GetCell(int32_t h, int32_t v) const;
    // Nothing for a cell outside the grid.
    void SetCell(int32_t h, int32_t v, int32_t value);
    void ClearAll();
    // Every cell the rectangle touches becomes `value` (-1 forbid, 0 free).
    void FillRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value);
    // Forbids the cells the instance's box (or, precise, its mask) covers.
    void AddInstance(CInstance* instance, bool precise);
    // Shortest cell route from start to goal into the path; false (path
    // unchanged) when either end is outside the grid or forbidden, or no
    // route exists.
    bool FindPath(CPath* path, int32_t xstart, int32_t ystart, int32_t xgoal, int32_t ygoal, bool diagonals);

    // Room rectangle of a cell, from its top-left corner to the next cell's.
    void CellRectangle(int32_t h, int32_t v, float* x1, float* y1, float* x2, float* y2) const;
    int32_t HCells() const { return m_hcells; }
    int32_t VCells() const { return m_vcells; }

private:
    // Cell number of a room point, or -1 outside the grid.
    int32_t CellOf(int32_t x, int32_t y) const;
    float CentreX(int32_t h) const;
    float CentreY(int32_t v) const;
    void BuildPath(CPath* path, int32_t startCell, int32_t goalCell, int32_t xstart, int32_t ystart, int32_t xgoal,
                   int32_t ygoal, bool diagonals) const;

    int32_t m_left, m_top, m_cellWidth, m_cellHeight, m_hcells, m_vcells;
    std::vector<int32_t> m_cells;  // column by column: cell (h, v) is h * vcells + v
};

// Largest number of cells a grid may have.
constexpr int64_t kMPGridMaxCells = int64_t(1) << 26;

// New grid in the lowest empty slot; -1 (reported) for cell sizes below 1,
// negative counts or more than kMPGridMaxCells cells.
int32_t MPGrid_Create(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth,
                      int32_t cellHeight);
CGrid* MPGrid_Get(int32_t id);
void MPGrid_Destroy(int32_t id);
// Number of grids; the last used id and the table size.
int32_t MPGrid_CountUsed(int32_t* lastUsed, int32_t* tableSize);

