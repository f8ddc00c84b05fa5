// scrConstructorGetFilter(): the names of the constructor's list filters, a new
// array of 8: "All", "Craftable" and six zeros.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrConstructorGetFilter, self, other, argc, args);
    frame.line(1);
    CValue names;
    for (int32_t i = 7; i >= 2; --i) names[i] = 0;
    names[1] = "Craftable";
    names[0] = "All";
    return frame.ret(names);
}

GameScript g_script("scrConstructorGetFilter", &Script);

}  // namespace
