// window_* builtins, window_handle and window_device.
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/array_builtins.h"
#include "engine/code/function_table.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/core/display_state.h"
#include "engine/host/display_builtins.h"
#include "engine/host/window_geometry.h"
#include "engine/host/window_state.h"
#include "engine/room/room.h"
#include "engine/room/view_mapping.h"
#include "engine/value/value.h"
#include "platform/window/window_system.h"

namespace {

// Exposes the window functions to scripts as builtins: the handlers read their arguments by index,
// call the window layer and write a real, bool, string, pointer or array into `result`. The mouse
// handlers can also pass the window position through one view or through the topmost matching view
// to get a room position. Two registration functions at the end bind script names to handlers, and
// several names may share one handler. Setters leave `result` untouched.
BUILTIN(F_WindowGetFullscreen) { Display_ResultReal(result, Window_IsFullscreen() ? 1 : 0); }
BUILTIN(F_WindowSetFullscreen) { Window_SetFullscreen(Arg_GetBool(args, 0)); }
BUILTIN(F_WindowGetShowBorder) { Display_ResultReal(result, Window_HasBorder() ? 1 : 0); }
BUILTIN(F_WindowSetShowBorder) { Window_SetShowBorder(Arg_GetBool(args, 0)); }
BUILTIN(F_WindowGetCaption) { RValue_SetString(result, Window_GetCaption()); }
BUILTIN(F_WindowSetCaption) { Window_SetCaption(Arg_GetString(args, 0)); }
BUILTIN(F_WindowGetCursor) { Display_ResultReal(result, Window_GetCursor()); }
BUILTIN(F_WindowSetCursor) { Window_SetCursor(Arg_GetInt32(args, 0)); }
BUILTIN(F_WindowGetColour) { Display_ResultReal(result, Window_GetColour()); }
BUILTIN(F_WindowSetColour) { Window_SetColour(Arg_GetInt32(args, 0)); }
// The four limit setters pass the number on unchecked; zero or less counts as no limit further
// down.
BUILTIN(F_WindowSetMinWidth) { Window_SetMinWidth(Arg_GetInt32(args, 0)); }
BUILTIN(F_WindowSetMaxWidth) { Window_SetMaxWidth(Arg_GetInt32(args, 0)); }
BUILTIN(F_WindowSetMinHeight) { Window_SetMinHeight(Arg_GetInt32(args, 0)); }
BUILTIN(F_WindowSetMaxHeight) { Window_SetMaxHeight(Arg_GetInt32(args, 0)); }
BUILTIN(F_WindowSetPosition) { Window_SetPosition(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)); }
// Window_SetSize ignores the call when either number is zero or less.
BUILTIN(F_WindowSetSize) { Window_SetSize(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)); }
BUILTIN(F_WindowSetRectangle) {
    Window_SetRectangle(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3));
}
BUILTIN(F_WindowCenter) { Window_Center(); }
// Position and size describe the client area, not the outer frame, and read 0 while there is no
// window. Window_SetPosition aims for the same corner.
BUILTIN(F_WindowGetX) { Display_ResultReal(result, Window_GetClientX()); }
BUILTIN(F_WindowGetY) { Display_ResultReal(result, Window_GetClientY()); }
BUILTIN(F_WindowGetWidth) { Display_ResultReal(result, Window_GetClientWidth()); }
BUILTIN(F_WindowGetHeight) { Display_ResultReal(result, Window_GetClientHeight()); }
// A constant: the window is reported as visible without being asked.
BUILTIN(F_WindowGetVisible) { Display_ResultReal(result, 1); }
// Lets scripts call names that have no effect here; the arguments are not read and no result is
// written.
BUILTIN(F_WindowNothing) { }
// The matching answer for getters whose setters do nothing.
BUILTIN(F_ReturnZero) { Display_ResultReal(result, 0); }
BUILTIN(F_WindowGetVisibleRects) {
    std::vector<double> rects;
    // Fills eight numbers per display, so two displays give an array of 16 elements.
    Window_GetVisibleRects(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                           Arg_GetInt32(args, 3), &rects);
    RefArray* array = ArrayResult_New(result);
    // The array must have its full length before the loop writes through m_elements.
    Array_Resize(array, static_cast<int32_t>(rects.size()));
    for (size_t i = 0; i < rects.size(); ++i) {
        // Whatever the slot holds is released before the real is written over it.
        RValue_FreeIfNeeded(&array->m_elements[i]);
        RValue_InitReal(&array->m_elements[i], rects[i]);
    }
}
BUILTIN(F_WindowMouseGetX) { Display_ResultReal(result, Window_GetMouseX()); }
BUILTIN(F_WindowMouseGetY) { Display_ResultReal(result, Window_GetMouseY()); }
BUILTIN(F_WindowMouseSet) { Window_SetMousePos(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)); }
BUILTIN(F_WindowMouseSetLocked) { Window_SetMouseLocked(Arg_GetBool(args, 0)); }
// Gives a bool value, whereas the fullscreen and border getters give the reals 1 and 0.
BUILTIN(F_WindowMouseGetLocked) { Display_ResultBool(result, Window_IsMouseLocked()); }
BUILTIN(F_WindowMouseGetDeltaX) { Display_ResultReal(result, Window_GetMouseDeltaX()); }
BUILTIN(F_WindowMouseGetDeltaY) { Display_ResultReal(result, Window_GetMouseDeltaY()); }

