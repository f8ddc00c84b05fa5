// scr_ui_credits(): the credits of the credits room, drawn in the room by
// the controller (self): the titles and names of the credits texts roll up
// from below the view, a pressed confirm makes them run faster, and once the
// closing line has left the view the game returns to the main menu. Other
// rooms draw nothing.
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kGrey = 12632256;
constexpr int32_t kFont = 11;
constexpr int32_t kTitles = 230;
constexpr int32_t kNames = 231;
constexpr int32_t kClosing = 568;
constexpr double kLine = 12;

std::vector<std::string> Lines(const CValue& text) {
    std::vector<std::string> lines(1);
    for (const char* c = text.text(); *c != '\0'; ++c) {
        if (*c == '#') lines.emplace_back();
        else lines.back() += *c;
    }
    return lines;
}

RValue ScrUiCredits(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_credits, self, other, argc, args);
    frame.line(1);
    if (self == nullptr || Builtin(self, b_room).get() != CValue(rm::rm_credits)) return frame.ret();
    frame.line(2);
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "creditsY").truth()) {
        Var(self, v_creditsY) = Global(gv_view_y).get() + Global(gv_view_h).get();
        Var(self, v_creditsDone) = 0;
    }
    CValue speed = 0.25;
    if (Global(gv_move_press).get() > CValue(0) || Global(gv_move_jump).get() > CValue(0)) speed = 2;
    Var(self, v_creditsY) -= speed;
    frame.line(3);
    const std::vector<std::string> titles = Lines(frame.call(fn_scr_text, kTitles));
    const std::vector<std::string> names = Lines(frame.call(fn_scr_text, kNames));
    const CValue centre = Global(gv_view_xw2).get();
    CValue y = Var(self, v_creditsY).get();
    for (size_t i = 0; i < titles.size() || i < names.size(); ++i) {
        if (i < titles.size())
            frame.call(fn_draw_text_pixel, titles[i].c_str(), centre - CValue(8), y, 1, 1, kGrey, 1, 2, kFont);
        if (i < names.size())
            frame.call(fn_draw_text_pixel, names[i].c_str(), centre + CValue(8), y, 1, 1, kWhite, 1, 1, kFont);
        y += kLine;
    }
    frame.line(4);
    y += kLine * 2;
    frame.call(fn_draw_text_pixel, frame.call(fn_scr_text, kClosing), centre, y, 1, 1, kWhite, 1, 0, kFont);
    frame.line(5);
    if (y < Global(gv_view_y).get() - kLine && Var(self, v_creditsDone).get() == CValue(0)) {
        Var(self, v_creditsDone) = 1;
        frame.call(fn_scr_goto, rm::rm_menu);
    }
    return frame.ret();
}

GameScript g_script("scr_ui_credits", &ScrUiCredits);

}  // namespace
