// scrWorldMapGetExitId(dir): the world-map cell that holds the world x of a
// room's exit on side dir (0 left 5, 1 right 7, 2 up 9, 3 down 11; the y is in
// the next cell); 0 for any other side.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

RValue ScrWorldMapGetExitId(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWorldMapGetExitId, self, other, argc, args);
    const CValue& dir = frame.arg(0);
    frame.line(1);
    CValue slot = 0;
    for (int side = 0; side < 4; ++side)
        if (dir == CValue(side)) slot = 5 + 2 * side;
    return frame.ret(slot);
}

GameScript g_script("scrWorldMapGetExitId", &ScrWorldMapGetExitId);

}  // namespace
