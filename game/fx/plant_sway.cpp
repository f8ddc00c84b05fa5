// The brushed plants' look at the player and their sway.
#include "game/builtin_names.h"
#include "game/fx/folder_names.h"
#include "game/fx/plant_sway.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace plant_sway {
namespace {

// Paces an animated plant through checkcd on the instance and the global stop value. Due gates a
// look, PlayerMoves and Touched answer it, and Sway starts the animation and reloads checkcd, so
// the pause between looks begins only once Sway has run.
constexpr double kCheckEvery = 6;

}  // namespace

bool Due(ZMObjectBase* self) {
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return false;
    }
    if (Var(self, v_checkcd).get() > CValue(0)) {
        // After Sway stores 6, six calls return false and the seventh returns true.
        Var(self, v_checkcd) -= 1;
        return false;
    }
    return true;
}

bool PlayerMoves() {
    CValue moving = Global(gv_move_left).get();
    moving += Global(gv_move_jump).get();
    moving += Global(gv_move_right).get();
    moving += Global(gv_move_up).get();
    moving += Global(gv_move_down).get();
    return moving > CValue(0);
}

bool Touched(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth();
}

void Sway(ZMObjectBase* self) {
    Builtin(self, b_image_speed) = Var(self, v_ispeed).get();
    Var(self, v_checkcd) = kCheckEvery;
}

}  // namespace plant_sway
