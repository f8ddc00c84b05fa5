// Stand-in for scrQuestGetSlot(q): the quest-list slot that holds quest q; no quest is held.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrQuestGetSlot", self, other, result, argc, argv);
    return frame.ret(-1);
}

GameScript g_script("scrQuestGetSlot", &Script);

}  // namespace
