// Stand-in for scrAchievementCompare(): reconciles the local achievement progress and statistics with the
// platform's stored values; with no platform service here the local values stand. Does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrAchievementCompare", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrAchievementCompare", &Script);

}  // namespace
