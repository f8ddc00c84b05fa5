// o_stage_hovhint: a stage hint counted among the turret-like objects: its Create gives it a
// cool-down between two shots of 120 steps.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr double kCooldown = 120;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_hovhint_Create_0, self, other);
    frame.line(1);
    Var(self, v_firecd_init) = kCooldown;
}

GameEvent g_create("o_stage_hovhint", EVENT_CREATE, 0, &Create);

}  // namespace
