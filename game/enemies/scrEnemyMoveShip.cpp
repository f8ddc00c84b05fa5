// scrEnemyMoveShip: the warship descends into the arena, drifts slowly right
// while it fights (one attack object at a time with a pause between, and a fan
// of six slow shots aimed where the player will be), and sinks out of the
// bottom of the room once it is almost destroyed.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The descent ends at this y. At kStep per step, a ship starting at y = 100 needs 96 steps.
constexpr double kFightHeight = 148;
constexpr double kStep = 0.5;
constexpr double kRightMargin = 320;
// Inclusive share of full health: with v_hpmax at 500 the ship starts sinking at 50.
constexpr double kSinkShare = 0.1;
// Steps between attack objects. With one flag at 1 the pause is 140, with both at 1 it is 120.
constexpr double kPause = 160;
constexpr double kPauseCut = 20;  // per difficulty flag
constexpr double kFanSpeed = 1.2;
constexpr double kFanSpread = 40;
constexpr double kLead = 2;  // steps of the player's motion aimed ahead

// The pause runs only after the previous attack object is gone, because the early return freezes
// v_fireCount while one exists. The two flags must not add up to more than 8: a negative count
// matches neither branch.
void AttackObject(ScriptFrame& frame, ZMObjectBase* self) {
    if (frame.call(fn_instance_exists, obj::heavy_attack).truth()) return;
    if (Var(self, v_fireCount).get() == CValue(0)) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get() - CValue(80), Builtin(self, b_y).get() + CValue(16),
                   200, obj::heavy_attack);
        Var(self, v_fireCount) =
            CValue(kPause) - CValue(kPauseCut) * (Global(gv_hardmode).get() + Global(gv_hardcore).get());
    } else if (Var(self, v_fireCount).get() > CValue(0)) {
        Var(self, v_fireCount) -= 1;
    }
}

void Fan(ScriptFrame& frame, ZMObjectBase* self) {
    // Any existing enemy_shot holds back the next fan, so all six shots must have gone first.
    if (frame.call(fn_instance_exists, obj::enemy_shot).truth()) return;
    // Only horizontal motion is led: a player at 300 moving 4 px per step is aimed at as if at
    // 308.
    const CValue ax = Global(gv_playerx).get() + CValue(kLead) * Global(gv_player_hspeed).get();
    const CValue ay = Global(gv_playery).get();
    const CValue my = Builtin(self, b_y).get() + CValue(32);
    for (double dx : {-148.0, 98.0}) {
        const CValue mx = Builtin(self, b_x).get() + CValue(dx);
        // The spread shifts the aim point sideways by 40 px instead of turning the angle, so the
        // three shots of a muzzle spread less when the player is far away.
        for (double spread : {0.0, kFanSpread, -kFanSpread}) {
            const CValue shot = frame.call(fn_scr_create_depth, mx, my, 200, obj::enemy_shot);
            // A shot that does not exist after creation is skipped and the rest of the fan goes
            // on.
            if (!frame.call(fn_instance_exists, shot).truth()) continue;
            const CValue direction = frame.call(fn_point_direction, mx, my, ax + CValue(spread), ay);
            for (ZMObjectBase* s : frame.with(shot)) {
                Builtin(s, b_direction) = direction;
                Builtin(s, b_speed) = kFanSpeed;
            }
        }
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveShip, self, other, argc, args);
    frame.line(1);
    const CValue phase = Var(self, v_phase).get();
    if (phase == CValue(0)) {
        if (Builtin(self, b_y).get() < CValue(kFightHeight)) {
            Builtin(self, b_y) += kStep;
            // Lifts lower values back to 10 throughout the descent.
            if (Var(self, v_firecd).get() < CValue(10)) Var(self, v_firecd) = 10;
        } else {
            frame.call(fn_scr_sfx, snd::snd_56);
            Var(self, v_phase) = 1;
        }
    } else if (phase == CValue(1)) {
        frame.line(9);
        // The drift stops 320 px short of the right side, at 960 in a room 1280 wide, while the
        // fight continues.
        if (Builtin(self, b_x).get() < Builtin(self, b_room_width).get() - CValue(kRightMargin))
            Builtin(self, b_x) += kStep;
        if (Var(self, v_hp).get() <= Var(self, v_hpmax).get() * CValue(kSinkShare)) Var(self, v_phase) = 2;
    } else if (phase == CValue(2)) {
        frame.line(13);
        if (Builtin(self, b_y).get() < Builtin(self, b_room_height).get())
            Builtin(self, b_y) += kStep;
        else
            Var(self, v_hp) = 0;
    }
    frame.line(17);
    // The phase is read again instead of using the copy from above, so attacks begin in the very
    // step that ends the descent and stop in the step that starts the sinking.
    if (Var(self, v_phase).get() == CValue(1)) {
        AttackObject(frame, self);
        Fan(frame, self);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveShip, self, other, argc, args);
    frame.line(1);
    // Refers to the same function as g_script below.
    Global(gv_scrEnemyMoveShip) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveShip", &Script);
GameGlobalScript g_file("scrEnemyMoveShip", 10, &FileInit);

}  // namespace
