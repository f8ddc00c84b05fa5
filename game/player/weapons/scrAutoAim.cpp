// scrAutoAim(): the per-step auto aim of the player (self): while auto aim is on
// and the player has a gun, picks the target 18 pixels above the player and
// turns the free aim towards it; without a target auto aim is off for the rest
// of the step. In the level editor it is always off. The file's global code
// binds the five auto-aim scripts.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"
#include "game/stats/script_file.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAutoAim, self, other, argc, args);
    frame.line(1);
    if (Global(gv_edit).get() > CValue(0)) {
        Global(gv_autoAim) = 0;
        return frame.ret();
    }
    frame.line(4);
    if (!(Global(gv_autoAim).get() > CValue(0))) return frame.ret();
    const CValue gun = Var(self, v_mygun).get();
    if (gun > CValue(0) && frame.call(fn_instance_exists, gun).truth()) {
        frame.line(6);
        Global(gv_autoAimTarget) =
            frame.call(fn_scrAutoAimPro, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(18));
        const CValue target = Global(gv_autoAimTarget).get();
        if (target != CValue(0) && target != CValue(-4)) frame.call(fn_scrAutoAimLerp);
    }
    frame.line(10);
    const CValue target = Global(gv_autoAimTarget).get();
    if (!frame.call(fn_scrInstanceExists, target).truth() || target == CValue(-1) || target == CValue(-4)) {
        if (DebugLog_On()) frame.call(fn_scr_debugmsg, "**-> AUTO AIM RESET!");
        Global(gv_autoAim) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrAutoAimCollection, self, other, argc, args);
    static const ScriptFileEntry kEntries[] = {
        {&v_scrAutoAimPro, &fn_scrAutoAimPro},
        {&v_scrAutoAimPosition, &fn_scrAutoAimPosition},
        {&v_scrAutoAimPositionObject, &fn_scrAutoAimPositionObject},
        {&v_scrAutoAimLerp, &fn_scrAutoAimLerp},
        {&v_scrAutoAim, &fn_scrAutoAim},
    };
    ScriptFile_Bind(frame, kEntries, 5);
    return frame.ret();
}

GameScript g_script("scrAutoAim", &Script);
GameGlobalScript g_file("scrAutoAimCollection", 10, &FileInit);

}  // namespace
