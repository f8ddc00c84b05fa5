// The ds_grid builtins that read: largest and smallest cells, sums and means,
// value searches, row sorting, shuffling, the motion-grid conversion and the
// text form.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/object/mp_grid.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_grid_walk.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/ds/ds_text_form.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Chooses the largest or smallest cell (first of equals) of a region or disk.
template <class Walk>
void Extreme(RValue* result, const CDS_Grid* grid, bool largest, const char* name, Walk&& walk) {
    RValue_InitUndefined(result);
    const RValue* choice = nullptr;
    bool mixed = false;
    walk([&](int32_t x, int32_t y) {
        const RValue* cell = grid->Cell(x, y);
        if (choice == nullptr) {
            choice = cell;
            return true;
        }
        if ((RValue_Kind(cell) == VALUE_STRING) != (RValue_Kind(choice) == VALUE_STRING)) mixed = true;
        const int order = DS_Compare(cell, choice);
        if (order != 2 && (largest ? order > 0 : order < 0)) choice = cell;
        return true;
    });
    if (mixed && ReleaseMode_IsSafe()) {
        ReleaseConsole->Output("Warning:: %s called on grid with mix of strings and numerical values\n", name);
    }
    if (choice != nullptr) DS_CopyOut(result, choice);
}

// Finds the first cell equal to the value: result 1/0, or x or y (-1 when none).
enum class Found { Exists, X, Y };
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

void RegionExtreme(RValue* result, RValue* args, bool largest, const char* name) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    const DsGridSpan s = DsGrid_RegionArgs(grid, args, 1);
    Extreme(result, grid, largest, name, [&](auto&& fn) { DsGrid_ForRegion(grid, s, fn); });
}

void DiskExtreme(RValue* result, RValue* args, bool largest, const char* name) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    const double xm = Arg_GetReal(args, 1), ym = Arg_GetReal(args, 2), r = Arg_GetReal(args, 3);
    Extreme(result, grid, largest, name, [&](auto&& fn) { DsGrid_ForDisk(grid, xm, ym, r, fn); });
}

BUILTIN(F_DsGridGetMax) { RegionExtreme(result, args, true, "ds_grid_get_max"); }
BUILTIN(F_DsGridGetMin) { RegionExtreme(result, args, false, "ds_grid_get_min"); }
BUILTIN(F_DsGridGetDiskMax) { DiskExtreme(result, args, true, "ds_grid_get_disk_max"); }
BUILTIN(F_DsGridGetDiskMin) { DiskExtreme(result, args, false, "ds_grid_get_disk_min"); }

BUILTIN(F_DsGridGetSum) {
    RValue_InitReal(result, 0);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    double sum = 0;
    DsGrid_ForRegion(grid, DsGrid_RegionArgs(grid, args, 1), [&](int32_t x, int32_t y) {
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
        if (cell->kind == VALUE_REAL) {
            *sum += cell->real;
            ++*count;
        }
        return true;
    });
}

BUILTIN(F_DsGridGetMean) {
    RValue_InitReal(result, 0);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    double sum = 0;
    int64_t count = 0;
    const DsGridSpan s = DsGrid_RegionArgs(grid, args, 1);
    PlainStatistics(grid, &sum, &count, [&](auto&& fn) { DsGrid_ForRegion(grid, s, fn); });
    RValue_InitReal(result, count ? sum / static_cast<double>(count) : 0.0);
}

void DiskStatistic(RValue* result, RValue* args, bool mean) {
    RValue_InitReal(result, 0);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    double sum = 0;
    int64_t count = 0;
    const double xm = Arg_GetReal(args, 1), ym = Arg_GetReal(args, 2), r = Arg_GetReal(args, 3);
    PlainStatistics(grid, &sum, &count, [&](auto&& fn) { DsGrid_ForDisk(grid, xm, ym, r, fn); });
    RValue_InitReal(result, mean ? (count ? sum / static_cast<double>(count) : 0.0) : sum);
}

BUILTIN(F_DsGridGetDiskSum) { DiskStatistic(result, args, false); }
BUILTIN(F_DsGridGetDiskMean) { DiskStatistic(result, args, true); }

void RegionSearch(RValue* result, RValue* args, Found what) {
    RValue_InitReal(result, what == Found::Exists ? 0 : -1);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    const DsGridSpan s = DsGrid_RegionArgs(grid, args, 1);
    Search(result, grid, &args[5], what, [&](auto&& fn) { DsGrid_ForRegion(grid, s, fn); });
}

void DiskSearch(RValue* result, RValue* args, Found what) {
    RValue_InitReal(result, what == Found::Exists ? 0 : -1);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    const double xm = Arg_GetReal(args, 1), ym = Arg_GetReal(args, 2), r = Arg_GetReal(args, 3);
    Search(result, grid, &args[4], what, [&](auto&& fn) { DsGrid_ForDisk(grid, xm, ym, r, fn); });
}

