// The frame tick's timing record.
#include "engine/core/frame_tick_state.h"

#include "engine/core/core_state.h"

FrameTickState& Run_TickState() { return Core_State().tick; }
