// The locale layer: case mapping of code points under the fixed C.UTF-8
// rules, and calendar fields printed in the user's own locale.
//
// Design principles
// - Nothing here changes the process locale: each call uses a locale object
//   of its own, so other threads never see a switch.
// - Case mapping never depends on the user's settings; it falls back to
//   ASCII mapping only when the C library has no C.UTF-8 locale at all.
// - Errors come back as return values; a back end never calls upward.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

bool Locale_IsUpper(uint32_t codePoint);
bool Locale_IsLower(uint32_t codePoint);
uint32_t Locale_ToUpper(uint32_t codePoint);
uint32_t Locale_ToLower(uint32_t codePoint);

// strftime of `fields` with `format` in the user's locale (LC_ALL from the
// environment, "C" when that names no locale). The text length; 0 when it
// does not fit in `size` bytes.
size_t Locale_FormatTime(char* out, size_t size, const char* format, const std::tm& fields);
