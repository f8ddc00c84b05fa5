// oTextBox: the lobby's name box. It starts with a sample name; once clicked
// it follows the keyboard string, which a right click empties. It shows the
// name under its label while the lobby is open.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"

namespace {

constexpr int32_t kWhite = 16777215;
constexpr int32_t kMouseLeftPressed = 4;
constexpr int32_t kMouseRightPressed = 5;
constexpr int32_t kAnyKey = 1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oTextBox_Create_0, self, other);
    frame.line(1);
    Var(self, v_isActive) = 0;
    // One of seven names is picked at random, so the box has something to show before any typing.
    Var(self, v_text) = frame.call(fn_choose, "IO", "NOVA", "VEGA", "ORION", "LYRA", "ZED", "KAI");
}

void LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oTextBox_Mouse_4, self, other);
    frame.line(1);
    // The text is left alone here; the next Draw replaces it with whatever the keyboard string
    // holds by then.
    Var(self, v_isActive) = 1;
}

void RightPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oTextBox_Mouse_5, self, other);
    frame.line(1);
    // Only the keyboard string changes. An active box picks that up in its next Draw, while an
    // inactive one keeps showing its old text until a key is pressed.
    Builtin(self, b_keyboard_string) = "";
}

void AnyKey(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oTextBox_KeyPress_1, self, other);
    frame.line(1);
    // This copy does not look at v_isActive, so a key press updates the text even in a box that
    // was not clicked.
    Var(self, v_text) = Builtin(self, b_keyboard_string).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oTextBox_Draw_0, self, other);
    frame.line(1);
    // objButton sets this flag once online play starts. The box then goes inactive and stops
    // drawing, but v_text keeps the last name.
    if (Global(gv_killNumba).get() != CValue(0)) {
        Var(self, v_isActive) = 0;
        return;
    }
    frame.line(4);
    // Copied before the drawing calls, so a change to the keyboard string shows in the same Draw.
    if (Var(self, v_isActive).get() > CValue(0)) Var(self, v_text) = Builtin(self, b_keyboard_string).get();
    frame.line(5);
    frame.call(fn_draw_self);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.call(fn_draw_text_pixel, frame.call(fn_string, Var(self, v_text).get()), x, y, 1, 1, kWhite, 1, 1, 0);
    // The label sits 12 above the name: with y at 100 it is drawn at 88.
    frame.call(fn_draw_text_pixel, "Name", x, y - 12, 1, 1, kWhite, 1, 1, 0);
}

GameEvent g_create("oTextBox", EVENT_CREATE, 0, &Create);
GameEvent g_left("oTextBox", EVENT_MOUSE, kMouseLeftPressed, &LeftPressed);
GameEvent g_right("oTextBox", EVENT_MOUSE, kMouseRightPressed, &RightPressed);
GameEvent g_anyKey("oTextBox", EVENT_KEYPRESS, kAnyKey, &AnyKey);
GameEvent g_draw("oTextBox", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
