// o_bulletredbig: the big red shot. It tests for contact from its first step
// and ends at its first touch of the player (hurt by the bullet damage), a
// block, the shield or an energy door, and always leaves its end burst turned
// and scaled like itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/script_names.h"

namespace {

GameVariable v_details("details");
GameVariable v_dmg_bullet("dmg_bullet");
GameVariable v_iDestroy("iDestroy");
GameVariable v_flytrough("flytrough");
GameVariable v_ftset("ftset");
GameVariable v_dir("dir");
GameVariable v_penetration("penetration");
GameVariable v_checkcd("checkcd");
GameVariable v_mylight("mylight");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bulletredbig_Create_0", self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
    Var(self, v_flytrough) = 0;
    Var(self, v_ftset) = 0;
    Var(self, v_dir) = 0;
    Var(self, v_penetration) = 0;
    Var(self, v_checkcd) = 30;
    frame.line(7);
    const int motion = Global(v_details).get() > CValue(3) ? 1 : 0;
    frame.line(8);
    frame.call(fn_scr_sfx, 53);
    frame.line(9);
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::spr_167, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0.6, 0.6,
                                      255, motion, 0.4, 0.2, 0.6, 0);
    frame.line(10);
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bulletredbig_Step_0", self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Attack_Frozen()) return;
    frame.line(3);
    if (ReadBuiltin(self, b_speed) != CValue(0)) Builtin(self, b_image_angle) = ReadBuiltin(self, b_direction);
    frame.line(5);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue player = frame.call(fn_place_meeting, x, y, obj::o_player);
    if (player == CValue(1) || frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() ||
        frame.call(fn_place_meeting, x, y, obj::player_shield).truth() ||
        frame.call(fn_place_meeting, x, y, obj::o_stage_door_open).truth() || ReadBuiltin(self, b_speed) == CValue(0)) {
        frame.line(8);
        frame.call(fn_scr_create_depth, x + ReadBuiltin(self, b_hspeed), y + ReadBuiltin(self, b_vspeed), 100, obj::shot_impact);
        if (player == CValue(1)) frame.call(fn_scr_hpup, -Global(v_dmg_bullet).get());
        Var(self, v_iDestroy) = 1;
    }
    frame.line(13);
    if (frame.call(fn_scr_outofroom).truth()) Var(self, v_iDestroy) = 1;
    if (frame.call(fn_scr_outofview).truth()) Var(self, v_iDestroy) = 1;
    frame.line(15);
    Attack_StepLight(frame, Var(self, v_mylight).get(), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(16);
    if (Var(self, v_checkcd).get() > CValue(0)) Var(self, v_checkcd) -= 1;
    frame.line(18);
    if (Var(self, v_iDestroy).get() == CValue(1)) {
        Attack_DestroyLight(frame, Var(self, v_mylight).get());
        frame.line(20);
        const CValue angle = ReadBuiltin(self, b_image_angle);
        const CValue xscale = ReadBuiltin(self, b_image_xscale);
        const CValue yscale = ReadBuiltin(self, b_image_yscale);
        const CValue burst = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 20, obj::o_bulletredbigEnd);
        for (ZMObjectBase* b : frame.with(burst)) {
            Builtin(b, b_image_angle) = angle;
            Builtin(b, b_image_xscale) = xscale;
            Builtin(b, b_image_yscale) = yscale;
        }
        frame.line(26);
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_bulletredbig", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletredbig", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
