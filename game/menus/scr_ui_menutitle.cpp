// scr_ui_menutitle(): the title over the menu screens on the GUI layer: the
// game's name over the main page, the page's name over the other pages of
// the menu room, and the general page's brightness row, drawn as a button
// since no button is placed on that row. The save slots draw their own
// headline.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kGrey = 8421504;
constexpr int32_t kTitleFont = 1;
constexpr int32_t kFont = 11;
// The page titles of pages 1 to 10 by text id (0: the game's name).
constexpr int32_t kPageTitles[11] = {0, 0, 102, 103, 104, 105, 120, 121, 120, 124, 127};
constexpr int32_t kBrightness = 563;
constexpr int32_t kBrightnessRow = 5;

RValue ScrUiMenutitle(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_menutitle, self, other, argc, args);
    frame.line(1);
    const CValue room = Builtin(self, b_room).get();
    CValue title = "";
    bool general = false;
    if (room == CValue(rm::rm_menu)) {
        const CValue page = Global(gv_menu_group).get();
        for (int32_t p = 1; p <= 10; ++p) {
            if (page != CValue(p)) continue;
            title = kPageTitles[p] == 0 ? CValue("VANTOR") : frame.call(fn_scr_text, kPageTitles[p]);
            general = p == 3;
        }
    }
    if (title == CValue("")) return frame.ret();
    frame.line(2);
    // GUI units per room unit, so the rows meet the buttons drawn in the room.
    const CValue unit = frame.call(fn_display_get_gui_width) / Global(gv_view_w).get();
    const CValue centre = frame.call(fn_display_get_gui_width) * CValue(0.5);
    frame.call(fn_draw_text_pixel, title, centre, CValue(20) * unit, 1, unit, kWhite, 1, 0, kTitleFont);
    frame.line(3);
    if (general) {
        // Drawn as the page's buttons are: the button plate, lit on the cursor's
        // row, under a white or grey label.
        const bool selected = Global(gv_rido).get() == CValue(kBrightnessRow);
        const CValue percent = frame.call(fn_round, (Global(gv_brightness).get() - CValue(1)) * CValue(100));
        const CValue text = frame.call(fn_scr_text, kBrightness) + CValue(" ") + frame.call(fn_string, percent) +
                            CValue("%");
        frame.call(fn_draw_sprite_ext, spr::spr_menubutton, selected ? 1 : 0, centre,
                   CValue(60 + 22 * kBrightnessRow) * unit, unit, unit, 0, kWhite, 1);
        frame.call(fn_draw_text_pixel, text, centre, CValue(60 + 22 * kBrightnessRow - 3) * unit, 1, unit,
                   selected ? kWhite : kGrey, 1, 0, kFont);
    }
    return frame.ret();
}

GameScript g_script("scr_ui_menutitle", &ScrUiMenutitle);

}  // namespace
