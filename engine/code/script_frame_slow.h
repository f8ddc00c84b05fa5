// The rare slow paths of a script frame (a due collection at a line mark, a
// trace record past the pool) called so that every register survives them.
//
// A compiled script's fast path then keeps its values in whichever registers
// it likes: a slow path the compiler sees as an ordinary call would make
// every script save and restore registers on entry and exit for its sake.
// The compiler cannot be told that a call keeps every register, so the call
// is made from inline assembly, past the red zone, to a routine that saves
// them all (script_frame_slow.cpp). No exception passes through such a call:
// one thrown by the collection (a dispose method's script error) is kept
// there and thrown again from the frame by an ordinary call.
#pragma once

#include <cstdint>

#include "engine/code/stack_trace.h"
#include "engine/value/gc.h"

#if defined(__x86_64__) && defined(__ELF__)
#define VANTOR_SCRIPT_FRAME_KEEPING_CALLS 1
#else
#define VANTOR_SCRIPT_FRAME_KEEPING_CALLS 0
#endif

namespace script_detail {
// True while a collection run from a line mark left by an exception that the
// frame has not thrown again yet.
inline bool g_SafePointExceptionKept = false;
// Throws the kept exception again (and forgets it).
[[noreturn]] void SafePoint_ThrowKept();
// The collection a line mark runs when it is due, keeping a script exception
// it throws for SafePoint_ThrowKept.
extern "C" [[gnu::visibility("hidden")]] void ScriptFrame_SafePointCollect() noexcept;
}  // namespace script_detail

// A line mark's safe point: collects when due (one load and a compare
// otherwise).
[[gnu::always_inline]] inline void ScriptFrame_SafePoint() {
    if (g_GCInFrameCredit < 0) [[unlikely]] {
#if VANTOR_SCRIPT_FRAME_KEEPING_CALLS
        asm volatile("lea -128(%%rsp), %%rsp\n\tcall vantor_ScriptFrame_KeepingSafePoint\n\tlea 128(%%rsp), %%rsp" ::
                         : "memory", "cc");
#else
        script_detail::ScriptFrame_SafePointCollect();
#endif
        if (script_detail::g_SafePointExceptionKept) [[unlikely]]
            script_detail::SafePoint_ThrowKept();
    }
}

// StackTrace_PushDeep and StackTrace_PopDeep for a script frame.
[[gnu::always_inline]] inline StackTraceFrame* ScriptFrame_PushDeep(int64_t owner) noexcept {
#if VANTOR_SCRIPT_FRAME_KEEPING_CALLS
    StackTraceFrame* frame;
    asm volatile("lea -128(%%rsp), %%rsp\n\tcall vantor_ScriptFrame_KeepingPushDeep\n\tlea 128(%%rsp), %%rsp"
                 : "=a"(frame)
                 : "D"(owner)
                 : "memory", "cc");
    return frame;
#else
    return StackTrace_PushDeep(owner);
#endif
}
[[gnu::always_inline]] inline void ScriptFrame_PopDeep(StackTraceFrame* frame) noexcept {
#if VANTOR_SCRIPT_FRAME_KEEPING_CALLS
    asm volatile("lea -128(%%rsp), %%rsp\n\tcall vantor_ScriptFrame_KeepingPopDeep\n\tlea 128(%%rsp), %%rsp" ::"D"(frame)
                 : "memory", "cc");
#else
    StackTrace_PopDeep(frame);
#endif
}
