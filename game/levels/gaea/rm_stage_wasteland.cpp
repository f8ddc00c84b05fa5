// rm_stage_wasteland: the Wastelands between the Main Gate, CereLab B and Vare Rivi.
// The room code sets the rain and darkens the room; the instance codes give the
// three exits their rooms, keep one arrival by the room the player comes from, light
// the swamp, make the crates breakable, send the ferry block sideways, bind the
// ladder and the door that open once the swamp boss is beaten, set the chests and
// the uplink terminal.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

GameVariable v_light("light");
GameVariable v_bg("bg");
GameVariable v_drawfx("drawfx");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_bottom("bottom");
GameVariable v_move("move");
GameVariable v_dir("dir");
GameVariable v_wait("wait");

constexpr char kRoom[] = "rm_stage_wasteland";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_wasteland_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_snow) = 0;
    frame.line(2);
    Global(gv_rain) = 120;
    frame.line(3);
    Global(gv_darkness) = 0.6;
    return frame.ret();
}

// The swamp: lit, with its background part and its animated surface.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_light) = 1;
    Var(self, v_bg) = 1;
    Var(self, v_drawfx) = 1;
    return frame.ret();
}

// Gone for a player who comes from Vare Rivi or CereLab B.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_minigame, rm::rm_stage_ionBrun2});
    return frame.ret();
}

// Kept only for a player who comes from CereLab B.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_ionBrun2});
    return frame.ret();
}

// The ferry: 512 px legs sideways, right first, held up, until the player steps on.
UNIT(11) {
    FRAME(11);
    frame.line(1);
    Var(self, v_mo_dist_max) = 512;
    Var(self, v_bottom) = 1;
    Var(self, v_move) = 1;
    Var(self, v_dir) = 1;
    Var(self, v_wait) = 1;
    return frame.ret();
}

// Kept only for a player who comes from Vare Rivi.
UNIT(20) {
    FRAME(20);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_minigame});
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 1, false, &Code1);
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 11, false, &Code11);
        GameInstanceCode(kRoom, 20, false, &Code20);
    }
};
const Registration g_registration;

}  // namespace
