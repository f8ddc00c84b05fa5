// o_enemy_techboss: the tech boss, hatched by its spawner. It flies by the
// ark boss's movement; its Create announces it (no beaten check: the
// spawner's flags decide), its Draw runs the common enemy step and draw, and
// a pending charge costs it 8 hit points once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

constexpr double kChargeDamage = 8;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_techboss_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    frame.call(fn_scr_sfx, 51);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_techboss_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    if (Var(self, v_charged).get() > CValue(0)) {
        frame.line(4);
        frame.call(fn_scr_sfx, 46);
        Var(self, v_hit) = 1;
        Var(self, v_hp) -= kChargeDamage;
        Var(self, v_charged) = 0;
    }
}

GameEvent g_create("o_enemy_techboss", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_techboss", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
