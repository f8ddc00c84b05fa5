// objAttackTorpedo: a torpedo that flies along its image_xscale, speeding up
// to 3 and drifting ever faster towards the player's height. It bursts into
// three effects on the player or a block (also while frozen) and in the frame
// after the player's shots took its 4 hit points; it does no damage itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/enemy_blast.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackTorpedo_Create_0, self, other);
    frame.line(1);
    Var(self, v_oSpeed) = 0;
    Var(self, v_oSpeedMax) = 3;
    Var(self, v_oSpeedInc) = 0.02;
    frame.line(4);
    Var(self, v_hp) = 4;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    frame.line(7);
    frame.call(fn_scr_sfx, 164);
}

void Fly(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(6);
    if (ReadVar(self, v_oSpeed) < ReadVar(self, v_oSpeedMax)) Var(self, v_oSpeed) += ReadVar(self, v_oSpeedInc);
    frame.line(7);
    const CValue playery = Global(gv_playery).get();
    if (playery > ReadBuiltin(self, b_y) + CValue(4)) Builtin(self, b_vspeed) += ReadVar(self, v_oSpeedInc);
    if (playery < ReadBuiltin(self, b_y) - CValue(4)) Builtin(self, b_vspeed) -= ReadVar(self, v_oSpeedInc);
    frame.line(9);
    Builtin(self, b_hspeed) = ReadVar(self, v_oSpeed) * ReadBuiltin(self, b_image_xscale);
    Builtin(self, b_image_speed) = 1;
    frame.line(11);
    frame.call(fn_scr_sfx, 163);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackTorpedo_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(3);
    if (Global(gv_stop).get() > CValue(0))
        frame.call(fn_scr_stop_handling);
    else
        Fly(frame, self);
    frame.line(14);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const CValue player = frame.call(fn_place_meeting, x, y, obj::o_player);
    const CValue solid = frame.call(fn_place_meeting, x, y, obj::solid_ground);
    frame.line(16);
    if (player > CValue(0) || solid > CValue(0) || ReadVar(self, v_hp) == CValue(0)) {
        frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
        EnemyBlast_Create(frame, x, y, -400);
        frame.call(fn_scr_create_depth, x, y, -400, obj::o_attack_circle);
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(22);
    if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth() && ReadVar(self, v_hp) > CValue(0)) {
        Var(self, v_hp) -= 1;
        Var(self, v_hit) = 1;
    }
    // A torpedo that missed flies on for ever: it is dropped far outside the room.
    Attack_DropWhenLost(frame, self, 0);
}

GameEvent g_create("objAttackTorpedo", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objAttackTorpedo", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
