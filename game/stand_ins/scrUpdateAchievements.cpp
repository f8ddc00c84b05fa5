// Stand-in for scrUpdateAchievements(): sends the achievements to the platform services,
// which answer "not available".
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrUpdateAchievements", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrUpdateAchievements", &Script);

}  // namespace
