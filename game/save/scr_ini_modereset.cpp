// scr_ini_modereset(): the state of another run in the same slot (new game
// plus): the run and the world progress back to their start, while the
// character's build, the inventory, the tutorials and scans, the difficulty
// flags, the new-game-plus level and the slot's fog file stay.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/game_reset.h"

namespace {

RValue ScrIniModereset(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_modereset, self, other, argc, args);
    frame.line(1);
    Reset_Run(frame, self);
    return frame.ret();
}

GameScript g_script("scr_ini_modereset", &ScrIniModereset);

}  // namespace
