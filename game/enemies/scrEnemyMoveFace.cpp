// scrEnemyMoveFace: the walker that turns at ledges, slopes and walls and
// towards the player when aggressive, and after every turn stands, its free
// shot cancelled, until its sprite faces the new way and its pause ran out.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Each call probes a point ahead of the walker, runs down the turn cooldown, then either decides
// on a turn or holds the walker still. A turn only flips v_dir and may start the turn sprite;
// image_xscale is not touched here, so the two disagree and later calls take the standing branch
// until they match again. The standing branch also covers a running turn animation and a cooldown
// above 0.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveFace, self, other, argc, args);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue xscale = Builtin(self, b_image_xscale).get();
    // All three offsets carry the sign of the facing or the motion, since sprite_width is negative
    // when image_xscale is. With width 40, hspeed 1 and xscale 1 the probe lies 8 + 2 + 2 = 12 px
    // to the right; mirrored, 12 px to the left.
    const CValue ahead = x + CValue(0.2) * Builtin(self, b_sprite_width).get() +
                         CValue(2) * Builtin(self, b_hspeed).get() + CValue(2) * xscale;
    const bool clear = frame.call(fn_place_meeting, ahead, y + CValue(17), obj::solid_ground).truth() &&
                       !frame.call(fn_place_meeting, ahead, y + CValue(2), obj::o_block_16162).truth();
    const CValue startDir = Var(self, v_dir).get();
    frame.line(4);
    // The else branch lifts a value that fell below 0 back to exactly 0, which the equality test
    // further down relies on.
    if (Var(self, v_change_cd).get() > CValue(0))
        Var(self, v_change_cd) -= 1;
    else
        Var(self, v_change_cd) = 0;
    frame.line(6);
    // An obstacle ends the cooldown early, so the turn can happen in this same call instead of
    // after the walker has gone over the edge.
    if (!clear) Var(self, v_change_cd) = 0;
    frame.line(7);
    if (Var(self, v_spriteTurn).get() == CValue(0) && xscale == startDir &&
        Var(self, v_change_cd).get() == CValue(0)) {
        frame.line(8);
        const CValue px = Global(gv_playerx).get();
        // The wall probe is raised 2 px so that the floor underfoot does not count as a wall.
        bool turn = !clear || frame.call(fn_place_meeting, ahead, y - CValue(2), obj::solid_ground).truth();
        // An aggressive walker turns when the player is behind it: at x 100 with v_dir -1, a
        // player at 140 causes a turn. Equal x values cause none.
        if (Var(self, v_aggro).get() > CValue(0) &&
            ((px > x && startDir == CValue(-1)) || (px < x && startDir == CValue(1))))
            turn = true;
        if (turn) {
            frame.line(12);
            Var(self, v_dir) = -startDir;
            if (Var(self, v_spriteTurnSet).get() > CValue(0) && Var(self, v_dir).get() != startDir &&
                Var(self, v_sprite).get() != Var(self, v_spriteTurnAnim).get()) {
                Var(self, v_sprite) = Var(self, v_spriteTurnAnim).get();
                Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
                // A non-zero v_spriteTurn keeps the next calls in the standing branch.
                Var(self, v_spriteTurn) = Var(self, v_spriteTurnSet).get();
                frame.call(fn_scr_debug_message,
                           CValue("POX SET TURN ") + frame.call(fn_sprite_get_name, Var(self, v_sprite).get()));
            }
        }
    } else {
        frame.line(20);
        Var(self, v_wildfire) = 0;
        Builtin(self, b_hspeed) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveFace, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveFace) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveFace", &Script);
GameGlobalScript g_file("scrEnemyMoveFace", 10, &FileInit);

}  // namespace
