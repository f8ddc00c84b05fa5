// scr_enemy_move_arkboss: the ark boss and the bouncer drift through a box
// taken from the left and top anchors, easing 2 % per call towards a drift
// speed and turning back with a push of 1 whenever they leave the box (the
// drift that follows is 2 below half health); a bomb drops on a player
// walking beneath while no bomb or bomb piece is left. The very first call
// only picks the drift. The bouncer's box follows the view.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/folder_names.h"

namespace {

void Fly(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(6);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue viewX = Global(gv_view_x).get();
    const CValue viewXw = Global(gv_view_xw).get();
    CValue left = 0;
    CValue right = ReadBuiltin(self, b_room_width);
    const bool bouncer = ReadBuiltin(self, b_object_index) == CValue(obj::o_enemy_techboss);
    frame.line(8);
    if (ReadVar(self, v_refresh) == CValue(0) || bouncer) {
        if (ZMObjectBase* marker = BossFirst(obj::o_anker_left)) {
            Var(self, v_anker)[0] = ReadBuiltin(marker, b_x);
            left = ReadBuiltin(marker, b_x);
            Var(self, v_anker)[3] = ReadBuiltin(marker, b_y) - CValue(32);
        }
        if (ZMObjectBase* marker = BossFirst(obj::o_anker_top)) {
            Var(self, v_anker)[1] = ReadBuiltin(marker, b_y) + CValue(16);
            Var(self, v_anker)[2] = ReadBuiltin(marker, b_x);
            right = ReadBuiltin(marker, b_x);
        }
        Var(self, v_refresh) = 60;
    } else {
        Var(self, v_refresh) -= 1;
    }
    frame.line(20);
    const CValue spd = ReadVar(self, v_hp) < ReadVar(self, v_hpmax) * CValue(0.5) ? 2 : 1;
    if (bouncer) {
        Var(self, v_anker)[0] = frame.call(fn_max, left, viewX - CValue(128));
        Var(self, v_anker)[2] = frame.call(fn_min, viewXw + CValue(128), right);
    }
    frame.line(25);
    const CValue box = ReadVar(self, v_anker);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (x < box[0]) {
        Builtin(self, b_hspeed) = 1;
        Var(self, v_freeH) = spd;
    }
    if (x > box[2]) {
        Builtin(self, b_hspeed) = -1;
        Var(self, v_freeH) = -spd;
    }
    if (y < box[1]) {
        Builtin(self, b_vspeed) = 1;
        Var(self, v_freeV) = spd;
    }
    if (y > box[3]) {
        Builtin(self, b_vspeed) = -1;
        Var(self, v_freeV) = -spd;
    }
    frame.line(35);
    const CValue freeH = ReadVar(self, v_freeH);
    const CValue freeV = ReadVar(self, v_freeV);
    if (freeH != CValue(0)) Builtin(self, b_hspeed) = frame.call(fn_lerp, ReadBuiltin(self, b_hspeed), freeH, 0.02);
    if (freeV != CValue(0)) Builtin(self, b_vspeed) = frame.call(fn_lerp, ReadBuiltin(self, b_vspeed), freeV, 0.02);
    frame.line(38);
    if (frame.call(fn_distance_to_point, px, y) < CValue(64) && py > y &&
        !frame.call(fn_instance_exists, obj::o_chainbomb).truth() &&
        !frame.call(fn_instance_exists, obj::o_chainbombm).truth() &&
        !frame.call(fn_instance_exists, obj::o_chainbombs).truth())
        frame.call(fn_scr_create, x, y, obj::o_chainbomb);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_arkboss, self, other, argc, args);
    ZMObjectBase* const boss = self;
    frame.line(1);
    if (ReadVar(boss, v_impulse) > CValue(0)) {
        Var(boss, v_freeH) = frame.call(fn_choose, -2, 2);
        Var(boss, v_freeV) = frame.call(fn_choose, -1, 1);
        Var(boss, v_impulse) = 0;
        return frame.ret();
    }
    Fly(frame, boss);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_arkboss, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_arkboss) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_arkboss", &Script);
GameGlobalScript g_file("scr_enemy_move_arkboss", 10, &FileInit);

}  // namespace
