// o_item_cryo: the cryo module lying in a stage. It shows itself with its
// light, hint and glow, but its touch is handled only while its `pickup` is
// above 0, which nothing in the game sets: the cryo flag comes with the
// charger weapon. When handled, the touch installs the module, reports the
// achievement, asks for a save and removes the pickup. An owned module
// removes itself when created.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/equipment_pickup.h"
#include "game/inventory/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_cryo_Create_0, self, other);
    frame.line(1);
    Var(self, v_imi) = 0;
    Var(self, v_unlockid) = 1;
    Var(self, v_mylight) = -1;
    Var(self, v_pickup) = 0;
    frame.line(2);
    if (Global(gv_player_cryo).get() > CValue(0))
        frame.call(fn_instance_destroy);
    else
        Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                          Builtin(self, b_y).get(), 1, Equipment_kCyan);
    frame.line(3);
    Builtin(self, b_image_speed) = 0.1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_cryo_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               1, 1, 0, 1, 1);
}

void Touch(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_cryo_Collision_o_player_parent, self, other);
    frame.line(1);
    if (!(Var(self, v_pickup).get() > CValue(0))) return;
    frame.line(2);
    frame.call(fn_scr_popup, frame.call(fn_scr_text, 203), Equipment_kSilver);
    if (Global(gv_player_cryo).get() != CValue(1)) {
        Global(gv_player_cryo) = 1;
        frame.call(fn_scr_achievements, 2, 100);
    }
    frame.line(3);
    frame.call(fn_scr_sfx, 7);
    frame.call(fn_scr_fx_pixup);
    frame.call(fn_scr_popup, frame.call(fn_scr_text, 203), Equipment_kCyan);
    frame.call(fn_scr_fx_pixup);
    frame.call(fn_scr_save);
    frame.call(fn_scr_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_cryo_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    Equipment_DrawHintAndGlow(frame, self);
}

GameEvent g_create("o_item_cryo", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_item_cryo", EVENT_STEP, 0, &Step);
GameEvent g_touch("o_item_cryo", EVENT_COLLISION, obj::o_player_parent, &Touch);
GameEvent g_draw("o_item_cryo", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
