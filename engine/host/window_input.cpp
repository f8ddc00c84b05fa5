// The input layer's hooks and the input values the window operations read.
#include "engine/host/window_input.h"

#include "engine/host/window_geometry.h"

namespace {
WindowInputHooks g_hooks;
WindowInputState g_input;
}  // namespace

WindowInputHooks& Window_InputHooks() { return g_hooks; }
WindowInputState& Window_InputState() { return g_input; }
void Window_ResetInput() {
    g_hooks = WindowInputHooks{};
    g_input = WindowInputState{};
}

