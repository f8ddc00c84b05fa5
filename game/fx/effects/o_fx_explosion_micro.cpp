// o_fx_explosion_micro: a tiny explosion with no light, left by debris.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/explosion_minis.h"
#include "game/fx/effects/folder_names.h"

namespace {

// The plainest user of the shared explosion scripts: Create runs the init and varies the strength,
// and Draw passes straight to the draw script. It asks for no small explosions of its own.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_micro_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_init);
    frame.line(2);
    // Comes after the init so that the random alpha is the one that lasts.
    Builtin(self, b_image_alpha) = frame.call(fn_random_range, 0.6, 0.9);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_micro_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_draw);
}

GameEvent g_create("o_fx_explosion_micro", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_explosion_micro", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
