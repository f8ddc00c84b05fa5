// TErrStreamConsole: a console that collects error texts in one growing buffer.
#pragma once

#include <cstddef>

#include "engine/core/console.h"

class TErrStreamConsole : public tagIConsole {
public:
    static constexpr size_t kInitialCapacity = 102400;
    static constexpr size_t kScratchSize = 16 * 1024;

    TErrStreamConsole();
    ~TErrStreamConsole() override;
    TErrStreamConsole(const TErrStreamConsole&) = delete;
    TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;

    bool IsActive() override { return true; }
    // Formats (cut at 16 KiB - 1) and appends; see LastOutput for where it starts.
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));

    const char* Text() const { return m_buffer; }
    size_t Length() const { return m_length; }
    size_t Capacity() const { return m_capacity; }
    // Start of the text appended by the last Output.
    const char* LastOutput() const { return m_buffer + m_lastStart; }

private:
    size_t m_capacity;
    size_t m_length = 0;
    size_t m_lastStart = 0;
    char* m_buffer;
};
