// The interpreter's text-to-number parsers, shared with the value comparison.
// Each sets *failed (when given) and, when `report` is true, reports a runtime
// error on a text that is no number of the asked kind.
#pragma once

#include <cstdint>

// String_ParseReal; on failure "unable to convert string \"%s\" to float", 0.
double VM_StringToReal(const char* text, bool report, bool* failed);
// Base 10, or base 2 after a leading "0b"; on failure "unable to convert
// string \"%s\" to int64", 0.
int64_t VM_StringToInt64(const char* text, bool report, bool* failed);
// A number gives true above 0.5; else "true"/"false" in any case; on failure
// "unable to convert string \"%s\" to bool", false.
bool VM_StringToBool(const char* text, bool report, bool* failed);
