// rm_stage_ionCharger: the Kruger Lab, where the charger prototype waits in its
// cabin. The room code sets the light and the rain and clears the snake's part
// table; the instance codes keep the arrival by the way the player came, give
// the three exits their rooms, set the notes, the cabin and the button that
// opens it (gone, and the cabin shown open, once its second flag is set), the
// lasers, doors, teleporters, jump fields, platforms and pick-ups, a hard-mode
// enemy and a keyboard-only hint.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"
#include "game/stage/doors/door_flags.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionCharger";
using Units = RoomUnits<kRoom>;
// The active input while a gamepad is in use.
constexpr int32_t kGamepadInput = 2;

// The snake finds its thirteen parts cleared on every entry.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionCharger_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 128;
    frame.line(3);
    for (int32_t i = 12; i >= 0; --i) Global(gv_snakeVar)[i] = 0;
    return frame.ret();
}

// Code 12 stays for a player who came neither from Byron Sim nor from CereLab A.
UNIT(12) {
    FRAME(12);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionPurple) || StageCode_CameFrom(rm::rm_stage_ionBrunnen))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

// The cabin's button sets both flags; once the second is set it is gone.
UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_unlockid2) = 2;
    frame.line(2);
    if (door_flag(Var(self, v_unlockid2).get()) > CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The cabin opens by flag 1, and stands open once flag 2 is set.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    frame.line(2);
    if (door_flag(2) > CValue(0)) Builtin(self, b_sprite_index) = spr::cabin_opening;
    return frame.ret();
}

UNIT(14) {
    FRAME(14);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

UNIT(21) {
    FRAME(21);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    Var(self, v_spawn) = 2;
    return frame.ret();
}

UNIT(25) {
    FRAME(25);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    return frame.ret();
}

UNIT(29) {
    FRAME(29);
    frame.line(1);
    Var(self, v_sBig) = 1;
    Var(self, v_lid) = 3;
    return frame.ret();
}

// A keyboard and mouse hint: gone while a gamepad is the active input.
UNIT(35) {
    FRAME(35);
    frame.line(1);
    if (Global(gv_control_input).get() == CValue(kGamepadInput)) frame.call(fn_instance_destroy);
    frame.line(2);
    Var(self, v_trigid) = 334;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{5, &Code5}, {6, &Code6}, {12, &Code12}, {14, &Code14}, {21, &Code21}, {25, &Code25},
                              {29, &Code29}, {35, &Code35}});
    }
};
const Registration g_registration;

}  // namespace
