// Keeps a reply within its byte bound before it is built: a list of items
// (the sub-commands of a batch, the records of one command) stops when the
// next item, predicted as large as the largest built so far, would take the
// reply past the bound, and its count word is lowered to the items written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/console.h"
#include "engine/debug/debug_bytes.h"

// The largest reply the game builds for one request.
constexpr size_t kDebugMaxReplyBytes = 32u * 1024u * 1024u;

class CDebugListBound {
public:
    // Writes the count word `n`; the list's items follow it.
    CDebugListBound(CDebugWriter& out, uint32_t n, size_t limit = kDebugMaxReplyBytes)
        : m_out(out), m_countAt(out.Tell()), m_n(n), m_limit(limit) {
        out.U32(n);
        m_itemStart = out.Tell();
    }
    // True when item `done` (0-based, the items before it written) may be
    // built. False once the list is cut: the count word then holds `done`.
    bool Next(uint32_t done) {
        const size_t end = m_out.Tell();
        if (done > 0 && end - m_itemStart > m_largest) m_largest = end - m_itemStart;
        m_itemStart = end;
        if (done >= m_n) return false;
        if (end <= m_limit && m_largest <= m_limit - end) return true;
        m_out.PatchU32(m_countAt, done);
        m_cut = true;
        ReleaseConsole->Output("Debugger: reply cut at %u of %u items (%zu bytes)\n", done, m_n, end);
        return false;
    }
    bool Cut() const { return m_cut; }

private:
    CDebugWriter& m_out;
    size_t m_countAt;
    uint32_t m_n;
    size_t m_limit;
    size_t m_itemStart = 0;
    size_t m_largest = 0;
    bool m_cut = false;
};
