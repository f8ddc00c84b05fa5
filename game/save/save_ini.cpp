// Helpers shared by the save scripts.
#include "game/builtin_names.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "game/core/game_code.h"

namespace save {
namespace {

// The number a text holds (blanks around it allowed), or false.
bool ParseNumber(const char* text, double* out) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    // Nothing is left after the blanks, so an empty or all-blank text is no number rather than 0.
    if (*text == '\0') return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // The whole text must be one finite number: "12 " passes, "12abc" stops at the "a" and fails,
    // and "1e999" fails because it overflows to infinity.
    if (end == text || end == nullptr || *end != '\0' || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

}  // namespace

CValue FolderPrefix(ScriptFrame& frame) {
    if (Global(gv_html).get() == CValue(0) && Builtin(frame.self(), b_os_type).get() == CValue(0)) return "save/";
    return "";
}

std::string Key(const char* prefix, int32_t index, const char* suffix) {
    std::string key(prefix);
    key += std::to_string(index);
    key += suffix;
    return key;
}

CValue ReadReal(ScriptFrame& frame, const char* section, const std::string& key, const CValue& fallback) {
    const CValue value = frame.call(fn_ini_read_real, section, key.c_str(), fallback);
    const double n = value.real();
    // The size test uses the absolute value, so -2e12 is refused like 2e12, while exactly 1e12
    // still passes. The fallback is handed back as given, without a test of its own.
    return std::isfinite(n) && std::fabs(n) <= kLargestStored ? value : fallback;
}

CValue ReadRealIn(ScriptFrame& frame, const char* section, const std::string& key, const CValue& fallback,
                  const Range& range) {
    // The fallback takes the same way through the range: for a level it is clamped like a stored
    // number, for a whole-number range it comes back unchanged. ReadReal has already turned
    // non-finite numbers away, so the comparisons below work on a real number.
    const double n = ReadReal(frame, section, key, fallback).real();
    // With the range 64 to 16384, a stored 800 is kept, while 800.5 and 20 give the fallback. A
    // level from 0 to 1 stored as 1.7 becomes 1 instead.
    if (range.whole) return n >= range.lo && n <= range.hi && n == std::floor(n) ? CValue(n) : fallback;
    return CValue(std::clamp(n, range.lo, range.hi));
}

CValue ReadString(ScriptFrame& frame, const char* section, const std::string& key, const CValue& fallback) {
    return frame.call(fn_ini_read_string, section, key.c_str(), fallback);
}

void WriteReal(ScriptFrame& frame, const char* section, const std::string& key, const CValue& value) {
    frame.call(fn_ini_write_real, section, key.c_str(), value);
}

void WriteString(ScriptFrame& frame, const char* section, const std::string& key, const CValue& value) {
    frame.call(fn_ini_write_string, section, key.c_str(), value);
}

// A value of 250 is stored as the Base64 form of "9750"; ReadEncoded subtracts again to get 250
// back.
CValue Encode(ScriptFrame& frame, const CValue& value) {
    return frame.call(fn_base64_encode, frame.call(fn_string, CValue(kEncodeBase) - value));
}

CValue ReadEncoded(ScriptFrame& frame, const char* section, const std::string& key) {
    // A missing key is given the encoded form of 0, so it takes the same decoding path as a stored
    // one and ends as 0.
    const CValue fallback = frame.call(fn_base64_encode, frame.call(fn_string, kEncodeBase));
    const CValue decoded = frame.call(fn_base64_decode, ReadString(frame, section, key, fallback));
    // A damaged key (no number inside) reads as 0, like a value out of range.
    double n = 0;
    if (!ParseNumber(decoded.text(), &n)) return CValue(0);
    // 9750 gives 250. A number of 10000 or more would give zero or less and reads as 0, so a
    // negative value does not survive Encode and ReadEncoded.
    return n < kEncodeBase ? CValue(kEncodeBase - n) : CValue(0);
}

// The existence test comes first, so that a global the game never set is not read.
CValue Read(ScriptFrame& frame, const NameSlot& global) {
    return frame.call(fn_variable_global_exists, global.name).truth() ? Global(global).get() : CValue();
}

CValue Entry0(ScriptFrame& frame, const NameSlot& global) {
    const CValue value = Read(frame, global);
    return value.isUndefined() ? CValue(0) : value;
}

CValue Row(ScriptFrame& frame, const NameSlot& table, int32_t row) {
    const CValue rows = Read(frame, table);
    // The bounds are checked before the index is used. A missing table, a row out of range and an
    // entry that is no array all end as undefined, which Column then reads as 0.
    CValue cells = rows.isArray() && row >= 0 && row < rows.length() ? rows[row] : CValue();
    return cells.isArray() ? cells : CValue();
}

CValue Column(const CValue& cells, int32_t column) {
    if (!cells.isArray() || column < 0 || column >= cells.length()) return CValue(0);
    return cells[column];
}

CValue Entry(ScriptFrame& frame, const NameSlot& list, int32_t index) {
    const CValue values = Read(frame, list);
    if (!values.isArray() || index < 0 || index >= values.length()) return CValue(0);
    return values[index];
}

}  // namespace save
