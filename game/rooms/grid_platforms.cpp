// The creation code of the one-way platforms that the room grids place: every
// '=' cell of a stage's grid is a desert block made a platform.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_platform("platform");

// The stage rooms whose grids hold platform cells (the towers under the up exits),
// and the code number the grid gives those cells.
constexpr const char* kPlatformRooms[] = {
};
constexpr int32_t kPlatformCode = 2791;

template <size_t Row>
RValue* PlatformCreate(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    static const std::string name =
        std::string("tsk_RoomCC_") + kPlatformRooms[Row] + "_" + std::to_string(kPlatformCode) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, result, argc, argv);
    frame.line(1);
    Var(self, v_platform) = 1;
    return frame.ret();
}

template <size_t... Rows>
void RegisterPlatforms(std::index_sequence<Rows...>) {
    (GameInstanceCode(kPlatformRooms[Rows], kPlatformCode, false, &PlatformCreate<Rows>), ...);
}

struct PlatformRegistration {
    PlatformRegistration() {
        RegisterPlatforms(std::make_index_sequence<sizeof(kPlatformRooms) / sizeof(kPlatformRooms[0])>());
    }
};
const PlatformRegistration g_platforms;

}  // namespace
