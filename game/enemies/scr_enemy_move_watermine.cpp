// scr_enemy_move_watermine: the water mine homes in on a player in range
// through the water, faster the nearer the player; it dies on touching the
// player or a solid, and below a fifth of its hit points bursts once into
// eight shots.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The eight shots of the burst: which speeds each sets (0 keeps the new
// instance's own value) and to what.
struct Shot {
    bool setH, setV;
    double h, v;
};
constexpr Shot kBurst[] = {{true, true, -1, -1}, {true, true, -1, 1}, {true, true, 1, -1}, {true, true, 1, 1},
                           {false, true, 0, -1}, {false, true, 0, 1}, {true, false, -1, 0}, {true, false, 1, 0}};

// Homing speed added near the player: the nearest threshold passed decides.
double Bonus(const CValue& dis) {
    double bonus = 0;
    if (dis < CValue(64)) bonus = 0.04;
    if (dis < CValue(56)) bonus = 0.08;
    if (dis < CValue(48)) bonus = 0.12;
    if (dis < CValue(40)) bonus = 0.2;
    if (dis < CValue(32)) bonus = 0.4;
    return bonus;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_watermine, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue dis = frame.call(fn_distance_to_point, px, py);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    if (dis < Var(self, v_attack_range).get()) {
        frame.line(3);
        const double bonus = Bonus(dis);
        if (frame.call(fn_place_meeting, x, y - CValue(2), obj::o_water).truth()) {
            if (Var(self, v_fireCountAll).get() > CValue(0))
                Var(self, v_fireCountAll) -= 1;
            else
                frame.call(fn_scrMove, px, py - CValue(12), 0.12 + bonus, 1);
        } else {
            frame.line(10);
            Builtin(self, b_hspeed) = 1;
            Var(self, v_fireCountAll) = 60;
        }
        frame.line(13);
        if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
            Var(self, v_hp) = 0;
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -400,
                       obj::o_fx_explosion_dmg_quiet);
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0,
                       obj::o_attack_circle);
        }
    }
    frame.line(19);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::solid_ground).truth())
        Var(self, v_hp) = 0;
    frame.line(21);
    if (Var(self, v_hp).get() < Var(self, v_hpmax).get() * CValue(0.2) && Var(self, v_fireCount).get() == CValue(0)) {
        const CValue bx = Builtin(self, b_x).get();
        const CValue by = Builtin(self, b_y).get();
        for (const Shot& shot : kBurst) {
            const CValue id = frame.call(fn_scr_create_depth, bx, by, -400, obj::enemy_shot);
            for (ZMObjectBase* o : frame.with(id)) {
                if (shot.setH) Builtin(o, b_hspeed) = shot.h;
                if (shot.setV) Builtin(o, b_vspeed) = shot.v;
            }
        }
        frame.line(32);
        frame.call(fn_scr_create_depth, bx, by, -400, obj::o_attack_circle);
        frame.call(fn_scr_sfx, 119);
        Var(self, v_fireCount) += 1;
        Var(self, v_iDestroy) = 1;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_watermine, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_watermine) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_watermine", &Script);
GameGlobalScript g_file("scr_enemy_move_watermine", 10, &FileInit);

}  // namespace
