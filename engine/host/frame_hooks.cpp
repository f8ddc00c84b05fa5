// The frame tick's hook record.
#include "engine/host/frame_hooks.h"

namespace {
FrameHooks g_frameHooks;
}  // namespace

FrameHooks& Run_FrameHooks() { return g_frameHooks; }
void Run_ResetFrameHooks() {
    g_frameHooks = FrameHooks{};
    Run_ResetFrameSettings();
}
