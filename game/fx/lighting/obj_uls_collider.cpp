// obj_uls_collider: the base of every shadow caster. It casts at full
// opacity and takes its outline from its mask; with shadows off it goes at
// once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void PreCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_collider_PreCreate_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    Var(self, v_z_height) = 1;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_uls_collider_Create_0, self, other);
    frame.line(1);
    if (Global(gv_fx_shadows).get() == CValue(0)) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(2);
    frame.call(fn_scr_define_corners);
}

GameEvent g_pre_create("obj_uls_collider", EVENT_PRE_CREATE, 0, &PreCreate);
GameEvent g_create("obj_uls_collider", EVENT_CREATE, 0, &Create);

}  // namespace
