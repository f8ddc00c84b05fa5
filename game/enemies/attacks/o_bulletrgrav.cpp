// o_bulletrgrav: the gravity shot. It arcs down under the stage's gravity,
// points along its flight with an orange light, and ends at its first touch
// of the player (1 damage), a block, the shield or a door, or at rest.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/script_names.h"

namespace {

GameVariable v_details("details");
GameVariable v_grav("grav");
GameVariable v_iDestroy("iDestroy");
GameVariable v_flytrough("flytrough");
GameVariable v_ftset("ftset");
GameVariable v_dir("dir");
GameVariable v_penetration("penetration");
GameVariable v_checkcd("checkcd");
GameVariable v_mylight("mylight");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bulletrgrav_Create_0", self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
    Var(self, v_flytrough) = 0;
    Var(self, v_ftset) = 0;
    Var(self, v_dir) = 0;
    Var(self, v_penetration) = 0;
    Var(self, v_checkcd) = 30;
    frame.line(7);
    frame.call(fn_scr_sfx, 119);
    frame.line(8);
    const int motion = Global(v_details).get() > CValue(4) ? 1 : 0;
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::spr_167, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 0.6, 0.6,
                                      4235519, motion, 0.4, 0.2, 0.6, 0);
    frame.line(9);
    Builtin(self, b_gravity) = Global(v_grav).get();
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_bulletrgrav_Step_0", self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Attack_Frozen()) return;
    frame.line(3);
    if (ReadBuiltin(self, b_speed) != CValue(0)) Builtin(self, b_image_angle) = ReadBuiltin(self, b_direction);
    frame.line(4);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const bool player = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    if (player || frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() ||
        frame.call(fn_place_meeting, x, y, obj::player_shield).truth() ||
        frame.call(fn_place_meeting, x, y, obj::o_stage_door_open).truth() || ReadBuiltin(self, b_speed) == CValue(0)) {
        frame.line(6);
        if (Var(self, v_penetration).get() > CValue(0)) Var(self, v_penetration) -= 1;
        frame.call(fn_scr_create_depth, x + ReadBuiltin(self, b_hspeed), y + ReadBuiltin(self, b_vspeed), 100, obj::shot_impact);
        if (player) frame.call(fn_scr_hpup, -1);
        Var(self, v_iDestroy) = 1;
    }
    frame.line(11);
    if (frame.call(fn_scr_outofroom).truth()) Var(self, v_iDestroy) = 1;
    if (frame.call(fn_scr_outofview).truth()) Var(self, v_iDestroy) = 1;
    frame.line(13);
    Attack_StepLight(frame, Var(self, v_mylight).get(), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(14);
    if (Var(self, v_iDestroy).get() == CValue(1)) {
        Attack_DestroyLight(frame, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_bulletrgrav", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bulletrgrav", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
