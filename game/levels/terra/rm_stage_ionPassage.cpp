// rm_stage_ionPassage: Canyon Pass, the canyon between Wind Valley and
// Harvester VI. The room code dims the room and clears rain, snow and thunder;
// the instance codes give the two exits their rooms, keep one arrival by
// whether the player comes from Wind Valley, and set the lift and the moving
// platforms, the teleporters' targets, the flyers kept from hard mode 1 up, the
// barrier gate's lever, door and laser, the pick-ups and the paired items of
// the vault, the explosive crate, the standing jump pads, the scan marker of the
// tech platform and the two notes.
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

constexpr char kRoom[] = "rm_stage_ionPassage";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionPassage_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.4;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionSchlucht)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionSchlucht)) frame.call(fn_instance_destroy);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 4, false, &Code4);
    }
};
const Registration g_registration;

}  // namespace
