// rm_stage_secret2: the Blind Alley under the Dark Forest, a dark shaft of ledges and
// teleporters. The room code darkens the room and stops thunder and rain; the instance
// codes give the exit its room, set the chests and items, the link groups, the unlit
// toxic pools, the teleporters' targets, the breakable block and the hard-mode enemies.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_secret2";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_secret2_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.9;
    frame.line(2);
    Global(gv_thunder) = 0;
    frame.line(3);
    Global(gv_rain) = 0;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 10, false, &Units::SetTwo<10, v_tarx, 31, v_tary, 73>);
        GameInstanceCode(kRoom, 11, false, &Units::SetTwo<11, v_tarx, 40, v_tary, 304>);
        GameInstanceCode(kRoom, 12, false, &Units::SetTwo<12, v_tarx, 310, v_tary, 60>);
        GameInstanceCode(kRoom, 14, false, &Units::SetTwo<14, v_tarx, 40, v_tary, 70>);
        GameInstanceCode(kRoom, 18, false, &Units::SetTwo<18, v_tarx, 250, v_tary, 80>);
        GameInstanceCode(kRoom, 19, false, &Units::SetTwo<19, v_tarx, 30, v_tary, 80>);
        GameInstanceCode(kRoom, 24, false, &Units::SetTwo<24, v_tarx, 40, v_tary, 300>);
        GameInstanceCode(kRoom, 31, false, &Units::SetTwo<31, v_tarx, 32, v_tary, 144>);
        GameInstanceCode(kRoom, 32, false, &Units::SetTwo<32, v_tarx, 96, v_tary, 768>);
    }
};
const Registration g_registration;

}  // namespace
