// scr_set_spawnpoint(x, y, room): the point and room the player respawns at.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/room_flow/folder_names.h"

namespace {

RValue ScrSetSpawnpoint(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_set_spawnpoint, self, other, argc, args);
    frame.line(1);
    Global(gv_spawnx) = frame.arg(0);
    frame.line(2);
    Global(gv_spawny) = frame.arg(1);
    frame.line(3);
    Global(gv_spawnz) = frame.arg(2);
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_set_spawnpoint, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_set_spawnpoint) = Method_New(&ScrSetSpawnpoint);
    return frame.ret();
}

GameScript g_script("scr_set_spawnpoint", &ScrSetSpawnpoint);
GameGlobalScript g_file("scr_set_spawnpoint", 10, &FileInit);

}  // namespace
