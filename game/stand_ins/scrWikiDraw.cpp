// Stand-in for scrWikiDraw(): draws the encyclopedia panel; no panel yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrWikiDraw", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrWikiDraw", &Script);

}  // namespace
