// scr_bullet_follow: one frame of a swamp shot, run from its Draw event:
// drawn with its light, steered towards the player once loaded, hurt by the
// player's shots, hurting the player on contact, and ended with its effects
// (a flying shot leaving a small one behind) when its boss is gone, it hits a
// wall or the player, its hit points or its life run out.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The green of the swamp shots' light.
constexpr int32_t kGreen = 65280;

// A small shot weaves by sweeping its offset between about -80 and 80 degrees.
void Sweep(ZMObjectBase* self) {
    if (ReadVar(self, v_ise) != CValue(0)) {
        if (ReadVar(self, v_ica) > CValue(-80))
            Var(self, v_ica) -= 4;
        else
            Var(self, v_ise) = 0;
    } else if (ReadVar(self, v_ica) < CValue(80)) {
        Var(self, v_ica) += 4;
    } else {
        Var(self, v_ise) = 1;
    }
}

void Live(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (ReadVar(self, v_loaded) > CValue(0)) {
        if (ReadVar(self, v_mylight) == CValue(-1))
            Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, x, y, 1, kGreen);
        const CValue aim = frame.call(fn_point_direction, x, y, Global(gv_playerx).get(),
                                      Global(gv_playery).get() - CValue(14)) +
                           ReadVar(self, v_ica);
        if (ReadVar(self, v_mode) != CValue(0)) {
            if (ReadBuiltin(self, b_vspeed) < CValue(2.2)) Builtin(self, b_vspeed) += 0.01;
        } else {
            Builtin(self, b_direction) = aim;
            Builtin(self, b_speed) =
                CValue(2) + frame.call(fn_sign, Global(gv_hardmode).get()) - ReadVar(self, v_flymode);
        }
    }
    frame.line(20);
    bool found = false;
    const CValue room = ReadBuiltin(self, b_room);
    if (room == CValue(rm::rm_stage_wasteland)) found = frame.call(fn_instance_exists, obj::o_enemy_swampboss).truth();
    if (room == CValue(rm::rm_stage_transit)) found = frame.call(fn_instance_exists, obj::objBossVisage).truth();
    if (!found || Global(gv_player_exists).get() == CValue(0)) Var(self, v_iDestroy) = 1;
    frame.line(25);
    const CValue nx = ReadBuiltin(self, b_x) + ReadBuiltin(self, b_hspeed);
    const CValue ny = ReadBuiltin(self, b_y) + ReadBuiltin(self, b_vspeed);
    if (frame.call(fn_place_meeting, nx, ny, obj::solid_ground).truth()) Var(self, v_iDestroy) = 1;
    if (frame.call(fn_place_meeting, nx, ny, obj::player_shot_parent).truth()) {
        Var(self, v_hp) -= 1;
        Var(self, v_hit) = 1;
    }
    if (Global(gv_stop).get() == CValue(0) && frame.call(fn_place_meeting, nx, ny, obj::o_player).truth()) {
        frame.call(fn_scr_hpup, -5);
        Var(self, v_iDestroy) = 1;
    }
    frame.line(30);
    frame.call(fn_scr_fx_hit);
    if (ReadVar(self, v_timeout) > CValue(0)) Var(self, v_timeout) -= 1;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_bullet_follow, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    // -1 stands for "no light yet" and must not be taken for the calling instance.
    if (ReadVar(self, v_mylight) > CValue(0)) frame.call(fn_scr_light_step, ReadVar(self, v_mylight), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.call(fn_draw_self);
    frame.line(2);
    if (ReadVar(self, v_flymode) == CValue(0)) Sweep(self);
    frame.line(3);
    if (Global(gv_stop).get() == CValue(0)) Live(frame, self);
    frame.line(40);
    if (ReadVar(self, v_iDestroy) > CValue(0) || ReadVar(self, v_hp) < CValue(1) || ReadVar(self, v_timeout) < CValue(1)) {
        const CValue x = ReadBuiltin(self, b_x);
        const CValue y = ReadBuiltin(self, b_y);
        frame.call(fn_scr_create_depth, x, y, -400, obj::pickup_burst);
        if (ReadVar(self, v_flymode) == CValue(1)) frame.call(fn_scr_create_depth, x, y, -400, obj::o_attack_swampi);
        frame.call(fn_scr_create_depth, x, y, -400, obj::followed_shot_end);
        if (ReadVar(self, v_mylight) > CValue(0)) frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
        frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_bullet_follow, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_bullet_follow) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_bullet_follow", &Script);
GameGlobalScript g_file("scr_bullet_follow", 10, &FileInit);

}  // namespace
