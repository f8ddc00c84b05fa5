// The running game's frame settings.
#include "engine/core/frame_settings.h"

#include "engine/core/core_state.h"

FrameSettings& Run_FrameSettings() { return Core_State().frameSettings; }
