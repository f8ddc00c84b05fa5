// scr_fx_pixup(): called when the player picks up certain upgrades and at a
// few story moments; it has no effect.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_pixup, self, other, argc, args);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_pixup, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_pixup) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_fx_pixup", &Script);
GameGlobalScript g_file("scr_fx_pixup", 10, &FileInit);

}  // namespace
