// Stack-trace frames outside the pool: script frames nested past its end, and
// making a catching frame the innermost again; the readers of a frame's name and line.
#include "engine/code/stack_trace.h"

#include "engine/code/frame_names.h"

// Reads a frame's name and line from its line field, which holds either a plain line or a site id,
// and maintains the list of linked frames.
const char* StackTrace_Name(const StackTraceFrame* frame) noexcept {
    const uint32_t id = FrameSite_Id(frame->line);
    return id == 0 ? frame->name : FrameNames_Find(id);
}

int32_t StackTrace_Line(const StackTraceFrame* frame) noexcept {
    if (FrameSite_Id(frame->line) == 0) return frame->line;
    // All of these bits set means the line is kept apart and is found through the name field.
    const uint32_t bits = static_cast<uint32_t>(frame->line) & kFrameSiteLineApart;
    return bits == kFrameSiteLineApart ? FrameSite_ApartLineOf(frame->name) : static_cast<int32_t>(bits);
}

StackTraceFrame* StackTrace_PushDeep(int64_t owner) noexcept {
    // The frame saves the current array owner before the next line replaces it.
    auto* frame = new StackTraceFrame{g_StackTraceHead, nullptr, 0, StackTrace_PooledCount(), ArrayOwner_Slot()};
    ArrayOwner_Slot() = owner;
    g_StackTraceHead = frame;
    return frame;
}

void StackTrace_PopDeep(StackTraceFrame* frame) noexcept {
    g_StackTraceHead = frame->previous;
    ArrayOwner_Slot() = frame->owner;
    delete frame;
}

void StackTrace_MakeInnermost(StackTraceFrame* frame) noexcept {
    if (StackTrace_IsPooled(frame)) {
        g_StackTraceTop = frame + 1;
        const int32_t pooled = StackTrace_PooledCount();
        // If `frame` is the pool's third, pooled is 3, so linked frames with pooledBelow 3 or more
        // began later and are dropped.
        while (g_StackTraceHead != nullptr && g_StackTraceHead->pooledBelow >= pooled)
            g_StackTraceHead = g_StackTraceHead->previous;
        return;
    }
    g_StackTraceHead = frame;
}
