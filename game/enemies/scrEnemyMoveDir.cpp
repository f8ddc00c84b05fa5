// scrEnemyMoveDir: the walk pacing of the ground walkers: builds hspeed up
// along dir towards the cruising speed, pauses the walker at regular
// intervals and while the player is within its attack range, and turns the
// sprite to dir.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Speed gained or lost per walking step while easing to the cruising speed.
constexpr double kEase = 0.015;

// Each call either holds the walker or lets it walk, and turns the sprite in both cases.
// v_walkInterval counts the pause and v_walkIntWait the walk, each reloaded from v_walkIntSet by
// the other's branch: with 60, the walker pauses for 60 calls and walks for 61, the last of which
// loads the new pause.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveDir, self, other, argc, args);
    frame.line(1);
    // A nonzero v_gunrun lets the walker keep moving inside its attack range.
    const bool rangeHold =
        Var(self, v_attack_range).get() >=
            frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) &&
        Var(self, v_gunrun).get() == CValue(0);
    frame.line(2);
    if (Var(self, v_walkInterval).get() > CValue(0) || rangeHold) {
        frame.line(3);
        Var(self, v_walkSpeedSet) = Builtin(self, b_hspeed).get();
        Builtin(self, b_hspeed) = 0;
        Var(self, v_walkInterval) -= 1;
        // Reloaded on each held call, so a full walking spell follows a pause, also one caused by
        // the player being near.
        Var(self, v_walkIntWait) = Var(self, v_walkIntSet).get();
    } else {
        frame.line(8);
        // Zero means no speed is stored, so a stored one is put back once.
        if (Var(self, v_walkSpeedSet).get() != CValue(0)) {
            frame.call(fn_scr_debug_message, CValue("SET HSPEED FROM: ") +
                                                 frame.call(fn_string, Builtin(self, b_hspeed).get()) +
                                                 CValue(" TO ") +
                                                 frame.call(fn_string, Var(self, v_walkSpeedSet).get()));
            Builtin(self, b_hspeed) = Var(self, v_walkSpeedSet).get();
            Var(self, v_walkSpeedSet) = 0;
        }
        frame.line(13);
        const CValue target = Var(self, v_dir).get() * Var(self, v_speedUp).get();
        if (Builtin(self, b_hspeed).get() < target) Builtin(self, b_hspeed) += kEase;
        // Reads hspeed again after the gain above, so an overshoot is undone: with a target of 1,
        // 0.99 goes to 1.005 and back to 0.99.
        if (Builtin(self, b_hspeed).get() > target) Builtin(self, b_hspeed) -= kEase;
        frame.line(16);
        if (Var(self, v_walkIntWait).get() > CValue(0))
            Var(self, v_walkIntWait) -= 1;
        else
            Var(self, v_walkInterval) = Var(self, v_walkIntSet).get();
    }
    frame.line(20);
    const CValue dir = Var(self, v_dir).get();
    // A v_dir of 0 is skipped, since an xscale of 0 would leave the sprite no width. The clamp
    // limits larger values, so 2 gives 1.
    if (dir != CValue(0) && Var(self, v_spriteTurn).get() == CValue(0) &&
        Builtin(self, b_image_xscale).get() != dir)
        Builtin(self, b_image_xscale) = frame.call(fn_clamp, dir, -1, 1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveDir, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveDir) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveDir", &Script);
GameGlobalScript g_file("scrEnemyMoveDir", 10, &FileInit);

}  // namespace
