// o_control_front: the front interface object. Create readies its bar state
// (the boss bar values the enemy drawing hands over start empty); Draw puts
// the player's health, oxygen and energy bars over the published player; Draw
// GUI shows the boss bar, its title and fill, while draw_bosshp is 1 and the
// game is not paused (the pause menu's last row lies where the bar is).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_front_Create_0, self, other);
    frame.line(1);
    Var(self, v_hp) = 0;
    Var(self, v_hpmax) = 0;
    Var(self, v_draw_bosshp) = 0;
    Var(self, v_bossName) = "";
    frame.line(2);
    frame.call(fn_scr_hpbar_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_front_Draw_0, self, other);
    frame.line(1);
    if (!(Global(gv_player_exists).get() > CValue(0))) return;
    const CValue x = Global(gv_playerx).get();
    const CValue y = Global(gv_playery).get();
    frame.line(2);
    frame.call(fn_scr_hpbar, Global(gv_player_hp).get(), Global(gv_player_hpmax).get(), x, y);
    frame.line(3);
    frame.call(fn_scr_oxybar, Global(gv_player_oxygen).get(), Global(gv_player_oxygen_max).get(), x, y);
    frame.line(4);
    frame.call(fn_scr_epbar, Global(gv_player_psi).get(), Global(gv_player_psimax).get(), x, y);
}

// The boss bar on the interface layer: centred near the bottom, the title above it.
constexpr double kBarLeft = 112;
constexpr double kBarRight = 272;
constexpr double kBarTop = 200;
constexpr double kBarBottom = 203;
constexpr double kTitleX = 192;
constexpr double kTitleY = 190;
constexpr double kBlack = 0;
constexpr double kRed = 255;
constexpr double kWhite = 16777215;

void DrawGui(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_front_Draw_64, self, other);
    frame.line(1);
    if (Var(self, v_draw_bosshp).get() != CValue(1) || !(Var(self, v_hpmax).get() > CValue(0))) return;
    if (Global(gv_pause).get() > CValue(0)) return;
    frame.line(2);
    const CValue fill = frame.call(fn_clamp, Var(self, v_hp).get() / Var(self, v_hpmax).get(), 0, 1);
    frame.call(fn_draw_set_colour, kBlack);
    frame.call(fn_draw_rectangle, kBarLeft - 1, kBarTop - 1, kBarRight + 1, kBarBottom + 1, false);
    frame.line(4);
    if (fill > CValue(0)) {
        frame.call(fn_draw_set_colour, kRed);
        frame.call(fn_draw_rectangle, kBarLeft, kBarTop, CValue(kBarLeft) + CValue(kBarRight - kBarLeft) * fill,
                   kBarBottom, false);
    }
    frame.line(7);
    frame.call(fn_draw_set_colour, kWhite);
    frame.call(fn_draw_text_pixel, Var(self, v_bossName).get(), kTitleX, kTitleY, 1, 1, kWhite, 1, 0, 0);
}

GameEvent g_create("o_control_front", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_control_front", EVENT_DRAW, 0, &Draw);
GameEvent g_gui("o_control_front", EVENT_DRAW, EVENT_DRAW_GUI, &DrawGui);

}  // namespace
