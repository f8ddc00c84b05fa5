// The current stage's unlock flag of an unlock id, as lights and casters read it.
#include "game/fx/lighting/unlock_flag.h"

#include "game/core/game_code.h"

namespace {

GameVariable v_stage_unlock("stage_unlock");
GameVariable v_stage_id("stage_id");

CValue ItemOrZero(const CValue& array, const CValue& index) {
    if (!array.isArray()) return 0;
    const double i = index.real();
    if (!(i >= 0 && i < array.length())) return 0;
    return array[int32_t(i)];
}

}  // namespace

CValue lighting_unlock_flag(const CValue& unlockid) {
    return ItemOrZero(ItemOrZero(Global(v_stage_unlock).get(), Global(v_stage_id).get()), unlockid);
}
