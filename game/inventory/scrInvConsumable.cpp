// scrInvConsumable(item): 1 for the items the quickbar takes by hand: the cells
// and medkits 1-9 and items 44, 45, 46, 53, 54, 56, 57, 58; else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// Tests the id against one range and then a short list, answering 1 at the first match.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvConsumable, self, other, argc, args);
    const CValue& id = frame.arg(0);
    frame.line(1);
    // Both bounds are exclusive, so id 0 falls through to the final 0, as does 10.
    if (id > CValue(0) && id < CValue(10)) return frame.ret(1);
    for (int32_t item : {44, 45, 46, 53, 54, 56, 57, 58})
        if (id == CValue(item)) return frame.ret(1);
    return frame.ret(0);
}

// Stores the function as a method value in a global, beside the registration by name below.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvConsumable, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvConsumable) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvConsumable", &Script);
GameGlobalScript g_file("scrInvConsumable", 10, &FileInit);

}  // namespace
