// A game file of another folder of the folder names check: it names a global
// and a frame of its own, so its folder's header stays the same when the
// probe's changes.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/other/folder_names.h"

RValue Other_Count(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_other_count, self, other, argc, args);
    frame.line(1);
    Global(gv_other_count) = 1;
    return frame.ret();
}
