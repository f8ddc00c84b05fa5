// scrInstanceExists(target): whether an instance, or any instance of an
// object, exists (instance_exists).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

// Passes its one argument straight to instance_exists and returns that result unchanged, so an
// instance id and an object index both work as the target. FileInit stores the same function as a
// method in the global of its name, and g_script ties it to its string name.
RValue ScrInstanceExists(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInstanceExists, self, other, argc, args);
    frame.line(1);
    return frame.ret(frame.call(fn_instance_exists, frame.arg(0)));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInstanceExists, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInstanceExists) = Method_New(&ScrInstanceExists);
    return frame.ret();
}

GameScript g_script("scrInstanceExists", &ScrInstanceExists);
GameGlobalScript g_file("scrInstanceExists", 10, &FileInit);

}  // namespace
