// scr_enemy_move_pog: the walker that stops at ledges and slopes instead of
// turning, and turns only to face a player behind it when it is aggressive,
// just hit or at a wall, playing its turn animation.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Two early conditions stop the walker and end the run. Otherwise it gathers reasons to turn,
// checks that the player is behind, and only then changes v_dir and starts the turn animation.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_pog, self, other, argc, args);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue ahead =
        x + CValue(0.5) * Builtin(self, b_sprite_width).get() + CValue(2) * Builtin(self, b_hspeed).get();
    // The ground probe goes 17 pixels down, so for a walker standing on the ground a step down of
    // 16 pixels still counts as ground. The second probe treats the slope block as not clear.
    const bool clear = frame.call(fn_place_meeting, ahead, y + CValue(17), obj::solid_ground).truth() &&
                       !frame.call(fn_place_meeting, ahead, y + CValue(2), obj::o_block_16162).truth();
    const CValue startDir = Var(self, v_dir).get();
    frame.line(4);
    // While v_spriteTurn is not 0 the turn is still playing. Returning here also skips the
    // countdown at the end, so v_change_cd rests during turns and stops.
    if (Var(self, v_spriteTurn).get() != CValue(0) || !clear) {
        Builtin(self, b_hspeed) = 0;
        return frame.ret();
    }
    frame.line(8);
    // Any one of three reasons is enough: aggression, the hit window, or a wall ahead.
    bool wish = Var(self, v_aggro).get() > CValue(0);
    const CValue hit = Var(self, v_hit).get();
    if (hit > CValue(0.2) && hit < CValue(0.4)) wish = true;
    if (Var(self, v_grav).get() > CValue(0) &&
        frame.call(fn_place_meeting, ahead, y - CValue(2), obj::solid_ground).truth()) {
        wish = true;
        // Only this object stops at the wall; the others keep their speed.
        if (Builtin(self, b_object_index).get() == CValue(obj::objEnemySpear)) Builtin(self, b_hspeed) = 0;
    }
    frame.line(14);
    const CValue px = Global(gv_playerx).get();
    // The player must be more than 4 pixels behind: at x = 100 and facing left, px must exceed
    // 104. This margin prevents constant turning when the two are almost level.
    const bool due = wish && ((startDir == CValue(-1) && px > x + CValue(4)) ||
                              (startDir == CValue(1) && px < x - CValue(4)));
    if (due) {
        frame.line(16);
        frame.call(fn_scr_debug_message, startDir == CValue(-1) ? "Cdi 1-1" : "Cdi 1-2");
        // Both branches give the same direction, since the player is known to be behind. They
        // differ in their message and in that the second clears v_attacked.
        if (Var(self, v_attacked).get() == CValue(0) && Var(self, v_aggro).get() == CValue(0)) {
            Var(self, v_dir) = -startDir;
            frame.call(fn_scr_debug_message, CValue("NO AGGRO -> DIR CHANGE FROM ") + frame.call(fn_string, startDir) +
                                                 CValue(" TO ") + frame.call(fn_string, Var(self, v_dir).get()));
        } else {
            Var(self, v_dir) = px < x ? -1 : 1;
            Var(self, v_attacked) = 0;
            frame.call(fn_scr_debug_message, CValue("AGGRO!!! -> DIR CHANGE FROM ") +
                                                 frame.call(fn_string, startDir) + CValue(" TO ") +
                                                 frame.call(fn_string, Var(self, v_dir).get()));
        }
        frame.line(26);
        // The animation needs a set length above 0, a real change of direction and a sprite that
        // is not the turn sprite already.
        if (Var(self, v_spriteTurnSet).get() > CValue(0) && Var(self, v_dir).get() != startDir &&
            Var(self, v_sprite).get() != Var(self, v_spriteTurnAnim).get()) {
            Var(self, v_sprite) = Var(self, v_spriteTurnAnim).get();
            Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
            // From the next run on, this value holds the walker at the early return until it is 0
            // again; nothing in this script counts it down.
            Var(self, v_spriteTurn) = Var(self, v_spriteTurnSet).get();
            frame.call(fn_scr_debug_message,
                       CValue("POG SET TURN ") + frame.call(fn_sprite_get_name, Var(self, v_sprite).get()));
        }
    }
    frame.line(33);
    // Counted down here but not consulted by the turn decision above. A negative value is put back
    // to 0.
    if (Var(self, v_change_cd).get() > CValue(0))
        Var(self, v_change_cd) -= 1;
    else
        Var(self, v_change_cd) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_pog, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_pog) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_pog", &Script);
GameGlobalScript g_file("scr_enemy_move_pog", 10, &FileInit);

}  // namespace
