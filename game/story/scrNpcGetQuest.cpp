// scrNpcGetQuest(object): the quest a character gives, 0 for none.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_identity_table.h"

namespace {

// Looks the object up in the identity table and returns that row's quest field; scrNpcInit stores
// the result as the character's questId.
RValue ScrNpcGetQuest(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrNpcGetQuest, self, other, argc, args);
    frame.line(1);
    return frame.ret(NpcIdentity_Find(frame.arg(0)).quest);
}

GameScript g_script("scrNpcGetQuest", &ScrNpcGetQuest);

}  // namespace
