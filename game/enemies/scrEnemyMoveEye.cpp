// scrEnemyMoveEye: the eye waits until the player comes within its range,
// then homes in slowly for good and bursts on contact.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/enemy_blast.h"
#include "game/enemies/folder_names.h"

namespace {

// Script is one step of behaviour that keeps its state in the eye's instance variables. The range
// test can move v_phase from 0 to 1 and nothing here moves it back, so from then on the homing
// call runs each time. The contact test comes last, does not depend on v_phase, and ends the eye
// through its hit points.
constexpr double kHoming = 0.6;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveEye, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    // y grows downwards, so this aims 12 px above the player's own y. The range test and the
    // homing share the point.
    const CValue py = Global(gv_playery).get() - CValue(12);
    if (Var(self, v_phase).get() == CValue(0) &&
        frame.call(fn_distance_to_point, px, py) < Var(self, v_attack_range).get())
        Var(self, v_phase) = 1;
    frame.line(3);
    // move_towards_point sets speed and direction, which persist between calls, so it is repeated
    // to keep following a moving player.
    if (Var(self, v_phase).get() != CValue(0)) frame.call(fn_move_towards_point, px, py, kHoming);
    frame.line(5);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        // This explosion lands 6 to 9 px left and 4 to 8 px up, the next one as far right and
        // down, so the two flank the centre.
        frame.call(fn_scr_create_depth, x - frame.call(fn_irandom_range, 6, 9), y - frame.call(fn_irandom_range, 4, 8),
                   -400, obj::o_fx_explosion);
        frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, 6, 9), y + frame.call(fn_irandom_range, 4, 8),
                   -400, obj::o_fx_explosion);
        EnemyBlast_Create(frame, x, y, -400);
        Var(self, v_hp) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveEye, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveEye) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveEye", &Script);
GameGlobalScript g_file("scrEnemyMoveEye", 10, &FileInit);

}  // namespace
