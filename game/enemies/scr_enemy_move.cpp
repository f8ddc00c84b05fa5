// scr_enemy_move: one step of an enemy's movement: rounds its position, lets
// a moving platform carry it, holds it during dialogues, camera pans and
// freezes, runs the movement rule of its kind, then the aggro rules and, for
// the walking kinds, the walk pacing; last the rail check.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_dialog.h"
#include "game/enemies/folder_names.h"

namespace {

// The movement scripts that the kinds name, in the order of the rule table.

// The rules of the dispatch itself and of the kinds with a call of their own.
enum class Own : uint8_t { None, Path, Follow481, PsiDrainer, Drift, GroundFriction, Tboss };

// One row of the dispatch. A row may name a script, a rule of its own, or both; kind 22 is the one
// with both, and its own rule only prepares a variable for the script.
struct Rule {
    double kinds[5];  // unused places hold -1
    const NameSlot* script;  // null for the dispatch's own rules
    Own own;
    bool followUp;  // scrEnemyMoveDir after the aggro rules
};

// Kinds without a row, such as 11 or 15, get no movement rule but still reach the aggro script.
// Kind 31 shares the fly script with 4, 6 and 25 and has a separate row because followUp differs.
const Rule kRules[] = {
    {{0, 1, 2, 17, 32}, &fn_scr_enemy_move_pong, Own::None, true},
    {{3, -1, -1, -1, -1}, &fn_scr_enemy_spider_step, Own::None, true},
    {{4, 6, 25, -1, -1}, &fn_scr_enemy_move_fly, Own::None, false},
    {{5, -1, -1, -1, -1}, &fn_scr_enemy_move_topong, Own::None, true},
    {{7, -1, -1, -1, -1}, &fn_scr_enemy_move_arkboss, Own::None, false},
    {{8, -1, -1, -1, -1}, nullptr, Own::GroundFriction, false},
    {{9, -1, -1, -1, -1}, nullptr, Own::Path, false},
    {{10, -1, -1, -1, -1}, &fn_scr_enemy_move_mirror, Own::None, false},
    {{12, -1, -1, -1, -1}, &fn_scrEnemyMoveRotaboss, Own::None, false},
    {{13, 14, -1, -1, -1}, nullptr, Own::Follow481, false},
    {{16, -1, -1, -1, -1}, &fn_scrEnemyMoveTurret, Own::None, false},
    {{19, -1, -1, -1, -1}, nullptr, Own::PsiDrainer, false},
    {{20, -1, -1, -1, -1}, &fn_scr_enemy_move_drill, Own::None, false},
    {{21, -1, -1, -1, -1}, &fn_scr_enemy_move_spawn, Own::None, false},
    {{22, -1, -1, -1, -1}, &fn_scr_enemy_move_tboss, Own::Tboss, false},
    {{23, -1, -1, -1, -1}, &fn_scrEnemyMoveOrb, Own::None, false},
    {{24, -1, -1, -1, -1}, &fn_scr_enemy_move_boss2, Own::None, false},
    {{27, -1, -1, -1, -1}, &fn_scr_enemy_move_kamika, Own::None, false},
    {{28, -1, -1, -1, -1}, &fn_scr_enemy_move_rad, Own::None, false},
    {{29, -1, -1, -1, -1}, nullptr, Own::Drift, false},
    {{30, -1, -1, -1, -1}, &fn_scr_enemy_move_mirror2, Own::None, false},
    {{31, -1, -1, -1, -1}, &fn_scr_enemy_move_fly, Own::None, true},
    {{34, -1, -1, -1, -1}, &fn_scr_enemy_move_boss4, Own::None, false},
    {{35, -1, -1, -1, -1}, &fn_scr_enemy_move_bounce, Own::None, false},
    {{36, -1, -1, -1, -1}, &fn_scr_enemy_move_wp, Own::None, false},
    {{38, -1, -1, -1, -1}, &fn_scr_enemy_move_jump, Own::None, false},
    {{39, -1, -1, -1, -1}, &fn_scr_enemy_move_watermine, Own::None, false},
    {{40, -1, -1, -1, -1}, &fn_scr_enemy_move_tank, Own::None, false},
    {{45, -1, -1, -1, -1}, &fn_scr_enemy_move_ghost, Own::None, false},
    {{46, -1, -1, -1, -1}, &fn_scr_enemy_move_swim, Own::None, false},
    {{47, -1, -1, -1, -1}, &fn_scr_enemy_move_pog, Own::None, true},
    {{48, -1, -1, -1, -1}, &fn_scrEnemyMovePurple, Own::None, false},
    {{49, -1, -1, -1, -1}, &fn_scrEnemyMoveLift, Own::None, false},
    {{50, -1, -1, -1, -1}, &fn_scrEnemyMoveBot, Own::None, false},
    {{51, -1, -1, -1, -1}, &fn_scrEnemyMoveClone, Own::None, true},
    {{52, -1, -1, -1, -1}, &fn_scrEnemyMoveFalla, Own::None, false},
    {{53, -1, -1, -1, -1}, &fn_scrEnemyMoveDiagon, Own::None, false},
    {{54, -1, -1, -1, -1}, &fn_scrEnemyMoveBigbot, Own::None, false},
    {{55, -1, -1, -1, -1}, &fn_scrEnemyMoveShip, Own::None, false},
    {{56, -1, -1, -1, -1}, &fn_scrEnemyMoveIcebreaker, Own::None, false},
    {{57, -1, -1, -1, -1}, &fn_scrEnemyMoveEnigma, Own::None, false},
    {{58, -1, -1, -1, -1}, &fn_scrEnemyMoveLarva, Own::None, false},
    {{59, -1, -1, -1, -1}, &fn_scrEnemyMoveEnigmaBody, Own::None, false},
    {{60, -1, -1, -1, -1}, &fn_scrEnemyMoveBossFish, Own::None, false},
    {{61, -1, -1, -1, -1}, &fn_scrEnemyMoveVisage, Own::None, false},
    {{62, -1, -1, -1, -1}, &fn_scrEnemyMoveEye, Own::None, false},
    {{63, -1, -1, -1, -1}, &fn_scrEnemyMoveFace, Own::None, true},
    {{64, -1, -1, -1, -1}, &fn_scrEnemyMoveBoss2Head, Own::None, false},
    {{65, -1, -1, -1, -1}, &fn_scrEnemyMoveBoss2Fists, Own::None, false},
    {{66, -1, -1, -1, -1}, &fn_scrEnemyMoveFlee, Own::None, false},
};

// The rule of a kind; kinds compare with the script tolerance, the first match wins.
const Rule* RuleOf(const CValue& kind) {
    // The k >= 0 test keeps the fillers out of the comparison; without it a kind of -1 would match
    // the second row through its unused places.
    for (const Rule& rule : kRules)
        for (double k : rule.kinds)
            if (k >= 0 && kind == CValue(k)) return &rule;
    return nullptr;
}

// Distance is measured to a point 12 px above the player's position and kept in disTo for both
// tests below. move_towards_point sets speed and direction, so out of range the last motion stays
// in force until something else changes it.
void PsiDrainer(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    Var(self, v_disTo) = frame.call(fn_distance_to_point, px, py - CValue(12));
    const CValue disTo = Var(self, v_disTo).get();
    if (disTo <= Var(self, v_attack_range).get()) frame.call(fn_move_towards_point, px, py, 0.5);
    // Only the o_enemy_ram object empties the player's psi and marks itself for destruction on
    // contact; another object of this kind merely approaches.
    if (disTo < CValue(12) && Builtin(self, b_object_index).get() == CValue(obj::o_enemy_ram)) {
        Global(gv_player_psi) = 0;
        frame.call(fn_scr_sfx, 110);
        Var(self, v_iDestroy) = 1;
    }
}

// Pins the enemy to the exact position of the first o_enemy_rotaboss. Without one it returns
// early, so the enemy stays where it is and lx and ly are never used unset.
void Follow481(ScriptFrame& frame, ZMObjectBase* self) {
    if (!frame.call(fn_instance_exists, obj::o_enemy_rotaboss).truth()) return;
    const CValue leader = frame.call(fn_instance_find, obj::o_enemy_rotaboss, 0);
    CValue lx, ly;
    for (ZMObjectBase* l : frame.with(leader)) {
        lx = Builtin(l, b_x).get();
        ly = Builtin(l, b_y).get();
    }
    Builtin(self, b_x) = lx;
    Builtin(self, b_y) = ly;
}

// Looks for ground half a sprite width plus two steps ahead and 2 px down: x 100, width 32 and
// hspeed 1 probe at 118. sprite_width takes the sign of the horizontal scale, so a mirrored sprite
// with hspeed -1 probes at 82. With no ground there, hspeed is left alone.
void GroundFriction(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue hspeed = Builtin(self, b_hspeed).get();
    const CValue ahead =
        Builtin(self, b_x).get() + Builtin(self, b_sprite_width).get() * CValue(0.5) + hspeed * CValue(2);
    if (frame.call(fn_place_meeting, ahead, Builtin(self, b_y).get() + CValue(2), obj::solid_ground).truth())
        Builtin(self, b_hspeed) = frame.call(fn_scrLerpWox, hspeed, 0, 0.2, 0.2);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move, self, other, argc, args);
    frame.line(1);
    bool followUp = false;
    frame.line(2);
    if (Var(self, v_roundPos).get() > CValue(0)) frame.call(fn_scr_roundpos);
    frame.line(3);
    // A true result skips the movement rule of an ordinary enemy but, unlike the stop below, does
    // not clear its speeds.
    bool hold = frame.call(fn_scr_enemy_platform).truth();
    frame.line(4);
    const CValue kind = Var(self, v_kitype).get();
    // freezed is read here before it is counted down below, so a value of 3 holds the enemy for
    // three steps and the last of them leaves it at 0.
    if (EnemyDialogShown(v_dialog) ||
        Global(gv_stage_camx).get() + Global(gv_stage_camy).get() != CValue(0) ||
        Var(self, v_freezed).get() > CValue(0)) {
        // Bosses lose their speeds here too, but they still go on to their rule, which may set
        // them again in the same step.
        hold = true;
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
        if (kind == CValue(60)) frame.call(fn_scr_debug_message, "STOP MOVEMENT 1");
    }
    frame.line(8);
    // A frozen kind 45 is held like the others, but its freezed is not counted down here and hit
    // is not set.
    if (kind != CValue(45) && Var(self, v_freezed).get() > CValue(0)) {
        Var(self, v_hit) = 1;
        Var(self, v_freezed) -= 1;
    }
    frame.line(10);
    // A positive iamboss overrides hold. For everyone else a held step skips the movement rule,
    // the aggro script and the direction script together.
    if (Var(self, v_iamboss).get() > CValue(0) || !hold) {
        frame.line(11);
        if (const Rule* rule = RuleOf(kind)) {
            // Set before the call so that the script already finds startMove at 1.
            if (rule->own == Own::Tboss) Var(self, v_startMove) = 1;
            // Rows with a null script do their work in the switch below instead.
            if (rule->script) frame.call(*rule->script);
            switch (rule->own) {
            case Own::Path: frame.call(fn_scr_enemy_move_path, pth::pth_1, 1, 1); break;
            case Own::Follow481: Follow481(frame, self); break;
            case Own::PsiDrainer: PsiDrainer(frame, self); break;
            case Own::Drift:
                // Closes 0.7 % of the horizontal gap per step: a player 200 px away draws the
                // enemy 1.4 px closer, and the pull weakens as the gap shrinks. y is not touched.
                Builtin(self, b_x) = frame.call(fn_lerp, Builtin(self, b_x).get(), Global(gv_playerx).get(), 0.007);
                break;
            case Own::GroundFriction: GroundFriction(frame, self); break;
            default: break;
            }
            // Stays false when no row matched, so an unlisted kind never gets the direction
            // script.
            followUp = rule->followUp;
        }
        frame.line(70);
        // Runs even when no rule was found, and after the movement rule, so it sees the position
        // and speeds which that rule left.
        frame.call(fn_scr_enemy_aggro);
        frame.line(71);
        if (followUp) frame.call(fn_scrEnemyMoveDir);
    }
    frame.line(73);
    // Stands outside the hold test, so a frozen or paused enemy resting on a rail is caught as
    // well. The rail is looked for 2 px below the enemy, and the existence check comes first to
    // spare the collision test in rooms without rails.
    if (Var(self, v_iamboss).get() == CValue(0) && Var(self, v_collisions).get() != CValue(0) &&
        frame.call(fn_instance_exists, obj::enemy_rail).truth() &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(2), obj::enemy_rail)
            .truth()) {
        // Nothing is destroyed in this function; hp and iDestroy are only marks left on the
        // instance, and the rest of the step still runs.
        Var(self, v_hp) = -1;
        frame.call(fn_scr_debug_message, "ENEMY RAIL DESTROY!");
        Var(self, v_iDestroy) = 1;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move, self, other, argc, args);
    frame.line(1);
    // Holds the same function that g_script registers by name below, so a change to Script reaches
    // callers of either.
    Global(gv_scr_enemy_move) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move", &Script);
GameGlobalScript g_file("scr_enemy_move", 10, &FileInit);

}  // namespace
