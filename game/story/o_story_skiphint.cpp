// The story screen's skip hint: in the intro story room nothing but the skip
// input moves the screen past its hold, so the screen shows that input's
// button icon, in the style of the input in use, as the stage hints show
// theirs. It carries no word: every pixel-font text of this room ends in the
// typing cursor.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/script_names.h"
#include "game/story/o_story.h"

namespace {

GameVariable v_anim("anim");

constexpr double kWhite = 16777215;
constexpr double kGamepad = 2;
// The intro state from which a skip no longer counts (the closing animation).
constexpr int32_t kClosing = 6;
// Icon frames of the button sprites: Escape among the keys; the cancel
// button of a pad (B, or A on the Switch, where the two face buttons swap).
constexpr int32_t kEscapeIcon = 3, kPadBIcon = 3, kPadAIcon = 0;
// The icon's centre from the view's bottom right corner.
constexpr double kIconInset = 14;

}  // namespace

void Story_SkipHint(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Var(self, v_anim).get() < CValue(kClosing))) return;
    const bool pad = Global(gv_control_input).get() == CValue(kGamepad);
    const int32_t icon = !pad ? kEscapeIcon : Global(gv_switch_os).get() > CValue(0) ? kPadAIcon : kPadBIcon;
    const CValue x = Global(gv_view_xw).get() - CValue(kIconInset);
    const CValue y = Global(gv_view_yh).get() - CValue(kIconInset);
    frame.call(fn_draw_sprite_ext, frame.call(fn_scr_ui_buttonsprite), icon, x, y, 1, 1, 0, kWhite, 1);
}
