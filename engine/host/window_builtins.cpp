// window_* builtins, window_handle and window_device.
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/function_table.h"
#include "engine/code/vm_debug.h"
#include "engine/core/display_state.h"
#include "engine/host/display_builtins.h"
#include "engine/host/window_geometry.h"
#include "engine/host/window_state.h"
#include "engine/room/room.h"
#include "engine/room/view_mapping.h"
#include "engine/value/value.h"
#include "platform/window/window_system.h"

namespace {

#define WINDOW_BUILTIN(name) void name(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue* args)
#define UNUSED_ARGS (void)result, (void)args

WINDOW_BUILTIN(F_WindowGetFullscreen) { UNUSED_ARGS; Display_ResultReal(result, Window_IsFullscreen() ? 1 : 0); }
WINDOW_BUILTIN(F_WindowSetFullscreen) { UNUSED_ARGS; Window_SetFullscreen(Arg_GetBool(args, 0)); }
WINDOW_BUILTIN(F_WindowGetShowBorder) { UNUSED_ARGS; Display_ResultReal(result, Window_HasBorder() ? 1 : 0); }
WINDOW_BUILTIN(F_WindowSetShowBorder) { UNUSED_ARGS; Window_SetShowBorder(Arg_GetBool(args, 0)); }
WINDOW_BUILTIN(F_WindowGetCaption) { UNUSED_ARGS; RValue_SetString(result, Window_GetCaption()); }
WINDOW_BUILTIN(F_WindowSetCaption) { UNUSED_ARGS; Window_SetCaption(Arg_GetString(args, 0)); }
WINDOW_BUILTIN(F_WindowGetCursor) { UNUSED_ARGS; Display_ResultReal(result, Window_GetCursor()); }
WINDOW_BUILTIN(F_WindowSetCursor) { UNUSED_ARGS; Window_SetCursor(Arg_GetInt32(args, 0)); }
WINDOW_BUILTIN(F_WindowGetColour) { UNUSED_ARGS; Display_ResultReal(result, Window_GetColour()); }
WINDOW_BUILTIN(F_WindowSetColour) { UNUSED_ARGS; Window_SetColour(Arg_GetInt32(args, 0)); }
WINDOW_BUILTIN(F_WindowSetMinWidth) { UNUSED_ARGS; Window_SetMinWidth(Arg_GetInt32(args, 0)); }
WINDOW_BUILTIN(F_WindowSetMaxWidth) { UNUSED_ARGS; Window_SetMaxWidth(Arg_GetInt32(args, 0)); }
WINDOW_BUILTIN(F_WindowSetMinHeight) { UNUSED_ARGS; Window_SetMinHeight(Arg_GetInt32(args, 0)); }
WINDOW_BUILTIN(F_WindowSetMaxHeight) { UNUSED_ARGS; Window_SetMaxHeight(Arg_GetInt32(args, 0)); }
WINDOW_BUILTIN(F_WindowSetPosition) { UNUSED_ARGS; Window_SetPosition(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)); }
WINDOW_BUILTIN(F_WindowSetSize) { UNUSED_ARGS; Window_SetSize(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)); }
WINDOW_BUILTIN(F_WindowSetRectangle) {
    UNUSED_ARGS;
    Window_SetRectangle(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3));
}
WINDOW_BUILTIN(F_WindowCenter) { UNUSED_ARGS; Window_Center(); }
WINDOW_BUILTIN(F_WindowGetX) { UNUSED_ARGS; Display_ResultReal(result, Window_GetClientX()); }
WINDOW_BUILTIN(F_WindowGetY) { UNUSED_ARGS; Display_ResultReal(result, Window_GetClientY()); }
WINDOW_BUILTIN(F_WindowGetWidth) { UNUSED_ARGS; Display_ResultReal(result, Window_GetClientWidth()); }
WINDOW_BUILTIN(F_WindowGetHeight) { UNUSED_ARGS; Display_ResultReal(result, Window_GetClientHeight()); }
WINDOW_BUILTIN(F_WindowGetVisible) { UNUSED_ARGS; Display_ResultReal(result, 1); }
WINDOW_BUILTIN(F_WindowNothing) { UNUSED_ARGS; }
WINDOW_BUILTIN(F_ReturnZero) { UNUSED_ARGS; Display_ResultReal(result, 0); }
WINDOW_BUILTIN(F_WindowGetVisibleRects) {
    std::vector<double> rects;
    Window_GetVisibleRects(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                           Arg_GetInt32(args, 3), &rects);
    RefArray* array = ArrayResult_New(result);
    Array_Resize(array, static_cast<int32_t>(rects.size()));
    for (size_t i = 0; i < rects.size(); ++i) {
        RValue_FreeIfNeeded(&array->m_elements[i]);
        RValue_InitReal(&array->m_elements[i], rects[i]);
    }
}
WINDOW_BUILTIN(F_WindowMouseGetX) { UNUSED_ARGS; Display_ResultReal(result, Window_GetMouseX()); }
WINDOW_BUILTIN(F_WindowMouseGetY) { UNUSED_ARGS; Display_ResultReal(result, Window_GetMouseY()); }
WINDOW_BUILTIN(F_WindowMouseSet) { UNUSED_ARGS; Window_SetMousePos(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)); }
WINDOW_BUILTIN(F_WindowMouseSetLocked) { UNUSED_ARGS; Window_SetMouseLocked(Arg_GetBool(args, 0)); }
WINDOW_BUILTIN(F_WindowMouseGetLocked) { UNUSED_ARGS; Display_ResultBool(result, Window_IsMouseLocked()); }
WINDOW_BUILTIN(F_WindowMouseGetDeltaX) { UNUSED_ARGS; Display_ResultReal(result, Window_GetMouseDeltaX()); }
WINDOW_BUILTIN(F_WindowMouseGetDeltaY) { UNUSED_ARGS; Display_ResultReal(result, Window_GetMouseDeltaY()); }

