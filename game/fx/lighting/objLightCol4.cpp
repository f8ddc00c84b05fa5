// objLightCol4: a 4-pixel square caster that stays whatever happens.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/caster_checks.h"
#include "game/fx/lighting/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLightCol4_Create_0, self, other);
    frame.line(1);
    caster_centred_square(frame, 2);
}

GameEvent g_create("objLightCol4", EVENT_CREATE, 0, &Create);

}  // namespace
