// rm_stage_darkfire: the Carbon Dunes between the Spike Canyon and the Descent.
// The room code dims the room and stops rain and snow; the instance codes keep
// one arrival by the room the player comes from, give the two exits their
// rooms, fill the chests and the two sale stands, number the terminals, the
// ladders and the blocks they break, link the lever, the doors, the charger,
// the draining lava and the floor's reflection by their flags, set the
// darkness switches and the teleporters' targets, and keep four enemies for
// hard mode.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_darkfire";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_darkfire_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.4;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Codes 21-24: teleporters and the point they send the player to.
template <int32_t Number, int32_t X, int32_t Y>
RValue Target(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_tarx) = X;
    frame.line(2);
    Var(self, v_tary) = Y;
    return frame.ret();
}

// The arrival from anywhere but the Descent.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_descent});
    return frame.ret();
}

// The darkness switch that darkens the room.
UNIT(10) {
    FRAME(10);
    frame.line(1);
    Var(self, v_dkn) = 0.9;
    return frame.ret();
}

// The darkness switch that lights it again.
UNIT(11) {
    FRAME(11);
    frame.line(1);
    Var(self, v_dkn) = 0.1;
    return frame.ret();
}

// The ladder of two pieces that opens without moving the camera, with its message.
UNIT(16) {
    FRAME(16);
    frame.line(1);
    Var(self, v_spawn) = 2;
    frame.line(2);
    Var(self, v_unlockid) = 1;
    frame.line(3);
    Var(self, v_noCam) = 1;
    frame.line(4);
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

// The chest whose item is drawn from the stage's loot level, items or gear.
UNIT(25) {
    FRAME(25);
    frame.line(1);
    Var(self, v_lid) = 3;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 1, Global(gv_stage_loot).get(), 1);
    return frame.ret();
}

// The arrival from the Descent.
UNIT(26) {
    FRAME(26);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_descent});
    return frame.ret();
}

// The sale stand of item 46 over loot ids 4 to 7.
UNIT(31) {
    FRAME(31);
    frame.line(1);
    Var(self, v_object) = 46;
    frame.line(2);
    Var(self, v_lid1) = 4;
    frame.line(3);
    Var(self, v_lid2) = 5;
    frame.line(4);
    Var(self, v_lid3) = 6;
    frame.line(5);
    Var(self, v_lid4) = 7;
    return frame.ret();
}

// The sale stand of item 16 over loot ids 11 to 18.
UNIT(35) {
    FRAME(35);
    frame.line(1);
    Var(self, v_object) = 16;
    frame.line(2);
    Var(self, v_lid1) = 11;
    frame.line(3);
    Var(self, v_lid2) = 12;
    frame.line(4);
    Var(self, v_lid3) = 13;
    frame.line(5);
    Var(self, v_lid4) = 14;
    frame.line(6);
    Var(self, v_lid5) = 15;
    frame.line(7);
    Var(self, v_lid6) = 16;
    frame.line(8);
    Var(self, v_lid7) = 17;
    frame.line(9);
    Var(self, v_lid8) = 18;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 21, false, &Target<21, 160, 664>);
        GameInstanceCode(kRoom, 22, false, &Target<22, 112, 40>);
        GameInstanceCode(kRoom, 23, false, &Target<23, 1000, 472>);
        GameInstanceCode(kRoom, 24, false, &Target<24, 1224, 760>);
        Units::RegisterCodes({{0, &Code0}, {10, &Code10}, {11, &Code11}, {16, &Code16}, {25, &Code25}, {26, &Code26},
                              {31, &Code31}, {35, &Code35}});
    }
};
const Registration g_registration;

}  // namespace
