// scr_player_platform: keeps the player on a block moving down (its vspeed copied, result
// 1) and puts a player one pixel above a vertical mover back on top (no result).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Looks for solid ground 1 pixel under the player, then 2 pixels under if the first point is
// empty, and acts only on blocks that move vertically. A block found at 2 pixels causes a snap and
// an early return; one found at 1 pixel can pass its downward speed on. Both paths write straight
// to the player's y, ground or vspeed.
constexpr double kNoone = -4;

// The last two arguments ask for bounding box rather than precise collision and leave the caller
// itself out. The result is an instance id, or noone (-4).
CValue Probe(ScriptFrame& frame, ZMObjectBase* self, double dy) {
    return frame.call(fn_collision_point, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(dy),
                      obj::solid_ground, false, true);
}

// A live block that has `move` set to 2 (a vertical mover).
bool VerticalMover(ScriptFrame& frame, const CValue& block) {
    // Solid blocks need not have a move variable, so its presence is checked before it is read;
    // reading an unset one is an error in GameMaker.
    if (!frame.call(fn_scrInstanceExists, block).truth() || block == CValue(0) ||
        !frame.call(fn_variable_instance_exists, block, "move").truth())
        return false;
    bool vertical = false;
    for (ZMObjectBase* b : frame.with(block)) vertical = Var(b, v_move).get() == CValue(2);
    return vertical;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_platform, self, other, argc, args);
    frame.line(1);
    CValue following = 0;
    // A jump press skips the whole block, so a jump is not pulled back onto the platform.
    if (Var(self, v_pmov_jump_press).get() == CValue(0) && Global(gv_canPlatform).get() == CValue(1)) {
        frame.line(3);
        const CValue under = Probe(frame, self, 1);
        if (under == CValue(kNoone)) {
            frame.line(5);
            const CValue below = Probe(frame, self, 2);
            if (VerticalMover(frame, below)) {
                CValue blockY;
                for (ZMObjectBase* b : frame.with(below)) blockY = Builtin(b, b_y).get();
                // Places the player's origin 9 above the block's: a block at y 200 puts the player
                // at 191.
                Builtin(self, b_y) = blockY - CValue(9);
                if (Var(self, v_ground).get() != CValue(1)) Var(self, v_ground) = 1;
                return frame.ret();
            }
        }
        frame.line(14);
        if (VerticalMover(frame, under)) {
            CValue blockSpeed;
            for (ZMObjectBase* b : frame.with(under)) blockSpeed = Builtin(b, b_vspeed).get();
            // Only a descending block passes its speed on; for one at rest or rising, vspeed is
            // untouched and the result is 0.
            if (blockSpeed > CValue(0)) {
                Builtin(self, b_vspeed) = blockSpeed;
                following = 1;
            }
        }
    }
    return frame.ret(following);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_platform, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_platform) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_platform", &Script);
GameGlobalScript g_file("scr_player_platform", 10, &FileInit);

}  // namespace
