// Helpers the enemy attack objects share (see attack_common.h).
#include "game/builtin_names.h"
#include "game/enemies/attacks/attack_common.h"

#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// How far outside the room an attack may fly before it is dropped.
constexpr double kLostDistance = 1024;

}  // namespace

// Callers can pass their handle unchecked, since values of 0 and below do nothing.
void Attack_DestroyLight(ScriptFrame& frame, const CValue& light) {
    if (light > CValue(0)) frame.call(fn_scr_light_destroy, light);
}

void Attack_StepLight(ScriptFrame& frame, const CValue& light, const CValue& x, const CValue& y) {
    if (light > CValue(0)) frame.call(fn_scr_light_step, light, x, y);
}

// Tests the instance's position, not its sprite, and the limit itself still counts as inside: in a
// room 640 px wide, x 1664 is kept and 1665 is lost.
bool Attack_LostOutsideRoom(ZMObjectBase* self) {
    const double x = Builtin(self, b_x).get().real();
    const double y = Builtin(self, b_y).get().real();
    const double w = Builtin(self, b_room_width).get().real();
    const double h = Builtin(self, b_room_height).get().real();
    return x < -kLostDistance || y < -kLostDistance || x > w + kLostDistance || y > h + kLostDistance;
}

// On true the instance has been destroyed, but the caller's code still runs on, so it should
// return at once. The light goes first, while its owner still exists.
bool Attack_DropWhenLost(ScriptFrame& frame, ZMObjectBase* self, const CValue& light) {
    if (!Attack_LostOutsideRoom(self)) return false;
    Attack_DestroyLight(frame, light);
    frame.call(fn_instance_destroy);
    return true;
}

bool Attack_Frozen() { return Global(gv_stop).get() != CValue(0); }
