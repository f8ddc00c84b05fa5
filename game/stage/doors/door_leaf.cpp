// The leaf of the opening doors, moved by hand from a fractional frame counter.
#include "game/builtin_names.h"
#include "game/stage/doors/door_leaf.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/doors/folder_names.h"

namespace {

constexpr double kNear = 48;
constexpr double kOpenStep = 0.5;
constexpr double kCloseStep = 0.2;

}  // namespace

void door_leaf_init(ZMObjectBase* self) {
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_open) = 1;
    // Index of the last frame: 9 frames give 8, so opening takes 16 steps and closing about 40.
    Var(self, v_animend) = Builtin(self, b_image_number).get() - CValue(1);
    Var(self, v_imagi) = 0;
    Var(self, v_sou) = 0;
    Var(self, v_soc) = 0;
}

void door_leaf_step(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    // Stands for no enemy; it only has to exceed kNear.
    CValue enemy = 999;
    const CValue player = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
    if (Global(gv_enemy_exists).get() > CValue(0)) {
        const CValue nearest =
            frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::enemy_parent);
        enemy = frame.call(fn_distance_to_object, nearest);
    }
    frame.line(12);
    Var(self, v_open) = player < CValue(kNear) || enemy < CValue(kNear) ? 1 : 0;
    frame.line(13);
    const CValue animend = Var(self, v_animend).get();
    if (Var(self, v_open).get() > CValue(0)) {
        if (Var(self, v_imagi).get() < animend) {
            Var(self, v_imagi) += kOpenStep;
            if (Var(self, v_sou).get() == CValue(0)) Var(self, v_sou) = 1;
        } else {
            // Pulls back an overshoot, such as 7.8 + 0.5 = 8.3 with a last frame of 8.
            Var(self, v_imagi) = animend;
            Var(self, v_sou) = 0;
        }
    } else {
        frame.line(20);
        if (Var(self, v_imagi).get() > CValue(0)) {
            Var(self, v_imagi) -= kCloseStep;
            if (Var(self, v_soc).get() == CValue(0)) Var(self, v_soc) = 1;
        } else {
            Var(self, v_imagi) = 0;
            Var(self, v_soc) = 0;
        }
    }
    frame.line(27);
    // An overshoot stays under half a frame, so rounding never shows a frame outside the range.
    Builtin(self, b_image_index) = frame.call(fn_round, Var(self, v_imagi).get());
    frame.line(28);
    if (Var(self, v_sou).get() == CValue(1) && Var(self, v_soc).get() == CValue(0)) {
        frame.call(fn_scr_sfx, 24);
        // 0.1 is neither 0 nor 1, so the sound is neither asked for again nor played twice.
        Var(self, v_sou) = 0.1;
    }
    if (Var(self, v_soc).get() == CValue(1) && Var(self, v_sou).get() == CValue(0)) {
        frame.call(fn_scr_sfx, 25);
        Var(self, v_soc) = 0.1;
    }
}
