// objBossBigbot: the big bot boss. Its row of the enemy set-up and its
// movement's phase cycle do the fight; it has no Step of its own, so its Draw
// advances its frame counter and runs the common enemy step and draw.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kFrameSpeed = 0.2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossBigbot_Create_0, self, other);
    frame.line(1);
    Var(self, v_yyy) = Builtin(self, b_y).get();
    Var(self, v_yini) = 0;
    Var(self, v_destrox) = 1;
    Var(self, v_iim) = 0;
    Var(self, v_swah) = 0;
    Var(self, v_swar) = 0;
    frame.line(7);
    frame.call(fn_scr_enemy_init);
    frame.line(8);
    frame.call(fn_scr_boss_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossBigbot_Draw_0, self, other);
    frame.line(1);
    Var(self, v_iim) += kFrameSpeed;
    frame.line(2);
    frame.call(fn_scr_enemy_step);
    frame.line(3);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_create("objBossBigbot", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objBossBigbot", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
