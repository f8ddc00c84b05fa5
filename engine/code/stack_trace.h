// Stack-trace frames of running compiled code. Error texts, script exceptions,
// the debugger's call stack and the crash handler read them innermost first
// through StackTraceWalk.
//
// Script frames (ScriptFrame, script_api.h) take their trace frames from a
// pool in call order: a frame's place in the pool is its link, so entering a
// script records its name (or id), line and array owner and moves the pool's top,
// and leaving it moves the top back; no link is written. Every other frame (StackTrace_Push,
// script frames nested deeper than the pool) is linked in front of
// g_StackTraceHead and remembers how many pooled frames ran below it; the walk
// merges the two in call order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/value/frame_records.h"  // StackTraceFrame, the pool

// Innermost linked frame, or null.
inline StackTraceFrame* g_StackTraceHead = nullptr;

// The running frames, innermost first:
//   for (StackTraceWalk walk; const StackTraceFrame* f = walk.frame(); walk.next()) ...
class StackTraceWalk {
public:
    // From the innermost running frame.
    StackTraceWalk() noexcept : StackTraceWalk(g_StackTraceHead, StackTrace_PooledCount()) {}
    // Linked frames from `head` and the first `pooled` frames of the pool.
    StackTraceWalk(const StackTraceFrame* head, int32_t pooled) noexcept : m_linked(head), m_pooled(pooled) {}

    // The current frame, null past the outermost.
    const StackTraceFrame* frame() const noexcept {
        return pooledIsNext() ? &g_StackTracePool[m_pooled - 1] : m_linked;
    }
    // On to the frame that called the current one.
    void next() noexcept {
        if (pooledIsNext()) {
            --m_pooled;
        } else if (m_linked != nullptr) {
            m_linked = m_linked->previous;
        }
    }

private:
    // The newest pooled frame not visited yet began after the newest linked one.
    bool pooledIsNext() const noexcept {
        return m_pooled > 0 && (m_linked == nullptr || m_linked->pooledBelow < m_pooled);
    }

    const StackTraceFrame* m_linked;
    int32_t m_pooled;
};

// A frame's function name, null when it has none (a frame named by an id no
// table names, engine/code/frame_names.h), and its current line, negative
// when unknown. Every reader of a frame goes through these: a frame named by
// id keeps neither as such.
const char* StackTrace_Name(const StackTraceFrame* frame) noexcept;
int32_t StackTrace_Line(const StackTraceFrame* frame) noexcept;

// The innermost running frame, or null.
inline const StackTraceFrame* StackTrace_Innermost() noexcept { return StackTraceWalk().frame(); }

// A trace frame linked in front of the head for a script frame nested past
// the pool (the script frame sets its name and line), and its release. Called
// only while the pool is full, so the frame counts the whole pool below it,
// which is how a leaving script frame tells it from a pooled one. The
// frame makes `owner` the current array owner and its release restores the
// one it replaced.
StackTraceFrame* StackTrace_PushDeep(int64_t owner) noexcept;
void StackTrace_PopDeep(StackTraceFrame* frame) noexcept;
// Makes `frame` (of a running script frame) the innermost again: pooled and
// linked frames that began after it are dropped (a script catching what
// frames inside it threw).
void StackTrace_MakeInnermost(StackTraceFrame* frame) noexcept;
