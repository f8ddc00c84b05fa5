// scrVantorDemo(): the loadout of a new game: the scanner selected, headset
// and lamp owned, one of item 17 in inventory row 5.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_firemode("firemode");
GameVariable v_player_headset("player_headset");
GameVariable v_player_light("player_light");
GameVariable v_invdata("invdata");
GameVariable v_scrVantorDemo("scrVantorDemo");

RValue* ScrVantorDemo(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrVantorDemo", self, other, result, argc, argv);
    frame.line(1);
    Global(v_firemode) = 0;
    frame.line(2);
    Global(v_player_headset) = 1;
    Global(v_player_light) = 1;
    frame.line(3);
    CValue row = Global(v_invdata)[5].get();
    row[2] = 17;
    row[3] = 1;
    Global(v_invdata)[5] = row;
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scrVantorDemo", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scrVantorDemo) = Method_New(&ScrVantorDemo);
    return frame.ret();
}

GameScript g_script("scrVantorDemo", &ScrVantorDemo);
GameGlobalScript g_file("scrVantorDemo", 10, &FileInit);

}  // namespace
