// scrEnemyMoveBoss2Head: the head of the second boss rides on top of its
// body and bobs by 2 px. Once hurt it wakes the body, and whenever the player
// stands under it while its last walker is gone it drops 56 px, releases a
// new walker and pulls back (not on the City Road, where it only takes
// hits). At 0 hit points it leaves its wreck.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/folder_names.h"

namespace {

// v_wigset is the direction: 0 lets v_wiggle grow, 1 lets it shrink, by 0.1 a step. The step that
// meets a limit only turns the direction round. The limits are tested with < and > because sums of
// 0.1 are not exact and may never equal 2.
void Bob(ZMObjectBase* self) {
    const CValue wiggle = ReadVar(self, v_wiggle);
    if (ReadVar(self, v_wigset) == CValue(0)) {
        if (wiggle < CValue(2))
            Var(self, v_wiggle) = wiggle + CValue(0.1);
        else
            Var(self, v_wigset) = 1;
    } else {
        if (wiggle > CValue(-2))
            Var(self, v_wiggle) = wiggle - CValue(0.1);
        else
            Var(self, v_wigset) = 0;
    }
}

// v_wiggle is the head's offset below its seat on the body. State 0 bobs and watches for the
// player, state 1 drops and releases the walker, and state 2 pulls back.
void States(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue state = ReadVar(self, v_state);
    const CValue wiggle = ReadVar(self, v_wiggle);
    if (state == CValue(0)) {
        Bob(self);
        const CValue spawn = ReadVar(self, v_myspawn);
        // 0 means no walker was released yet. It is tested first because instance_exists would
        // take 0 for an object index.
        const bool walkerGone = spawn == CValue(0) || !frame.call(fn_instance_exists, spawn).truth();
        const CValue gap = Global(gv_playerx).get() - ReadBuiltin(self, b_x);
        // The player must be less than 24 px to either side. A head at full hit points never
        // drops, even with the player right under it.
        if (gap > CValue(-24) && gap < CValue(24) && ReadVar(self, v_hp) < ReadVar(self, v_hpmax) && walkerGone)
            Var(self, v_state) = 1;
    } else if (state == CValue(1)) {
        // The drop starts from wherever the bob left the offset, so it takes about 56 steps at 1
        // px.
        if (wiggle < CValue(56)) {
            Var(self, v_wiggle) = wiggle + CValue(1);
        } else {
            // The id is kept so that state 0 can tell when this walker is gone; until then no
            // other is released.
            Var(self, v_myspawn) = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y) - CValue(20), 600,
                                              obj::o_enemy_v1);
            Var(self, v_state) = 2;
        }
    } else if (state == CValue(2)) {
        // Ends at 0 or just below, inside the bobbing range, so Bob carries on without a jump.
        if (wiggle > CValue(0))
            Var(self, v_wiggle) = wiggle - CValue(1);
        else
            Var(self, v_state) = 0;
    }
}

void Fight(ScriptFrame& frame, ZMObjectBase* self, ZMObjectBase* body) {
    frame.line(6);
    // Comes before the hit test below, so the body is woken in the step after the first hit.
    if (ReadVar(self, v_hp) < ReadVar(self, v_hpmax)) Var(body, v_dontmove) = 0;
    frame.line(8);
    Builtin(self, b_x) = ReadBuiltin(body, b_x);
    // Uses the offset left by the previous step, as States runs only afterwards.
    Builtin(self, b_y) = ReadBuiltin(body, b_y) - CValue(4) + ReadVar(self, v_wiggle);
    frame.line(10);
    // On this road the offset stays as it is, so the head does not even bob there.
    if (ReadBuiltin(self, b_room) != CValue(rm::rm_stage_road)) States(frame, self);
    frame.line(40);
    frame.call(fn_scr_light_step, ReadVar(self, v_mylight), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y) - CValue(40));
    if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::player_shot_parent).truth()) {
        Var(self, v_hit) = 1;
        Var(self, v_hp) -= 1;
    }
    frame.call(fn_scr_fx_hit);
}

void Wreck(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(50);
    const CValue wreck = frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 1200, obj::o_enemy_down);
    ZMObjectBase* w = BossInstance(wreck);
    // Without a wreck the head stays, light and all. Its hit points are still at or below 0, so
    // the next call tries again.
    if (w == nullptr) return;
    Var(self, v_downanim) = spr::boss_two_head_wreck;
    Var(w, v_downanim) = spr::boss_two_head_wreck;
    Builtin(w, b_sprite_index) = spr::boss_two_head_wreck;
    // The wreck takes over the head's object index and depth while the head still exists, so the
    // head is destroyed last.
    Var(w, v_object) = ReadBuiltin(self, b_object_index);
    Builtin(w, b_depth) = ReadBuiltin(self, b_depth);
    frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
    frame.call(fn_instance_destroy);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveBoss2Head, self, other, argc, args);
    ZMObjectBase* const head = self;
    frame.line(1);
    const CValue boss = ReadVar(head, v_myboss);
    ZMObjectBase* body = boss == CValue(0) ? nullptr : BossInstance(boss);
    if (body == nullptr) {
        // Looks for the nearest body and does no more in this call; the fight starts once the link
        // holds.
        Var(head, v_myboss) = frame.call(fn_instance_nearest, ReadBuiltin(head, b_x), ReadBuiltin(head, b_y), obj::o_enemy_boss2);
        return frame.ret();
    }
    if (ReadVar(head, v_hp) > CValue(0)) Fight(frame, head, body);
    // Tested after Fight, so the shot that takes the last hit point leaves the wreck in the same
    // step.
    if (ReadVar(head, v_hp) <= CValue(0)) Wreck(frame, head);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveBoss2Head, self, other, argc, args);
    frame.line(1);
    // The global holds the same function that is registered by name below.
    Global(gv_scrEnemyMoveBoss2Head) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveBoss2Head", &Script);
GameGlobalScript g_file("scrEnemyMoveBoss2Head", 10, &FileInit);

}  // namespace
