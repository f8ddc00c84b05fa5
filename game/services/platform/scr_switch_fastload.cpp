// scr_switch_fastload(mode): sets the Switch's fast-load mode; called only on the Switch, and does nothing here.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_switch_fastload, self, other, argc, args);
    return frame.ret();
}

GameScript g_script("scr_switch_fastload", &Script);

}  // namespace
