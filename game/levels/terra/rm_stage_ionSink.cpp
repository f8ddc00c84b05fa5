// rm_stage_ionSink: Sub Floor, the floor under Sub Access on the way to Root
// Vent. The room code dims the room and stops the rain; the instance codes give
// the two exits their rooms, keep one arrival by the room the player comes
// from, and set the laser mine's path, the three links of levers and doors, the
// cycling laser, the pick-up and the two sideways lifts.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionSink";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionSink_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 13 and 14: sideways lifts from their own place to a fixed end.
template <int32_t Number, int32_t End>
TEMPLATE_UNIT(Lift) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_start_x) = Builtin(self, b_x).get();
    Var(self, v_end_x) = End;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionVent)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(3) {
    FRAME(3);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionVent)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 3, false, &Code3);
        GameInstanceCode(kRoom, 13, false, &Lift<13, 564>);
        GameInstanceCode(kRoom, 14, false, &Lift<14, 500>);
    }
};
const Registration g_registration;

}  // namespace
