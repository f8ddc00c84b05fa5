// uls_collider_set_angle(collider, angle): turns every caster the target
// denotes and places its outline again.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Sets an absolute angle on each targeted caster and recomputes its corners at once, since stored
// room positions do not follow image_angle by themselves. A caster needs its outline defined
// beforehand.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_uls_collider_set_angle, self, other, argc, args);
    frame.line(1);
    for (ZMObjectBase* it : frame.with(frame.arg(0))) {
        frame.line(2);
        Builtin(it, b_image_angle) = frame.arg(1);
        frame.line(3);
        // Runs as the caster entered by the loop and starts from the local offsets, so repeated
        // turns do not build up error. At scale 1 and angle 90, offset (10, 0) lands 10 above the
        // caster.
        frame.call(fn_scr_update_corners);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_uls_collider_set_angle, self, other, argc, args);
    frame.line(1);
    Global(gv_uls_collider_set_angle) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("uls_collider_set_angle", &Script);
GameGlobalScript g_file("uls_collider_set_angle", 10, &FileInit);

}  // namespace
