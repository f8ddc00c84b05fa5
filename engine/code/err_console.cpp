// Growing text buffer console of the error routine.
#include "engine/code/err_console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/memory/memory_manager.h"

// Collects formatted messages back to back in one heap buffer that the console owns, grows on
// demand and frees at its end. Pointers from Text and LastOutput may dangle after a later Output,
// since growing can move the buffer.
TErrStreamConsole::TErrStreamConsole()
    : m_capacity(kInitialCapacity),
      m_buffer(static_cast<char*>(MemoryManager::Alloc(kInitialCapacity, VANTOR_HERE, true))) {}

TErrStreamConsole::~TErrStreamConsole() { MemoryManager::Free(m_buffer); }

void TErrStreamConsole::Output(const char* format, ...) {
    char scratch[kScratchSize];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(scratch, sizeof scratch, format, args);
    va_end(args);
    if (n < 0) return;
    // Measured again because vsnprintf returns the uncut length.
    size_t length = std::strlen(scratch);
    if (m_length + length + 2 >= m_capacity) {
        size_t capacity = m_capacity + length + 1024;
        char* grown = static_cast<char*>(MemoryManager::Realloc(m_buffer, capacity, VANTOR_HERE));
        // The old buffer stays valid; this message is dropped.
        if (grown == nullptr) return;
        m_buffer = grown;
        m_capacity = capacity;
    }
    std::memcpy(m_buffer + m_length, scratch, length + 1);
    m_lastStart = m_length;
    m_length += length;
}
