// scr_switch_commit(): commits the Switch's save data after a save. Saves here are complete when written, so the hook does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_switch_commit, self, other, argc, args);
    return frame.ret();
}

GameScript g_script("scr_switch_commit", &Script);

}  // namespace
