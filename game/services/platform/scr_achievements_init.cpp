// scr_achievements_init(): the caller's ach becomes a snapshot of the
// achievement progress, the point from which the synchronisation timer hands
// rises over to the store.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrAchievementsInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_achievements_init, self, other, argc, args);
    frame.line(1);
    CValue snapshot;
    snapshot[23] = 0;
    snapshot[0] = 0;
    frame.line(2);
    const CValue table = Global(gv_achievements).get();
    for (int32_t n = 23; n >= 1; --n) snapshot[n] = table[n];
    Var(self, v_ach) = snapshot;
    return frame.ret();
}

GameScript g_script("scr_achievements_init", &ScrAchievementsInit);

}  // namespace
