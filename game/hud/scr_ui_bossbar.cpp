// scr_ui_bossbar(): the boss bar top centre while the front interface object
// holds a boss's hit points (draw_bosshp 1): the boss's name over a wide bar
// of its hit points out of its maximum.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// Draws one boss bar by walking the front interface objects and taking the first that asks for a
// bar and has hit points to show. Name and hit points are read from that front object, not from
// the caller. Nothing is drawn while the inventory is open or when no front object exists.
GameFunction fn_scrInstanceExists("scrInstanceExists");
GameFunction fn_draw_sprite_stretched_ext("draw_sprite_stretched_ext");
GameFunction fn_draw_text_pixel("draw_text_pixel");
GameVariable v_draw_bosshp("draw_bosshp");
GameVariable v_bossName("bossName");
GameVariable v_hp("hp");
GameVariable v_hpmax("hpmax");
GameVariable v_inventory("inventory");
GameVariable v_scr_ui_bossbar("scr_ui_bossbar");

constexpr double kWhite = 16777215;
constexpr double kInner = 128;
// Centres the bar on x 192: the left edge is 192 - 64 - 1 = 127, and the 130-pixel background, one
// pixel wider than the fill on each side, ends at 257.
constexpr double kLeft = 192 - kInner / 2 - 1;
constexpr double kNameY = 22;
constexpr double kBarY = 30;

RValue* ScrUiBossbar(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ui_bossbar", self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_inventory).get() != CValue(0)) return frame.ret();
    if (!frame.call(fn_scrInstanceExists, obj::o_control_front).truth()) return frame.ret();
    frame.line(2);
    for (ZMObjectBase* front : frame.with(obj::o_control_front)) {
        if (Var(front, v_draw_bosshp).get() != CValue(1)) continue;
        const double hp = Var(front, v_hp).get().real();
        const double hpmax = Var(front, v_hpmax).get().real();
        // Skips a defeated boss and also keeps the division below from meeting a zero maximum.
        if (!(hp > 0) || !(hpmax > 0)) continue;
        frame.line(3);
        frame.call(fn_draw_text_pixel, Var(front, v_bossName).get(), 192, kNameY, 1, 1, kWhite, 1, 0, 0);
        frame.call(fn_draw_sprite_stretched_ext, spr::spr_886, 0, kLeft, kBarY, kInner + 2, 5, kWhite, 0.6);
        // Hit points above the maximum fill the bar without overrunning it. 300 of 400 gives 96 of
        // the 128 pixels.
        const double fill = hp >= hpmax ? kInner : kInner * hp / hpmax;
        frame.call(fn_draw_sprite_stretched_ext, spr::spr_886, 1, kLeft + 1, kBarY + 1, fill, 3, kWhite, 1);
        // Stops at the first bar drawn, as a second would land on the same spot.
        break;
    }
    return frame.ret();
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_ui_bossbar", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scr_ui_bossbar) = Method_New(&ScrUiBossbar);
    return frame.ret();
}

GameScript g_script("scr_ui_bossbar", &ScrUiBossbar);
GameGlobalScript g_file("scr_ui_bossbar", 10, &FileInit);

}  // namespace
