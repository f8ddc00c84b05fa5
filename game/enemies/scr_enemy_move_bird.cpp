// scr_enemy_move_bird: keeps the instance hovering 48 pixels above a nearby
// player's height, climbing or sinking at 1 pixel per step short of terrain.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Decides on vspeed alone and leaves the horizontal motion as it finds it. The player's position
// is read afresh on each call, a range test may end the call early, and otherwise exactly one of
// climb, sink or stop is written.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_bird, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The second distance uses the enemy's own y, so it is the purely horizontal gap. Returning
    // here keeps the old vspeed instead of clearing it.
    if (!(frame.call(fn_distance_to_point, px, py) < CValue(192) &&
          frame.call(fn_distance_to_point, px, y) > CValue(4)))
        return frame.ret();
    frame.line(2);
    // With the player at y 300 the target is 252: an enemy at 260 climbs, and one at 252 stops.
    const CValue hover = py - CValue(48);
    if (hover > y && !frame.call(fn_place_meeting, x, y + CValue(2), obj::solid_ground).truth())
        Builtin(self, b_vspeed) = 1;
    else if (hover < y && !frame.call(fn_place_meeting, x, y - CValue(2), obj::solid_ground).truth())
        Builtin(self, b_vspeed) = -1;
    else
        Builtin(self, b_vspeed) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_bird, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_bird) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_bird", &Script);
GameGlobalScript g_file("scr_enemy_move_bird", 10, &FileInit);

}  // namespace
