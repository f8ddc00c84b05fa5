// o_stage_exit_blend: the fading stage exit. It stays shut while the S3NT1N3L
// boss lives, vanishes during every freeze and load, fades in by 0.02 a step
// otherwise, and hands the player over on touch at any opacity, once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_blend_Create_0, self, other);
    frame.line(1);
    Var(self, v_destination) = rm::rm_menu;
    Var(self, v_move) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_unlocked) = 0;
    Var(self, v_onlyOnce) = 1;
    Builtin(self, b_image_speed) = 0.1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_blend_Step_0, self, other);
    frame.line(1);
    const bool boss = frame.call(fn_scrInstanceExists, obj::o_enemy_rotaboss).truth();
    frame.line(2);
    if (Global(gv_stop).get() + Global(gv_loading).get() > CValue(0)) {
        Builtin(self, b_image_alpha) = 0;
        Var(self, v_unlocked) = 0;
        return;
    }
    frame.line(5);
    if (!boss) Var(self, v_unlocked) = 1;
    frame.line(6);
    if (Builtin(self, b_image_alpha).get() < CValue(1)) Builtin(self, b_image_alpha) += 0.02;
    frame.line(7);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth() &&
        Var(self, v_unlocked).get() == CValue(1) && Var(self, v_onlyOnce).get() > CValue(0)) {
        frame.line(8);
        Global(gv_stage_prev) = Builtin(self, b_room).get();
        Global(gv_stage_next) = Var(self, v_destination).get();
        frame.call(fn_scrWorldMapSetExit, frame.call(fn_scr_stage_getid_remote, Var(self, v_destination).get()));
        Global(gv_stage_end) = 1;
        Var(self, v_onlyOnce) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_exit_blend_Draw_0, self, other);
    frame.line(1);
    // The road stages show no fading exit; it still works there.
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_road) || room == CValue(rm::rm_stage_techroad) ||
        room == CValue(rm::rm_stage_roboss))
        return;
    frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_exit_blend", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_exit_blend", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_exit_blend", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
