// Stand-in for scrSteamInit(): global.steam becomes the answer of steam_initialised().
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/script_names.h"

namespace {

// Records in a global whether the Steam API is up, giving the caller no result.
GameVariable v_steam("steam");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrSteamInit", self, other, result, argc, argv);
    frame.line(1);
    // The value is a snapshot from this call and does not follow later changes in Steam's state.
    Global(v_steam) = frame.call(fn_steam_initialised);
    return frame.ret();
}

GameScript g_script("scrSteamInit", &Script);

}  // namespace
