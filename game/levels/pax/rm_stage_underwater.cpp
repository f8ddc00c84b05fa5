// rm_stage_underwater: the Sub Dock. The room code clears rain and snow; the
// instance codes keep the water still, number the terminals and loot, link the
// switches, doors, barrier and the shortcut button with its message, set the
// platforms, the laser mines' fields, the teleporter, the hint, the cabin's
// frame, the big chest and the two exits, keep the enemies of each difficulty
// and one arrival by whether the player came from Scout Rift.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_underwater";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_underwater_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The laser mines of the harder modes: the filter before or after the field.
UNIT_T(HardLaserMine, int32_t XDis, int32_t YDis, bool FilterFirst) {
    FRAME(Number);
    frame.line(1);
    if constexpr (FilterFirst) StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    Var(self, v_xdis) = XDis;
    frame.line(3);
    Var(self, v_ydis) = YDis;
    if constexpr (!FilterFirst) {
        frame.line(4);
        StageCode_HardModeFilter(frame, 1);
    }
    return frame.ret();
}

// The arrival for every way in but Scout Rift.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_transit});
    return frame.ret();
}

UNIT(29) {
    FRAME(29);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_transit;
    return frame.ret();
}

UNIT(30) {
    FRAME(30);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_industrial;
    return frame.ret();
}

// The shortcut button and its message.
UNIT(39) {
    FRAME(39);
    frame.line(1);
    Var(self, v_unlockid) = 4;
    frame.line(2);
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

// The arrival from Scout Rift.
UNIT(58) {
    FRAME(58);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_transit});
    return frame.ret();
}

// The cabin shows its first frame.
UNIT(65) {
    FRAME(65);
    frame.line(1);
    Builtin(self, b_image_index) = 0;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{5, &Code5}, {29, &Code29}, {30, &Code30}, {39, &Code39}, {58, &Code58}, {65, &Code65}});
        Units::RegisterEmpty<1, 55, 56, 57>();
        // The still water, terminals, loot.
        // Platforms and links.
        Units::RegisterSetTwo<v_tarx, 1000, v_tary, 500, 34>();
        // The laser mines' fields.
        GameInstanceCode(kRoom, 60, false, &HardLaserMine<60, 48, -48, true>);
        GameInstanceCode(kRoom, 61, false, &HardLaserMine<61, -48, 48, true>);
        GameInstanceCode(kRoom, 62, false, &HardLaserMine<62, -48, 48, false>);
        GameInstanceCode(kRoom, 63, false, &HardLaserMine<63, 48, -48, false>);
        GameInstanceCode(kRoom, 64, false, &HardLaserMine<64, 48, -16, false>);
    }
};
const Registration g_registration;

}  // namespace
