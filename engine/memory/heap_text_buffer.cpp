// A growable text buffer on the C runtime heap.
#include "engine/memory/heap_text_buffer.h"

#include <cstdlib>
#include <cstring>

// Appending measures the text, grows the block when text and terminator do not fit, and copies
// both in. From empty, "abc" needs 4 bytes and gets 6; "defg" then needs 3 + 5 = 8 and gets 9. A
// failed growth leaves the old block and text untouched.
bool HeapTextBuffer::GrowHeap(int32_t n) {
    if (n <= 0) return n == 0;
    const int64_t needed = static_cast<int64_t>(m_length) + n;
    int64_t capacity = static_cast<int64_t>(m_capacity ? m_capacity : n) * 3 / 2;
    if (capacity < needed) capacity = needed * 3 / 2;
    if (capacity < needed) capacity = needed;  // n == 1 from nothing: 1 x 3/2 is 1
    if (capacity > INT32_MAX) return false;
    char* grown = static_cast<char*>(std::malloc(static_cast<size_t>(capacity)));
    if (!grown) return false;
    if (m_data) {
        std::memcpy(grown, m_data, static_cast<size_t>(m_capacity));
        std::free(m_data);
    }
    m_data = grown;
    m_capacity = static_cast<int32_t>(capacity);
    return true;
}

bool HeapTextBuffer::Append(const char* text) {
    if (!text) return true;
    const size_t n = std::strlen(text);
    // Leaves room for the terminator, so length plus need cannot overflow.
    if (n >= static_cast<size_t>(INT32_MAX - m_length)) return false;
    const int32_t need = static_cast<int32_t>(n) + 1;  // with the terminator
    if (m_length + need > m_capacity && !GrowHeap(need)) return false;
    std::memcpy(m_data + m_length, text, n + 1);
    // The terminator is not counted, so the next append overwrites it.
    m_length += static_cast<int32_t>(n);
    return true;
}

void HeapTextBuffer::Free() {
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_length = 0;
}
