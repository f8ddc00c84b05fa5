// rm_stage_garage: the Bay Garage between the Storage Hub and the City Road.
// The room code clears the rain; the instance codes keep one arrival by the
// room the player came from, remove three instances on every start, number the
// loot and the stashed items, link the lever, doors and laser of the stash to
// unlock 1 and link the exits to the Storage Hub and, starting hidden, to the
// City Road.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_garage";
using Units = RoomUnits<kRoom>;

// No rain under the roof; the thunder of the room before goes on.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_garage_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The arrival from the Storage Hub and every other way in.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_road});
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_cave;
    return frame.ret();
}

UNIT(16) {
    FRAME(16);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_road;
    frame.line(2);
    Builtin(self, b_image_alpha) = 0;
    return frame.ret();
}

// The arrival from the City Road.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_road});
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {5, &Code5}, {16, &Code16}, {19, &Code19}});
        Units::RegisterAlwaysRemoved<4, 17, 18>();
    }
};
const Registration g_registration;

}  // namespace
