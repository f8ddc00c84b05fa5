// scrEnemyMoveOrb: the psi orb chases a player who holds the psi shield up
// nearby (or once provoked), faster the longer it chases, coasts to a halt
// otherwise, and on contact takes the player's psi and bursts.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Each call either steers the orb at the player and raises its stored speed v_spinc, or slows it
// down, and then tests for contact whichever was done. v_spinc is not lowered here, so a chase
// that was broken off resumes at the speed it had reached.
constexpr double kTopSpeed = 4;
constexpr double kPsiDrain = 120;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveOrb, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    // The target lies 24 px above the player's y, and the range is measured to the same point.
    const CValue py = Global(gv_playery).get() - CValue(24);
    // The distance counts only while the shield is up; v_aggro starts the chase without either
    // condition.
    const bool near = Global(gv_player_shield).get() > CValue(0) &&
                      frame.call(fn_distance_to_point, px, py) < Var(self, v_attack_range).get();
    frame.line(2);
    if (near || Var(self, v_aggro).get() > CValue(0)) {
        frame.call(fn_scr_sfx, 92);
        frame.call(fn_move_towards_point, px, py, Var(self, v_spinc).get());
        // Raised after its use, so the new speed applies from the next call. From 1, the top speed
        // takes about 30 calls of chasing.
        if (Var(self, v_spinc).get() < CValue(kTopSpeed)) Var(self, v_spinc) += 0.1;
    } else {
        frame.line(7);
        frame.call(fn_scr_speed_reduce);
    }
    frame.line(9);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Touching either of the two player objects is enough.
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() ||
        frame.call(fn_place_meeting, x, y, obj::o_player_front).truth()) {
        // Adding the flags means that either mode alone empties the psi completely; otherwise a
        // fixed 120 is taken.
        if (Global(gv_hardmode).get() + Global(gv_hardcore).get() > CValue(0)) {
            Global(gv_player_psi) = 0;
        } else {
            frame.call(fn_scr_psimod, -kPsiDrain);
            frame.call(fn_scr_debug_message, "PSI ORB DRAINS PSI");
        }
        // Marks the orb for removal instead of destroying it here, so the rest of the call still
        // runs on a live instance.
        Var(self, v_iDestroy) = 1;
        frame.call(fn_scr_create_depth, x, y, -400, obj::pickup_burst);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveOrb, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveOrb) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveOrb", &Script);
GameGlobalScript g_file("scrEnemyMoveOrb", 10, &FileInit);

}  // namespace
