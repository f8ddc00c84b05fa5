// The current stage's unlock flag of an unlock id, as lights and casters read it.
#include "game/fx/lighting/unlock_flag.h"

#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

CValue ItemOrZero(const CValue& array, const CValue& index) {
    if (!array.isArray()) return 0;
    const double i = index.real();
    if (!(i >= 0 && i < array.length())) return 0;
    return array[int32_t(i)];
}

}  // namespace

CValue lighting_unlock_flag(const CValue& unlockid) {
    return ItemOrZero(ItemOrZero(Global(gv_stage_unlock).get(), Global(gv_stage_id).get()), unlockid);
}
