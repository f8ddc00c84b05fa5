// scr_ui_eyefx(): the controller's room-change effect, run from its
// interface drawing. While a change is requested (skip above 0) the screen
// fades to black over 20 frames; then, unless a save or load is still
// running, the game goes to skipto when that room exists. The music's gain
// follows the fade, from the music volume down to silence.
#include <algorithm>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Frames of the fade to black.
constexpr int32_t kFadeFrames = 20;

RValue ScrUiEyefx(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_eyefx, self, other, argc, args);
    frame.line(1);
    if (!(Var(self, v_skip).get() > CValue(0))) return frame.ret();
    frame.line(2);
    const int32_t frames = std::min(Var(self, v_eyefxFrames).get().toInt() + 1, kFadeFrames);
    Var(self, v_eyefxFrames) = frames;
    frame.line(3);
    frame.call(fn_draw_set_colour, 0);
    frame.call(fn_draw_set_alpha, double(frames) / kFadeFrames);
    frame.call(fn_draw_rectangle, 0, 0, Global(gv_setgui_w).get(), Global(gv_setgui_h).get(), false);
    frame.call(fn_draw_set_alpha, 1);
    if (frame.call(fn_audio_is_playing, Global(gv_audio).get()).truth()) {
        const double left = 1.0 - double(frames) / kFadeFrames;
        frame.call(fn_audio_sound_gain, Global(gv_audio).get(), Global(gv_bgm_vol).get() * CValue(left), 0);
    }
    frame.line(4);
    if (frames < kFadeFrames) return frame.ret();
    frame.line(5);
    if (frame.call(fn_scrIsBusy).truth()) {
        frame.call(fn_scr_debug_message, "*** ERROR: CANT CHANGE ROOM -> LOAD OR SAVE IN PROGRESS! : LOAD: ");
        return frame.ret();
    }
    frame.line(8);
    if (frame.call(fn_room_exists, Var(self, v_skipto).get()).truth()) {
        Var(self, v_skip) = 0;
        frame.call(fn_room_goto, Var(self, v_skipto).get());
    }
    return frame.ret();
}

GameScript g_script("scr_ui_eyefx", &ScrUiEyefx);

}  // namespace
