// objNpcTripIce: TR1P met again after its repair. It exists only once its
// repair flag in the Ion Station is set, and greets the player with thanks.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/world/world_tables.h"

namespace {

// TR1P's unlock flag in the Ion Station, set by its repair.
constexpr int32_t kIonStationStage = 66;
constexpr int32_t kRepairedFlag = 7;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNpcTripIce_Create_0, self, other);
    frame.line(1);
    if (TableCell(v_stage_unlock, kIonStationStage, kRepairedFlag) == CValue(0)) frame.call(fn_instance_destroy);
    frame.line(2);
    Var(self, v_unlockid) = 3;
    frame.line(3);
    Var(self, v_myText) = frame.call(fn_scr_text, 444);
}

GameEvent g_create("objNpcTripIce", EVENT_CREATE, 0, &Create);

}  // namespace
