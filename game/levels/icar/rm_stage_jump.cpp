// rm_stage_jump: Rupture Zone, the ledges over the drain down to Sub Zero. The
// room code turns the darkness off and lets it snow; the instance codes give
// the drain its room, cap the middle ledge with snow, link the switches, the
// trigger area and the doors, set the two moving blocks, the sliding catapult
// pad, the three teleporters, the chests, the wheeler's path between two fixed
// points, the terminal, the crates and the block under the ladder.
#include <cstdint>
#include <utility>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_jump";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_jump_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_snow) = 64;
    return frame.ret();
}

// Codes 10 and 48: big chests, with a loot id or without.
template <int32_t Number, int32_t Lid>
TEMPLATE_UNIT(BigChest) {
    FRAME(Number);
    frame.line(1);
    if constexpr (Lid > 0) Var(self, v_lid) = Lid;
    Var(self, v_sBig) = 1;
    return frame.ret();
}

// Codes 25 and 41: chests whose item is drawn from the first two qualities of a kind.
template <int32_t Number, int32_t Lid, int32_t Kind>
TEMPLATE_UNIT(DrawnChest) {
    FRAME(Number);
    frame.line(1);
    StageCode_LootRoll(frame, Lid, 1, 2, Kind);
    return frame.ret();
}

UNIT(14) {
    FRAME(14);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionSonic;
    return frame.ret();
}

UNIT(39) {
    FRAME(39);
    frame.line(1);
    Var(self, v_moveDir) = -1;
    Var(self, v_moveDist) = 96;
    return frame.ret();
}

UNIT(42) {
    FRAME(42);
    frame.line(1);
    Var(self, v_lid) = 9;
    Var(self, v_myid) = 3;
    return frame.ret();
}

// Point i of the path in cpo becomes (x, y); the array and its row are made or
// grown as needed, and every other element keeps its value.
void SetPathPoint(CValue& cpo, int32_t i, double x, double y) {
    CValue point;
    if (cpo.isArray() && cpo.length() > i) point = std::as_const(cpo)[i];
    point[0] = x;
    point[1] = y;
    cpo[i] = point;
}

// The wheeler runs between two fixed points of the floor, whatever its own place.
UNIT(45) {
    FRAME(45);
    frame.line(1);
    Var(self, v_points) = 1;
    frame.line(2);
    CValue cpo = Var(self, v_cpo).get();
    SetPathPoint(cpo, 0, 208, 608);
    SetPathPoint(cpo, 1, 552, 608);
    Var(self, v_cpo) = cpo;
    return frame.ret();
}

UNIT(51) {
    FRAME(51);
    frame.line(1);
    Var(self, v_lid) = 12;
    Var(self, v_sBig) = 1;
    Var(self, v_iKarma) = -3;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 10, false, &BigChest<10, 6>);
        GameInstanceCode(kRoom, 48, false, &BigChest<48, 0>);
        GameInstanceCode(kRoom, 25, false, &DrawnChest<25, 4, 0>);
        GameInstanceCode(kRoom, 41, false, &DrawnChest<41, 8, 1>);
        Units::RegisterCodes({{14, &Code14}, {39, &Code39}, {42, &Code42}, {45, &Code45}, {51, &Code51}});
    }
};
const Registration g_registration;

}  // namespace
