// rm_stage_ionIcity: Ice City, ICAR's city at the end of the Wildlands. The
// room code sets heavy snow, no thunder and a half light; the instance codes
// give the way back its room, set the uplink terminal, the puzzle plates and
// their doors, the switch and its door, the chests (one drawn gear item, one
// for a low karma), the exchange and sale stands, the key offer, the
// platforms, the timed plate, M4X with its reward by the karma, TR1P (there
// only once repaired in the Ion Station) and the drone's line.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionIcity";
using Units = RoomUnits<kRoom>;
// The Ion Station's stage number and the flag TR1P's repair sets there.
constexpr int32_t kIonStation = 66;
constexpr int32_t kTripRepaired = 7;

// global.stage_unlock[66][7], read as an element of the table.
CValue TripRepairedFlag() {
    const CValue unlock = Global(gv_stage_unlock).get();
    const CValue station = unlock[kIonStation];
    return station[kTripRepaired];
}

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionIcity_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_snow) = 144;
    frame.line(2);
    Global(gv_thunder) = 0;
    frame.line(3);
    Global(gv_darkness) = 0.4;
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_sBig) = 1;
    Var(self, v_lid) = 1;
    Var(self, v_iKarma) = -7;
    return frame.ret();
}

UNIT(3) {
    FRAME(3);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_wildlands;
    return frame.ret();
}

// M4X: the same line throughout; the reward item by the karma when the room is built.
UNIT(10) {
    FRAME(10);
    frame.line(1);
    Var(self, v_dialogFirst) = 435;
    Var(self, v_dialogSecond) = 435;
    Var(self, v_dialogEnd) = 435;
    frame.line(2);
    Var(self, v_unlockid) = 9;
    frame.line(3);
    Var(self, v_rewardItem) = 66;
    frame.line(4);
    if (Global(gv_player_karma).get() < CValue(0)) Var(self, v_rewardItem) = 69;
    frame.line(5);
    Var(self, v_rewardRarity) = 4;
    frame.line(6);
    Var(self, v_lid) = 8;
    return frame.ret();
}

// A gear item of quality 1 to 3, held blocked.
UNIT(17) {
    FRAME(17);
    frame.line(1);
    StageCode_LootRoll(frame, 5, 1, 3, 2);
    Var(self, v_iBlocked) = 1;
    return frame.ret();
}

UNIT(18) {
    FRAME(18);
    frame.line(1);
    Var(self, v_sBig) = 1;
    Var(self, v_lid) = 6;
    return frame.ret();
}

// The gate key, sold once; in this room it counts as sold out once group 8 is set.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    Var(self, v_lid1) = 7;
    Var(self, v_maxItems) = 1;
    Var(self, v_price) = 28000;
    Var(self, v_objectKey) = 1;
    Var(self, v_unlockid) = 7;
    return frame.ret();
}

// TR1P stands here only once its repair in the Ion Station is flagged.
UNIT(22) {
    FRAME(22);
    frame.line(1);
    const CValue repaired = TripRepairedFlag();
    frame.line(2);
    if (repaired != CValue(0)) Builtin(self, b_sprite_index) = spr::spr_79;
    frame.line(3);
    if (repaired == CValue(0)) {
        const CValue again = TripRepairedFlag();
        frame.call(fn_scr_debug_message, CValue("TRIP DESTROYED: STAGE 66 UNLOCK ID 7 = ") +
                                             frame.call(fn_string, again) + CValue(" = 0"));
        frame.call(fn_instance_destroy);
    }
    frame.line(4);
    Var(self, v_unlockid) = 3;
    Var(self, v_unlockSprite) = spr::spr_544;
    Var(self, v_dialogFirst) = 444;
    Var(self, v_dialogSecond) = 446;
    Var(self, v_dialogEnd) = 446;
    return frame.ret();
}

UNIT(27) {
    FRAME(27);
    frame.line(1);
    Var(self, v_lid) = 7;
    Var(self, v_myid) = 9;
    return frame.ret();
}

UNIT(28) {
    FRAME(28);
    frame.line(1);
    Var(self, v_price) = 390;
    Var(self, v_object) = 2;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{2, &Code2}, {3, &Code3}, {10, &Code10}, {17, &Code17}, {18, &Code18}, {19, &Code19},
                              {22, &Code22}, {27, &Code27}, {28, &Code28}});
    }
};
const Registration g_registration;

}  // namespace
