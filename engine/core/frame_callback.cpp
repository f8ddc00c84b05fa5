// The frame step's stand-in callback and its context.
#include "engine/core/frame_callback.h"

namespace {

struct FrameCallbackSlot {
    FrameCallback callback = nullptr;
    void* context = nullptr;
};

FrameCallbackSlot g_slot;

}  // namespace

void Run_SetFrameCallback(FrameCallback callback, void* context) {
    g_slot.callback = callback;
    g_slot.context = context;
}
FrameCallback Run_GetFrameCallback() { return g_slot.callback; }
void* Run_GetFrameContext() { return g_slot.context; }
