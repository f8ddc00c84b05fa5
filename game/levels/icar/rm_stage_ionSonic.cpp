// rm_stage_ionSonic: Sub Zero, the long snow run of ICAR. The room code sets a
// dim light, snow and no rain or thunder; the instance codes give the exits to
// Rupture Zone, Wildlands and Frozen Cape their rooms, keep one arrival by the
// room the player comes from, fill the chests (two drawn, one holding item 62
// at the difficulty's strength), aim the two teleporters, end the wind stream
// and keep the hard-mode extra.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionSonic";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionSonic_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 64;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_iEnd) = 1;
    return frame.ret();
}

// The arrival from Frozen Cape or anywhere else: gone when the player comes
// from Wildlands or Rupture Zone.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_wildlands, rm::rm_stage_jump});
    return frame.ret();
}

UNIT(12) {
    FRAME(12);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// Item 62 at the difficulty's strength, 1 to 4.
UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_lid) = 5;
    Var(self, v_myid) = 62;
    Var(self, v_myStrength) =
        frame.call(fn_clamp, CValue(1) + Global(gv_hardmode).get() + Global(gv_hardcore).get(), 1, 4);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, false, &Units::RandomLoot<1, 2>);
        GameInstanceCode(kRoom, 4, false, &Units::RandomLoot<4, 4>);
        Units::RegisterCodes({{2, &Code2}, {6, &Code6}, {12, &Code12}, {15, &Code15}});
    }
};
const Registration g_registration;

}  // namespace
