// o_control_inv: the inventory control object, alive while the inventory is
// open. Its step closes the inventory and cycles the tabs, removes it once the
// inventory has closed and keeps it at its place on the interface, lower for a
// larger bag; a click on it arms a delete and a second click removes one unit
// of the selected row.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr int32_t kMouseLeftPressed = 4;

// Whether the selected row holds an item.
bool SelectionFilled() {
    const CValue rows = Global(gv_invdata).get();
    const int32_t slot = Global(gv_slot).get().toInt();
    if (!rows.isArray() || slot < 0 || slot >= rows.length()) return false;
    const CValue row = rows[slot];
    return row.isArray() && row.length() > 2 && row[2] != CValue(0);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_inv_Create_0, self, other);
    frame.line(1);
    Var(self, v_invcd) = 30;
    Var(self, v_confirm) = 0;
    Var(self, v_active) = 0;
    Var(self, v_holdTab) = 0;
    Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_inv_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_control_inventory_handle);
    frame.line(2);
    if (Global(gv_inventory).get() == CValue(0)) frame.call(fn_instance_destroy);
    frame.line(3);
    const CValue size = Global(gv_invsize).get();
    const double offset = size == CValue(15) ? 16 : size == CValue(20) ? 32 : size == CValue(25) ? 48 : 0;
    Builtin(self, b_x) = frame.call(fn_scr_ui_viewpos, 0) + CValue(280);
    Builtin(self, b_y) = frame.call(fn_scr_ui_viewpos, 1) + CValue(32 + offset);
}

void MouseLeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_inv_Mouse_4, self, other);
    frame.line(1);
    if (Var(self, v_active).get() != CValue(1) || !SelectionFilled()) return;
    frame.line(2);
    if (Var(self, v_confirm).get() == CValue(1)) {
        frame.call(fn_scr_inv_delete);
        Var(self, v_confirm) = 0;
    } else {
        Var(self, v_confirm) = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_inv_Draw_0, self, other);
    frame.line(1);
    Var(self, v_active) = SelectionFilled() ? 1 : 0;
}

GameEvent g_create("o_control_inv", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_control_inv", EVENT_STEP, 0, &Step);
GameEvent g_mouse("o_control_inv", EVENT_MOUSE, kMouseLeftPressed, &MouseLeftPressed);
GameEvent g_draw("o_control_inv", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
