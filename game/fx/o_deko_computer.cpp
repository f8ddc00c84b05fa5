// o_deko_computer: an animated lit computer that freezes during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_computer_Create_0, self, other);
    frame.line(1);
    // The light is not kept: a break leaves it in place.
    frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1,
               frame.call(fn_choose, 8388736, 255, 16776960));
    frame.line(2);
    frame.call(fn_scr_deko_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_computer_Draw_0, self, other);
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth()) {
        frame.call(fn_draw_self);
        frame.call(fn_scr_deko_step);
    }
}

GameEvent g_create("o_deko_computer", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_computer", EVENT_DRAW, 0, &Draw);

}  // namespace
