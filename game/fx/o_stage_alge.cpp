// o_stage_alge: a water plant under a green light, at work only while in view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Sets up the plant with a green light, then draws and animates it while it is in view. The light
// gets its position at creation, and Draw does not move it.
constexpr double kGreen = 65280;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_alge_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_deko_init);
    frame.line(2);
    // In GameMaker y grows downwards, so subtracting 32 puts the light above the origin: a plant
    // at y 200 gets its light at 168.
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(32), 1, kGreen);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_alge_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofview) != CValue(0)) return;
    frame.call(fn_draw_self);
    frame.call(fn_scr_deko_step);
}

GameEvent g_create("o_stage_alge", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_alge", EVENT_DRAW, 0, &Draw);

}  // namespace
