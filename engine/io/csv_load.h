// Comma-separated text files read into a ds_grid (load_csv).
//
// Rows end at CR, LF or CR LF; empty lines make no row, and a zero byte ends
// the text. A double quote opens a quoted field only at the start of a field,
// and inside one closes it only when a comma or the row's end follows; any
// other pair of double quotes inside it stands for one. Commas inside quotes
// are text; blanks are kept. The first row sets the column count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct CsvTable {
    int32_t columns = 0;
    std::vector<std::vector<std::string>> rows;
};

// The rows and fields of `length` bytes of text (stopping at a zero byte).
// No rows when the text is empty or begins with a zero byte.
CsvTable Csv_Parse(const char* text, size_t length);

// A new ds_grid of columns x rows holding every field as a string at
// (field, row); fields past the first row's count are dropped and the cells
// of shorter rows keep the real 0. The save area is read first, then the
// bundle. -1 when the file is in neither, is empty, or the grid cannot be
// made.
int32_t Csv_LoadGrid(const char* name);

void Csv_RegisterBuiltins();
