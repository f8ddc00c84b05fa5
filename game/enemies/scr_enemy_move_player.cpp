// scr_enemy_move_player: a reduced patrol walker: turns at a ledge, a wall or
// in the hit window, drops requests made during its turn cooldown, and
// animates only for kind 17.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The tests only raise v_change_dir; one block then carries out or drops the request. The script
// sets hspeed to nothing but 0 and leaves the walking speed alone.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_player, self, other, argc, args);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The probe lies half a sprite plus two steps ahead. With width 32 and hspeed 1 it is x + 18;
    // a mirrored sprite has a negative width, so -32 and -1 give x - 18.
    const CValue ahead =
        x + CValue(0.5) * Builtin(self, b_sprite_width).get() + CValue(2) * Builtin(self, b_hspeed).get();
    const CValue dir = Var(self, v_dir).get();
    const CValue px = Global(gv_playerx).get();
    frame.line(3);
    const CValue roomWidth = Builtin(self, b_room_width).get();
    // A ledge means no solid 2 pixels below the probe. Within 4 pixels of the room's sides, or
    // with v_grav at 0, missing ground is not taken as a ledge.
    if (!frame.call(fn_place_meeting, ahead, y + CValue(2), obj::solid_ground).truth() &&
        !(ahead > roomWidth - CValue(4)) && !(ahead < CValue(4)) && Var(self, v_grav).get() != CValue(0)) {
        Var(self, v_change_dir) = 1;
    } else {
        frame.line(5);
        // Only positive gravity looks for walls; the probe is raised 2 pixels so that the floor
        // itself does not count as one.
        if (Var(self, v_grav).get() > CValue(0) &&
            frame.call(fn_place_meeting, ahead, y - CValue(2), obj::solid_ground).truth())
            Var(self, v_change_dir) = 1;
        frame.line(7);
        const CValue hit = Var(self, v_hit).get();
        // Inside this hit window, limits excluded, the walker asks to turn only if the player is
        // behind it.
        if (hit > CValue(0.2) && hit < CValue(0.4) &&
            ((dir == CValue(-1) && px > x) || (dir == CValue(1) && px < x)))
            Var(self, v_change_dir) = 1;
    }
    frame.line(10);
    if (Var(self, v_change_dir).get() == CValue(1)) {
        if (Var(self, v_change_cd).get() == CValue(0)) {
            Builtin(self, b_hspeed) = 0;
            // Any direction other than 1 becomes 1, so a value of 0 also ends up valid.
            Var(self, v_dir) = dir == CValue(1) ? -1 : 1;
            Var(self, v_change_cd) = 30;
        } else {
            // A request during the cooldown takes off 1 here and another 1 below, so 29 drops to
            // 27 in that run.
            Var(self, v_change_cd) -= 1;
        }
        Var(self, v_change_dir) = 0;
    }
    frame.line(19);
    // This also runs right after a turn, which leaves 29 of the 30. A negative value is put back
    // to 0, because the turn above needs exactly 0.
    if (Var(self, v_change_cd).get() > CValue(0))
        Var(self, v_change_cd) -= 1;
    else
        Var(self, v_change_cd) = 0;
    frame.line(21);
    if (Var(self, v_kitype).get() == CValue(17)) {
        // Tested after the turn, so the step that turns already shows the still first frame.
        if (Builtin(self, b_hspeed).get() == CValue(0)) {
            Builtin(self, b_image_index) = 0;
            Builtin(self, b_image_speed) = 0;
        } else {
            Builtin(self, b_image_speed) = 0.1;
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_player, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_player) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_player", &Script);
GameGlobalScript g_file("scr_enemy_move_player", 10, &FileInit);

}  // namespace
