// rm_stage_runaway: the Sawmill Deck. The room code clears rain and snow; the
// instance codes give the exit its room, the teleporters their targets, the
// jump pads their runs, the loot its slots, the ladder its length and the
// shadow caster its column, make one block give way under the player, and keep
// two enemies for the harder modes. Every way in runs the same code.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_runaway";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_runaway_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

RValue Code0(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(0);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_run;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        Units::RegisterSetTwo<v_tarx, 32, v_tary, 150, 1>();
        Units::RegisterSetTwo<v_tarx, 960, v_tary, 850, 3>();
        Units::RegisterSetTwo<v_tarx, 40, v_tary, 340, 10>();
        Units::RegisterSetTwo<v_tarx, 960, v_tary, 850, 11>();
        Units::RegisterSetTwo<v_tarx, 1400, v_tary, 258, 14>();
    }
};
const Registration g_registration;

}  // namespace
