// rm_stage_ionRoad: the Hyper Rail, the ship's arena between the Geo Notch and
// the Metal Abyss. The room code brings rain and thunder, no snow and dims the
// room; the instance codes keep one arrival by whether the player came from the
// Metal Abyss, give the two exits their rooms, make the jetpack station refill,
// tie the door to the ship's flag and fill the big chest.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionRoad";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionRoad_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 144;
    frame.line(2);
    Global(gv_snow) = 0;
    frame.line(3);
    Global(gv_thunder) = 1;
    frame.line(4);
    Global(gv_darkness) = 0.4;
    return frame.ret();
}

// The arrival from anywhere but the Metal Abyss.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_pool});
    return frame.ret();
}

// The arrival from the Metal Abyss.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_pool});
    return frame.ret();
}

// The big chest.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_sBig) = 1;
    frame.line(2);
    Var(self, v_lid) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {1, &Code1}, {6, &Code6}});
    }
};
const Registration g_registration;

}  // namespace
