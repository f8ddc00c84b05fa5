// Records of the running script frames in call order: each keeps its
// stack-trace name and line (engine/code/stack_trace.h) and the array owner
// of its code (value.h), so entering a script stores them and leaving it
// restores nothing but the pool's top.
#pragma once

#include <cstddef>
#include <cstdint>

struct StackTraceFrame {
    StackTraceFrame* previous;  // linked frames: the linked frame below, or null (unused in the pool)
    const char* name;           // function name
    int32_t line;               // current line; negative when unknown
    int32_t pooledBelow = 0;    // linked frames: pooled frames running when it was linked
    // Pooled frames: the current array owner while the frame is the
    // innermost pooled one. Linked script frames past the pool share the
    // last pooled frame's owner and keep here the one they replaced.
    int64_t owner = 0;
};

// The pool of script frames' trace frames and its next free frame. The
// record before the pool is never a frame: it holds the array owner while no
// pooled frame runs, so the current owner is always the one below the top.
constexpr size_t kStackTracePoolSize = 8192;
constinit inline StackTraceFrame g_StackTraceRecords[kStackTracePoolSize + 1]{};
inline constexpr StackTraceFrame* g_StackTracePool = g_StackTraceRecords + 1;
constinit inline StackTraceFrame* g_StackTraceTop = g_StackTracePool;
inline constexpr StackTraceFrame* kStackTracePoolEnd = g_StackTracePool + kStackTracePoolSize;

// True for a frame of the pool.
inline bool StackTrace_IsPooled(const StackTraceFrame* frame) noexcept {
    return reinterpret_cast<uintptr_t>(frame) - reinterpret_cast<uintptr_t>(g_StackTracePool) <
           kStackTracePoolSize * sizeof(StackTraceFrame);
}
// Pooled frames running now.
inline int32_t StackTrace_PooledCount() noexcept { return static_cast<int32_t>(g_StackTraceTop - g_StackTracePool); }

// The current array owner token: the innermost pooled frame's, or the
// process-wide one below the pool.
inline int64_t& ArrayOwner_Slot() noexcept { return g_StackTraceTop[-1].owner; }
