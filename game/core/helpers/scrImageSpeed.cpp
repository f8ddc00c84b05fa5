// scrImageSpeed(speed): sets the calling instance's animation speed, or 0
// while the world is stopped.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Writes the speed once per call and remembers nothing, so a caller has to run it again after
// global.stop changes for the animation to halt or resume.
RValue ScrImageSpeed(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrImageSpeed, self, other, argc, args);
    frame.line(1);
    // scr_control_pause copies the pause flag into this global, so pausing the game also takes the
    // zero branch. Any value other than 0 counts as stopped.
    if (Global(gv_stop).get() == CValue(0)) {
        Builtin(self, b_image_speed) = frame.arg(0);
    } else {
        frame.line(2);
        Builtin(self, b_image_speed) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrImageSpeed, self, other, argc, args);
    frame.line(1);
    Global(gv_scrImageSpeed) = Method_New(&ScrImageSpeed);
    return frame.ret();
}

GameScript g_script("scrImageSpeed", &ScrImageSpeed);
GameGlobalScript g_file("scrImageSpeed", 10, &FileInit);

}  // namespace
