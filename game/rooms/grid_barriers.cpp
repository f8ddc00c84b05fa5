// The creation code of the laser barriers that the room grids place: every
// '|' cell of a stage's grid is a barrier that opens by flag 1 of its stage.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_unlockid("unlockid");

// The stage rooms whose grids hold barrier cells, and the code number the
// grid gives those cells.
constexpr const char* kBarrierRooms[] = {"rm_stage_dungeon"};
constexpr int32_t kBarrierCode = 2792;

template <size_t Row>
RValue* BarrierCreate(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    static const std::string name =
        std::string("tsk_RoomCC_") + kBarrierRooms[Row] + "_" + std::to_string(kBarrierCode) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

template <size_t... Rows>
void RegisterBarriers(std::index_sequence<Rows...>) {
    (GameInstanceCode(kBarrierRooms[Rows], kBarrierCode, false, &BarrierCreate<Rows>), ...);
}

struct BarrierRegistration {
    BarrierRegistration() {
        RegisterBarriers(std::make_index_sequence<sizeof(kBarrierRooms) / sizeof(kBarrierRooms[0])>());
    }
};
const BarrierRegistration g_barriers;

}  // namespace
