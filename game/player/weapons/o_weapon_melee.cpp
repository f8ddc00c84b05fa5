// o_weapon_melee: the swing weapon of the scanner's fire mode. It lives only in
// fire mode 0 while the player may act and no camera moves; its End Step runs
// the swing, follows the weapon sprite and the look direction, counts the
// cool-down (three times as fast above the psi minimum) and takes the next
// swing request. It draws itself only in plain play.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_weapon_melee_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_fire) = 0;
    Var(self, v_firecd) = 6;
    Var(self, v_animation) = 0;
    Var(self, v_animend) = 12;
    Var(self, v_eima) = 1;
    Var(self, v_owmc) = -2;
    Var(self, v_playSound) = 1;
    Var(self, v_soundCd) = 0;
}

void EndStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_weapon_melee_Step_2, self, other);
    frame.line(1);
    const bool blocked = Global(gv_terminal).get() > CValue(0) && Global(gv_move_up).get() > CValue(0);
    frame.line(2);
    if (Global(gv_player_exists).get() > CValue(0) && Global(gv_player_move).get() > CValue(0) &&
        Global(gv_pause).get() == CValue(0) && Global(gv_inventory).get() == CValue(0) &&
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0) && !blocked) {
        frame.line(4);
        frame.call(fn_scr_player_weapon_mbstep);
        frame.line(5);
        const CValue sprite = frame.call(fn_scrGetWeapon, 1);
        if (Builtin(self, b_sprite_index).get() != sprite) Builtin(self, b_sprite_index) = sprite;
        frame.line(7);
        frame.call(fn_scr_player_lookdir);
        frame.line(8);
        if (Var(self, v_firecd).get() > CValue(0)) {
            Var(self, v_firecd) -= Global(gv_player_psi).get() > Global(gv_player_psimin).get() ? 3 : 1;
        } else if (Global(gv_move_fire).get() > CValue(0)) {
            Var(self, v_fire) = 1;
        }
    } else {
        frame.line(14);
        frame.call(fn_instance_destroy);
    }
    frame.line(17);
    if (frame.call(fn_instance_exists, obj::o_camove).truth() || Global(gv_firemode).get() != CValue(0))
        frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_weapon_melee_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_firemode).get() == CValue(0) && Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0) &&
        Global(gv_store_open).get() == CValue(0) && Global(gv_backView).get() == CValue(0) &&
        Global(gv_dialog).get() == CValue(""))
        frame.call(fn_draw_self);
}

GameEvent g_create("o_weapon_melee", EVENT_CREATE, 0, &Create);
GameEvent g_end_step("o_weapon_melee", EVENT_STEP, EVENT_STEP_END, &EndStep);
GameEvent g_draw("o_weapon_melee", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
