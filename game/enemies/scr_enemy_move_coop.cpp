// scr_enemy_move_coop: the cooperative stop: holds a gravity walker while
// another free gravity walker touches its horizontal line, and lets it go
// once the line is clear.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_coop, self, other, argc, args);
    frame.line(1);
    // This return comes before both branches below, so for a boss, or for any v_grav other than 1,
    // the script neither sets nor clears v_dontmove.
    if (Var(self, v_iamboss).get() != CValue(0) || Var(self, v_grav).get() != CValue(1)) return frame.ret();
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The offset is the distance from the sprite's left edge to its origin, and the rest of the
    // width lies to the right. With width 32 and offset 12, the line runs from x + 22 to x - 14, 2
    // pixels past each side.
    const CValue xoffset = Builtin(self, b_sprite_xoffset).get();
    const CValue right = Builtin(self, b_sprite_width).get() - xoffset;
    // The last argument leaves the calling instance out of the test; without it the walker would
    // find itself on its own line.
    const CValue partner = frame.call(fn_collision_line, x + right + CValue(2), y, x - (xoffset + CValue(2)), y,
                                      obj::enemy_parent, 0, 1);
    frame.line(3);
    // -4 is GameMaker's noone, the result when nothing touches the line.
    if (partner != CValue(-4)) {
        CValue partnerGrav, partnerHeld;
        // The partner's values are copied out here because the decision below also needs this
        // walker's own fields.
        for (ZMObjectBase* o : frame.with(partner)) {
            partnerGrav = Var(o, v_grav).get();
            partnerHeld = Var(o, v_dontmove).get();
        }
        // Asking for a partner that is not held keeps two walkers from stopping each other: the
        // first to run sets its v_dontmove to 1, and the second then sees a held partner and walks
        // on.
        if (partnerGrav == CValue(1) && partnerHeld == CValue(0) && Var(self, v_dontmove).get() == CValue(0)) {
            frame.line(5);
            Var(self, v_dontmove) = 1;
            // room_speed is the number of steps in a second, so this value equals one second of
            // steps.
            Var(self, v_walkIntWait) = Builtin(self, b_room_speed).get();
            Var(self, v_movecd) = 30;
            frame.call(fn_scr_debugmsg, "ENEMY COOP ACTIVE");
        }
    } else if (Var(self, v_dontmove).get() == CValue(1)) {
        // Reached only when the line is empty. A partner that fails the test above still occupies
        // the line and so keeps a held walker held.
        frame.line(11);
        Var(self, v_dontmove) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_coop, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_coop) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_coop", &Script);
GameGlobalScript g_file("scr_enemy_move_coop", 10, &FileInit);

}  // namespace
