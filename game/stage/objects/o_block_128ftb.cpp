// o_block_128ftb: a long draw-stepped block whose placement picks its frame;
// a hinted one flashes while the scanner gun touches it or the player stands
// against its left side.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// The placements and the frame each shows.
struct Placement {
    // Compared by exact equality, so a stretched block (xscale 2) or an angle of 360 matches no
    // row.
    double xscale, yscale, angle;
    int frame;
};
// A half turn combined with a vertical flip equals a horizontal mirror. The first two rows
// therefore both look upside down and share frame 0, while the last two both look upright and
// share frame 1.
constexpr Placement kPlacements[] = {{1, 1, 180, 0}, {1, -1, 0, 0}, {1, 1, 0, 1}, {1, -1, 180, 1}};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_128ftb_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 0;
    const CValue sx = Builtin(self, b_image_xscale).get();
    const CValue sy = Builtin(self, b_image_yscale).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    frame.line(3);
    // The rows are distinct, so at most one matches; with no match the frame index stays as it
    // was.
    for (const Placement& p : kPlacements)
        if (sx == CValue(p.xscale) && sy == CValue(p.yscale) && angle == CValue(p.angle))
            Builtin(self, b_image_index) = p.frame;
    frame.line(8);
    // Quarter turns show frame 2 whatever the scale, and cannot clash with the table, which holds
    // only 0 and 180.
    if (angle == CValue(90) || angle == CValue(270)) Builtin(self, b_image_index) = 2;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_128ftb_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_blinkException).get() > CValue(0) && Global(gv_firemode).get() == CValue(0)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // The second test moves the block's own mask one pixel left, which finds a player standing
        // flush against that side without overlapping it.
        const bool touched = frame.call(fn_place_meeting, x, y, obj::o_weapon_gun).truth() ||
                             frame.call(fn_place_meeting, x - CValue(1), y, obj::o_player).truth();
        // Restarted only below 0.1, so lasting contact does not hold v_hit at 1.
        if (touched && Var(self, v_hit).get() < CValue(0.1)) Var(self, v_hit) = 1;
    }
    frame.line(5);
    frame.call(fn_scr_block_step);
    frame.line(6);
    frame.call(fn_scr_block_draw);
}

GameEvent g_create("o_block_128ftb", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_block_128ftb", EVENT_DRAW, 0, &Draw);

}  // namespace
