// Display builtins: GUI-layer size, application-surface switches, focus and
// pause queries.
#include "engine/host/os_builtins_display.h"

#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/core/display_state.h"
#include "engine/draw/room_draw.h"
#include "engine/host/host_state.h"
#include "engine/host/window_state.h"
#include "engine/room/room_draw_state.h"
#include "engine/room/view_mapping.h"
#include "engine/value/value.h"

namespace {

// Resets every GUI field set by either builtin except width and height, which each caller writes
// itself straight afterwards. Without it, a scale or offset from an earlier
// display_set_gui_maximise would carry over into a later display_set_gui_size.
void ResetGuiSize(bool maximise) {
    GuiSizeState& gui = GUI_State();
    gui.maximise = maximise;
    gui.xOffset = GUI_OFFSET_NOT_SET;
    gui.yOffset = GUI_OFFSET_NOT_SET;
    gui.xScale = 1.0f;
    gui.yScale = 1.0f;
}

BUILTIN(F_DisplaySetGuiSize) {
    int32_t width = Arg_GetInt32(args, 0);
    int32_t height = Arg_GetInt32(args, 1);
    ResetGuiSize(false);
    GUI_State().width = width;
    GUI_State().height = height;
    RValue_AssignReal(result, 0.0);
    // Comes after the last field is written, so the recompute sees the whole new size and not a
    // mix of old and new.
    GUI_Recompute();
}

BUILTIN(F_DisplaySetGuiMaximise) {
    ResetGuiSize(true);
    GuiSizeState& gui = GUI_State();
    // A negative size means no explicit one. GuiExtent then takes the back buffer as its base,
    // since maximise is now on.
    gui.width = -1;
    gui.height = -1;
    // Exactly two arguments of -1 keep the defaults from ResetGuiSize: scale 1 and offsets not
    // set. In any other case each argument present replaces its default, so a call with one
    // argument changes only the horizontal scale.
    bool bothMinusOne = argc == 2 && Arg_GetReal(args, 0) == -1.0 && Arg_GetReal(args, 1) == -1.0;
    if (!bothMinusOne) {
        if (argc > 0) gui.xScale = Arg_GetFloat(args, 0);
        if (argc > 1) gui.yScale = Arg_GetFloat(args, 1);
        if (argc > 2) gui.xOffset = Arg_GetFloat(args, 2);
        if (argc > 3) gui.yOffset = Arg_GetFloat(args, 3);
    }
    GUI_Recompute();
}

// The application surface as the frame keeps it: the room draw's surface id
// and size, and the switch the room draw reads at the start of each frame.
bool AppSurfaceExists() { return RoomDraw_State().appSurface >= 0; }

// Works out one axis of the GUI size. An explicit size, 0 included, wins; otherwise the back
// buffer is used when maximised or when there is no application surface, and the surface's own
// size in the remaining case. The base is then divided by the scale: size 640 at scale 2 gives
// 320, and size -1 when maximised on a 1920 back buffer at scale 1.5 gives 1280.
int32_t GuiExtent(int32_t guiSize, int32_t backBuffer, int32_t surface, float scale) {
    int32_t base;
    if (guiSize >= 0) {
        base = guiSize;
    } else if (GUI_State().maximise || !AppSurfaceExists()) {
        base = backBuffer;
    } else {
        base = surface;
    }
    // A zero scale counts as 1, since the division would otherwise give a value that cannot be
    // converted to an integer.
    if (scale == 0.0f) scale = 1.0f;
    // The fraction is cut off, not rounded: 1000 at scale 1.5 is 666.67 and gives 666.
    return static_cast<int32_t>(std::trunc(static_cast<double>(base) / scale));
}

BUILTIN(F_DisplayGetGuiWidth) {
    const GuiSizeState& gui = GUI_State();
    RValue_AssignReal(result,
                      GuiExtent(gui.width, Display_GetBackBufferWidth(), RoomDraw_State().appSurfaceWidth, gui.xScale));
}

BUILTIN(F_DisplayGetGuiHeight) {
    const GuiSizeState& gui = GUI_State();
    RValue_AssignReal(result,
                      GuiExtent(gui.height, Display_GetBackBufferHeight(), RoomDraw_State().appSurfaceHeight, gui.yScale));
}

// The switch takes effect at the next room draw, which makes or frees the
// surface by it.
BUILTIN(F_AppSurfaceEnable) {
    double on = Arg_GetReal(args, 0);
    ViewMappingState& mapping = View_MappingState();
    // Tests the switch as it was before this call, so it has to come before the assignment below.
    // The size is remembered only while the surface is enabled; switching off twice keeps the size
    // stored by the first call.
    if (mapping.appSurfaceEnabled) {
        AppSurfaceState& surface = Host_State().appSurface;
        surface.previousWidth = RoomDraw_State().appSurfaceWidth;
        surface.previousHeight = RoomDraw_State().appSurfaceHeight;
    }
    // On means above one half, so 0.5 and negative numbers switch it off.
    mapping.appSurfaceEnabled = on > 0.5;
}

BUILTIN(F_AppSurfaceIsEnabled) {
    RValue_AssignReal(result, View_MappingState().appSurfaceEnabled ? 1.0 : 0.0);
}

// The room draw's switch: whether the frame copies the application surface
// to the window after Post-Draw.
BUILTIN(F_AppSurfaceDrawEnable) {
    RoomDraw_State().appSurfaceDrawAuto = Arg_GetReal(args, 0) > 0.5;
}

BUILTIN(F_OsIsPaused) {
    RValue_AssignReal(result, Run_IsPaused() ? 1.0 : 0.0);
}

BUILTIN(F_WindowHasFocus) {
    RValue_AssignReal(result, Window_HasFocus() ? 1.0 : 0.0);
}

}  // namespace


int32_t Display_GetBackBufferWidth() { return Display_State().backBufferWidth; }

int32_t Display_GetBackBufferHeight() { return Display_State().backBufferHeight; }

void OS_RegisterDisplayBuiltins() {
    // Both spellings of maximise lead to the same function, so a change to it reaches both.
    static const BuiltinEntry kEntries[] = {
        {"display_set_gui_size", F_DisplaySetGuiSize, 2},
        {"display_set_gui_maximise", F_DisplaySetGuiMaximise, 2},
        {"display_set_gui_maximize", F_DisplaySetGuiMaximise, 2},
        {"display_get_gui_width", F_DisplayGetGuiWidth, 0},
        {"display_get_gui_height", F_DisplayGetGuiHeight, 0},
        {"application_surface_enable", F_AppSurfaceEnable, 1},
        {"application_surface_is_enabled", F_AppSurfaceIsEnabled, 0},
        {"application_surface_draw_enable", F_AppSurfaceDrawEnable, 1},
        {"os_is_paused", F_OsIsPaused, 0},
        {"window_has_focus", F_WindowHasFocus, 0},
    };
    RegisterBuiltins(kEntries);
}
