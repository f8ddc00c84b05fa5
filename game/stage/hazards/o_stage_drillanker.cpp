// o_stage_drillanker: marks a drill enemy's place; it puts the drill 64 px
// below itself at creation and shows itself only in debug mode.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Creates the drill as soon as the marker exists, then on each draw sets the marker's own
// visibility from the debug switch.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_drillanker_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_alpha) = 0.4;
    frame.line(2);
    // Y grows downward, so adding 64 places the drill lower; the larger depth draws it behind the
    // marker.
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(64),
               Builtin(self, b_depth).get() + CValue(10), obj::o_enemy_drill);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_drillanker_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_zdebug).get() > CValue(0)) {
        Builtin(self, b_visible) = 1;
        // A Draw handler replaces the default drawing, so the sprite has to be drawn by hand.
        frame.call(fn_draw_self);
    } else {
        Builtin(self, b_visible) = 0;
    }
}

GameEvent g_create("o_stage_drillanker", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_drillanker", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
