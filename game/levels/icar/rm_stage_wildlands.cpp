// rm_stage_wildlands: Wildlands, ICAR's open ground between Sub Zero and Ice
// City. The room code clears darkness, rain and snow; the instance codes keep
// one arrival by the room the player comes from, give the two exits their
// rooms, link the twelve groups of levers, switches, buttons, doors, displays,
// the counter and the folded ladder, set the two loops of moving blocks and
// their anchors, the sliding catapult pads, the teleporters' targets, the
// terminals, the chests, the note, the pools, the crate, the platforms, the
// block under the ladder and the hard-mode extra.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_wildlands";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_wildlands_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

UNIT(18) {
    FRAME(18);
    frame.line(1);
    Var(self, v_unlockid) = 10;
    Var(self, v_reverse) = 1;
    return frame.ret();
}

// The lever of group 8 that stays down once pulled.
UNIT(22) {
    FRAME(22);
    frame.line(1);
    Var(self, v_reverse) = 0;
    Var(self, v_unlockid) = 8;
    return frame.ret();
}

UNIT(23) {
    FRAME(23);
    frame.line(1);
    Var(self, v_tid) = 3;
    Var(self, v_lvlup) = 1;
    return frame.ret();
}

UNIT(43) {
    FRAME(43);
    frame.line(1);
    Var(self, v_unlockid) = 9;
    Var(self, v_spawn) = 1;
    return frame.ret();
}

UNIT(44) {
    FRAME(44);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 76);
    return frame.ret();
}

UNIT(62) {
    FRAME(62);
    frame.line(1);
    Var(self, v_unlockid) = 8;
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

UNIT(69) {
    FRAME(69);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

UNIT(71) {
    FRAME(71);
    frame.line(1);
    Var(self, v_unlockid) = 11;
    Var(self, v_iTerminal) = 1;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 55, false, &Units::RandomLootOnOneLine<55, 1>);
        GameInstanceCode(kRoom, 56, false, &Units::RandomLootOnOneLine<56, 2>);
        Units::RegisterCodes({{18, &Code18}, {22, &Code22}, {23, &Code23}, {43, &Code43}, {44, &Code44}, {62, &Code62},
                              {69, &Code69}, {71, &Code71}});
    }
};
const Registration g_registration;

}  // namespace
