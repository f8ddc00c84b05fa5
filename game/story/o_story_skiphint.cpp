// o_story Draw GUI: the story screen's skip hint. In the intro story room
// nothing but the skip input moves the screen past its hold, so the screen
// shows that input's button icon, in the style of the input in use, as the
// stage hints show theirs, on the interface layer (over the glitch pass, which
// would split its small letters). It carries no word: every pixel-font text of
// this room ends in the typing cursor.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kGamepad = 2;
// The intro state from which a skip no longer counts (the closing animation).
constexpr int32_t kClosing = 6;
// Icon frames of the button sprites: Escape among the keys; the cancel
// button of a pad (B, or A on the Switch, where the two face buttons swap).
constexpr int32_t kEscapeIcon = 3, kPadBIcon = 3, kPadAIcon = 0;
// The icon's centre from the interface's bottom right corner.
constexpr double kIconInset = 14;

void DrawGui(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_story_Draw_64, self, other);
    frame.line(1);
    if (Builtin(self, b_room).get() != CValue(rm::rm_story)) return;
    if (!(Var(self, v_anim).get() < CValue(kClosing))) return;
    frame.line(2);
    const bool pad = Global(gv_control_input).get() == CValue(kGamepad);
    const int32_t icon = !pad ? kEscapeIcon : Global(gv_switch_os).get() > CValue(0) ? kPadAIcon : kPadBIcon;
    const CValue x = frame.call(fn_display_get_gui_width) - CValue(kIconInset);
    const CValue y = frame.call(fn_display_get_gui_height) - CValue(kIconInset);
    frame.call(fn_draw_sprite_ext, frame.call(fn_scr_ui_buttonsprite), icon, x, y, 1, 1, 0, kWhite, 1);
}

GameEvent g_draw_gui("o_story", EVENT_DRAW, EVENT_DRAW_GUI, &DrawGui);

}  // namespace
