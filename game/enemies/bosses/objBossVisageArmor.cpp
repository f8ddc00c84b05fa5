// objBossVisageArmor: the second enemy of the Visage fight. It starts 64 px
// below where it is put and invisible; the common enemy step and drawing,
// both run from its Draw, do the rest.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kDrop = 64;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossVisageArmor_Create_0, self, other);
    frame.line(1);
    Var(self, v_yyy) = Builtin(self, b_y).get();
    Builtin(self, b_y) += kDrop;
    Builtin(self, b_image_alpha) = 0;
    Var(self, v_yini) = 0;
    Var(self, v_destrox) = 1;
    Var(self, v_iim) = 0;
    Var(self, v_swah) = 0;
    Var(self, v_swar) = 0;
    frame.line(9);
    frame.call(fn_scr_enemy_init);
    frame.line(10);
    frame.call(fn_scr_boss_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossVisageArmor_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
}

GameEvent g_create("objBossVisageArmor", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objBossVisageArmor", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
