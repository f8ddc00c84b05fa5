// scrEditorGetFreeSlot(): the lowest layout slot (1-128) whose objCreated entry
// on the caller is 0, or 0 when all are used.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/editor/editor_roles.h"
#include "game/editor/folder_names.h"

namespace {

RValue ScrEditorGetFreeSlot(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEditorGetFreeSlot, self, other, argc, args);
    frame.line(1);
    const CValue created = Var(self, v_objCreated).get();
    int32_t found = 0;
    for (int32_t n = 1; n <= editor_roles::kSlots && found == 0; ++n) {
        const CValue used = n < created.length() ? created[n] : CValue(0);
        if (used == CValue(0)) found = n;
    }
    return frame.ret(found);
}

GameScript g_script("scrEditorGetFreeSlot", &ScrEditorGetFreeSlot);

}  // namespace
