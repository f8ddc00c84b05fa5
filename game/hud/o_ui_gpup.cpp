// o_ui_gpup: a pop-up hint, a speech bubble over its place. With an unlock id
// it pops up once that stage flag is set; with a lock id it goes for good once
// that flag is set. Both are read in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_ui_gpup_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_lockid) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_ui_gpup_Draw_0, self, other);
    frame.line(1);
    const CValue lockid = ReadVar(self, v_lockid);
    if (lockid != CValue(0) && door_flag(lockid) > CValue(0)) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(2);
    const CValue unlockid = ReadVar(self, v_unlockid);
    if (unlockid != CValue(0) && !(door_flag(unlockid) > CValue(0))) return;
    frame.call(fn_draw_self);
}

GameEvent g_create("o_ui_gpup", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_ui_gpup", EVENT_DRAW, 0, &Draw);

}  // namespace
