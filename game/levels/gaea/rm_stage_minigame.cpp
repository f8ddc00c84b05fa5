// rm_stage_minigame: Vare Rivi, the arena over the Wastelands. The room code turns
// the darkness off and clears the arena's game flag (link 2) on every build; the
// instance codes give the exit its room, bind the arena's lever, sirens and its two
// spawners of the game's enemy to link 2 and the vault's folded ladder to link 1,
// set the one-way platforms, the blocks in the ladder's way, the two big chests,
// the dialogue zone, the showpiece enemies and the traders without hands.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/item_cells.h"
#include "game/levels/common/room_units.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_minigame";
using Units = RoomUnits<kRoom>;
constexpr int32_t kStage = 49;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_minigame_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Item_SetCell(v_stage_unlock, kStage, 2, CValue(0));
    return frame.ret();
}

// The arena's spawner of the game's enemy, on link 2.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_spawntype) = 2;
    Var(self, v_ienemy) = obj::o_enemy_v3;
    return frame.ret();
}

// The other spawner: the same settings in another order.
UNIT(3) {
    FRAME(3);
    frame.line(1);
    Var(self, v_spawntype) = 2;
    Var(self, v_ienemy) = obj::o_enemy_v3;
    Var(self, v_unlockid) = 2;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetOne<v_destination, rm::rm_stage_wasteland, 0>();
        Units::RegisterSetOne<v_platform, 1, 1, 4, 5>();
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 3, false, &Code3);
        Units::RegisterSetOne<v_ladderkill, 1, 6, 7>();
        Units::RegisterSetTwoOnOneLine<v_spawn, 3, v_unlockid, 1, 8>();
        Units::RegisterSetTwoOnOneLine<v_lid, 2, v_sBig, 1, 9>();
        Units::RegisterSetTwoOnOneLine<v_lid, 1, v_sBig, 1, 10>();
        Units::RegisterSetOne<v_deko, 1, 11, 14>();
        Units::RegisterSetTwoOnOneLine<v_trigid, 36, v_character, 5, 12>();
        Units::RegisterSetOne<v_hands, 0, 13, 15>();
        Units::RegisterSetOne<v_unlockid, 2, 16, 17, 18>();
    }
};
const Registration g_registration;

}  // namespace
