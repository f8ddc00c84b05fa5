// Stand-in for scrInstanceExists(target): instance_exists of its argument.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

// Passes a script call straight through to the built-in instance_exists and returns its answer
// unconverted.
GameFunction fn_instance_exists("instance_exists");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrInstanceExists", self, other, result, argc, argv);
    frame.line(1);
    // The target may be an object index or an instance id, since the built-in takes both.
    return frame.ret(frame.call(fn_instance_exists, frame.arg(0)));
}

GameScript g_script("scrInstanceExists", &Script);

}  // namespace