BUILTIN(F_DsGridValueExists) { RegionSearch(result, args, Found::Exists); }
BUILTIN(F_DsGridValueX) { RegionSearch(result, args, Found::X); }
BUILTIN(F_DsGridValueY) { RegionSearch(result, args, Found::Y); }
BUILTIN(F_DsGridValueDiskExists) { DiskSearch(result, args, Found::Exists); }
BUILTIN(F_DsGridValueDiskX) { DiskSearch(result, args, Found::X); }
BUILTIN(F_DsGridValueDiskY) { DiskSearch(result, args, Found::Y); }

struct RowKey {
    const RValue* cell;
    int32_t row;
};

// A row key of a column of plain reals: the number itself, so the sort reads
// no cell.
struct RealRowKey {
    double key;
    int32_t row;
};

// DS_SortAscending of two reals: equal within the epsilon.
inline int RealOrder(double a, double b, double epsilon) {
    const double d = a - b;
    if (std::fabs(d) <= epsilon) return 0;
    return d < 0 ? -1 : 1;
}

// A stable merge sort of the row keys through `scratch` (as long as `rows`):
// rows with equal keys keep their order, and a comparison that is not
// consistent (mixed kinds) never reaches outside the two arrays.
// The real-key form makes exactly the same comparisons in the same order as
// the general one, so both give the same row order for the same column.
template <class Key, class Order>
void SortRows(std::vector<Key>& rows, std::vector<Key>& scratch, bool ascending, const Order& compare) {
    const size_t n = rows.size();
    Key* from = rows.data();
    Key* to = scratch.data();
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t left = 0; left < n; left += 2 * width) {
            const size_t middle = std::min(left + width, n), right = std::min(left + 2 * width, n);
            size_t i = left, j = middle, k = left;
            while (i < middle && j < right) {
                const int order = compare(from[j], from[i]);
                to[k++] = (ascending ? order < 0 : order > 0) ? from[j++] : from[i++];
            }
            while (i < middle) to[k++] = from[i++];
            while (j < right) to[k++] = from[j++];
        }
        std::swap(from, to);
    }
    if (from != rows.data()) std::copy(from, from + n, rows.data());
}

// The stable order of a column of few distinct reals, placed by counting:
// when every two distinct keys lie further apart than the epsilon (and all
// are finite), "equal within the epsilon" is plain equality and the merge
// sort's order is the one stable order by key, which counting gives in two
// passes: the rows are classed by key, then each row is moved whole into
// the place of its class. False, with nothing changed, when the keys do not
// qualify (more than kMaxKeys distinct keys, keys closer than the epsilon,
// NaN or an infinity): the merge sort then decides, ties within the epsilon
// included. Every cell of the column must hold a real.
// Cells laid out for a grid the sort hands its old cells back into: the
// grid takes the sorted cells by pointer, the sort keeps the grid's old
// block for next time (grid cells are malloc blocks, see ds_grid.cpp).
struct CellBlock {
    RValue* cells = nullptr;
    size_t capacity = 0;
    CellBlock() = default;
    CellBlock(const CellBlock&) = delete;
    CellBlock& operator=(const CellBlock&) = delete;
    ~CellBlock() { std::free(cells); }
    // Room for `count` cells; false when memory runs out.
    bool Reserve(size_t count) {
        if (capacity >= count) return true;
        std::free(cells);
        cells = static_cast<RValue*>(std::malloc(count * sizeof(RValue)));
        capacity = cells != nullptr ? count : 0;
        return cells != nullptr;
    }
    // The grid takes the block's cells; the block takes the grid's.
    void SwapInto(CDS_Grid* grid, size_t count) {
        std::swap(grid->m_cells, cells);
        capacity = count;
    }
};

// The class of each distinct key, found through a small open-addressing
// table keyed by the key's bits (-0 is made +0 first: the two compare
// equal). At most kMaxKeys classes.
class KeyClasses {
public:
    static constexpr int kMaxKeys = 16;
    // The class of `value` (finite), a new one when unseen; -1 when the
    // classes are full.
    int Find(double value) {
        const double key = value + 0.0;
        uint64_t bits;
        std::memcpy(&bits, &key, sizeof bits);
        for (uint32_t at = Slot(bits);; at = (at + 1) & (kSlots - 1)) {
            const int found = m_slot[at];
            if (found < 0) {
                if (m_count == kMaxKeys) return -1;
                m_slot[at] = static_cast<int8_t>(m_count);
                m_bits[m_count] = bits;
                m_keys[m_count] = value;
                return m_count++;
            }
            if (m_bits[found] == bits) return found;
        }
    }
    int Count() const { return m_count; }
    double Key(int k) const { return m_keys[k]; }

private:
    static constexpr uint32_t kSlots = 64;
    static uint32_t Slot(uint64_t bits) { return static_cast<uint32_t>((bits * 0x9E3779B97F4A7C15ull) >> 58); }

