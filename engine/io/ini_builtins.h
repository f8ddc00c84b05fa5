// The direct ini entry points compiled script code calls.
#pragma once

#include <string>

void Fast_IniOpen(const char* name);
double Fast_IniReadReal(const char* section, const char* key, double fallback);
void Fast_IniWriteReal(const char* section, const char* key, double value);
// ini_close: writes back when changed; the text, or false when the write failed.
bool Fast_IniClose(std::string* text);
