// scr_ini_file(slot): the file name of a save slot, "VanStory", the slot
// number as text, ".tlk" (no folder).
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace {

RValue ScrIniFile(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_file, self, other, argc, args);
    frame.line(1);
    CValue name = "VanStory";
    name += frame.call(fn_string, frame.arg(0));
    name += ".tlk";
    return frame.ret(name);
}

GameScript g_script("scr_ini_file", &ScrIniFile);

}  // namespace
