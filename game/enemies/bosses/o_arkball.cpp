// o_arkball: a slow ball of the ark boss fight that homes on the player. It
// carries a purple light, hurts the player it meets and bursts; player shots
// and the boss gun's shot wear it down; it bursts on solid terrain, when the
// screen is cleared of enemy shots, after 240 frames, and in the ark boss's
// stage once no ark boss is left. Its per-frame logic runs in its Draw event
// after it has drawn itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kPurple = 0x800080;
constexpr double kFxDepth = -400;
// The ball aims this far above the player's feet.
constexpr double kAimRaise = 14;

CValue Aim(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_point_direction, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), Global(gv_playerx).get(),
                      Global(gv_playery).get() - CValue(kAimRaise));
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_arkball_Create_0, self, other);
    frame.line(1);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 1, kPurple);
    frame.line(2);
    Builtin(self, b_direction) = Aim(frame, self);
    frame.line(3);
    const bool emperor = ReadBuiltin(self, b_room) == CValue(rm::rm_stage_emperor);
    Builtin(self, b_speed) = emperor || Global(gv_hardmode).get() != CValue(0) ? 2 : 1;
    frame.line(5);
    Var(self, v_hp) = CValue(5) + CValue(2) * Global(gv_hardmode).get();
    Var(self, v_timeout) = 240;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    frame.line(9);
    frame.call(fn_scr_fx_hit);
    frame.call(fn_scr_sfx, 48);
    frame.line(11);
    if (emperor) frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), kFxDepth, obj::pickup_burst);
    frame.line(13);
    frame.call(fn_scr_stop_init);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_arkball_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_arkball_Other_7, self, other);
    frame.line(1);
    if (ReadBuiltin(self, b_sprite_index) == CValue(spr::spr_1400)) Builtin(self, b_sprite_index) = spr::spr_1316;
}

// One frame of flight: homing, the contacts (terrain, shots and the player
// one step ahead, the gun's shot where the ball is) and the burst.
void Fly(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(6);
    bool burst = false;
    Builtin(self, b_direction) = Aim(frame, self);
    Builtin(self, b_speed) = 1;
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.line(9);
    if (ReadBuiltin(self, b_room) == CValue(rm::rm_stage_sky) &&
        !frame.call(fn_scrInstanceExists, obj::o_enemy_arkboss).truth()) {
        frame.call(fn_scr_create_depth, x, y, kFxDepth, obj::pickup_burst);
        burst = true;
    }
    frame.line(14);
    bool gunShot = false;
    if (frame.call(fn_scrInstanceExists, obj::laser_beam).truth())
        gunShot = frame.call(fn_place_meeting, x, y, obj::laser_beam).truth();
    const CValue nx = x + ReadBuiltin(self, b_hspeed);
    const CValue ny = y + ReadBuiltin(self, b_vspeed);
    frame.line(17);
    if (frame.call(fn_place_meeting, nx, ny, obj::solid_ground).truth()) burst = true;
    frame.line(19);
    if (gunShot || frame.call(fn_place_meeting, nx, ny, obj::player_shot_parent).truth()) {
        Var(self, v_hp) -= 1;
        Var(self, v_hit) = 1;
    }
    frame.line(23);
    if (frame.call(fn_place_meeting, nx, ny, obj::o_player).truth()) {
        frame.call(fn_scr_hpup, -5);
        burst = true;
    }
    frame.line(27);
    frame.call(fn_scr_fx_hit);
    if (ReadVar(self, v_timeout) > CValue(0)) Var(self, v_timeout) -= 1;
    if (Global(gv_screenBomb).get() > CValue(0)) burst = true;
    frame.line(31);
    if (burst || ReadVar(self, v_hp) < CValue(1) || ReadVar(self, v_timeout) < CValue(1)) {
        frame.call(fn_scr_create_depth, x, y, kFxDepth, obj::o_attack_circle);
        frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
        frame.call(fn_instance_destroy);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_arkball_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.call(fn_scr_light_step, ReadVar(self, v_mylight), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.call(fn_draw_self);
    frame.line(4);
    if (Global(gv_stop).get() == CValue(0)) Fly(frame, self);
}

GameEvent g_create("o_arkball", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_arkball", EVENT_DESTROY, 0, &Destroy);
GameEvent g_animation_end("o_arkball", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_arkball", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
