// Stand-in for scrNpcGetFace(object, mode): the portrait of a character; the NPC
// identity tables are not built yet. Every character shows the default face 1029.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrNpcGetFace", self, other, result, argc, argv);
    return frame.ret(spr::spr_1029);
}

GameScript g_script("scrNpcGetFace", &Script);

}  // namespace
