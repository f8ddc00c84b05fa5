// rm_stage_pool: the Metal Abyss between the Hyper Rail, the Underground and
// the Geo Notch. The room code dims the room, stops rain and snow and, unless
// the player comes from the Underground, clears the stage's flags 1 to 6; the
// instance codes keep one arrival by that, give the two exits their rooms,
// draw a dozen instances behind (four of them hard mode only), make the lifts,
// one-way, falling and crumbling blocks, fill the chests (two rolled at random,
// three big, two of them by karma), link the rising water, switches, doors,
// lever, ladder and laser gate by their flags, set the teleporters' targets,
// the laser mines' fields, the spawners' enemy and the hint zone.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/item_cells.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"

namespace {

constexpr char kRoom[] = "rm_stage_pool";
using Units = RoomUnits<kRoom>;
// This room's row of the stage flags.
constexpr int32_t kStage = 23;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_pool_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.2;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    frame.line(4);
    if (!StageCode_CameFrom(rm::rm_stage_dungeon)) {
        for (int32_t flag = 6; flag >= 1; --flag) {
            frame.line(11 - flag);
            Item_SetCell(v_stage_unlock, kStage, flag, CValue(0));
        }
    }
    return frame.ret();
}

// The laser mines and the field they patrol.
template <int32_t Number, int32_t Dx, int32_t Dy>
RValue Field(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    return Units::SetTwo<Number, v_xdis, Dx, v_ydis, Dy>(self, other, argc, args);
}

// Instances drawn 100 deeper, behind their neighbours; some kept from hard mode 1 up.
template <int32_t Number, bool HardOnly>
RValue Behind(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Builtin(self, b_depth) = Builtin(self, b_depth).get() + CValue(100);
    if (HardOnly) {
        frame.line(2);
        StageCode_HardModeFilter(frame, 1);
    }
    return frame.ret();
}

// The arrival from anywhere but the Underground.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_dungeon});
    return frame.ret();
}

// The abyss's water, rising 488 px by flag 1, which it keeps only when it is exactly 1.
UNIT(28) {
    FRAME(28);
    frame.line(1);
    const CValue rise = 488;
    frame.line(2);
    Var(self, v_unlockid) = 1;
    frame.line(3);
    Var(self, v_unlockup) = -rise;
    frame.line(4);
    const bool set = Item_Cell(Global(gv_stage_unlock).get(), kStage, 1) == CValue(1);
    frame.line(set ? 5 : 7);
    Item_SetCell(v_stage_unlock, kStage, 1, CValue(set ? 1 : 0));
    return frame.ret();
}

// The arrival from the Underground.
UNIT(58) {
    FRAME(58);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_dungeon});
    return frame.ret();
}

// Registers the instances drawn behind, by number.
template <bool HardOnly, int32_t... Numbers>
void RegisterBehind() {
    (GameInstanceCode(kRoom, Numbers, false, &Behind<Numbers, HardOnly>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterBehind<false, 9, 11, 13, 14, 15, 16, 48, 49>();
        RegisterBehind<true, 8, 10, 12, 60>();
        GameInstanceCode(kRoom, 29, false, &Units::RandomLoot<29, 3>);
        GameInstanceCode(kRoom, 30, false, &Units::RandomLoot<30, 5>);
        GameInstanceCode(kRoom, 31, false, &Units::SetTwo<31, v_tarx, 660, v_tary, 460>);
        GameInstanceCode(kRoom, 32, false, &Units::SetTwo<32, v_tarx, 1200, v_tary, 448>);
        GameInstanceCode(kRoom, 52, false, &Units::SetTwo<52, v_tarx, 1820, v_tary, 840>);
        GameInstanceCode(kRoom, 53, false, &Units::SetTwo<53, v_tarx, 1240, v_tary, 320>);
        GameInstanceCode(kRoom, 56, false, &Units::SetTwo<56, v_tarx, 660, v_tary, 760>);
        GameInstanceCode(kRoom, 68, false, &Units::SetTwo<68, v_tarx, 660, v_tary, 760>);
        GameInstanceCode(kRoom, 65, false, &Field<65, -48, 48>);
        GameInstanceCode(kRoom, 66, false, &Field<66, 24, -24>);
        GameInstanceCode(kRoom, 67, false, &Field<67, 24, -24>);
        GameInstanceCode(kRoom, 69, false, &Field<69, 48, -48>);
        GameInstanceCode(kRoom, 70, false, &Field<70, -48, 48>);
        GameInstanceCode(kRoom, 77, false, &Field<77, 48, -48>);
        Units::RegisterCodes({{0, &Code0}, {28, &Code28}, {58, &Code58}});
    }
};
const Registration g_registration;

}  // namespace
