// rm_stage_ionBypath: the Path of Fire between the Byron Portal and the Spike
// Canyon. The room code dims the room and stops the rain; the instance codes
// keep one arrival by the room the player comes from, give the exits their
// rooms, fill the chests, make the falling ladder pieces, the repeating fire
// pillars, the catapult pads' travel, the shortcut ladder's hatch and its
// block, the scan marker's platform, and give the ladder pieces their sprites
// before their create event.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionBypath";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionBypath_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The ladder pieces: their sprite, before their create event reads it.
template <int32_t Number, int32_t Sprite>
RValue PieceSprite(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(Units::Name<Number, true>(), self, other, argc, args);
    frame.line(1);
    Builtin(self, b_sprite_index) = Sprite;
    return frame.ret();
}

// Code 0: the arrival from anywhere but the Spike Canyon.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionByup});
    return frame.ret();
}

// Code 56: the arrival from the Spike Canyon.
UNIT(56) {
    FRAME(56);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionByup});
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_lid) = 3;
    Var(self, v_myid) = 60;
    Var(self, v_myStrength) = 2;
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    Var(self, v_lid) = 2;
    Var(self, v_myid) = 28;
    return frame.ret();
}

UNIT(42) {
    FRAME(42);
    frame.line(1);
    Var(self, v_moveDist) = 64;
    Var(self, v_moveDir) = -1;
    return frame.ret();
}

// The shortcut ladder's hatch.
UNIT(52) {
    FRAME(52);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    frame.line(2);
    Var(self, v_spawn) = 3;
    frame.line(3);
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

// The scan marker that turns into a platform block.
UNIT(77) {
    FRAME(77);
    frame.line(1);
    Var(self, v_corrX) = 16;
    Var(self, v_scanOb) = obj::o_block_6416;
    Var(self, v_platform) = 1;
    return frame.ret();
}

template <int32_t Sprite, int32_t... Numbers>
void RegisterPieceSprites() {
    (GameInstanceCode(kRoom, Numbers, true, &PieceSprite<Numbers, Sprite>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterPieceSprites<spr::ladder_piece_blinking, 15, 16, 18, 19, 20, 24, 25, 27, 28, 30, 31, 32, 34, 35, 36, 38, 39, 44, 46,
                             48, 58, 59, 61, 62, 63, 65, 66, 67, 69, 70, 73>();
        RegisterPieceSprites<spr::spr_127, 17, 21, 26, 29, 33, 37, 40, 45, 47, 49, 60, 64, 68, 72, 74, 75>();
        Units::RegisterCodes({{0, &Code0}, {4, &Code4}, {5, &Code5}, {42, &Code42}, {52, &Code52}, {56, &Code56},
                              {77, &Code77}});
    }
};
const Registration g_registration;

}  // namespace
