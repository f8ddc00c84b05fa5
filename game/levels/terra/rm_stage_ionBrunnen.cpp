// rm_stage_ionBrunnen: CereLab A, a dark dead-end lab under Kruger Lab with a
// fountain. The room code darkens the room almost fully and stops the rain; the
// instance codes give the exit its room and bind the puzzle plates, the door
// they open, the lever behind it and the fountain it wakes to their links.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionBrunnen";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionBrunnen_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.8;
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
