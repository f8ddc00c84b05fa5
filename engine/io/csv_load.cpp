// load_csv: comma-separated text files read into a ds_grid (see csv_load.h).
#include "engine/io/csv_load.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/file/load_save.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/value.h"

namespace {

// Splits one row into its fields.
std::vector<std::string> SplitRow(std::string_view row) {
    std::vector<std::string> fields;
    size_t pos = 0;
    const size_t end = row.size();
    // Each turn yields exactly one field, even an empty one, so a,,b gives three.
    for (;;) {
        std::string field;
        // Only a quote in the field's first place opens quoting; in ab"c it is ordinary text.
        if (pos < end && row[pos] == '"') {
            ++pos;
            while (pos < end) {
                const char c = row[pos];
                if (c != '"') {
                    field.push_back(c);
                    ++pos;
                } else if (pos + 1 == end || row[pos + 1] == ',') {
                    ++pos;  // the closing quote
                    break;
                } else if (row[pos + 1] == '"') {
                    // The test for a closing quote has already failed here, so this is a doubled
                    // quote inside the field: "a""b" becomes a"b.
                    field.push_back('"');
                    pos += 2;
                } else {
                    // A single quote with other text after it is kept and the field stays open:
                    // "a"b" also becomes a"b.
                    field.push_back('"');
                    ++pos;
                }
            }
        } else {
            while (pos < end && row[pos] != ',') field.push_back(row[pos++]);
        }
        fields.push_back(std::move(field));
        // Both branches stop on a comma or at the row's end, so one test is enough. For a, the
        // first field stops at the comma, and the next turn adds the empty one before leaving.
        if (pos >= end) break;
        ++pos;  // the comma; a comma at the row's end leaves one empty field
    }
    return fields;
}

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

BUILTIN(F_LoadCsv) {
    // The failure value is set first, so the early return below needs no result of its own.
    SetReal(result, -1);
    if (RValue_Kind(&args[0]) != VALUE_STRING) {
        ReportError("load_csv - parameter should be a filename");
        return;
    }
    SetReal(result, Csv_LoadGrid(RValue_GetStringOrEmpty(&args[0])));
}

}  // namespace

CsvTable Csv_Parse(const char* text, size_t length) {
    CsvTable table;
    if (text == nullptr) return table;
    const void* zero = std::memchr(text, 0, length);
    // Cutting the length here keeps the zero byte and whatever follows it out of the row search.
    if (zero != nullptr) length = static_cast<size_t>(static_cast<const char*>(zero) - text);
    const std::string_view all(text, length);
    size_t start = 0;
    while (start < all.size()) {
        size_t stop = all.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) stop = all.size();
        if (stop > start) table.rows.push_back(SplitRow(all.substr(start, stop - start)));
        start = stop + 1;  // CR LF is a row end and an empty line, which makes no row
    }
    // Later rows have no influence on the width, whether they are longer or shorter.
    if (!table.rows.empty()) table.columns = static_cast<int32_t>(table.rows.front().size());
    return table;
}

int32_t Csv_LoadGrid(const char* name) {
    if (name == nullptr) return -1;
    std::vector<uint8_t> bytes;
    if (!LoadSave_ReadSaveFile(name, &bytes) && !LoadSave_ReadBundleFile(name, &bytes)) return -1;
    const CsvTable table = Csv_Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (table.rows.empty()) return -1;
    // The grid's cell count is bounded: a table beyond it gets no grid.
    const int64_t rows = static_cast<int64_t>(table.rows.size());
    // The row count is tested first, so the 64-bit product cannot overflow and the later casts to
    // int32_t keep their value.
    if (rows > INT32_MAX || table.columns * rows > DS_GRID_MAX_CELLS) {
        ReportError("load_csv - %s has too many cells for a grid (%d x %lld)", name, table.columns,
                    static_cast<long long>(rows));
        return -1;
    }
    const int32_t grid = DS_CreateGrid(table.columns, static_cast<int32_t>(rows));
    const CDS_Grid* made = DS_Grids().Get(grid);
    // A grid that is absent or of another width would not fit the loops below. Take removes it
    // from the registry before it is deleted, and deleting null does nothing.
    if (made == nullptr || made->m_width != table.columns) {
        delete DS_Grids().Take(grid);
        return -1;
    }
    for (int32_t y = 0; y < static_cast<int32_t>(rows); ++y) {
        const std::vector<std::string>& row = table.rows[static_cast<size_t>(y)];
        // For three columns, a row of five fields is cut to three and a row of one fills one cell.
        const int32_t n = std::min(table.columns, static_cast<int32_t>(row.size()));
        for (int32_t x = 0; x < n; ++x) {
            // The grid is looked up by index again before each cell, so the load stops with -1 if
            // it has gone from the registry, rather than writing to it.
            if (DS_Grids().Get(grid) == nullptr) return -1;
            RValue cell;
            RValue_InitUndefined(&cell);
            RValue_SetString(&cell, row[static_cast<size_t>(x)].c_str());
            Fast_DsGridSet(grid, x, y, &cell);
            // The cell is a temporary of this turn and is released here, or each field would leave
            // its string behind.
            RValue_FreeIfNeeded(&cell);
        }
    }
    return DS_Grids().Get(grid) != nullptr ? grid : -1;
}

void Csv_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"load_csv", F_LoadCsv, 1},
    };
    RegisterBuiltins(kEntries);
}
