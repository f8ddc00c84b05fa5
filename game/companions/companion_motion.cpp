// What the drone and the sentinel share.
#include "game/builtin_names.h"
#include "game/companions/companion_motion.h"

#include "game/asset_ids.h"
#include "game/companions/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Moves a companion by easing an unrounded position (v_xx, v_yy) toward a target, adding the hover
// offsets (v_wigX, v_wigY) and writing the rounded sum to the built-in x and y. Companion_Start
// seeds this state. Companion_Hover only changes the offsets, which show once Companion_Glide next
// moves the instance, and Companion_Turn picks the sprite from the player's side.
void HoverAxis(ZMObjectBase* self, const GameVariable& offset, const GameVariable& rising, double amplitude,
               double step) {
    // The flag is 0 while the offset grows and 1 while it shrinks. The limit is tested before the
    // step, so it can be overshot: amplitude 1 and step 0.4 give 0.4, 0.8, 1.2, and the next call
    // only flips the flag.
    if (Var(self, rising).get() == CValue(0)) {
        if (Var(self, offset).get() < CValue(amplitude))
            Var(self, offset) += step;
        else
            Var(self, rising) = 1;
    } else if (Var(self, rising).get() == CValue(1)) {
        if (Var(self, offset).get() > CValue(-amplitude))
            Var(self, offset) -= step;
        else
            Var(self, rising) = 0;
    }
}

}  // namespace

void Companion_Start(ZMObjectBase* self) {
    Builtin(self, b_image_speed) = 1;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    Var(self, v_xx) = x;
    Var(self, v_yy) = y;
    Var(self, v_lastX) = x;
    Var(self, v_lastY) = y;
    Var(self, v_wigX) = 0;
    Var(self, v_wigY) = 0;
    Var(self, v_wigSetX) = 0;
    Var(self, v_wigSetY) = 0;
    Var(self, v_xTemp) = x;
}

bool Companion_Follows() {
    // The flags are summed, so a single positive one stops the following.
    CValue busy = Global(gv_inventory).get();
    busy += Global(gv_store_open).get();
    busy += Global(gv_pause).get();
    busy += Global(gv_loading).get();
    return Global(gv_player_exists).get() > CValue(0) && busy == CValue(0);
}

void Companion_Hover(ZMObjectBase* self, double amplitude, double step) {
    HoverAxis(self, v_wigX, v_wigSetX, amplitude, step);
    HoverAxis(self, v_wigY, v_wigSetY, amplitude, step);
}

void Companion_Glide(ScriptFrame& frame, ZMObjectBase* self, const CValue& targetX, const CValue& targetY,
                     double factor, bool held) {
    const bool settled = Var(self, v_lastX).get() == targetX && Var(self, v_lastY).get() == targetY;
    if (!(frame.call(fn_distance_to_point, targetX, targetY) > CValue(2)) || settled ||
        Var(self, v_hit).get() != CValue(0) || held)
        return;
    // Easing the unrounded position keeps small steps: from 100 to 104 at factor 0.1 it reaches
    // 100.4, then 100.76, and only the second rounds to 101.
    Var(self, v_xx) = frame.call(fn_lerp, Var(self, v_xx).get(), targetX, factor);
    Var(self, v_yy) = frame.call(fn_lerp, Var(self, v_yy).get(), targetY, factor);
    // Saved before x and y are overwritten, so the settled test above compares the target with the
    // position before the last move.
    Var(self, v_lastX) = Builtin(self, b_x).get();
    Var(self, v_lastY) = Builtin(self, b_y).get();
    Builtin(self, b_x) = frame.call(fn_round, Var(self, v_xx).get() + Var(self, v_wigX).get());
    Builtin(self, b_y) = frame.call(fn_round, Var(self, v_yy).get() + Var(self, v_wigY).get());
}

void Companion_Turn(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue playerx = Global(gv_playerx).get();
    // Within 16 of the player neither side counts: with the player at 100, that is 84 to 116
    // inclusive.
    const bool right = x > playerx + CValue(16);
    const bool left = x < playerx - CValue(16);
    const bool moved = Var(self, v_xTemp).get() != x;
    // The tests below use this one reading, so a call advances the sprite by one stage at most:
    // spr_1396 to spr_1009 now, spr_470 on the next call.
    const CValue sprite = Builtin(self, b_sprite_index).get();
    bool done = false;
    auto change = [&](int32_t to) {
        Builtin(self, b_sprite_index) = to;
        done = true;
    };
    frame.line(5);
    if (sprite == CValue(spr::spr_1396)) {
        if (right)
            change(spr::spr_1009);
        else if (left)
            change(spr::spr_899);
    }
    frame.line(12);
    if (!done && sprite == CValue(spr::spr_470)) {
        // spr_470 stays only while x is past the right margin and has changed since the last call.
        if (!(!left && right && moved)) change(spr::spr_1192);
    }
    frame.line(17);
    if (!done && sprite == CValue(spr::spr_1438)) {
        if (!(!right && left && moved)) change(spr::spr_1490);
    }
    frame.line(22);
    if (!done && sprite == CValue(spr::spr_1009)) change(spr::spr_470);
    if (!done && sprite == CValue(spr::spr_899)) change(spr::spr_1438);
    frame.line(27);
    if (!done && (sprite == CValue(spr::spr_1192) || sprite == CValue(spr::spr_1490))) change(spr::spr_1396);
    frame.line(30);
    Var(self, v_xTemp) = x;
}

bool Companion_Draw(ScriptFrame& frame) {
    if (Global(gv_pause).get() != CValue(0)) return false;
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    return true;
}
