// rm_stage_ionTrader: Trader Dock, the trader ship's dock over Cloud Gate. The
// room code darkens the room and stops the rain; the instance codes give the
// hatch its room, the trader its link and the three sale stands their goods:
// one fixed stand with a stock of two, and two whose goods, rarity and price
// are drawn on every entry.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionTrader";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionTrader_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Stand 3: goods 68, 69 or 70, rarity 1 or 2, the price from the rarity's list.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    Var(self, v_object) = frame.call(fn_choose, 68, 69, 70);
    frame.line(2);
    Var(self, v_iRarity) = frame.call(fn_choose, 1, 2);
    frame.line(3);
    if (Var(self, v_iRarity).get() == CValue(1))
        Var(self, v_price) = frame.call(fn_choose, 3200, 3360, 3440, 3520, 3560);
    else
        Var(self, v_price) = frame.call(fn_choose, 4580, 4640, 4720);
    frame.line(4);
    Var(self, v_lid1) = 3;
    Var(self, v_increasePrice) = 1;
    return frame.ret();
}

// Stand 4: goods 60 or 62, drawn the same way.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_object) = frame.call(fn_choose, 60, 62);
    frame.line(2);
    Var(self, v_iRarity) = frame.call(fn_choose, 1, 2);
    frame.line(3);
    if (Var(self, v_iRarity).get() == CValue(1))
        Var(self, v_price) = frame.call(fn_choose, 1400, 1560, 1640, 1720, 1890);
    else
        Var(self, v_price) = frame.call(fn_choose, 2510, 2680, 2760);
    frame.line(4);
    Var(self, v_lid1) = 4;
    Var(self, v_increasePrice) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 3, false, &Code3);
        GameInstanceCode(kRoom, 4, false, &Code4);
    }
};
const Registration g_registration;

}  // namespace
