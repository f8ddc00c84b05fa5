// Records of the running script frames in call order: each keeps its
// stack-trace name (as text or as the frame's id) and line
// (engine/code/stack_trace.h) and the array owner of its code (value.h), so
// entering a script stores them and leaving it restores nothing but the
// pool's top.
#pragma once

#include <cstddef>
#include <cstdint>

struct StackTraceFrame {
    StackTraceFrame* previous;  // linked frames: the linked frame below, or null (unused in the pool)
    // Function name and current line (negative when unknown), or for a frame
    // named by id its id and line (below): read both through StackTrace_Name
    // and StackTrace_Line (engine/code/stack_trace.h).
    const char* name;
    int32_t line;
    int32_t pooledBelow = 0;    // linked frames: pooled frames running when it was linked
    // Pooled frames: the current array owner while the frame is the
    // innermost pooled one. Linked script frames past the pool share the
    // last pooled frame's owner and keep here the one they replaced.
    int64_t owner = 0;
};

// A frame named by id (a number its code is given when it is built, 1 to
// kFrameIdLimit - 1) keeps the id with its line in `line`, so that entering
// the frame stores nothing for its name and a line mark stores one constant:
// the top bit set, the id in bits 16-30 and the line in bits 0-15; its
// `name` is not stored. A line that does not fit (kFrameSiteLineApart or
// more, or negative) puts kFrameSiteLineApart in the bits and the line in
// `name`'s place. A frame named by its text keeps a line of 0 or more, or
// -1 for none (bits 16-30 all set, which no id has).
constexpr uint32_t kFrameIdLimit = 0x7FFF;
constexpr uint32_t kFrameSiteTag = 0x80000000u;
constexpr int kFrameSiteIdShift = 16;
constexpr uint32_t kFrameSiteLineApart = 0xFFFF;

// The site of a frame named `id`: the tag and the id, line bits 0.
constexpr uint32_t FrameSite_Of(uint32_t id) noexcept { return kFrameSiteTag | id << kFrameSiteIdShift; }
// The id a frame's line field holds, 0 for a frame named by its text.
constexpr uint32_t FrameSite_Id(int32_t line) noexcept {
    const uint32_t bits = static_cast<uint32_t>(line);
    if ((bits & kFrameSiteTag) == 0) return 0;
    const uint32_t id = (bits & ~kFrameSiteTag) >> kFrameSiteIdShift;
    return id == kFrameIdLimit ? 0 : id;
}
// A line kept apart, in the name's place, and read back.
inline const char* FrameSite_ApartLine(int32_t line) noexcept {
    return reinterpret_cast<const char*>(static_cast<intptr_t>(line));
}
inline int32_t FrameSite_ApartLineOf(const char* name) noexcept {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(name));
}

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
