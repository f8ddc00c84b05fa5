// Stand-in for scrMapUncover(): uncovers the map fog around the player; no fog yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrMapUncover", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrMapUncover", &Script);

}  // namespace
