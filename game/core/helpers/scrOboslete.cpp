// scrOboslete: a script file that holds no script; its top-level code does nothing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrOboslete, self, other, argc, args);
    return frame.ret();
}

GameGlobalScript g_file("scrOboslete", 10, &FileInit);

}  // namespace
