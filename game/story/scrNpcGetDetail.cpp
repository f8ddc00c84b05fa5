// scrNpcGetDetail(object): the two-line detail text the quest log shows under a
// character's face; "" for an object that has none.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_identity_table.h"

namespace {

RValue ScrNpcGetDetail(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrNpcGetDetail, self, other, argc, args);
    frame.line(1);
    return frame.ret(CValue(NpcIdentity_Find(frame.arg(0)).detail));
}

GameScript g_script("scrNpcGetDetail", &ScrNpcGetDetail);

}  // namespace
