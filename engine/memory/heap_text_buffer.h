// A growable text buffer whose storage comes from the C runtime heap rather
// than the memory manager (the bytecode listing grows this way).
#pragma once

#include <cstdint>

struct HeapTextBuffer {
    char* m_data = nullptr;
    int32_t m_capacity = 0;
    int32_t m_length = 0;

    HeapTextBuffer() = default;
    ~HeapTextBuffer() { Free(); }
    HeapTextBuffer(const HeapTextBuffer&) = delete;
    HeapTextBuffer& operator=(const HeapTextBuffer&) = delete;

    // Grows the block for n more characters: capacity (or n when 0) x 3/2,
    // raised to (length + n) x 3/2 when that is still too small. False when
    // the size cannot be represented or the heap refuses.
    bool GrowHeap(int32_t n);
    // Appends the text, keeping a terminator after it.
    bool Append(const char* text);
    void Free();
    const char* Text() const { return m_data ? m_data : ""; }
};
