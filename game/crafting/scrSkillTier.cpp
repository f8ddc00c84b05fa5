// scrSkillTier(count): the tiers beyond the first that a branch with count
// learned skills has open, 0-4.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrSkillTier, self, other, argc, args);
    const CValue& count = frame.arg(0);
    frame.line(1);
    CValue tier(0);
    if (count > CValue(8)) {
        tier = 4;
    } else {
        constexpr int32_t kTierOf[9] = {0, 1, 2, 2, 3, 3, 3, 3, 4};
        for (int32_t c = 8; c >= 1; --c)
            if (count == CValue(c)) tier = kTierOf[c];
    }
    return frame.ret(tier);
}

GameScript g_script("scrSkillTier", &Script);

}  // namespace