// Device 0's room position through one view; the raw window position when
// the view maps nothing.
void ViewMouse(RValue* result, RValue* args, bool wantX) {
    const int32_t view = Arg_GetInt32(args, 0);
    int32_t x = Window_GetMouseX();
    int32_t y = Window_GetMouseY();
    View_WindowToRoom(view, Window_GetMouseX(), Window_GetMouseY(), &x, &y);
    Display_ResultReal(result, wantX ? x : y);
}

// Device 0's room position through the topmost view that contains it; the
// raw window position without a current room.
void ViewsMouse(RValue* result, bool wantX) {
    const int32_t windowX = Window_GetMouseX(), windowY = Window_GetMouseY();
    int32_t x = windowX, y = windowY;
    if (Room_Current() != nullptr) View_WindowToRoomTopmost(windowX, windowY, &x, &y);
    Display_ResultReal(result, wantX ? x : y);
}

WINDOW_BUILTIN(F_WindowViewMouseGetX) { ViewMouse(result, args, true); }
WINDOW_BUILTIN(F_WindowViewMouseGetY) { ViewMouse(result, args, false); }
WINDOW_BUILTIN(F_WindowViewsMouseGetX) { UNUSED_ARGS; ViewsMouse(result, true); }
WINDOW_BUILTIN(F_WindowViewsMouseGetY) { UNUSED_ARGS; ViewsMouse(result, false); }
WINDOW_BUILTIN(F_WindowHandle) {
    UNUSED_ARGS;
    Display_ResultPointer(result, Window_State().created ? WindowSystem_Get().NativeHandle() : nullptr);
}
WINDOW_BUILTIN(F_WindowDevice) { UNUSED_ARGS; Display_ResultPointer(result, Display_State().device); }

#undef UNUSED_ARGS
#undef WINDOW_BUILTIN

}  // namespace

void Window_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"window_get_fullscreen", F_WindowGetFullscreen, 0},
        {"window_set_fullscreen", F_WindowSetFullscreen, 1},
        {"window_get_showborder", F_WindowGetShowBorder, 0},
        {"window_set_showborder", F_WindowSetShowBorder, 1},
        {"window_get_caption", F_WindowGetCaption, 0},
        {"window_set_caption", F_WindowSetCaption, 1},
        {"window_get_cursor", F_WindowGetCursor, 0},
        {"window_set_cursor", F_WindowSetCursor, 1},
        {"window_get_color", F_WindowGetColour, 0},
        {"window_get_colour", F_WindowGetColour, 0},
        {"window_set_color", F_WindowSetColour, 1},
        {"window_set_colour", F_WindowSetColour, 1},
        {"window_set_min_width", F_WindowSetMinWidth, 1},
        {"window_set_max_width", F_WindowSetMaxWidth, 1},
        {"window_set_min_height", F_WindowSetMinHeight, 1},
        {"window_set_max_height", F_WindowSetMaxHeight, 1},
        {"window_set_position", F_WindowSetPosition, 2},
        {"window_set_size", F_WindowSetSize, 2},
        {"window_set_rectangle", F_WindowSetRectangle, 4},
        {"window_center", F_WindowCenter, 0},
        {"window_get_x", F_WindowGetX, 0},
        {"window_get_y", F_WindowGetY, 0},
        {"window_get_width", F_WindowGetWidth, 0},
        {"window_get_height", F_WindowGetHeight, 0},
        {"window_get_visible", F_WindowGetVisible, 0},
        {"window_set_visible", F_WindowNothing, 1},
        {"window_set_showicons", F_WindowNothing, 1},
        {"window_set_stayontop", F_WindowNothing, 1},
        {"window_set_sizeable", F_WindowNothing, 1},
        {"window_default", F_WindowNothing, 0},
        {"window_view_mouse_set", F_WindowNothing, 3},
        {"window_views_mouse_set", F_WindowNothing, 2},
        {"window_get_showicons", F_ReturnZero, 0},
        {"window_get_stayontop", F_ReturnZero, 0},
        {"window_get_sizeable", F_ReturnZero, 0},
        {"window_get_visible_rects", F_WindowGetVisibleRects, 4},
        {"window_mouse_get_x", F_WindowMouseGetX, 0},
        {"window_mouse_get_y", F_WindowMouseGetY, 0},
        {"window_mouse_set", F_WindowMouseSet, 2},
        {"window_mouse_set_locked", F_WindowMouseSetLocked, 1},
        {"window_mouse_get_locked", F_WindowMouseGetLocked, 0},
        {"window_mouse_get_delta_x", F_WindowMouseGetDeltaX, 0},
        {"window_mouse_get_delta_y", F_WindowMouseGetDeltaY, 0},
        {"window_view_mouse_get_x", F_WindowViewMouseGetX, 1},
        {"window_view_mouse_get_y", F_WindowViewMouseGetY, 1},
        {"window_views_mouse_get_x", F_WindowViewsMouseGetX, 0},
        {"window_views_mouse_get_y", F_WindowViewsMouseGetY, 0},
    };
    RegisterBuiltins(kEntries);
}

// The window entries of the "Misc.." category, then the debug-message
// builtins.
void Misc_RegisterWindowDebugBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"window_handle", F_WindowHandle, 0},
        {"window_device", F_WindowDevice, 0},
    };
    RegisterBuiltins(kEntries);
    VMDebug_RegisterBuiltins();
}
