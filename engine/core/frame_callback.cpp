// The frame step's stand-in callback and its context.
#include "engine/core/frame_callback.h"
#include "engine/core/core_state.h"

void Run_SetFrameCallback(FrameCallback callback, void* context) {
    Core_State().frameCallback = callback;
    Core_State().frameCallbackContext = context;
}
FrameCallback Run_GetFrameCallback() { return Core_State().frameCallback; }
void* Run_GetFrameContext() { return Core_State().frameCallbackContext; }
