// scrEnemyMoveBoss2Fists: a fist of the second boss rides beside its body,
// rises 64 px, waits until its target (the player, or a nearer rolling block)
// is within 9 px sideways and slams down four times as fast: the slam shakes,
// thuds and leaves an impact, hurts the player it meets on the way and makes
// any rolling block it touches explode. The player's shot wears it down; at
// 0 hit points it bursts and leaves its wreck.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/folder_names.h"

namespace {

void Show(ZMObjectBase* self, double sprite) {
    if (ReadBuiltin(self, b_sprite_index) != CValue(sprite)) Builtin(self, b_sprite_index) = sprite;
}

// The point the fist waits over: the player, unless a rolling block is at
// least as near.
void Target(ScriptFrame& frame, ZMObjectBase* self, CValue* tx, CValue* ty) {
    *tx = Global(gv_playerx).get();
    *ty = Global(gv_playery).get();
    // The search starts 32 px below the fist, while the distances compared below are measured from
    // the fist itself.
    const CValue block =
        frame.call(fn_instance_nearest, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y) + CValue(32), obj::o_block_1616nocol);
    ZMObjectBase* b = BossInstance(block);
    // Without a block the player stays the target.
    if (b == nullptr) return;
    const CValue bx = ReadBuiltin(b, b_x);
    const CValue by = ReadBuiltin(b, b_y);
    // Written as not nearer, so at equal distance the block wins.
    if (!(frame.call(fn_distance_to_point, *tx, *ty) < frame.call(fn_distance_to_point, bx, by))) {
        *tx = bx;
        *ty = by;
    }
}

void Impact(ScriptFrame& frame, ZMObjectBase* self) {
    frame.call(fn_scrScreenshakeDistance, 130);
    frame.call(fn_scr_sfx, 47);
    // The impact gets a depth 100 lower than the fist and is therefore drawn in front of it.
    frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), ReadBuiltin(self, b_depth) - CValue(100), obj::boss_two_fist_impact);
    Var(self, v_load) = 0;
}

// v_load is the fist's height above its resting place, and Fight turns it into y at the next call.
// State 0 raises it by 1 a step to 64, state 1 holds it there, and state 2 takes off 4 a step, so
// the fall needs 16 steps and the impact follows in the 17th.
void States(ScriptFrame& frame, ZMObjectBase* self, const CValue& tx) {
    const CValue state = ReadVar(self, v_state);
    const CValue load = ReadVar(self, v_load);
    if (state == CValue(0)) {
        Show(self, spr::boss_two_fist_rising);
        if (load < CValue(64))
            Var(self, v_load) = load + CValue(1);
        else
            Var(self, v_state) = 1;
    } else if (state == CValue(1)) {
        Show(self, spr::boss_two_fist_rising);
        const CValue x = ReadBuiltin(self, b_x);
        // The bounds are exclusive: a target 8 px to the side sets off the slam, one at exactly 9
        // px does not.
        if (tx > x - CValue(9) && tx < x + CValue(9)) Var(self, v_state) = 2;
    } else if (state == CValue(2)) {
        Show(self, spr::boss_two_fist_slamming);
        if (load > CValue(0)) {
            Var(self, v_load) = load - CValue(4);
        } else {
            Impact(frame, self);
            Var(self, v_state) = 0;
        }
    }
}

