// o_text_popup: the message popups. Create empties the five-entry queue; Draw
// GUI shows entry 0 for its own number of frames (120 unless its caller asked
// for more) centred low on the interface over a dark backdrop, fading in by
// 0.1 a frame and out over its last 20, then moves the later entries down and
// frees entry 4. With the queue empty the object no longer outlives its room.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"
#include "game/hud/popup_queue.h"

namespace {

constexpr int32_t kEntries = 5;
constexpr double kWhite = 16777215;
constexpr double kSilver = 12632256;
constexpr double kShowFrames = hud::kPopupShowFrames;
constexpr double kFadeFrames = 20;
constexpr double kX = 192;
constexpr double kY = 176;
// Style 0: 5-pixel cells of 6-pixel glyphs, 7 pixels from line to line.
constexpr double kAdvance = 5;
constexpr double kGlyphHeight = 6;
constexpr double kLineStep = 7;
constexpr double kMargin = 2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_text_popup_Create_0, self, other);
    frame.line(1);
    for (int32_t i = kEntries - 1; i >= 0; --i) {
        Var(self, v_pBufferTxt)[i] = "";
        Var(self, v_pBufferCol)[i] = kWhite;
        Var(self, v_pBufferTime)[i] = kShowFrames;
    }
    Var(self, v_pTime) = 0;
    Var(self, v_pAlpha) = 0;
}

// Entries 1 to 4 move down by one; entry 4 is free again.
void Shift(ZMObjectBase* self) {
    for (int32_t i = 0; i < kEntries - 1; ++i) {
        Var(self, v_pBufferTxt)[i] = Var(self, v_pBufferTxt)[i + 1].get();
        Var(self, v_pBufferCol)[i] = Var(self, v_pBufferCol)[i + 1].get();
        Var(self, v_pBufferTime)[i] = Var(self, v_pBufferTime)[i + 1].get();
    }
    Var(self, v_pBufferTxt)[kEntries - 1] = "";
    Var(self, v_pBufferCol)[kEntries - 1] = kSilver;
    Var(self, v_pBufferTime)[kEntries - 1] = kShowFrames;
}

void DrawGui(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_text_popup_Draw_64, self, other);
    frame.line(1);
    const CValue text = Var(self, v_pBufferTxt)[0];
    if (text == CValue("")) {
        Var(self, v_pTime) = 0;
        Var(self, v_pAlpha) = 0;
        Builtin(self, b_persistent) = false;
        return;
    }
    frame.line(2);
    const CValue asked = Var(self, v_pBufferTime)[0];
    const double showFrames = asked.real() > kFadeFrames ? asked.real() : kShowFrames;
    const double time = Var(self, v_pTime).get().real() + 1;
    Var(self, v_pTime) = time;
    double alpha = std::min(1.0, Var(self, v_pAlpha).get().real() + 0.1);
    alpha = std::min(alpha, (showFrames - time) / kFadeFrames);
    Var(self, v_pAlpha) = alpha;

    frame.line(3);
    const CValue shown = frame.call(fn_string, text);
    const double lines = frame.call(fn_string_count, "#", shown).real() + 1;
    double firstLine = frame.call(fn_string_length, shown).real();
    if (lines > 1) firstLine = frame.call(fn_string_pos, "#", shown).real() - 1;
    const double width = firstLine * kAdvance;
    const double left = std::floor(kX - width / 2);
    frame.call(fn_scrDrawRectangle, left - kMargin, kY - kMargin, left + width + kMargin,
               kY + kGlyphHeight + (lines - 1) * kLineStep + kMargin, 0, alpha * 0.5);
    frame.line(4);
    frame.call(fn_draw_text_pixel, shown, kX, kY, 1, 1, Var(self, v_pBufferCol)[0], alpha, 0, 0);

    frame.line(5);
    if (time >= showFrames) {
        Shift(self);
        Var(self, v_pTime) = 0;
        Var(self, v_pAlpha) = 0;
    }
}

GameEvent g_create("o_text_popup", EVENT_CREATE, 0, &Create);
GameEvent g_drawGui("o_text_popup", EVENT_DRAW, EVENT_DRAW_GUI, &DrawGui);

}  // namespace
