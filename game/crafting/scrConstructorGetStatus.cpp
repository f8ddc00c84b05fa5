// scrConstructorGetStatus(id): the built flag of upgrade id,
// global.stage_drop[94][id], unchanged.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/constructor.h"
#include "game/crafting/folder_names.h"

namespace {

// Takes the whole row out of the global table first, then indexes it with the id as an integer. No
// range is checked, so the id must be one the row holds.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrConstructorGetStatus, self, other, argc, args);
    frame.line(1);
    const CValue row = Global(gv_stage_drop)[kConstructorRow];
    return frame.ret(row[frame.arg(0).toInt()]);
}

GameScript g_script("scrConstructorGetStatus", &Script);

}  // namespace
