// scr_remapgp_getface(n): the gamepad input code of face button n (1 to 4),
// faces 1 and 3 exchanged on the Switch; 0 for any other n.
#include "engine/code/script_api.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

constexpr double kFaces[] = {32769, 32770, 32771, 32772};
// Differs from kFaces in elements 0 and 2 only: face 1 gives 32771 and face 3 gives 32769, while
// faces 2 and 4 keep their codes.
constexpr double kSwitchFaces[] = {32771, 32770, 32769, 32772};

RValue ScrRemapgpGetface(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_remapgp_getface, self, other, argc, args);
    frame.line(1);
    const auto& faces = Global(gv_switch_os).get() != CValue(0) ? kSwitchFaces : kFaces;
    // The argument is compared without rounding, so 2.5 matches no face and falls through to 0.
    // With n from 1 to 4 the index n - 1 stays within 0 to 3.
    for (int32_t n = 1; n <= 4; ++n)
        if (frame.arg(0) == CValue(n)) return frame.ret(faces[n - 1]);
    return frame.ret(0);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_remapgp_getface, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_remapgp_getface) = Method_New(&ScrRemapgpGetface);
    return frame.ret();
}

GameScript g_script("scr_remapgp_getface", &ScrRemapgpGetface);
GameGlobalScript g_file("scr_remapgp_getface", 10, &FileInit);

}  // namespace
