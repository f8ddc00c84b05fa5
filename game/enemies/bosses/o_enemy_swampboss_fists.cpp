// o_enemy_swampboss_fists: a fist of the swamp boss, on the side its
// image_xscale gives. It hangs below the boss, swings across it, holds until
// its target (the player, or a nearer breakable block) is up and off its
// column, then strikes back home with a shake. It hurts the player on every
// frame of contact, takes one hit point per frame of a shot's contact,
// breaks the blocks it touches and leaves a wreck when it is destroyed. It
// does all its work in its Draw event; a fist without a boss stands still.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// Hit points by room: the Production stage's fists are weaker, the road's weakest.
constexpr double kHp = 40;
constexpr double kHpProduction = 30;
constexpr double kHpRoad = 20;
// The fist hangs this far below the boss and this far to its own side.
constexpr double kHang = 38;
constexpr double kSide = 32;
// The swing across the boss, and the strike's speed back.
constexpr double kSwing = 64;
constexpr double kStrike = 4;
constexpr double kLastFrame = 10;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_swampboss_fists_Create_0, self, other);
    frame.line(1);
    Var(self, v_myboss) = frame.call(fn_instance_nearest, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_enemy_swampboss);
    Var(self, v_state) = 0;
    Var(self, v_load) = 0;
    Var(self, v_by) = ReadBuiltin(self, b_y);
    Var(self, v_img) = 0;
    Var(self, v_hit) = 0;
    // The common hit effect reads the spawn flag, which nothing else gives the fist.
    Var(self, v_spawn) = 0;
    frame.line(7);
    const CValue room = ReadBuiltin(self, b_room);
    Var(self, v_hp) = room == CValue(rm::rm_stage_road)          ? kHpRoad
                      : room == CValue(rm::rm_stage_industrial) ? kHpProduction
                                                                : kHp;
    Var(self, v_mydown) = -1;
    Var(self, v_mylight) = -1;
    Builtin(self, b_image_speed) = 0.2;
    frame.line(12);
    frame.call(fn_scr_stop_init);
}

// The position of the first instance behind an id; false when there is none.
bool PositionOf(ScriptFrame& frame, const CValue& id, CValue* x, CValue* y) {
    for (ZMObjectBase* i : frame.with(id)) {
        *x = ReadBuiltin(i, b_x);
        *y = ReadBuiltin(i, b_y);
        return true;
    }
    return false;
}

// The target: the player, unless a breakable block below the fist is at
// least as near.
void Target(ScriptFrame& frame, ZMObjectBase* self, CValue* tx, CValue* ty) {
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    *tx = px;
    *ty = py;
    const CValue block =
        frame.call(fn_instance_nearest, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y) + CValue(32), obj::o_block_16161);
    CValue bx = 0;
    CValue by = 0;
    if (!PositionOf(frame, block, &bx, &by)) return;
    if (!(frame.call(fn_distance_to_point, px, py) < frame.call(fn_distance_to_point, bx, by))) {
        *tx = bx;
        *ty = by;
    }
}

void StrikeHome(ScriptFrame& frame, ZMObjectBase* self) {
    Global(gv_screenshake) = 1;
    frame.call(fn_scr_sfx, snd::snd_47);
    Var(self, v_load) = 0;
}

void Swing(ScriptFrame& frame, ZMObjectBase* self, const CValue& tx, const CValue& ty) {
    const CValue state = ReadVar(self, v_state);
    if (state == CValue(0)) {
        Var(self, v_img) += 0.1;
        if (ReadVar(self, v_load) < CValue(kSwing))
            Var(self, v_load) += 1;
        else
            Var(self, v_state) = 1;
    } else if (state == CValue(1)) {
        Var(self, v_img) -= 0.05;
        if (ty < ReadBuiltin(self, b_y) + CValue(16) && frame.call(fn_distance_to_point, tx, ReadBuiltin(self, b_y)) > CValue(0.5))
            Var(self, v_state) = 2;
    } else if (state == CValue(2)) {
        Var(self, v_img) += 0.5;
        if (ReadVar(self, v_load) > CValue(0)) {
            Var(self, v_load) -= kStrike;
        } else {
            StrikeHome(frame, self);
            Var(self, v_state) = 0;
        }
    }
}

void Fight(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    CValue bossx = 0;
    CValue bossy = 0;
    PositionOf(frame, ReadVar(self, v_myboss), &bossx, &bossy);
    const CValue side = ReadBuiltin(self, b_image_xscale);
    Var(self, v_by) = bossy + CValue(kHang);
    Builtin(self, b_x) = bossx - CValue(kSide) * side + ReadVar(self, v_load) * side;
    Builtin(self, b_y) = ReadVar(self, v_by);
    frame.line(14);
    CValue tx = 0;
    CValue ty = 0;
    Target(frame, self, &tx, &ty);
    frame.line(24);
    Swing(frame, self, tx, ty);
    frame.line(40);
    Builtin(self, b_image_index) = frame.call(fn_clamp, frame.call(fn_round, ReadVar(self, v_img)), 0, kLastFrame);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.line(41);
    if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        Var(self, v_hit) = 1;
        Var(self, v_hp) -= 1;
    }
    frame.line(45);
    frame.call(fn_scr_fx_hit);
    frame.line(46);
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) frame.call(fn_scr_hpup, -1);
    frame.line(48);
    if (frame.call(fn_place_meeting, x, y, obj::o_block_16161).truth()) {
        const CValue block = frame.call(fn_instance_nearest, x, y, obj::o_block_16161);
        for (ZMObjectBase* b : frame.with(block)) {
            Var(b, v_explosion) = 1;
            Var(b, v_iDestroy) = 1;
        }
    }
}

void Die(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(55);
    if (ReadVar(self, v_mylight) != CValue(-1)) frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
    frame.line(58);
    Var(self, v_mydown) = frame.call(fn_scr_create_depth, x, y, ReadBuiltin(self, b_depth), obj::o_enemy_down);
    for (ZMObjectBase* wreck : frame.with(ReadVar(self, v_mydown))) {
        Var(wreck, v_downanim) = spr::swamp_boss_wreck;
        Var(wreck, v_imgspd) = 0.1;
    }
    frame.line(62);
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_swampboss_fists_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    frame.call(fn_scr_stop_handling);
    if (Global(gv_stop).get() != CValue(0)) return;
    frame.line(4);
    if (!frame.call(fn_scrInstanceExists, ReadVar(self, v_myboss)).truth()) {
        Var(self, v_myboss) = frame.call(fn_instance_nearest, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_enemy_swampboss);
        return;
    }
    frame.line(7);
    if (ReadVar(self, v_mylight) != CValue(-1))
        frame.call(fn_scr_light_step, ReadVar(self, v_mylight), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(9);
    if (ReadVar(self, v_hp) > CValue(0)) {
        Fight(frame, self);
    } else {
        Die(frame, self);
    }
}

GameEvent g_create("o_enemy_swampboss_fists", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_swampboss_fists", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
