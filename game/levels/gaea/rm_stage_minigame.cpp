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
constexpr int32_t kStage = 49;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_minigame_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Item_SetCell(v_stage_unlock, kStage, 2, CValue(0));
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
    }
};
const Registration g_registration;

}  // namespace
