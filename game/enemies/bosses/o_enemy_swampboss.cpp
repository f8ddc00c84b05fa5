// o_enemy_swampboss: the swamp boss. Its Create lowers it 64 px below its
// placed position, hides its overlay and sets it up as a boss; its Draw shows
// the fading overlay and runs the boss's own behaviour script (arrival,
// rising and sinking, and the fight through the common enemy step and draw).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// How far below its placed position the boss waits.
constexpr double kStartDrop = 64;
constexpr double kWhite = 16777215;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_swampboss_Create_0, self, other);
    frame.line(1);
    Var(self, v_yyy) = Builtin(self, b_y).get();
    Builtin(self, b_y) += kStartDrop;
    Builtin(self, b_image_alpha) = 0;
    Var(self, v_yini) = 0;
    Var(self, v_destrox) = 1;
    frame.line(6);
    frame.call(fn_scr_enemy_init);
    frame.line(7);
    frame.call(fn_scr_boss_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_swampboss_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_sprite_ext, spr::spr_723, 0, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 0, kWhite,
               Builtin(self, b_image_alpha).get());
    frame.line(2);
    frame.call(fn_scr_enemy_move_swampboss);
    frame.line(3);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel, Var(self, v_yini).get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get() - CValue(16), 1, 1, kWhite, 1, 0, 0);
}

GameEvent g_create("o_enemy_swampboss", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_swampboss", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
