// scr_ui_bars(alpha): the player's hit-point bar with its trailing damage
// part and the hit points as a number (never 0 while any are left), the psi
// bar under it and, while the player is short of air, the oxygen bar, top
// left of the interface.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
// Bar frames of the bar sprite.
constexpr int kBack = 0, kHealth = 1, kTrail = 2, kPsi = 3, kOxygen = 4, kPoisoned = 5;
// Left edge and inner width of the bars; the background is one pixel wider on each side.
constexpr double kX = 8;
constexpr double kInner = 64;
constexpr double kHpY = 6, kPsiY = 13, kOxygenY = 18;

void Stretch(ScriptFrame& frame, int image, double x, double y, double w, double h, const CValue& alpha) {
    frame.call(fn_draw_sprite_stretched_ext, spr::bar_frames, image, x, y, w, h, kWhite, alpha);
}

// The filled width of value out of max, held within the bar.
double Fill(const CValue& value, const CValue& max) {
    const double v = value.real(), m = max.real();
    if (!(m > 0) || !(v > 0)) return 0;
    return v >= m ? kInner : kInner * v / m;
}

// The hit points as the figure beside the bar shows them: rounded, but at
// least 1 while the player has any, as the bar then always shows a fill;
// 0 once they are gone.
CValue Figure(const CValue& hp) {
    const double v = hp.real();
    if (!(v > 0)) return CValue(0);
    return CValue(std::max(1.0, std::nearbyint(v)));
}

// A background with a fill of `image` inner pixels high.
void Bar(ScriptFrame& frame, int image, double y, double height, double fill, const CValue& alpha) {
    Stretch(frame, kBack, kX, y, kInner + 2, height + 2, alpha * CValue(0.6));
    if (fill > 0) Stretch(frame, image, kX + 1, y + 1, fill, height, alpha);
}

RValue ScrUiBars(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_bars, self, other, argc, args);
    const CValue alpha = frame.arg(0);
    frame.line(1);
    if (!(Global(gv_player_exists).get() > CValue(0))) return frame.ret();
    const CValue hp = Global(gv_player_hp).get();
    const CValue hpmax = Global(gv_player_hpmax).get();
    frame.line(2);
    // The trailing part jumps up with a gain and closes a tenth of a loss per frame.
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "uiHpTrail").truth())
        Var(self, v_uiHpTrail) = hp;
    if (hp > Var(self, v_uiHpTrail).get()) Var(self, v_uiHpTrail) = hp;
    if (hp < Var(self, v_uiHpTrail).get())
        Var(self, v_uiHpTrail) = Var(self, v_uiHpTrail).get() - (Var(self, v_uiHpTrail).get() - hp) / CValue(10);
    frame.line(3);
    Stretch(frame, kBack, kX, kHpY, kInner + 2, 6, alpha * CValue(0.6));
    const double trail = Fill(Var(self, v_uiHpTrail).get(), hpmax);
    if (trail > 0) Stretch(frame, kTrail, kX + 1, kHpY + 1, trail, 4, alpha);
    const double health = Fill(hp, hpmax);
    const int image = Global(gv_player_poison).get() > CValue(0) ? kPoisoned : kHealth;
    if (health > 0) Stretch(frame, image, kX + 1, kHpY + 1, health, 4, alpha);
    frame.call(fn_draw_number, Figure(hp), kX + kInner + 18, kHpY, kWhite, alpha, 0);
    frame.line(4);
    Bar(frame, kPsi, kPsiY, 2, Fill(Global(gv_player_psi).get(), Global(gv_player_psimax).get()), alpha);
    frame.line(5);
    const CValue oxygen = Global(gv_player_oxygen).get();
    const CValue oxygenMax = Global(gv_player_oxygen_max).get();
    if (oxygen < oxygenMax) Bar(frame, kOxygen, kOxygenY, 1, Fill(oxygen, oxygenMax), alpha);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_bars, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_bars) = Method_New(&ScrUiBars);
    return frame.ret();
}

GameScript g_script("scr_ui_bars", &ScrUiBars);
GameGlobalScript g_file("scr_ui_bars", 10, &FileInit);

}  // namespace
