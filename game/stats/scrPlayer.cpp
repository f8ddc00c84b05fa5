// The script file scrPlayer: its top-level code binds the player's damage, push,
// death, facing, diving, climbing and camera-point scripts to their names.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stats/folder_names.h"
#include "game/stats/script_file.h"

namespace {

// The functions in declaration order.
const ScriptFileEntry kFunctions[] = {
    {&v_scr_player_damage, &fn_scr_player_damage},
    {&v_scrPlayerForceY, &fn_scrPlayerForceY},
    {&v_scr_player_die, &fn_scr_player_die},
    {&v_scr_player_dir, &fn_scr_player_dir},
    {&v_scr_player_dive, &fn_scr_player_dive},
    {&v_scr_player_climb, &fn_scr_player_climb},
    {&v_scr_player_campoint, &fn_scr_player_campoint},
};

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrPlayer, self, other, argc, args);
    ScriptFile_Bind(frame, kFunctions, static_cast<int32_t>(std::size(kFunctions)));
    return frame.ret();
}

GameGlobalScript g_file("scrPlayer", 10, &FileInit);

}  // namespace
