// Stand-in for scrWikiGetUnlocks(c): the scanned share (0-1) of encyclopedia
// category c; the scanner issue builds it. Nothing is scanned: 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrWikiGetUnlocks", self, other, result, argc, argv);
    frame.line(1);
    return frame.ret(0);
}

GameScript g_script("scrWikiGetUnlocks", &Script);

}  // namespace
