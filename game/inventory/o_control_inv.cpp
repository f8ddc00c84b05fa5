// o_control_inv: the inventory control object, alive while the inventory is
// open. Its step closes the inventory and cycles the tabs, and it removes
// itself once the inventory has closed.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_control_inventory_handle("scr_control_inventory_handle");
GameFunction fn_instance_destroy("instance_destroy");
GameVariable v_inventory("inventory");
GameVariable v_invcd("invcd");
GameVariable v_confirm("confirm");
GameVariable v_active("active");
GameVariable v_holdTab("holdTab");
const BuiltinName b_image_speed("image_speed");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_control_inv_Create_0", self, other);
    frame.line(1);
    Var(self, v_invcd) = 30;
    Var(self, v_confirm) = 0;
    Var(self, v_active) = 0;
    Var(self, v_holdTab) = 0;
    Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_control_inv_Step_0", self, other);
    frame.line(1);
    frame.call(fn_scr_control_inventory_handle);
    frame.line(2);
    if (Global(v_inventory).get() == CValue(0)) frame.call(fn_instance_destroy);
}

GameEvent g_create("o_control_inv", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_control_inv", EVENT_STEP, 0, &Step);

}  // namespace
