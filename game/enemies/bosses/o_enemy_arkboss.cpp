// o_enemy_arkboss: the ark boss. Its Create announces it (also when the enemy
// set-up has already removed a boss beaten before) and removes a beaten one;
// its Draw runs the common enemy step and draw, and a charge left by its
// blown-up weapon costs it a tenth of its maximum hit points.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

constexpr double kBossId = 3;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_arkboss_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_sfx, 51);
    frame.line(3);
    if (EnemyItem(Global(gv_stage_boss).get(), kBossId) > CValue(0)) frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_arkboss_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    if (Var(self, v_charged).get() > CValue(0)) {
        frame.line(4);
        frame.call(fn_scr_sfx, 46);
        Var(self, v_hit) = 1;
        Var(self, v_hp) -= Var(self, v_hpmax).get() * CValue(0.1);
        Var(self, v_charged) = 0;
    }
}

GameEvent g_create("o_enemy_arkboss", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_arkboss", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