    int8_t m_slot[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                             -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                             -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    uint64_t m_bits[kMaxKeys] = {};
    double m_keys[kMaxKeys] = {};
    int m_count = 0;
};

// The stable order of a column of few distinct reals, placed by counting:
// when every two distinct keys lie further apart than the epsilon (and all
// are finite), "equal within the epsilon" is plain equality and the merge
// sort's order is the one stable order by key, which counting gives in two
// passes: the rows are classed by key, then each row is moved whole into
// the place of its class. False, with nothing changed, when the keys do not
// qualify (more than kMaxKeys distinct keys, keys closer than the epsilon,
// NaN or an infinity) or memory runs out: the merge sort then decides, ties
// within the epsilon included. Every cell of the column must hold a real.
bool SortGridByFewKeys(CDS_Grid* grid, int32_t column, bool ascending, double epsilon, std::vector<uint8_t>& classes,
                       CellBlock& moved) {
    constexpr int kMaxKeys = KeyClasses::kMaxKeys;
    KeyClasses found;
    const size_t height = static_cast<size_t>(grid->m_height), width = static_cast<size_t>(grid->m_width);
    classes.resize(height);
    uint8_t* const classOf = classes.data();
    int last = -1;
    double lastKey = 0.0;
    const RValue* key = grid->Cell(column, 0);
    for (size_t y = 0; y < height; ++y, key += width) {
        const double value = key->real;
        if (!std::isfinite(value)) return false;
        // A run of equal keys keeps its class without a look-up.
        if (last < 0 || lastKey != value) {
            last = found.Find(value);
            if (last < 0) return false;
            lastKey = found.Key(last);
        }
        classOf[y] = static_cast<uint8_t>(last);
    }
    const int count = found.Count();
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b)
            if (!(std::fabs(found.Key(a) - found.Key(b)) > epsilon)) return false;
    // The place of each key in the sorted order, the size of each class,
    // then the first row of each class in the sorted grid.
    int rank[kMaxKeys];
    for (int a = 0; a < count; ++a) {
        int before = 0;
        for (int b = 0; b < count; ++b)
            if (ascending ? found.Key(b) < found.Key(a) : found.Key(b) > found.Key(a)) ++before;
        rank[a] = before;
    }
    size_t sizes[kMaxKeys] = {};
    for (size_t y = 0; y < height; ++y) ++sizes[rank[classOf[y]]];
    size_t starts[kMaxKeys];
    size_t at = 0;
    for (int r = 0; r < count; ++r) {
        starts[r] = at;
        at += sizes[r];
    }
    // The next place of each class's rows.
    size_t place[kMaxKeys];
    for (int a = 0; a < count; ++a) place[a] = starts[rank[a]];
    const size_t cells = height * width;
    if (!moved.Reserve(cells)) return false;
    // Cells move bitwise, a row at a time: every value keeps its one
    // reference. The grid then takes the moved cells as its own.
    const RValue* row = grid->m_cells;
    RValue* const base = moved.cells;
    if (width == 2) {
        // Two columns (a key beside what it orders, as a drawing grid holds
        // them): each row is one copy of a known size.
        for (size_t y = 0; y < height; ++y, row += 2)
            std::memcpy(static_cast<void*>(base + place[classOf[y]]++ * 2), row, 2 * sizeof(RValue));
    } else {
        for (size_t y = 0; y < height; ++y, row += width) {
            RValue* to = base + place[classOf[y]]++ * width;
            for (size_t x = 0; x < width; ++x) std::memcpy(static_cast<void*>(to + x), row + x, sizeof(RValue));
        }
    }
    moved.SwapInto(grid, cells);
    return true;
}

