// Stand-in for scrQuestDraw(): draws the quest log; the story issue builds it. Draws nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrQuestDraw", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrQuestDraw", &Script);

}  // namespace
