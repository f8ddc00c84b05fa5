// The shared Create and Draw of the virtual-reality blocks.
#include "game/builtin_names.h"
#include "game/stage/folder_names.h"
#include "game/stage/vr_block.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// Creation picks a resting height for the picture, and each draw eases dy between that height and
// the block, then draws the sprite there with an alpha that fades with distance. The block's own x
// and y are not changed here. The variable yy must be set before vr_block_create runs, because the
// resting height is measured from it.
constexpr int kWhite = 16777215;
constexpr int kFlashDepth = 500;

// A player stopped by a solid block lies flush against it without overlapping, so the block is
// tested one pixel further in each of the four directions.
bool Touched(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    return frame.call(fn_place_meeting, x, y - CValue(1), obj::o_player).truth() ||
           frame.call(fn_place_meeting, x, y + CValue(1), obj::o_player).truth() ||
           frame.call(fn_place_meeting, x - CValue(1), y, obj::o_player).truth() ||
           frame.call(fn_place_meeting, x + CValue(1), y, obj::o_player).truth();
}

// A red block hurts the player touching it, at most every third frame.
void Contact(ScriptFrame& frame, ZMObjectBase* self) {
    // After a hit coll is 2; the next two draws lower it to 1 and 0, and the third may hit again.
    // This comes before the pause test, so the wait also runs down while paused.
    if (Var(self, v_coll).get() != CValue(0)) {
        Var(self, v_coll) -= 1;
        return;
    }
    if (Global(gv_stop).get() + Global(gv_pause).get() != CValue(0) || !Touched(frame, self)) return;
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kFlashDepth,
               obj::o_blockvred_damage);
    frame.call(fn_scr_hpup, -1);
    frame.call(fn_scr_sfx, snd::snd_42);
    Var(self, v_coll) = 2;
}

}  // namespace

void vr_block_create(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_dyMax) = 192;
    Var(self, v_dyDis) = 160;
    // With dyMax at 192 the offset is a whole number from 96 to 192. It is added to yy, or
    // subtracted when the block is higher than the player, so the picture rests on the side away
    // from the player.
    const CValue d = frame.call(fn_irandom_range, Var(self, v_dyMax).get() / CValue(2), Var(self, v_dyMax).get());
    Var(self, v_dyInit) = Var(self, v_yy).get() + d;
    if (Builtin(self, b_y).get() < Global(gv_playery).get()) Var(self, v_dyInit) = Var(self, v_yy).get() - d;
    Var(self, v_dy) = Var(self, v_dyInit).get();
    Var(self, v_iDissolve) = 0;
}

void vr_block_draw(ScriptFrame& frame, ZMObjectBase* self, bool red) {
    frame.line(1);
    frame.call(fn_scr_block_step);
    frame.line(2);
    if (red) Contact(frame, self);
    frame.line(10);
    const CValue y = Builtin(self, b_y).get();
    // The picture is opaque at the block's height, half transparent 96 px away and invisible at
    // 192 px.
    const CValue alpha =
        CValue(1) - frame.call(fn_abs, Var(self, v_dy).get() - y) / Var(self, v_dyMax).get();
    frame.line(11);
    const CValue dist = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
    // Runs from 0 at the edge of the range to 1 at contact. At a distance of 40 it is 0.75, so the
    // picture covers 0.1875 of its remaining way per frame.
    const CValue ratio = (Var(self, v_dyDis).get() - dist) / Var(self, v_dyDis).get();
    frame.line(13);
    if (Global(gv_pause).get() == CValue(0)) {
        const CValue dy = Var(self, v_dy).get();
        const CValue rest = Var(self, v_dyInit).get();
        // A nonzero iDissolve sends the picture back even with the player near. The swapped lerp
        // ends set the speed of return: from 100 px off, a red block has 2 px left after one
        // frame, the other kind 98.
        if (dist < Var(self, v_dyDis).get() && Var(self, v_iDissolve).get() == CValue(0))
            Var(self, v_dy) = frame.call(fn_lerp, dy, red ? Var(self, v_yy).get() : y, ratio / CValue(4));
        else
            Var(self, v_dy) = red ? frame.call(fn_lerp, rest, dy, 0.02) : frame.call(fn_lerp, dy, rest, 0.02);
    }
    frame.line(20);
    frame.call(fn_draw_sprite_ext, red ? spr::vr_block_red : spr::vr_block, frame.call(fn_round, Var(self, v_imm).get()),
               Builtin(self, b_x).get(), Var(self, v_dy).get(), 1, 1, 0, kWhite, alpha);
}
