// Shared between the extension files (packages, binding, runner interface).
#pragma once

#include <cstdint>

struct RValue;
class CExtensionOption;

// Sets `result` to the option's decoded value (undefined for null).
void Extension_ReadOptionRecord(const CExtensionOption* option, RValue* result);
