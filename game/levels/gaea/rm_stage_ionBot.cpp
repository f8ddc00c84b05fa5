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
#include "game/levels/common/room_units.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionBot";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionBot_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
    }
};
const Registration g_registration;

}  // namespace
