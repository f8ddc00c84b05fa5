// scr_enemy_move_bounce: the bouncer waits until it is in view, launches at
// the player, flies straight reversing its speeds at solids, and is removed
// when it leaves the room.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Runs in a fixed order: launch test, side probes, floor and ceiling probes, room test. The launch
// comes first, so a bouncer that starts beside a solid has its new speeds reversed in the same
// run.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_bounce, self, other, argc, args);
    frame.line(1);
    // The position is read once, so all the tests below judge the same point.
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The margin counts a bouncer as in view up to 2 pixels outside: with a left edge of 100, x =
    // 99 passes (101 > 100) and x = 98 does not. At rest both speeds are 0, which meets the last
    // condition.
    if (x + CValue(2) > Global(gv_view_x).get() && x - CValue(2) < Global(gv_view_xw).get() &&
        y + CValue(2) > Global(gv_view_y).get() && y - CValue(2) < Global(gv_view_yh).get() &&
        Builtin(self, b_hspeed).get() + Builtin(self, b_vspeed).get() == CValue(0)) {
        frame.line(2);
        // The aim is 16 pixels above the player's y, as y grows downwards. Direction and speed
        // together set hspeed and vspeed, which the probes below reverse.
        Builtin(self, b_direction) =
            frame.call(fn_point_direction, x, y, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(16));
        Builtin(self, b_speed) = 2;
    }
    frame.line(5);
    // Each axis has its own probe, one pixel to either side, so a corner reverses both: speeds of
    // 1.2 and -1.6 become -1.2 and 1.6.
    if (frame.call(fn_place_meeting, x + CValue(1), y, obj::solid_ground).truth() ||
        frame.call(fn_place_meeting, x - CValue(1), y, obj::solid_ground).truth())
        Builtin(self, b_hspeed) = -Builtin(self, b_hspeed).get();
    frame.line(7);
    if (frame.call(fn_place_meeting, x, y + CValue(1), obj::solid_ground).truth() ||
        frame.call(fn_place_meeting, x, y - CValue(1), obj::solid_ground).truth())
        Builtin(self, b_vspeed) = -Builtin(self, b_vspeed).get();
    frame.line(9);
    // The limits are strict: a bouncer exactly at 0 or at the room's width or height stays.
    if (y < CValue(0) || y > Builtin(self, b_room_height).get() || x < CValue(0) ||
        x > Builtin(self, b_room_width).get())
        frame.call(fn_instance_destroy);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_bounce, self, other, argc, args);
    frame.line(1);
    // The global gets a method made from the same function that g_script registers by name, so
    // both routes lead to one body.
    Global(gv_scr_enemy_move_bounce) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_bounce", &Script);
GameGlobalScript g_file("scr_enemy_move_bounce", 10, &FileInit);

}  // namespace
