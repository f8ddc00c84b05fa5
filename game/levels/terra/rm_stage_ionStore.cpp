// rm_stage_ionStore: the Bit Shop off the World Gates. The room code darkens the
// room and lets it rain on the terrace; the instance codes give the way back its
// room, the keeper its link, and the three sale stands their goods: one fixed,
// two whose rarity and price are drawn on every entry.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionStore";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionStore_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 128;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionBiomes;
    return frame.ret();
}

// Stand 1: goods 60, rarity 2 twice as likely as 3, the price from the rarity's list.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_object) = 60;
    frame.line(2);
    Var(self, v_iRarity) = frame.call(fn_choose, 2, 2, 3);
    frame.line(3);
    if (Var(self, v_iRarity).get() == CValue(2))
        Var(self, v_price) = frame.call(fn_choose, 2200, 2360, 2440, 2520, 2560);
    else
        Var(self, v_price) = frame.call(fn_choose, 3580, 3640, 3720);
    frame.line(4);
    Var(self, v_lid1) = 1;
    Var(self, v_increasePrice) = 1;
    return frame.ret();
}

// Stand 2: goods 64, drawn the same way. Its rarity-3 list holds 3040, below the
// other two prices of the list; the list is kept as the shop has it.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_object) = 64;
    frame.line(2);
    Var(self, v_iRarity) = frame.call(fn_choose, 2, 2, 3);
    frame.line(3);
    if (Var(self, v_iRarity).get() == CValue(2))
        Var(self, v_price) = frame.call(fn_choose, 2400, 2560, 2640, 2720, 2760);
    else
        Var(self, v_price) = frame.call(fn_choose, 3780, 3840, 3040);
    frame.line(4);
    Var(self, v_lid1) = 2;
    Var(self, v_increasePrice) = 1;
    return frame.ret();
}

// The keeper: its death is the shop's flag 1.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

// Stand 4: goods 52 for 2400, always.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_object) = 52;
    Var(self, v_price) = 2400;
    Var(self, v_lid1) = 1;
    Var(self, v_increasePrice) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {1, &Code1}, {2, &Code2}, {3, &Code3}, {4, &Code4}});
    }
};
const Registration g_registration;

}  // namespace
