// o_achievements: an achievement tile of a menu page (myid 1 to 23) or the
// counter of completed achievements (myid 24). A tile fades in at a speed of
// its number, then flickers; it shows the icon, a fill as wide as the progress
// and, under the list cursor, the name and description (in the main menu
// room only while their page is shown). Tiles follow their menu column in the
// main menu room.
#include <algorithm>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kCyan = 16776960;
constexpr double kRed = 255;
constexpr int32_t kGroup = 11;
constexpr int32_t kCounter = 24;
constexpr int32_t kBackdrop = 23, kFill = 24, kHighlight = 25;
constexpr double kTile = 32;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_achievements_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_alpha) = 0;
    Var(self, v_seta) = 0;
    Var(self, v_group) = kGroup;
    frame.line(2);
    Var(self, v_groupx) = frame.call(fn_scr_ui_xgroup, Var(self, v_group).get());
    Var(self, v_xipos) = Builtin(self, b_x).get() - Var(self, v_groupx).get();
    frame.line(3);
    Var(self, v_myid) = 0;
    Var(self, v_rid) = 0;
    Var(self, v_achTot) = 0;
    frame.line(4);
    const CValue table = Global(gv_achievements).get();
    for (int32_t n = 1; n <= 23; ++n)
        if (table[n] >= CValue(100)) Var(self, v_achTot) += 1;
    frame.line(5);
    frame.call(fn_scr_achievements_text);
}

void DrawTile(ScriptFrame& frame, ZMObjectBase* self, int32_t id) {
    frame.line(2);
    if (Builtin(self, b_room).get() == CValue(rm::rm_menu))
        Builtin(self, b_x) = frame.call(fn_scr_ui_xgroup, Var(self, v_group).get()) + Var(self, v_xipos).get();
    frame.line(3);
    if (Var(self, v_seta).get() != CValue(0)) {
        Builtin(self, b_image_alpha) = frame.call(fn_choose, 0.65, 0.7, 0.75, 0.8);
    } else if (Builtin(self, b_image_alpha).get() < CValue(0.8)) {
        Builtin(self, b_image_alpha) += CValue(id * 0.004);
    } else {
        Var(self, v_seta) = 1;
    }
    frame.line(4);
    const CValue progress = Global(gv_achievements).get()[id];
    const double fill = std::clamp(progress.real() / 100, 0.0, 1.0);
    const double colour = progress > CValue(99) ? kCyan : kRed;
    Var(self, v_rid) = id;
    Builtin(self, b_image_index) = id - 1;
    Builtin(self, b_image_blend) = colour;
    frame.line(5);
    if (!(Builtin(self, b_image_alpha).get() > CValue(0))) return;
    const CValue sprite = Builtin(self, b_sprite_index).get();
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    frame.call(fn_draw_sprite_ext, sprite, kBackdrop, x, y, 1, 1, 0, kWhite, frame.call(fn_choose, 0.5, 0.55, 0.6));
    frame.call(fn_draw_self);
    frame.call(fn_draw_sprite_stretched_ext, sprite, kFill, x, y, fill * kTile, kTile, colour, 1);
    frame.line(6);
    // In the main menu room the texts' fixed place lies on whatever page is
    // shown, so they wait for the tiles' own page: the cursor's row numbers
    // repeat on every page.
    const bool onItsPage =
        Builtin(self, b_room).get() != CValue(rm::rm_menu) || Global(gv_menu_group).get() == Var(self, v_group).get();
    if (onItsPage && Global(gv_rido).get() == Var(self, v_rid).get()) {
        const CValue texts = Var(self, v_achText).get();
        const CValue row = texts[id];
        frame.call(fn_draw_text_pixel, row[0], 192, 184, 1, 1, colour, 1, 0, 1);
        frame.call(fn_draw_text_pixel, row[1], 192, 202, 1, 1, kWhite, 1, 0, 0);
        frame.call(fn_draw_sprite, sprite, kHighlight, x, y);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_achievements_Draw_0, self, other);
    frame.line(1);
    const CValue id = Var(self, v_myid).get();
    if (id > CValue(0) && id < CValue(kCounter)) {
        DrawTile(frame, self, id.toInt());
    } else if (id == CValue(kCounter)) {
        frame.line(7);
        frame.call(fn_draw_text_pixel, frame.call(fn_string, Var(self, v_achTot).get()) + CValue(" / 23"),
                   Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, kWhite, 1, 0, 0);
    }
}

GameEvent g_create("o_achievements", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_achievements", EVENT_DRAW, 0, &Draw);

}  // namespace
