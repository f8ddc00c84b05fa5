// rm_stage_desert: the Desert Zone. The room code clears the weather; the
// instance codes keep one arrival by the room the player comes from, give the
// exits their rooms, the chests, lockers and pick-ups their loot slots, the
// terminals their numbers, the lever and door their flag, hold the sand
// platforms, make four blocks breakable, swap the music switches' tracks and
// keep three enemies for the harder modes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_desert";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_desert_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    frame.line(3);
    Global(gv_thunder) = 0;
    return frame.ret();
}

// The sand platforms: they hold where they are and carry the player.
template <int32_t Number>
RValue SandPlatform(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return Units::SetTwo<Number, v_bottom, 1, v_platform, 1>(self, other, argc, args);
}

// The arrival for every way in but the Hallway.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_run)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from the Hallway.
UNIT(17) {
    FRAME(17);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_run)) frame.call(fn_instance_destroy);
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterSandPlatforms() {
    (GameInstanceCode(kRoom, Numbers, false, &SandPlatform<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        RegisterSandPlatforms<4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 25, 26, 27, 28, 40>();
        GameInstanceCode(kRoom, 17, false, &Code17);
    }
};
const Registration g_registration;

}  // namespace
