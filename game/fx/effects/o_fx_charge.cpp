// o_fx_charge: a placed charge effect that remembers where it was created.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_charge_Create_0, self, other);
    frame.line(1);
    Var(self, v_xs) = Builtin(self, b_x).get();
    frame.line(2);
    Var(self, v_ys) = Builtin(self, b_y).get();
}

GameEvent g_create("o_fx_charge", EVENT_CREATE, 0, &Create);

}  // namespace