BUILTIN(F_DsGridSort) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr) return;
    const int32_t column = Arg_GetInt32(args, 1);
    const bool ascending = Arg_GetBool(args, 2);
    if (column < 0 || column >= grid->m_width || grid->m_cells == nullptr) return;
    // The row keys and the moved cells reuse their storage from call to call
    // (a game sorts its drawing grid every frame).
    static std::vector<RowKey> rows, scratch;
    static std::vector<RealRowKey> realRows, realScratch;
    static std::vector<RValue> moved;
    static std::vector<uint8_t> classes;
    static CellBlock placed;
    const size_t height = static_cast<size_t>(grid->m_height);
    bool allReal = true;
    for (int32_t y = 0; y < grid->m_height && allReal; ++y) allReal = RValue_Kind(grid->Cell(column, y)) == VALUE_REAL;
    // The source row of each sorted row.
    const auto sourceRow = [&](int32_t y) { return allReal ? realRows[static_cast<size_t>(y)].row : rows[static_cast<size_t>(y)].row; };
    if (allReal) {
        const double epsilon = DS_Epsilon();
        if (SortGridByFewKeys(grid, column, ascending, epsilon, classes, placed)) return;
        realRows.resize(height);
        realScratch.resize(height);
        for (int32_t y = 0; y < grid->m_height; ++y)
            realRows[static_cast<size_t>(y)] = RealRowKey{grid->Cell(column, y)->real, y};
        SortRows(realRows, realScratch, ascending, [epsilon](const RealRowKey& a, const RealRowKey& b) {
            return RealOrder(a.key, b.key, epsilon);
        });
    } else {
        rows.resize(height);
        scratch.resize(height);
        for (int32_t y = 0; y < grid->m_height; ++y) rows[static_cast<size_t>(y)] = RowKey{grid->Cell(column, y), y};
        SortRows(rows, scratch, ascending,
                 [](const RowKey& a, const RowKey& b) { return DS_SortAscending(a.cell, b.cell); });
    }
    // Cells move bitwise: every value keeps its one reference.
    moved.resize(static_cast<size_t>(grid->CellCount()));
    for (int32_t y = 0; y < grid->m_height; ++y) {
        const int32_t from = sourceRow(y);
        for (int32_t x = 0; x < grid->m_width; ++x)
            moved[static_cast<size_t>(x + static_cast<int64_t>(y) * grid->m_width)] = *grid->Cell(x, from);
    }
    std::memcpy(static_cast<void*>(grid->m_cells), moved.data(), moved.size() * sizeof(RValue));
}

BUILTIN(F_DsGridShuffle) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = DsGrid_Arg(args);
    if (grid == nullptr || grid->m_cells == nullptr) return;
    const int64_t rounds = grid->CellCount() * 8;
    for (int64_t i = 0; i < rounds; ++i) {
        const int32_t x1 = ArrayBuiltins_RandomBelow(grid->m_width), x2 = ArrayBuiltins_RandomBelow(grid->m_width);
        const int32_t y1 = ArrayBuiltins_RandomBelow(grid->m_height), y2 = ArrayBuiltins_RandomBelow(grid->m_height);
        if (x1 == x2 && y1 == y2) continue;
        std::swap(*grid->Cell(x1, y1), *grid->Cell(x2, y2));
    }
}

BUILTIN(F_DsGridToMpGrid) {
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
                blocked = !number || RValue_ToReal(cell) != 0.0;
            }
            motion->SetCell(x, y, blocked ? -1 : 0);
        }
    }
}

BUILTIN(F_DsGridWrite) {
    RValue_InitUndefined(result);
    if (CDS_Grid* grid = DsGrid_Arg(args)) DsText_WriteGrid(result, grid);
}

BUILTIN(F_DsGridRead) {
    RValue_InitUndefined(result);
    CDS_Grid* grid = DsGrid_Arg(args);
    const char* text = RValue_GetStringOrNull(&args[1]);
    const bool legacy = argc > 2 && Arg_GetInt32(args, 2) > 0;
    if (grid != nullptr && text != nullptr) DsText_ReadGrid(grid, text, legacy);
}

}  // namespace

void DsGrid_RegisterQueryBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"ds_grid_get_max", F_DsGridGetMax, 5},
        {"ds_grid_get_min", F_DsGridGetMin, 5},
        {"ds_grid_get_sum", F_DsGridGetSum, 5},
        {"ds_grid_get_mean", F_DsGridGetMean, 5},
        {"ds_grid_get_disk_max", F_DsGridGetDiskMax, 4},
        {"ds_grid_get_disk_min", F_DsGridGetDiskMin, 4},
        {"ds_grid_get_disk_sum", F_DsGridGetDiskSum, 4},
        {"ds_grid_get_disk_mean", F_DsGridGetDiskMean, 4},
        {"ds_grid_value_exists", F_DsGridValueExists, 6},
        {"ds_grid_value_x", F_DsGridValueX, 6},
        {"ds_grid_value_y", F_DsGridValueY, 6},
        {"ds_grid_value_disk_exists", F_DsGridValueDiskExists, 5},
        {"ds_grid_value_disk_x", F_DsGridValueDiskX, 5},
        {"ds_grid_value_disk_y", F_DsGridValueDiskY, 5},
        {"ds_grid_sort", F_DsGridSort, 3},
        {"ds_grid_shuffle", F_DsGridShuffle, 1},
        {"ds_grid_to_mp_grid", F_DsGridToMpGrid, FUNCTION_ARGS_ANY},
        {"ds_grid_write", F_DsGridWrite, 1},
        {"ds_grid_read", F_DsGridRead, FUNCTION_ARGS_ANY},
    };
    RegisterBuiltins(kEntries);
}
