// rm_stage_ionLadders: Drone Tunnel, the ladder tunnel over Ion Station between
// Harvester VI and Neon City. The room code clears darkness, snow and rain; the
// instance codes give the three exits their rooms, keep one arrival by the room
// the player comes from, keep the drones with their paths only in hard mode, and
// set the switches, levers, doors and lasers of the secured gallery, the
// breakable walls of the hidden path, the ladders, the containers and pick-ups,
// the warning note and the two hints that go once Neon City has been reached.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionLadders";
// Neon City, whose visit retires both hints.
constexpr int32_t kNeonCityStage = 94;
// The stage flag the first breakable wall sets.
constexpr int32_t kHiddenWallFlag = 6;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionLadders_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    frame.line(3);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Codes 3 and 7: a drone going 128 px straight down or up and back, kept from
// hard mode 1 up.
template <int32_t Number, int32_t Rise>
TEMPLATE_UNIT(HardDrone) {
    FRAME(Number);
    frame.line(1);
    StageCode_PathPoints(frame, {{0, 0}, {0, Rise}});
    frame.line(2);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// Code 0: the arrival for every player who comes neither from Harvester VI nor
// from Neon City.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionVantrap))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionCity))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

// The hint at the start of the hidden path: gone once Neon City has been
// visited, once the wall's flag is set, or while the reactor is off. Every test
// runs, whatever the one before it did.
UNIT(46) {
    FRAME(46);
    frame.line(1);
    Var(self, v_trigid) = 463;
    frame.line(2);
    if (StageCode_Visited(kNeonCityStage)) frame.call(fn_instance_destroy);
    frame.line(3);
    const CValue flags = Global(gv_stage_unlock).get()[Global(gv_stage_id).get().toInt()];
    if (flags[kHiddenWallFlag] > CValue(0)) frame.call(fn_instance_destroy);
    frame.line(4);
    if (frame.call(fn_scrGetReactor) == CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The hint on the wrong way: gone once Neon City has been visited.
UNIT(47) {
    FRAME(47);
    frame.line(1);
    Var(self, v_trigid) = 462;
    frame.line(2);
    if (StageCode_Visited(kNeonCityStage)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 3, false, &HardDrone<3, 128>);
        GameInstanceCode(kRoom, 7, false, &HardDrone<7, -128>);
        GameInstanceCode(kRoom, 46, false, &Code46);
        GameInstanceCode(kRoom, 47, false, &Code47);
    }
};
const Registration g_registration;

}  // namespace
