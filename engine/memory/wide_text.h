// Narrowing of 16-bit texts into memory-manager texts.
#pragma once

#include <cstdint>

// A new memory-manager text of the low byte of each 16-bit unit; the caller
// frees it with MemoryManager::Free.
char* String_WideToNarrow(const uint16_t* wide);
