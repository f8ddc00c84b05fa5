// rm_stage_ionToxic: the Acid Den between the Gaea Portal and the Gaea Bunker.
// The room code darkens the room and stops the rain; the instance codes give the
// two exits their rooms, keep one arrival by the room the player comes from, roll
// the two chests' pick-ups, set the third chest, the one-way platforms over the
// acid and the lamp's radius.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionToxic";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionToxic_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Code 5: the lamp's radius, before its Create event.
RValue Lamp5(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(Units::Name<5, true>(), self, other, argc, args);
    frame.line(1);
    Var(self, v_light_initial_radius) = 128;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, false, &Units::RandomLootOnOneLine<1, 1>);
        GameInstanceCode(kRoom, 2, false, &Units::RandomLootOnOneLine<2, 2>);
        GameInstanceCode(kRoom, 5, true, &Lamp5);
    }
};
const Registration g_registration;

}  // namespace
