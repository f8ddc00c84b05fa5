// rm_stage_blanco: Arena Mode. The room code leaves the arena undimmed and
// switches skill 67 on for the player; every placed instance with code is a
// one-way platform block.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_blanco";
constexpr int32_t kPlatformCodes = 11;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_blanco_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_skill)[67] = 1;
    return frame.ret();
}

template <int32_t Number>
RValue Platform(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, argc, args);
    frame.line(1);
    Var(self, v_platform) = 1;
    return frame.ret();
}

template <int32_t... Numbers>
void RegisterPlatforms(std::integer_sequence<int32_t, Numbers...>) {
    (GameInstanceCode(kRoom, Numbers, false, &Platform<Numbers>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterPlatforms(std::make_integer_sequence<int32_t, kPlatformCodes>{});
    }
};
const Registration g_registration;

}  // namespace
