// Helpers shared by the save scripts: key texts, calls on the open ini file,
// the encoded numbers of the slot file and cells of the two-level tables.
#pragma once

#include <cstdint>
#include <string>

#include "engine/code/script_api.h"

struct NameSlot;

namespace save {

// Constant of the encoded slot keys: a value v is stored as the text of A - v.
constexpr double kEncodeBase = 10000;

// The folder the save files lie in, as a prefix of their names: "save/" on
// the desktop (not in a browser, and `os_type` 0), else "".
CValue FolderPrefix(ScriptFrame& frame);

// prefix + index (+ suffix): Key("idat", 12, "x4") is "idat12x4".
std::string Key(const char* prefix, int32_t index, const char* suffix = "");

// The largest size a number of the save files may have; a larger or non-finite
// stored number is damage and reads as the key's fallback.
constexpr double kLargestStored = 1e12;

// The range a stored setting lies in: a choice or count takes whole numbers
// from lo to hi, a level (volume, size) any number from lo to hi.
struct Range {
    double lo, hi;
    bool whole;
};

// The number stored under the key; the fallback when it is missing, not finite
// or larger than kLargestStored.
CValue ReadReal(ScriptFrame& frame, const char* section, const std::string& key, const CValue& fallback);
// The same kept in its range: a choice or count outside it (or not whole)
// reads as the fallback, a level outside it is moved to its nearer end.
CValue ReadRealIn(ScriptFrame& frame, const char* section, const std::string& key, const CValue& fallback,
                  const Range& range);
CValue ReadString(ScriptFrame& frame, const char* section, const std::string& key, const CValue& fallback);
void WriteReal(ScriptFrame& frame, const char* section, const std::string& key, const CValue& value);
void WriteString(ScriptFrame& frame, const char* section, const std::string& key, const CValue& value);

// The Base64 text of the `string` form of A - value.
CValue Encode(ScriptFrame& frame, const CValue& value);
// Reads an encoded key: A - n when the decoded number n is below A, else 0;
// a decoded text that is no number reads as 0.
CValue ReadEncoded(ScriptFrame& frame, const char* section, const std::string& key);

// A global's value, or undefined when the game never set it.
CValue Read(ScriptFrame& frame, const NameSlot& global);
// A global's value, or 0 when the game never set it.
CValue Entry0(ScriptFrame& frame, const NameSlot& global);
// A copy of table[row] to change and store back, or a new row when it does not exist.
CValue Row(ScriptFrame& frame, const NameSlot& table, int32_t row);
// cells[column] of a row that Row gave, or 0 when the column does not exist;
// a loop over a row's columns reads the table once this way.
CValue Column(const CValue& cells, int32_t column);
// list[index], or 0 when the entry does not exist.
CValue Entry(ScriptFrame& frame, const NameSlot& list, int32_t index);

}  // namespace save
