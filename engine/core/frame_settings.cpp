// The running game's frame settings.
#include "engine/core/frame_settings.h"

namespace {
FrameSettings g_frameSettings;
}  // namespace

FrameSettings& Run_FrameSettings() { return g_frameSettings; }
void Run_ResetFrameSettings() { g_frameSettings = FrameSettings{}; }
