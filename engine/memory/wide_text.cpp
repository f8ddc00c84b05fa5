// Narrowing of 16-bit texts (see wide_text.h).
#include "engine/memory/wide_text.h"

#include <cstddef>

#include "engine/memory/memory_manager.h"

// Counts the units before the zero, allocates one byte more and keeps each low byte, so 0x0141
// becomes 0x41; null input gives an empty text.
char* String_WideToNarrow(const uint16_t* wide) {
    size_t n = 0;
    while (wide && wide[n] != 0) ++n;
    char* out = static_cast<char*>(MemoryManager::Alloc(n + 1, "Files\\Base\\Common", __LINE__, false));
    if (!out) return nullptr;
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(wide[i] & 0xFF);
    out[n] = '\0';
    return out;
}
