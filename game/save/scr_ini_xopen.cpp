// scr_ini_xopen(name): opens the ini file of that name below "save/" (outside
// a browser on the desktop) as the current ini, a missing file as an empty
// one, and returns true.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"

namespace {

RValue ScrIniXopen(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_xopen, self, other, argc, args);
    frame.line(2);
    const CValue prefix = save::FolderPrefix(frame);
    frame.line(3);
    frame.call(fn_ini_open, frame.call(fn_string, prefix) + frame.call(fn_string, frame.arg(0)));
    return frame.ret(true);
}

GameScript g_script("scr_ini_xopen", &ScrIniXopen);

}  // namespace
