// scr_remapgp_description(): a new array of the 7 gamepad action labels,
// element 0 a blank and elements 8 to 10 fillers of the rows of no action.
#include "engine/code/script_api.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

constexpr const char* kLabels[] = {" ",        "JUMP",     "SHIELD", "DASH", "FIRE",  "WEAPON +",
                                   "WEAPON -", "AIM",      "NIX",    "NADA", "NIENTE"};

RValue ScrRemapgpDescription(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_remapgp_description, self, other, argc, args);
    frame.line(1);
    CValue list;
    for (int32_t i = 10; i >= 0; --i) list[i] = kLabels[i];
    return frame.ret(std::move(list));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_remapgp_description, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_remapgp_description) = Method_New(&ScrRemapgpDescription);
    return frame.ret();
}

GameScript g_script("scr_remapgp_description", &ScrRemapgpDescription);
GameGlobalScript g_file("scr_remapgp_description", 10, &FileInit);

}  // namespace
