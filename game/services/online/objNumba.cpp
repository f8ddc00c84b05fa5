// objNumba: one digit cell of the server address or port in the lobby. A
// click selects it, or steps the selected cell's digit up (above its line)
// or down (below it) through the blank; the digits shown are not read back.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"

namespace {

constexpr int32_t kMouseLeftPressed = 4;
constexpr int32_t kBlankFrame = 10;
constexpr int32_t kMarkerFrame = 11;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNumba_Create_0, self, other);
    frame.line(1);
    // -1 means no cell number has been given yet, and Draw skips the cell while it stands.
    Var(self, v_myId) = -1;
    // -2 marks a digit not loaded yet. It must differ from -1, which is the blank, or Draw would
    // load the digit again each time the cell is blank.
    Var(self, v_myNumba) = -2;
}

void LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNumba_Mouse_4, self, other);
    frame.line(1);
    if (Global(gv_killNumba).get() != CValue(0)) return;
    frame.line(2);
    // The first click on a cell only moves the selection, which all cells share through gv_ridox;
    // the digit changes from the next click on.
    if (Global(gv_ridox).get() != Var(self, v_myId).get()) {
        Global(gv_ridox) = Var(self, v_myId).get();
        return;
    }
    frame.line(5);
    // Y grows downwards, so a larger mouse y is below the line. With the cell at y 100 the line is
    // 98, and a click at exactly 98 changes nothing.
    const CValue line = Builtin(self, b_y).get() - 2;
    const CValue mouse = Builtin(self, b_mouse_y).get();
    const CValue digit = Var(self, v_myNumba).get();
    if (mouse > line) {
        // Stepping down runs 1, 0, -1 (blank), then wraps to 9.
        Var(self, v_myNumba) = digit > CValue(-1) ? digit - 1 : CValue(9);
    } else if (mouse < line) {
        // Stepping up runs 8, 9, -1 (blank), then 0.
        Var(self, v_myNumba) = digit < CValue(9) ? digit + 1 : CValue(-1);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objNumba_Draw_0, self, other);
    frame.line(1);
    const CValue id = Var(self, v_myId).get();
    if (id == CValue(-1) || Global(gv_isConnected).get() >= CValue(0) || Global(gv_killNumba).get() != CValue(0)) return;
    frame.line(2);
    // Loading waits for Draw because Create leaves v_myId at -1, which is no index into gv_iNumba.
    // A stored "7" becomes 7, and the cell first appears on the following Draw.
    if (Var(self, v_myNumba).get() == CValue(-2)) {
        const CValue text = Global(gv_iNumba).get()[id.toInt()];
        Var(self, v_myNumba) = text == CValue("") ? CValue(-1) : frame.call(fn_real, text);
        return;
    }
    frame.line(6);
    const CValue digit = Var(self, v_myNumba).get();
    if (digit >= CValue(0)) {
        // Sub-images 0 to 9 match their digits, so the digit is used directly; the blank is
        // negative and needs its own frame.
        Builtin(self, b_image_index) = digit;
        Builtin(self, b_image_alpha) = 1;
    } else {
        Builtin(self, b_image_index) = kBlankFrame;
        Builtin(self, b_image_alpha) = 0.6;
    }
    frame.line(13);
    frame.call(fn_draw_self);
    // Drawn after the cell itself so that the marker lies on top.
    if (Global(gv_ridox).get() == id)
        frame.call(fn_draw_sprite, Builtin(self, b_sprite_index).get(), kMarkerFrame, Builtin(self, b_x).get(),
                   Builtin(self, b_y).get());
}

GameEvent g_create("objNumba", EVENT_CREATE, 0, &Create);
GameEvent g_pressed("objNumba", EVENT_MOUSE, kMouseLeftPressed, &LeftPressed);
GameEvent g_draw("objNumba", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
