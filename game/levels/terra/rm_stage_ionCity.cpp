// rm_stage_ionCity: Neon City, the rainy market town between Drone Tunnel and
// Exo Prison with its gate into the Betaverse. The room code brings rain,
// thunder and dusk and moves a world-map marker left at Drone Tunnel on to the
// city; the instance codes give the two exits their rooms, keep the arrivals
// and the newcomers' sign by the room the player comes from, and set the
// market's stands, the townsfolk's first words, the links of the doors,
// plates and insert panel, the rooftops and lifts, the mini teleporters'
// targets, the pick-ups, the two triggers that go with the player's progress,
// the quest hint, the scan spot and the note.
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

constexpr char kRoom[] = "rm_stage_ionCity";
using Units = RoomUnits<kRoom>;

// The stage numbers of Drone Tunnel and of this city.
constexpr int32_t kDroneTunnel = 84;
constexpr int32_t kNeonCity = 94;
// Icar Portal, Byron Portal, Clone Center and Moon Portal: one visited retires the artifact trigger.
constexpr int32_t kPortalStages[] = {95, 79, 100, 98};
// The artifact and the link of this stage that retire the insert trigger.
constexpr int32_t kInsertArtifact = 1;
constexpr int32_t kInsertLink = 11;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionCity_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 144;
    frame.line(2);
    Global(gv_snow) = 0;
    frame.line(3);
    Global(gv_thunder) = 1;
    frame.line(4);
    Global(gv_darkness) = 0.4;
    frame.line(5);
    if (Global(gv_mapTargetId).get() == CValue(kDroneTunnel)) {
        Global(gv_mapTargetId) = kNeonCity;
        Global(gv_mapTargetX) = 2800;
        Global(gv_mapTargetY) = 500;
    }
    return frame.ret();
}

// Instance 21: the market's lamp, sized before its create event.
TEMPLATE_UNIT(LampRadius) {
    ScriptFrame frame(Units::Name<21, true>(), self, other, argc, args);
    frame.line(1);
    Var(self, v_light_initial_radius) = 96;
    return frame.ret();
}

// Gone for a player who comes from Exo Prison or the Betaverse.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionLaser))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionVr))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

// The artifact trigger, retired once any of the portal stages has been visited.
UNIT(46) {
    FRAME(46);
    frame.line(1);
    Var(self, v_trigid) = 464;
    Var(self, v_artifactReq) = 1;
    frame.line(2);
    for (int32_t stage : kPortalStages) {
        if (StageCode_Visited(stage)) {
            frame.call(fn_instance_destroy);
            break;
        }
    }
    return frame.ret();
}

// Gone for a player who comes from the Betaverse, Exo Prison or Drone Tunnel.
UNIT(50) {
    FRAME(50);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionVr))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionLaser))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionLadders))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

// The insert trigger, retired once the artifact is installed or the insert's link is set.
UNIT(65) {
    FRAME(65);
    frame.line(1);
    Var(self, v_trigid) = 500;
    frame.line(2);
    if (frame.call(fn_scrInvArtifactsGet, kInsertArtifact) > CValue(0)) {
        frame.call(fn_instance_destroy);
        return frame.ret();
    }
    frame.line(3);
    const CValue unlock = Global(gv_stage_unlock).get();
    const CValue stage = unlock[Global(gv_stage_id).get().toInt()];
    if (stage[kInsertLink] > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 21, true, &LampRadius);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 46, false, &Code46);
        GameInstanceCode(kRoom, 50, false, &Code50);
        GameInstanceCode(kRoom, 65, false, &Code65);
    }
};
const Registration g_registration;

}  // namespace
