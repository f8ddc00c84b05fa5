// o_control_front: the front interface object. Create readies its bar state
// (the boss bar values the enemy drawing hands over start empty); Draw puts
// the player's health, oxygen and energy bars over the published player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_hpbar_init("scr_hpbar_init");
GameFunction fn_scr_hpbar("scr_hpbar");
GameFunction fn_scr_oxybar("scr_oxybar");
GameFunction fn_scr_epbar("scr_epbar");
GameVariable v_hp("hp");
GameVariable v_hpmax("hpmax");
GameVariable v_draw_bosshp("draw_bosshp");
GameVariable v_bossName("bossName");
GameVariable v_player_exists("player_exists");
GameVariable v_player_hp("player_hp");
GameVariable v_player_hpmax("player_hpmax");
GameVariable v_player_oxygen("player_oxygen");
GameVariable v_player_oxygen_max("player_oxygen_max");
GameVariable v_player_psi("player_psi");
GameVariable v_player_psimax("player_psimax");
GameVariable v_playerx("playerx");
GameVariable v_playery("playery");

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_control_front_Create_0", self, other);
    frame.line(1);
    Var(self, v_hp) = 0;
    Var(self, v_hpmax) = 0;
    Var(self, v_draw_bosshp) = 0;
    Var(self, v_bossName) = "";
    frame.line(2);
    frame.call(fn_scr_hpbar_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_control_front_Draw_0", self, other);
    frame.line(1);
    if (!(Global(v_player_exists).get() > CValue(0))) return;
    const CValue x = Global(v_playerx).get();
    const CValue y = Global(v_playery).get();
    frame.line(2);
    frame.call(fn_scr_hpbar, Global(v_player_hp).get(), Global(v_player_hpmax).get(), x, y);
    frame.line(3);
    frame.call(fn_scr_oxybar, Global(v_player_oxygen).get(), Global(v_player_oxygen_max).get(), x, y);
    frame.line(4);
    frame.call(fn_scr_epbar, Global(v_player_psi).get(), Global(v_player_psimax).get(), x, y);
}

GameEvent g_create("o_control_front", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_control_front", EVENT_DRAW, 0, &Draw);

}  // namespace
