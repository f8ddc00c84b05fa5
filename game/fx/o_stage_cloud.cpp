// o_stage_cloud: an old cloud piece; every copy removes itself at once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_cloud_Create_0, self, other);
    frame.line(1);
    if (Global(gv_allNew).get() > CValue(0)) frame.call(fn_instance_destroy);
}

GameEvent g_create("o_stage_cloud", EVENT_CREATE, 0, &Create);

}  // namespace
