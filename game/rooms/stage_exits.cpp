// The creation code of the exits that the generated stage rooms place at
// their edges: each exit gets the room of the neighbouring stage on its side
// (by the stage exit table) as its destination, and the turn the world map
// reads its side by (left 0, up 90, right 180, down 270).
#include <cstdint>
#include <string>
#include <utility>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/rooms/stage_exit_table.h"

namespace {

GameVariable v_destination("destination");

template <size_t Row>
RValue* ExitCreate(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    static const std::string name =
        std::string("tsk_RoomCC_") + kStageExits[Row].room + "_" + std::to_string(kStageExits[Row].number) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_destination) = kStageExits[Row].destination;
    frame.line(2);
    Builtin(self, b_image_angle) = kStageExits[Row].angle;
    return frame.ret();
}

template <size_t... Rows>
void RegisterExits(std::index_sequence<Rows...>) {
    (GameInstanceCode(kStageExits[Rows].room, kStageExits[Rows].number, false, &ExitCreate<Rows>), ...);
}

struct ExitRegistration {
    ExitRegistration() { RegisterExits(std::make_index_sequence<kStageExitCount>()); }
};
const ExitRegistration g_exits;

}  // namespace
