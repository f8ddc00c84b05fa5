// scrBossGetPercent(): the share of bosses defeated, a whole percentage.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// Divides the defeated count by the total, both from scrBossGetTotal, and rounds only after
// scaling to 100: 10 of 23 gives 43.48, so 43. The total is a fixed 23, never zero.
RValue ScrBossGetPercent(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrBossGetPercent, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(
        fn_round, frame.call(fn_scrBossGetTotal, 0) / frame.call(fn_scrBossGetTotal, 1) * CValue(100)));
}

GameScript g_script("scrBossGetPercent", &ScrBossGetPercent);

}  // namespace