// Device 0's room position through one view; the raw window position when
// the view maps nothing.
void ViewMouse(RValue* result, RValue* args, bool wantX) {
    const int32_t view = Arg_GetInt32(args, 0);
    // Both outputs start with the raw position, so a mapping that leaves them alone yields that
    // position.
    int32_t x = Window_GetMouseX();
    int32_t y = Window_GetMouseY();
    View_WindowToRoom(view, Window_GetMouseX(), Window_GetMouseY(), &x, &y);
    // One mapping produces both coordinates; the x and y builtins differ only in which one they
    // return.
    Display_ResultReal(result, wantX ? x : y);
}

// Device 0's room position through the topmost view that contains it; the
// raw window position without a current room.
void ViewsMouse(RValue* result, bool wantX) {
    const int32_t windowX = Window_GetMouseX(), windowY = Window_GetMouseY();
    int32_t x = windowX, y = windowY;
    // The room test comes first, so no view is searched without a room and the raw values set
    // above stand.
    if (Room_Current() != nullptr) View_WindowToRoomTopmost(windowX, windowY, &x, &y);
    Display_ResultReal(result, wantX ? x : y);
}

BUILTIN(F_WindowViewMouseGetX) { ViewMouse(result, args, true); }
BUILTIN(F_WindowViewMouseGetY) { ViewMouse(result, args, false); }
// Takes no view index, so unlike the single-view pair it reads no arguments.
BUILTIN(F_WindowViewsMouseGetX) { ViewsMouse(result, true); }
BUILTIN(F_WindowViewsMouseGetY) { ViewsMouse(result, false); }
BUILTIN(F_WindowHandle) {
    // Before the window is created the script gets a null pointer, and the window system is not
    // asked.
    Display_ResultPointer(result, Window_State().created ? WindowSystem_Get().NativeHandle() : nullptr);
}
// Hands out the pointer as the display state holds it, with no test of whether a window exists.
BUILTIN(F_WindowDevice) { Display_ResultPointer(result, Display_State().device); }

}  // namespace

void Window_RegisterBuiltins() {
    // Each row holds the script name, the handler and the argument count. The count has to cover
    // the highest index the handler reads: window_set_rectangle reads 0 to 3 and so declares 4.
    // The color and colour spellings share a handler, so a change to one affects both.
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
    // A separate table, so these two names are registered by this call and not by
    // Window_RegisterBuiltins.
    static const BuiltinEntry kEntries[] = {
        {"window_handle", F_WindowHandle, 0},
        {"window_device", F_WindowDevice, 0},
    };
    RegisterBuiltins(kEntries);
    // Runs after the table above, which puts the debug builtins behind the window entries in
    // registration order.
    VMDebug_RegisterBuiltins();
}
