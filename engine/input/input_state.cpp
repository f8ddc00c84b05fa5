// The input area's one state record and its reset.
#include "engine/input/input_state.h"

#include "engine/input/io_update.h"

namespace {

InputState g_input;

}  // namespace

InputState& Input_State() { return g_input; }
IOState& IO_State() { return g_input.io; }

void Input_ResetState() {
    // The shut-down paths first: they close the raw file and the pad
    // devices, which forgetting the records alone would leave open.
    IO_End();
    Gesture_Shutdown();
    Input_State() = InputState{};
    IO_ResetRecord();
}
