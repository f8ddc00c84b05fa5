// scr_ui_main(): the in-game interface of a stage, corner by corner: the
// damage flashes over everything, the hit-point and psi bars top left, the
// energy counter and weapon state top right (the front layer draws the boss bar), the
// minimap and key bottom right, the quick bar bottom left and the crafting
// progress. Each corner fades in after the room starts and fades down while
// the player stands behind it.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// How far a corner fades while the player stands behind it, and by how much
// a corner's alpha moves each frame.
constexpr double kBehind = 0.3;
constexpr double kFadeStep = 0.05;

// The interface area each corner's displays cover, in GUI pixels.
struct Corner {
    const NameSlot* alpha;
    double x1, y1, x2, y2;
};
const Corner kCorners[] = {
    {&v_alpha_top_left, 0, 0, 112, 40},
    {&v_alpha_top_right, 288, 0, 384, 48},
    {&v_alpha_bot_right, 304, 160, 384, 216},
    {&v_alpha_bot_left, 0, 176, 112, 216},
};

// The player's point on the interface layer, or false when there is no player.
bool PlayerOnGui(double* gx, double* gy) {
    if (!(Global(gv_player_exists).get() > CValue(0))) return false;
    const double viewW = (Global(gv_view_xw).get() - Global(gv_view_x).get()).real();
    const double viewH = (Global(gv_view_yh).get() - Global(gv_view_y).get()).real();
    if (!(viewW > 0) || !(viewH > 0)) return false;
    *gx = (Global(gv_playerx).get() - Global(gv_view_x).get()).real() * Global(gv_setgui_w).get().real() / viewW;
    *gy = (Global(gv_playery).get() - Global(gv_view_y).get()).real() * Global(gv_setgui_h).get().real() / viewH;
    return true;
}

// Moves each corner's alpha one step towards full, or towards the faded
// value while the player's point lies inside the corner.
void FadeCorners(ZMObjectBase* self) {
    double gx = 0, gy = 0;
    const bool player = PlayerOnGui(&gx, &gy);
    for (const Corner& corner : kCorners) {
        const bool behind = player && gx > corner.x1 && gx < corner.x2 && gy > corner.y1 && gy < corner.y2;
        const double target = behind ? kBehind : 1;
        double alpha = Var(self, *corner.alpha).get().real();
        if (!(alpha == alpha)) alpha = 0;  // a value that is no number starts from nothing
        if (alpha < target) alpha = alpha + kFadeStep > target ? target : alpha + kFadeStep;
        else if (alpha > target) alpha = alpha - kFadeStep < target ? target : alpha - kFadeStep;
        Var(self, *corner.alpha) = alpha;
    }
}

RValue ScrUiMain(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_main, self, other, argc, args);
    frame.line(1);
    if (!(Global(gv_stage).get() > CValue(0)) || Var(self, v_hideUI).get() != CValue(0)) return frame.ret();
    frame.line(2);
    FadeCorners(self);
    frame.line(3);
    frame.call(fn_scr_ui_damage);
    frame.line(4);
    frame.call(fn_scr_ui_bars, Var(self, v_alpha_top_left).get());
    frame.call(fn_scr_ui_souls, Var(self, v_alpha_top_right).get());
    frame.line(5);
    frame.call(fn_scr_ui_minimap, Var(self, v_alpha_bot_right).get());
    frame.call(fn_scrUiKeys, Var(self, v_alpha_bot_right).get());
    frame.line(6);
    frame.call(fn_scr_ui_ammo, Var(self, v_alpha_top_right).get());
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionIntro))
        frame.call(fn_scr_ui_quickbar, Var(self, v_alpha_bot_left).get());
    frame.line(7);
    frame.call(fn_scr_ui_crafting);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_main, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_main) = Method_New(&ScrUiMain);
    return frame.ret();
}

GameScript g_script("scr_ui_main", &ScrUiMain);
GameGlobalScript g_file("scr_ui_main", 10, &FileInit);

}  // namespace