// Places the fist first, then picks the target and moves the state on, and tests contacts last, so
// the contacts use the position set at the top.
void Fight(ScriptFrame& frame, ZMObjectBase* self, ZMObjectBase* body) {
    frame.line(10);
    Var(self, v_by) = ReadBuiltin(body, b_y) + CValue(32);
    // The horizontal scale picks the side: at 1 the fist hangs 32 px left of the body, at -1 it
    // hangs 32 px right.
    Builtin(self, b_x) = ReadBuiltin(body, b_x) - ReadBuiltin(self, b_image_xscale) * CValue(32);
    Builtin(self, b_y) = ReadVar(self, v_by) - ReadVar(self, v_load);
    frame.line(13);
    CValue tx, ty;
    Target(frame, self, &tx, &ty);
    frame.line(20);
    // A debug aid that marks a target above the fist and within 256 px; it does not change the
    // fight.
    if (Global(gv_zdebug).get() > CValue(0) && tx != CValue(0) && ty != CValue(0) &&
        frame.call(fn_distance_to_point, tx, ty) < CValue(256) && ty < ReadBuiltin(self, b_y))
        frame.call(fn_draw_sprite, spr::target_marker, 1, tx, ty);
    frame.line(23);
    States(frame, self, tx);
    frame.line(40);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    // Costs one hit point for each step of contact, however many shots overlap the fist.
    if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) {
        Var(self, v_hit) = 1;
        Var(self, v_hp) -= 1;
    }
    frame.call(fn_scr_fx_hit);
    frame.line(45);
    // The state is read afresh after States. The step that starts the slam can hurt already, while
    // the impact step is back in state 0 and cannot.
    if (ReadVar(self, v_state) == CValue(2) && frame.call(fn_place_meeting, x, y, obj::o_player).truth())
        frame.call(fn_scr_hpup, -1);
    frame.line(47);
    // Tested in every state, so a block is also set off by a fist that rises or waits.
    if (frame.call(fn_place_meeting, x, y, obj::o_block_1616nocol).truth()) {
        ZMObjectBase* block = BossInstance(frame.call(fn_instance_nearest, x, y, obj::o_block_1616nocol));
        if (block != nullptr) {
            Var(block, v_explosion) = 1;
            Var(block, v_iDestroy) = 1;
        }
    }
}

void Burst(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(60);
    frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
    const CValue wreck = frame.call(fn_scr_create_depth, x, y, 1200, obj::o_enemy_down);
    Var(self, v_mydown) = wreck;
    // If no wreck came back, only its settings are skipped and the fist still goes.
    if (ZMObjectBase* w = BossInstance(wreck)) {
        Var(w, v_downanim) = spr::spr_755;
        Var(w, v_imgspd) = 0.1;
    }
    frame.call(fn_scr_debugmsg, "!!! BOSS 2 FIST DESTROYED!!!");
    frame.call(fn_instance_destroy);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveBoss2Fists, self, other, argc, args);
    ZMObjectBase* const fist = self;
    frame.line(1);
    const CValue boss = ReadVar(fist, v_myboss);
    // 0 means no body has been linked yet. A body that is gone also gives null, so the link is
    // searched anew.
    ZMObjectBase* body = boss == CValue(0) ? nullptr : BossInstance(boss);
    if (body == nullptr) {
        // Without a body a call does nothing but search: the fist neither moves nor bursts until a
        // later call finds one.
        Var(fist, v_myboss) = frame.call(fn_instance_nearest, ReadBuiltin(fist, b_x), ReadBuiltin(fist, b_y), obj::o_enemy_boss2);
        return frame.ret();
    }
    frame.line(4);
    const CValue state = ReadVar(fist, v_state);
    if (state == CValue(0)) Var(fist, v_imgi) += 0.5;
    if (state == CValue(2)) Var(fist, v_imgi) -= 1;
    frame.line(6);
    frame.call(fn_scr_light_step, ReadVar(fist, v_mylight), ReadBuiltin(fist, b_x), ReadBuiltin(fist, b_y));
    if (ReadVar(fist, v_hp) > CValue(0)) Fight(frame, fist, body);
    // The hit points are read again instead of using an else, so a fist brought to 0 inside Fight
    // bursts in the same step.
    if (ReadVar(fist, v_hp) <= CValue(0)) Burst(frame, fist);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveBoss2Fists, self, other, argc, args);
    frame.line(1);
    // Stores the script as a method in a global, so it can be reached that way too.
    Global(gv_scrEnemyMoveBoss2Fists) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveBoss2Fists", &Script);
GameGlobalScript g_file("scrEnemyMoveBoss2Fists", 10, &FileInit);

}  // namespace
