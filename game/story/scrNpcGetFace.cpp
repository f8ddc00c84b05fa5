// scrNpcGetFace(object, which): the face sprite of a character (which 0) or the
// speaker id it talks with (any other value, or none).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_identity_table.h"

namespace {

RValue ScrNpcGetFace(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrNpcGetFace, self, other, argc, args);
    frame.line(1);
    const NpcIdentity& row = NpcIdentity_Find(frame.arg(0));
    const CValue face = row.face;
    const CValue speaker = row.speaker;
    if (frame.arg(1) == CValue(0)) return frame.ret(face);
    return frame.ret(speaker);
}

GameScript g_script("scrNpcGetFace", &ScrNpcGetFace);

}  // namespace
