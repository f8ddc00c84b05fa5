// scr_destroy(): destroys the calling instance with its Destroy event; the
// rest of the caller's event still runs.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue ScrDestroy(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_destroy, self, other, argc, args);
    frame.line(1);
    frame.call(fn_instance_destroy);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_destroy, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_destroy) = Method_New(&ScrDestroy);
    return frame.ret();
}

GameScript g_script("scr_destroy", &ScrDestroy);
GameGlobalScript g_file("scr_destroy", 10, &FileInit);

}  // namespace
