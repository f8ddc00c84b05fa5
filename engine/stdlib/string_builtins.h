// The string builtins (characters, searching, replacing, case, trimming,
// splitting, joining) and the value-to-text and placeholder builtins; they
// belong to the "Math.." category.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Registers every string builtin.
void String_RegisterBuiltins();
// Registers string, string_ext and string_format.
void StringFormat_RegisterBuiltins();

// The format with each placeholder {j} (j below texts.size()) replaced by
// texts[j]; other braces stay as they are. No texts: the format itself.
std::string String_FormatPlaceholders(std::string_view format, const std::vector<std::string>& texts);
