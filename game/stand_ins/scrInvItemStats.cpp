// Stand-in for scrInvItemStats(item, x, y, colour, alpha): draws an item's stats panel; the inventory
// screens do not exist yet, so it draws nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrInvItemStats", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrInvItemStats", &Script);

}  // namespace
