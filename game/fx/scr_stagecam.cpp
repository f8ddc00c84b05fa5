// scr_stagecam(): does nothing; kept so that the name exists.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Opens a script frame and returns at once, reading no argument and changing no game state, so a
// call to the name stays harmless. FileInit still publishes the function in a global, as for a
// script with a body.
RValue ScrStagecam(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stagecam, self, other, argc, args);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stagecam, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stagecam) = Method_New(&ScrStagecam);
    return frame.ret();
}

GameScript g_script("scr_stagecam", &ScrStagecam);
GameGlobalScript g_file("scr_stagecam", 10, &FileInit);

}  // namespace
