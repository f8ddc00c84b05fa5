// The floating motion of the blueprint pickups.
#include "game/builtin_names.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/pickup_float.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

// Holds while the pause counter runs, then turns to the other direction.
void Hold(ZMObjectBase* self, double turnTo) {
    if (Var(self, v_upCd).get() > CValue(0)) Var(self, v_upCd) -= 1;
    else Var(self, v_upDo) = turnTo;
}

}  // namespace

void Pickup_Float(ZMObjectBase* self) {
    const CValue y = Builtin(self, b_y).get();
    const CValue rest = Var(self, v_yy).get();
    if (Var(self, v_upDo).get() == CValue(0)) {
        if (y <= rest - CValue(8)) {
            Hold(self, 1);
        } else {
            Builtin(self, b_y) = y - CValue(0.1);
            Var(self, v_upCd) = 20;
        }
    } else if (y >= rest) {
        Hold(self, 0);
    } else {
        Builtin(self, b_y) = y + CValue(0.1);
        Var(self, v_upCd) = 20;
    }
}
