// What the player object and the level editor's test player share.
#include "game/builtin_names.h"
#include "game/player/folder_names.h"
#include "game/player/player_common.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace player_common {
namespace {

// Freezes and releases a character through values kept on the instance itself, next to small
// helpers for lights, item choice and debug movement. Record stores position, speeds and gravity,
// Hold pins the character to them and sets preset, and Resume gives the motion back and clears
// preset. Record has to run before Hold and not between Hold and Resume, or it would store the
// zeroed speeds.
constexpr double kJumpDebugMode = 2;

}  // namespace

bool Frozen() { return Global(gv_hardmode).get() == CValue(0) && Global(gv_inventory).get() != CValue(0); }

bool Resume(ZMObjectBase* self) {
    // Clearing preset below makes the resume happen once per hold; later calls return false and
    // leave the speeds alone.
    if (Var(self, v_preset).get() != CValue(1)) return false;
    Builtin(self, b_vspeed) = Var(self, v_pvs).get();
    Builtin(self, b_hspeed) = Var(self, v_phs).get();
    Builtin(self, b_gravity) = Var(self, v_pgr).get();
    Builtin(self, b_image_speed) = 1;
    Var(self, v_preset) = 0;
    return true;
}

void Record(ZMObjectBase* self) {
    Var(self, v_px) = Builtin(self, b_x).get();
    Var(self, v_py) = Builtin(self, b_y).get();
    Var(self, v_pvs) = Builtin(self, b_vspeed).get();
    Var(self, v_phs) = Builtin(self, b_hspeed).get();
    Var(self, v_pgr) = Builtin(self, b_gravity).get();
}

void Hold(ZMObjectBase* self) {
    Var(self, v_preset) = 1;
    // Writing the kept position each time lets Hold be repeated on every held step, and undoes a
    // shift from elsewhere.
    Builtin(self, b_x) = Var(self, v_px).get();
    Builtin(self, b_y) = Var(self, v_py).get();
    Builtin(self, b_vspeed) = 0;
    Builtin(self, b_hspeed) = 0;
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_gravity) = 0;
}

void DestroyLights(ScriptFrame& frame, ZMObjectBase* self) {
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_scr_light_destroy, Var(self, v_myspot).get());
}

void HideSpot(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue spot = Var(self, v_myspot).get();
    // 0 stands for no spot light, and a stored id can outlive its instance, hence two tests.
    if (spot != CValue(0) && frame.call(fn_instance_exists, spot).truth())
        for (ZMObjectBase* light : frame.with(spot)) Builtin(light, b_image_alpha) = 0;
}

void SelectNearestItem(ScriptFrame& frame, ZMObjectBase* self) {
    if (frame.call(fn_scrInstanceExists, obj::o_item).truth())
        Global(gv_itemselect) =
            frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_item);
}

void MouseJump(ZMObjectBase* self) {
    if (Global(gv_zdebug).get() == CValue(kJumpDebugMode) || Global(gv_switch_debug).get() != CValue(0)) {
        Builtin(self, b_x) = Builtin(self, b_mouse_x).get();
        Builtin(self, b_y) = Builtin(self, b_mouse_y).get();
    }
}

}  // namespace player_common
