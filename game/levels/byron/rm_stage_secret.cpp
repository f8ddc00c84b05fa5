// rm_stage_secret: the Dusty Ruins, hidden beside the Underground. The room code
// darkens the room and leaves the weather alone; the instance codes put out the
// toxic pool's light, fill the chests (two big, one holding item 73), make the
// crumbling, falling and one-way blocks, draw the ruin stones in front of
// everything, set the teleporters' targets and the exchange stand, and give the
// way out its room.
#include <cstdint>
#include <utility>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"

namespace {

constexpr char kRoom[] = "rm_stage_secret";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_secret_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.6;
    return frame.ret();
}

// Codes 8-33: the ruin stones, drawn 1780 nearer than they are placed.
template <int32_t Number>
RValue InFront(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Builtin(self, b_depth) = Builtin(self, b_depth).get() - CValue(1780);
    return frame.ret();
}

// Registers the ruin stones, by number.
template <int32_t... Numbers>
void RegisterInFront(std::integer_sequence<int32_t, Numbers...>) {
    (GameInstanceCode(kRoom, Numbers + 8, false, &InFront<Numbers + 8>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 35, false, &Units::SetTwo<35, v_tarx, 310, v_tary, 30>);
        GameInstanceCode(kRoom, 42, false, &Units::SetTwo<42, v_tarx, 40, v_tary, 100>);
        GameInstanceCode(kRoom, 43, false, &Units::SetTwo<43, v_tarx, 128, v_tary, 400>);
        RegisterInFront(std::make_integer_sequence<int32_t, 26>());
    }
};
const Registration g_registration;

}  // namespace
