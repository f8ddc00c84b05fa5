// rm_stage_ionBot: the Terraformer, the boss hall behind the Gaea Portal. The
// room code lights the room and stops the rain; the instance codes give the exit
// its room, hold the crates in place, set the one-way laser out of the arena and
// the locked door and laser on their links, the one-way platforms, the two big
// chests and the note.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/script_names.h"

namespace {

GameVariable v_destination("destination");
GameVariable v_unlockid("unlockid");
GameVariable v_playerpass("playerpass");
GameVariable v_playerpassLeft("playerpassLeft");
GameVariable v_noCam("noCam");
GameVariable v_noteText("noteText");

constexpr char kRoom[] = "rm_stage_ionBot";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionBot_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionDark;
    return frame.ret();
}

// The laser out of the arena: the player passes it going left.
UNIT(12) {
    FRAME(12);
    frame.line(1);
    Var(self, v_playerpass) = 1;
    Var(self, v_unlockid) = 1;
    Var(self, v_noCam) = 1;
    Var(self, v_playerpassLeft) = 1;
    return frame.ret();
}

UNIT(16) {
    FRAME(16);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 473);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 12, false, &Code12);
        GameInstanceCode(kRoom, 16, false, &Code16);
    }
};
const Registration g_registration;

}  // namespace
