// o_player_creator_spare: the start of a room for the ways in that none of its filtered
// starts keeps (a continued game, a world-map teleport, a room no filter names). In its
// first step, when neither a player creator nor the player is in the room, it puts a
// player creator in its own place, which brings the player in; either way it then
// removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// The depth the player creator and the player stand at.
constexpr int32_t kPlayerDepth = 550;

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_creator_spare_Step_0, self, other);
    frame.line(1);
    if (!frame.call(fn_instance_exists, obj::o_player_creator).truth() &&
        !frame.call(fn_instance_exists, obj::o_player).truth()) {
        frame.line(2);
        frame.call(fn_instance_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kPlayerDepth,
                   obj::o_player_creator);
    }
    frame.line(3);
    frame.call(fn_instance_destroy);
}

GameEvent g_step("o_player_creator_spare", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
