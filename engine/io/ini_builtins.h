// The direct ini entry points compiled script code calls.
#pragma once

void Fast_IniOpen(const char* name);
double Fast_IniReadReal(const char* section, const char* key, double fallback);
void Fast_IniWriteReal(const char* section, const char* key, double value);
