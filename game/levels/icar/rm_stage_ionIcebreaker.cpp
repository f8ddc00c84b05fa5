// rm_stage_ionIcebreaker: the Icebreaker's ice field between the Frozen Lab and
// the North Silo. The room code lets it snow hard under a faint darkness; the
// instance codes keep one arrival by whether the player comes from the North
// Silo, give the two exits their rooms, loosen the ice floes so that they
// fall, link the vault's door to the boss's flag and fill the vault's chests.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionIcebreaker";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionIcebreaker_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_snow) = 160;
    Global(gv_darkness) = 0.1;
    return frame.ret();
}

// The arrival by every way but the North Silo's (0) and by the North Silo's (1).
TEMPLATE_UNIT(Code0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_snow});
    return frame.ret();
}

TEMPLATE_UNIT(Code1) {
    FRAME(1);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_snow});
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 1, false, &Code1);
    }
};
const Registration g_registration;

}  // namespace
