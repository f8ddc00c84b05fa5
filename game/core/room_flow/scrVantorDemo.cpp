// scrVantorDemo(): the loadout of a new game: the scanner selected, headset
// and lamp owned, one of item 17 in inventory row 5.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/room_flow/folder_names.h"

namespace {

RValue ScrVantorDemo(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrVantorDemo, self, other, argc, args);
    frame.line(1);
    Global(gv_firemode) = 0;
    frame.line(2);
    Global(gv_player_headset) = 1;
    Global(gv_player_light) = 1;
    frame.line(3);
    CValue row = Global(gv_invdata)[5].get();
    row[2] = 17;
    row[3] = 1;
    Global(gv_invdata)[5] = row;
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrVantorDemo, self, other, argc, args);
    frame.line(1);
    Global(gv_scrVantorDemo) = Method_New(&ScrVantorDemo);
    return frame.ret();
}

GameScript g_script("scrVantorDemo", &ScrVantorDemo);
GameGlobalScript g_file("scrVantorDemo", 10, &FileInit);

}  // namespace
