// The fixed texts of the two text tables as sorted rows, and the whole id a
// text id stands for.
#pragma once

#include <cstddef>
#include <cstdint>

class CValue;

struct TextRow {
    int32_t id;
    const char* text;
};

struct TextRows {
    const TextRow* rows;
    size_t count;
};

TextRows text_rows_en();
TextRows text_rows_de();

// The text of the row with the id; null when the rows hold none.
const char* text_rows_find(TextRows rows, int32_t id);

// The whole number from 0 to 599 that the id equals by the script language's
// number comparison; false for anything else (not a number, between two whole
// numbers, out of range).
bool text_id_resolve(const CValue& id, int32_t* whole);
