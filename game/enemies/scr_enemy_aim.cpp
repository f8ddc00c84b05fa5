// scr_enemy_aim: the shooting cycle's aim hook; no enemy overrides it, so it
// always lets the shot be made (returns 0).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_aim, self, other, argc, args);
    frame.line(1);
    return frame.ret(0);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_aim, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_aim) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_aim", &Script);
GameGlobalScript g_file("scr_enemy_aim", 10, &FileInit);

}  // namespace
