// Stand-in for scrWorldMapIn(): the world map's bookkeeping of a stage entry; there is no world map yet.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrWorldMapIn", self, other, result, argc, argv);
    return frame.ret();
}

GameScript g_script("scrWorldMapIn", &Script);

}  // namespace
