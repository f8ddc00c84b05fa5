// scr_enemy_move_pong: the patrol walker: asks for a turn at a ledge or slope
// ahead, a wall, an obstacle, the room's border, or a player behind it while
// it is aggressive or just hit; stops for the turn, executes it when the turn
// cooldown allows, and animates the walk.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Turn requests are sticky: the tests only ever set v_change_dir, and it stays 1 across steps
// until the block that carries out the turn clears it. The script never gives the walker a speed;
// it only zeroes hspeed.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_pong, self, other, argc, args);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Half the sprite width plus two steps of travel. In GameMaker sprite_width takes the sign of
    // image_xscale, so a mirrored walker probes to its left: x 100, width -32 and hspeed -1 give
    // 82.
    const CValue ahead =
        x + CValue(0.5) * Builtin(self, b_sprite_width).get() + CValue(2) * Builtin(self, b_hspeed).get();
    const bool clear = frame.call(fn_place_meeting, ahead, y + CValue(17), obj::solid_ground).truth() &&
                       !frame.call(fn_place_meeting, ahead, y + CValue(2), obj::o_block_16162).truth();
    const CValue roomWidth = Builtin(self, b_room_width).get();
    const CValue px = Global(gv_playerx).get();
    const CValue dir = Var(self, v_dir).get();
    frame.line(3);
    // Within 4 pixels of a border a missing floor does not count as a ledge. In a room 320 wide,
    // 318 goes on to the tests below, where the border itself turns the walker only above 320.
    if (!clear && !(ahead > roomWidth - CValue(4)) && !(ahead < CValue(4)) &&
        Var(self, v_grav).get() != CValue(0)) {
        Var(self, v_change_dir) = 1;
    } else {
        frame.line(5);
        if (Var(self, v_grav).get() > CValue(0) &&
            frame.call(fn_place_meeting, ahead, y - CValue(2), obj::solid_ground).truth())
            Var(self, v_change_dir) = 1;
        frame.line(7);
        // irandom(100) gives 0 to 100, so 97 to 100 pass: 4 chances in 101 for each step of
        // contact.
        if (frame.call(fn_place_meeting, ahead, y, obj::walker_obstacle).truth() &&
            frame.call(fn_irandom, 100) > CValue(96))
            Var(self, v_change_dir) = 1;
        frame.line(9);
        if (ahead < CValue(0) || ahead > roomWidth) Var(self, v_change_dir) = 1;
        frame.line(11);
        if (Var(self, v_aggro).get() > CValue(0) &&
            ((dir == CValue(-1) && px > x + CValue(4)) || (dir == CValue(1) && px < x - CValue(4))))
            Var(self, v_change_dir) = 1;
        frame.line(13);
        const CValue hit = Var(self, v_hit).get();
        if (hit > CValue(0.2) && hit < CValue(0.4) &&
            ((dir == CValue(-1) && px > x) || (dir == CValue(1) && px < x)))
            Var(self, v_change_dir) = 1;
    }
    frame.line(16);
    if (Var(self, v_change_dir).get() == CValue(1)) {
        Builtin(self, b_hspeed) = 0;
        // Until the cooldown is 0 the request stays pending and the walker stands still.
        if (Var(self, v_change_cd).get() == CValue(0)) {
            frame.line(19);
            if (Var(self, v_attacked).get() == CValue(0) && Var(self, v_aggro).get() == CValue(0)) {
                Var(self, v_dir) = dir == CValue(1) ? -1 : 1;
            } else {
                // A provoked walker turns towards the player, which may keep its old direction;
                // equal x gives 1.
                Var(self, v_dir) = px < x ? -1 : 1;
                Var(self, v_attacked) = 0;
            }
            // The countdown below already runs in this step and leaves 29, so the next turn can
            // come 30 steps later.
            Var(self, v_change_cd) = 30;
            Var(self, v_change_dir) = 0;
        }
    }
    frame.line(28);
    // The else branch pins the value to exactly 0, which the equality test above relies on.
    if (Var(self, v_change_cd).get() > CValue(0))
        Var(self, v_change_cd) -= 1;
    else
        Var(self, v_change_cd) = 0;
    frame.line(30);
    if (Var(self, v_walkAnim).get() > CValue(0)) {
        if (Builtin(self, b_hspeed).get() == CValue(0)) {
            Builtin(self, b_image_index) = 0;
            Builtin(self, b_image_speed) = 0;
        } else {
            Builtin(self, b_image_speed) = 1;
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_pong, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_pong) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_pong", &Script);
GameGlobalScript g_file("scr_enemy_move_pong", 10, &FileInit);

}  // namespace
