// rm_menu: the creation codes of the achievement page's tiles: tile n shows
// achievement n, the last one (24) is the counter of completed achievements.
#include <string>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

constexpr int32_t kFirstCode = 35;  // the code of tile 1; tile n has code 34 + n

template <int32_t N>
RValue Tile(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    static const std::string name = "tsk_RoomCC_rm_menu_" + std::to_string(kFirstCode - 1 + N) + "_Create";
    ScriptFrame frame(name.c_str(), self, other, argc, args);
    frame.line(1);
    Var(self, v_myid) = N;
    return frame.ret();
}

#define TILE(n) GameInstanceCode g_tile##n("rm_menu", kFirstCode - 1 + n, false, &Tile<n>);
TILE(1) TILE(2) TILE(3) TILE(4) TILE(5) TILE(6) TILE(7) TILE(8) TILE(9) TILE(10) TILE(11) TILE(12) TILE(13)
TILE(14) TILE(15) TILE(16) TILE(17) TILE(18) TILE(19) TILE(20) TILE(21) TILE(22) TILE(23) TILE(24)
#undef TILE

}  // namespace
