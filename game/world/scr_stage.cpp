// scr_stage(): sets global.stage to 0 in the rooms that are not playable
// stages, else to 1 and sets up the minimap.
#include <algorithm>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// The start-up room, the menus, the story rooms, the end screens and the online lobby.
const int32_t kNonStageRooms[] = {rm::rm_init,    rm::rm_intro,  rm::rm_saveslot,       rm::rm_menu,
                                  rm::rm_story,   rm::rm_outro,  rm::rm_outro2,         rm::rm_outro3,
                                  rm::rm_credits, rm::rm_stats,  rm::rm_leaderboards,   rm::rm_online};

RValue ScrStage(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stage, self, other, argc, args);
    frame.line(1);
    const CValue room = Builtin(self, b_room).get();
    if (std::any_of(std::begin(kNonStageRooms), std::end(kNonStageRooms),
                    [&](int32_t rm) { return room == CValue(rm); })) {
        frame.line(2);
        Global(gv_stage) = 0;
        return frame.ret();
    }
    frame.line(4);
    Global(gv_stage) = 1;
    frame.line(5);
    frame.call(fn_scrMapInit);
    frame.line(6);
    frame.call(fn_scr_switch_performance);
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stage, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stage) = Method_New(&ScrStage);
    return frame.ret();
}

GameScript g_script("scr_stage", &ScrStage);
GameGlobalScript g_file("scr_stage", 10, &FileInit);

}  // namespace
