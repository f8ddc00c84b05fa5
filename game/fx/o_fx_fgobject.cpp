// o_fx_fgobject: a foreground picture in front of the stage; it is not shown where an object 188 stands in the room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_fgobject_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fgobject_inint);
    Var(self, v_checkDone) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_fgobject_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fgobject_step);
    frame.line(2);
    if (Var(self, v_checkDone).get() != CValue(0)) return;
    if (frame.call(fn_instance_exists, obj::foreground_remover).truth()) frame.call(fn_instance_destroy);
    Var(self, v_checkDone) = 1;
}

GameEvent g_create("o_fx_fgobject", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_fgobject", EVENT_STEP, 0, &Step);

}  // namespace
