// scr_achievements_old(achievement, percent): the older achievement updater,
// kept beside the current one; nothing calls it, and it records and sends
// nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrAchievementsOld(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_achievements_old, self, other, argc, args);
    return frame.ret();
}

GameScript g_script("scr_achievements_old", &ScrAchievementsOld);

}  // namespace
