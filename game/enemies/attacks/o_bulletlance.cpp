// o_bulletlance: the lance. It flies straight, tests for contact at its 31st
// step and every 7th after, pierces 2 contacts and one more per hard level,
// hurts the player by twice the bullet damage at each test on the player, and
// is nearly stopped by the shield, which wears it down test by test.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/script_names.h"

namespace {

GameVariable v_details("details");
GameVariable v_hardmode("hardmode");
GameVariable v_dmg_bullet("dmg_bullet");
GameVariable v_iDestroy("iDestroy");
GameVariable v_flytrough("flytrough");
GameVariable v_ftset("ftset");
GameVariable v_dir("dir");
GameVariable v_penetration("penetration");
GameVariable v_checkcd("checkcd");
GameVariable v_mylight("mylight");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bulletlance_Create_0", self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
    Var(self, v_flytrough) = 0;
    Var(self, v_ftset) = 0;
    Var(self, v_dir) = 0;
    frame.line(5);
    Var(self, v_penetration) = CValue(2) + Global(v_hardmode).get();
    Var(self, v_checkcd) = 30;
    frame.line(7);
    const int motion = Global(v_details).get() > CValue(4) ? 1 : 0;
    frame.line(8);
    frame.call(fn_scr_sfx, 119);
    frame.line(9);
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::spr_167, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0.6, 0.6,
                                      4235519, motion, 0.4, 0.2, 0.6, 0);
    frame.line(10);
    frame.call(fn_scr_stop_init);
}

void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.line(11);
    if (frame.call(fn_place_meeting, x, y, obj::enemy_parent).truth()) {
        frame.call(fn_scr_create_depth, x, y, -400, obj::obj_229);
        Var(self, v_iDestroy) = 1;
    }
    frame.line(15);
    const CValue player = frame.call(fn_place_meeting, x, y, obj::o_player);
    const CValue shield = frame.call(fn_place_meeting, x, y, obj::player_shield);
    const bool laser = frame.call(fn_scrInstanceExists, obj::obj_44).truth() &&
                       frame.call(fn_place_meeting, x, y, obj::obj_44).truth();
    frame.line(18);
    if (player == CValue(1) || frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() || shield == CValue(1) ||
        frame.call(fn_place_meeting, x, y, obj::o_stage_door_open).truth() || laser || ReadBuiltin(self, b_speed) == CValue(0)) {
        if (shield == CValue(1)) Builtin(self, b_speed) = 0.1;
        frame.line(20);
        if (Var(self, v_penetration).get() > CValue(0))
            Var(self, v_penetration) -= 1;
        else
            Var(self, v_iDestroy) = 1;
        frame.line(24);
        if (player == CValue(1)) frame.call(fn_scr_hpup, -(Global(v_dmg_bullet).get() * CValue(2)));
    }
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bulletlance_Step_0", self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    if (Attack_Frozen()) return;
    frame.line(3);
    if (ReadBuiltin(self, b_speed) != CValue(0)) Builtin(self, b_image_angle) = ReadBuiltin(self, b_direction);
    frame.line(4);
    if (frame.call(fn_scr_outofroom).truth()) Var(self, v_iDestroy) = 1;
    if (frame.call(fn_scr_outofview).truth()) Var(self, v_iDestroy) = 1;
    frame.line(6);
    Attack_StepLight(frame, Var(self, v_mylight).get(), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(7);
    if (Var(self, v_checkcd).get() > CValue(0)) {
        Var(self, v_checkcd) -= 1;
    } else {
        Contact(frame, self);
        Var(self, v_checkcd) = 6;
    }
    frame.line(28);
    if (Var(self, v_iDestroy).get() == CValue(1)) {
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x) + ReadBuiltin(self, b_hspeed), ReadBuiltin(self, b_y) + ReadBuiltin(self, b_vspeed), 100,
                   obj::shot_impact);
        Attack_DestroyLight(frame, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_bulletlance", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletlance", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
