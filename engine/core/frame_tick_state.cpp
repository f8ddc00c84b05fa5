// The frame tick's timing record.
#include "engine/core/frame_tick_state.h"

namespace {
FrameTickState g_tick;
}  // namespace

FrameTickState& Run_TickState() { return g_tick; }
