// o_item_psi: the psi headset lying in a stage. Taken on touch: it sets the
// headset flag (and the room's darkness the first time), its unlock flag,
// opens the headset tutorial, points the objective at the nearest uplink
// terminal and shows "LINK ESTABLISHED". An owned headset removes itself when
// created and sets the unlock flag at index 1 again, so what it opened stays
// open. It glows and shows a hint while the player is near.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/equipment_pickup.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_psi_Create_0, self, other);
    frame.line(1);
    Var(self, v_imi) = 0;
    Var(self, v_unlockid) = 1;
    Var(self, v_mylight) = -1;
    frame.line(2);
    if (Global(gv_player_headset).get() > CValue(0)) {
        frame.call(fn_instance_destroy);
        Item_SetCell(v_stage_unlock, Global(gv_stage_id).get().toInt(), Var(self, v_unlockid).get().toInt());
    } else {
        frame.line(3);
        Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                          Builtin(self, b_y).get(), 1, Equipment_kCyan);
    }
    frame.line(4);
    Builtin(self, b_image_speed) = 0.1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_psi_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               1, 1, 0, 1, 1);
}

void Touch(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_psi_Collision_o_player_parent, self, other);
    frame.line(1);
    if (Global(gv_player_headset).get() != CValue(1)) {
        Global(gv_player_headset) = 1;
        Global(gv_darkness) = 0.7;
    }
    frame.line(2);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0)) Item_SetCell(v_stage_unlock, Global(gv_stage_id).get().toInt(), unlockid.toInt());
    frame.line(3);
    frame.call(fn_scr_sfx, 7);
    frame.call(fn_scr_fx_pixup);
    frame.call(fn_scr_dialog, frame.call(fn_scr_text, 2), 0);
    frame.line(4);
    Global(gv_questa) = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::uplink_terminal);
    frame.call(fn_scr_popup, frame.call(fn_scr_text, 163), Equipment_kSilver);
    frame.line(5);
    frame.call(fn_scr_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_psi_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    Equipment_DrawHintAndGlow(frame, self);
}

GameEvent g_create("o_item_psi", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_item_psi", EVENT_STEP, 0, &Step);
GameEvent g_touch("o_item_psi", EVENT_COLLISION, obj::o_player_parent, &Touch);
GameEvent g_draw("o_item_psi", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
