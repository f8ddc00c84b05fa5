// rm_stage_ionRun: the Cloud Gate, the gateway hall between Ion Station, Sky
// Plateau and the Trader Dock. The room code darkens the room and stops rain,
// snow and thunder; the instance codes give the three exits their rooms, keep
// the arrivals by the room the player comes from, keep one instance only once a
// power core is found, and set the lever's links, the scannable spot, the
// gliding blocks, the gateway note, the falling ladder piece, the still pads,
// the button sign and the pick-ups.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionRun";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionRun_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.4;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

UNIT(3) {
    FRAME(3);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionLab))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionTrader))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_spawn) = 2;
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_scanOb) = obj::o_stage_hebel;
    Var(self, v_unlockid) = 1;
    Var(self, v_corrY) = 8;
    return frame.ret();
}

UNIT(9) {
    FRAME(9);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 326);
    return frame.ret();
}

UNIT(17) {
    FRAME(17);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_noCam) = 1;
    return frame.ret();
}

// Only once a power core has been found.
UNIT(18) {
    FRAME(18);
    frame.line(1);
    if (Global(gv_player_key).get() == CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(24) {
    FRAME(24);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_keytype) = 5;
    Var(self, v_keytype_set) = 5;
    Var(self, v_kbtype) = 9;
    Var(self, v_kbtype_set) = 5;
    Var(self, v_showHold) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{3, &Code3}, {4, &Code4}, {6, &Code6}, {9, &Code9}, {17, &Code17}, {18, &Code18},
                              {24, &Code24}});
    }
};
const Registration g_registration;

}  // namespace
