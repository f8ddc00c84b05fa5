// display_* builtins and the graphics registration of the display and window
// builtins.
#include "engine/host/display_builtins.h"

#include "engine/assets/skeleton_builtins.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/display_state.h"
#include "engine/core/process.h"
#include "engine/draw/draw_builtins.h"
#include "engine/draw/skeleton_draw.h"
#include "engine/draw/surface_draw.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/draw/text_draw.h"
#include "engine/host/frame_tick.h"
#include "engine/host/window_state.h"
#include "engine/value/value.h"
#include "platform/window/window_system.h"

namespace {

// The value display_reset loads into the resize countdown.
constexpr int32_t kDisplayResetFrames = 1;

BUILTIN(F_DisplayGetWidth) {
    // The stored size is refreshed first, so the script does not get a width left from before a
    // change of display mode.
    Display_RefreshSize();
    Display_ResultReal(result, Display_State().displayWidth);
}

BUILTIN(F_DisplayGetHeight) {
    Display_RefreshSize();
    Display_ResultReal(result, Display_State().displayHeight);
}

BUILTIN(F_DisplayGetFrequency) {
    Display_ResultReal(result, Display_GetFrequency());
}

// Shared by the names below that have nothing to report or set: arguments are ignored and the
// result is 0.
BUILTIN(F_ReturnZero) { Display_ResultReal(result, 0.0); }

BUILTIN(F_DisplayMouseGetX) {
    // The call fills both coordinates, so y is fetched and dropped here. Starting from 0 gives a
    // defined result even if the call writes nothing.
    int32_t x = 0, y = 0;
    WindowSystem_Get().GetCursorPos(&x, &y);
    Display_ResultReal(result, x);
}

BUILTIN(F_DisplayMouseGetY) {
    int32_t x = 0, y = 0;
    WindowSystem_Get().GetCursorPos(&x, &y);
    Display_ResultReal(result, y);
}

BUILTIN(F_DisplayMouseSet) {
    const int32_t x = Arg_GetInt32(args, 0);
    const int32_t y = Arg_GetInt32(args, 1);
    // Without a created, focused window the request is silently dropped, so a game in the
    // background does not move the player's cursor.
    if (Window_State().created && Window_State().focus) WindowSystem_Get().SetCursorPos(x, y);
}

BUILTIN(F_DisplayReset) {
    DisplayState& d = Display_State();
    const int32_t aa = Arg_GetInt32(args, 0);
    // supportedAA is a bit mask of levels. With a mask of 14 (2, 4 and 8), a request for 4 is
    // kept, while 16 shares no bit with it and falls back to 0, as does a request for 0 itself.
    d.aaLevel = (aa != 0 && (static_cast<uint32_t>(aa) & d.supportedAA) != 0) ? aa : 0;
    // Registered with one argument; the vsync flag is read when given.
    if (argc > 1) d.vsync = Arg_GetBool(args, 1);
    // Nothing is rebuilt here: the settings are stored and the countdown is started, so the
    // countdown must be set after them.
    Display_ResizeCountdown() = kDisplayResetFrames;
}

BUILTIN(F_DisplaySetSleepMargin) {
    Process_Settings().sleepMargin = Arg_GetInt32(args, 0);
}

BUILTIN(F_DisplayGetSleepMargin) {
    Display_ResultReal(result, Process_Settings().sleepMargin);
}

BUILTIN(F_DisplaySetTimingMethod) {
    const int32_t method = Arg_GetInt32(args, 0);
    // Any other number is ignored and the current method stays: passing 2 after 1 leaves 1.
    if (method == 0 || method == 1) Run_TickState().timingMethod = method;
}

BUILTIN(F_DisplayGetTimingMethod) {
    Display_ResultReal(result, Run_TickState().timingMethod);
}

}  // namespace

// Result must already be a valid value, since its old content is examined and released first. The
// order matters: initialising first would overwrite a held reference before it could be released.
void Display_ResultReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

void Display_ResultBool(RValue* result, bool value) {
    RValue_FreeIfNeeded(result);
    RValue_InitBool(result, value ? 1 : 0);
}

// The pointer is passed on untested, so a null one becomes the result as well.
void Display_ResultPointer(RValue* result, void* pointer) {
    RValue_FreeIfNeeded(result);
    RValue_InitPtr(result, pointer);
}

void Display_RegisterBuiltins() {
    // The last column is the argument count. The F_ReturnZero rows let scripts that use those
    // names run, though the setters among them change nothing.
    static const BuiltinEntry kEntries[] = {
        {"display_get_width", F_DisplayGetWidth, 0},
        {"display_get_height", F_DisplayGetHeight, 0},
        {"display_get_frequency", F_DisplayGetFrequency, 0},
        {"display_get_orientation", F_ReturnZero, 0},
        {"display_mouse_get_x", F_DisplayMouseGetX, 0},
        {"display_mouse_get_y", F_DisplayMouseGetY, 0},
        {"display_mouse_set", F_DisplayMouseSet, 2},
        {"display_reset", F_DisplayReset, 1},
        {"display_set_sleep_margin", F_DisplaySetSleepMargin, 1},
        {"display_get_sleep_margin", F_DisplayGetSleepMargin, 0},
        {"display_set_timing_method", F_DisplaySetTimingMethod, 1},
        {"display_get_timing_method", F_DisplayGetTimingMethod, 0},
        {"display_set_windows_alternate_sync", F_ReturnZero, 1},
        {"display_set_ui_visibility", F_ReturnZero, 1},
    };
    RegisterBuiltins(kEntries);
}

// "Graphic..": the display, window, drawing, skeleton, text, surface and
// screen-capture builtins.
void Graphics_RegisterBuiltins() {
    // Display registration is included here, so a caller of this function need not also call
    // Display_RegisterBuiltins.
    Display_RegisterBuiltins();
    Window_RegisterBuiltins();
    DrawBuiltins_Register();
    Skeleton_RegisterBuiltins();
    SkeletonDraw_RegisterBuiltins();
    Skeleton_RegisterSlotBuiltins();
    Text_RegisterBuiltins();
    Surface_RegisterBuiltins();
    SurfaceDraw_RegisterBuiltins();
    ScreenCapture_RegisterBuiltins();
}
