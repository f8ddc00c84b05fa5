// jexGlitch_inline: the check that the glitch shader is the bound one, and the
// three forwarders the glitch controller calls.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Connects script names to native functions for the glitch shader. Running FileInit stores a
// method for each of the four functions in a global, and the static objects at the end register
// the same functions by name, so both routes reach the same code. Init, Activate and Config pass
// their arguments on in order and hand back the frame's own return value, not the result of the
// call they forward. AssertActivated stands apart: it only reports, and none of the three calls
// it.
RValue AssertActivated(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_assert_jexglitch_activated, self, other, argc, args);
    frame.line(1);
    // The current shader is fetched on each call, but the log switch is read only on a mismatch.
    // Either way the function returns normally, so the caller goes on to set its value.
    if (frame.call(fn_shader_current) != CValue(shd::shd_3) && DebugLog_On()) {
        frame.line(2);
        frame.call(fn_scr_debug_message,
                   CValue("ERROR: attempting to set ") + frame.arg(0) + CValue(" while the shader is not active!"));
    }
    return frame.ret();
}

RValue Init(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_JexGlitch_init, self, other, argc, args);
    frame.line(1);
    frame.call(fn_jexglitch_init);
    return frame.ret();
}

RValue Activate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_JexGlitch_activate, self, other, argc, args);
    frame.line(1);
    frame.call(fn_jexglitch_activate, frame.arg(0), frame.arg(1));
    return frame.ret();
}

RValue Config(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_JexGlitch_config, self, other, argc, args);
    frame.line(1);
    // Exactly fifteen arguments, 0 to 14, go through by position, so a parameter added to the
    // controller's config must be added here too.
    frame.call(fn_jexglitch_config, frame.arg(0), frame.arg(1), frame.arg(2), frame.arg(3), frame.arg(4),
               frame.arg(5), frame.arg(6), frame.arg(7), frame.arg(8), frame.arg(9), frame.arg(10), frame.arg(11),
               frame.arg(12), frame.arg(13), frame.arg(14));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_jexGlitch_inline, self, other, argc, args);
    frame.line(1);
    Global(gv_assert_jexglitch_activated) = Method_New(&AssertActivated);
    Global(gv_JexGlitch_init) = Method_New(&Init);
    Global(gv_JexGlitch_activate) = Method_New(&Activate);
    Global(gv_JexGlitch_config) = Method_New(&Config);
    return frame.ret();
}

GameScript g_assert("assert_jexglitch_activated", &AssertActivated);
GameScript g_init("JexGlitch_init", &Init);
GameScript g_activate("JexGlitch_activate", &Activate);
GameScript g_config("JexGlitch_config", &Config);
GameGlobalScript g_file("jexGlitch_inline", 10, &FileInit);

}  // namespace
