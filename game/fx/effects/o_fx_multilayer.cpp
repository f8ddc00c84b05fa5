// o_fx_multilayer: a placed layer over the whole room, centred in it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_multilayer_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_x) = Builtin(self, b_room_width).get() / CValue(2);
    frame.line(2);
    Builtin(self, b_y) = Builtin(self, b_room_height).get() / CValue(2);
}

GameEvent g_create("o_fx_multilayer", EVENT_CREATE, 0, &Create);

}  // namespace
