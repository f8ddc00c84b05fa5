// Growing the per-player arrays to the lengths their readers need.
#include "game/player/player_state_arrays.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Pads global arrays with zeros up to a minimum length and never shortens them: an array of 2
// entries padded to 4 gains entries 2 and 3.
void Pad(const GameVariable& list, int32_t length) {
    const CValue current = Global(list).get();
    if (!current.isArray()) {
        // Writing the highest index first gives the new array its full length at once.
        for (int32_t i = length - 1; i >= 0; --i) Global(list)[i] = 0;
        return;
    }
    for (int32_t i = current.length(); i < length; ++i) Global(list)[i] = 0;
}

}  // namespace

void Player_PadStateArrays() {
    Pad(v_player_drone, 2);
    Pad(v_drone_hp, 2);
    Pad(v_souls, 4);
    Pad(v_souls_temp, 4);
    Pad(v_stage_tutorial, 70);
    Pad(v_skill, 89);
}
