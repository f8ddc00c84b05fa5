// scr_control_remap(pad): the remap page of the menu, keyboard (pad 0) or
// gamepad (pad 1): a table of the actions with the names of their two
// bindings, fading in; the selected slot cell waits for a key or pad button
// after a confirm press and stores it, clearing it from every other row,
// saves the bindings file and reloads the table from it.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Draws the remap table and runs its editing from state kept on the calling object: ilist is the
// selected row plus one, icell the cell (0 label, 1 and 2 the slots), iedit the waiting flag.
// Drawing comes first because DrawRow settles the selection from the cursor or mouse. Then a
// waiting cell may take an input through Assign, and last a confirm press may start a new wait.
// With this order the confirm press is not captured in the call that starts the wait.
constexpr double kWhite = 16777215;
constexpr double kGrey = 12632256;
// Colours keep blue in the high byte and red in the low one, so 255 is red and this value is cyan.
constexpr double kCyan = 16776960;
constexpr double kRed = 255;
constexpr double kRow = 8;
constexpr double kWidth = 288;
// Rows count from 1 to this number, matching the actions 1 to 16 that scr_controls samples; entry
// 0 of the table is not drawn.
constexpr int32_t kKeyRows = 16;
constexpr int32_t kPadRows = 7;
// Buttons a pad slot can take, in the order they are tested (the last pressed wins).
constexpr int32_t kAssignable[] = {32780, 32779, 32776, 32775, 32774, 32773, 32772, 32771, 32770, 32769};

struct Layout {
    // Top is the y of row 0, so the first row shown lies one row height below it; the other three
    // are the left edges of the columns.
    double top, bottom, label, slot0, slot1;
};

// The prompt of a cell waiting for its input.
CValue Prompt() {
    const bool german = Global(gv_language).get() == CValue(1);
    CValue console = Global(gv_switch_os).get();
    console += Global(gv_console).get();
    const char* last = "KEY";
    if (console > CValue(0)) last = german ? "TASTE" : "BUTTON";
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // escape before it.
    CValue text = german ? "DR\xC3\x9C" "CKE EINE" : "PRESS A";
    text += CValue(" ");
    text += CValue(last);
    return text;
}

void Text(ScriptFrame& frame, const CValue& text, double x, double y, const CValue& colour) {
    frame.call(fn_draw_text_pixel, text, x, y, 1, 1, colour, 1, 1, 0);
}

// One row of the table: texts, selection by cursor or mouse, highlight.
void DrawRow(ScriptFrame& frame, ZMObjectBase* self, const Layout& at, const CValue& table, const CValue& labels,
             int32_t r) {
    const double y = at.top + kRow * r;
    const CValue row = table[r];
    CValue text1 = frame.call(fn_scr_remap_keyname, row[1]);
    CValue text0 = frame.call(fn_scr_remap_keyname, row[0]);
    const bool thisRow = Var(self, v_ilist).get() == CValue(r + 1);
    if (thisRow && Var(self, v_iedit).get() > CValue(0) && Var(self, v_icell).get() > CValue(0)) {
        if (Var(self, v_icell).get() == CValue(1)) text0 = Prompt();
        if (Var(self, v_icell).get() == CValue(2)) text1 = Prompt();
    }
    CValue labelColour = kWhite, colour0 = kWhite, colour1 = kWhite;
    bool selected = false;
    const bool mouse = Global(gv_mouseactive).get() > CValue(0);
    const CValue mousey = Global(gv_mousey).get();
    // The band runs from 2 above y to 6 below it, both ends excluded. A row at y 100 takes 98 to
    // 106 and the next one 106 to 114, so neighbours do not overlap.
    if (mouse && mousey > CValue(y - 4 + 2) && mousey < CValue(y + 4 + 2)) {
        selected = true;
        Global(gv_rido) = r;
    }
    if (Global(gv_rido).get() == CValue(r)) selected = true;
    if (selected) {
        // Stored one higher than the row, so row 1 gives 2; OnPage and Assign count on this
        // offset.
        Var(self, v_ilist) = r + 1;
        if (mouse) {
            const CValue mousex = Global(gv_mousex).get();
            // Right of the second slot's edge is cell 2, right of the first slot's edge cell 1,
            // else the label. Without the mouse icell stays as it was.
            Var(self, v_icell) = mousex > CValue(at.slot1) ? 2 : (mousex > CValue(at.slot0) ? 1 : 0);
        }
    }
    if (Var(self, v_ilist).get() == CValue(r + 1)) {
        const CValue icell = Var(self, v_icell).get();
        // Text and box trade colours: a waiting cell has cyan text on red, a merely selected one
        // red text on cyan.
        const CValue mark = Var(self, v_iedit).get() == CValue(1) ? kCyan : kRed;
        if (icell == CValue(1)) colour0 = mark;
        if (icell == CValue(2)) colour1 = mark;
        const CValue slotColour = Var(self, v_iedit).get() > CValue(0) ? kRed : kCyan;
        const CValue labelHighlight = icell == CValue(0) ? kCyan : kGrey;
        frame.call(fn_scrDrawRectangle, at.label, y - 1, at.slot0 - 1, y + kRow - 1, labelHighlight, 0.4);
        if (icell == CValue(1))
            frame.call(fn_scrDrawRectangle, at.slot0, y - 1, at.slot1 - 3, y + kRow - 1, slotColour, 0.4);
        if (icell == CValue(2))
            frame.call(fn_scrDrawRectangle, at.slot1, y - 1, at.slot1 + 47, y + kRow - 1, slotColour, 0.4);
    }
    frame.call(fn_draw_set_alpha, 0.2);
    frame.call(fn_draw_line_color, at.label, y + 3 - 4, at.slot1 + 48, y + 3 - 4, kGrey, kGrey);
    frame.call(fn_draw_set_alpha, 1);
    Text(frame, labels[r], at.label, y, labelColour);
    Text(frame, text0, at.slot0, y, colour0);
    Text(frame, text1, at.slot1, y, colour1);
    if (Global(gv_zdebug).get() > CValue(1)) {
        CValue line = frame.call(fn_string, Var(self, v_ilist).get());
        for (const CValue& part : {Var(self, v_icell).get(), CValue(at.label), CValue(at.slot0), CValue(at.slot1)}) {
            line += CValue(" ");
            line += frame.call(fn_string, part);
        }
        frame.call(fn_draw_text_pixel, line, Global(gv_view_xw2).get(), Global(gv_view_yh2).get(), 1, 1, kWhite, 1, 0,
                   0);
    }
}

// The selected cell lies on a row of the page shown.
bool OnPage(ZMObjectBase* self, int32_t rows) {
    const CValue list = Var(self, v_ilist).get();
    // Keeps Assign inside the table: the pad page accepts ilist 2 to 8, so a 17 left from the
    // keyboard page is refused. Cell 0 is the label and takes no binding.
    return list > CValue(1) && list <= CValue(rows + 1) && Var(self, v_icell).get() > CValue(0);
}

// Stores a new code in the selected cell, clears it from every other row of
// the page, plays the sound and saves and reloads the bindings.
void Assign(ScriptFrame& frame, ZMObjectBase* self, bool pad, int32_t rows, const CValue& code) {
    const GameVariable& slot = pad ? v_rgp : v_rem;
    CValue table = Var(self, slot).get();
    bool duplicate = false;
    // The sweep includes the selected row, so a code already in its other slot is cleared too. It
    // must come before the new code is written, or it would wipe that one as well.
    for (int32_t j = rows; j >= 1; --j) {
        CValue row = table[j];
        for (int32_t s = 0; s < 2; ++s) {
            if (row[s] == code) {
                row[s] = -4;
                duplicate = true;
            }
        }
        table[j] = row;
    }
    // With ilist 5 and icell 2 the code goes to row 4, slot 1.
    const int32_t target = Var(self, v_ilist).get().toInt() - 1;
    CValue row = table[target];
    row[Var(self, v_icell).get().toInt() - 1] = code;
    table[target] = row;
    // The save scripts are called without the table, so it goes back to the object before they
    // run.
    Var(self, slot) = table;
    frame.call(fn_scr_sfx, duplicate ? snd::snd_79 : snd::snd_1);
    if (pad) {
        frame.call(fn_scr_remapgp_save);
        Var(self, v_rgp) = frame.call(fn_scr_remapgp_load, 0);
    } else {
        frame.call(fn_scr_remap_save);
        Var(self, v_rem) = frame.call(fn_scr_remap_load, 0);
    }
    Var(self, v_iedit) = 0;
    // For 30 calls no new wait can start, so the button just bound does not reopen the cell by
    // acting as confirm.
    Var(self, v_iedit_cd) = 30;
}

RValue ScrControlRemap(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_remap, self, other, argc, args);
    const bool pad = frame.arg(0) == CValue(1);
    frame.line(1);
    {
        CValue sum = Var(self, v_ilist).get();
        sum += Var(self, v_icell).get();
        // A change in the sum of row and cell drops a waiting edit: going from cell 1 to cell 2 of
        // ilist 3 turns 4 into 5.
        if (Var(self, v_ilast).get() != sum) {
            Var(self, v_iedit) = 0;
            Var(self, v_ilast) = sum;
        }
    }
    frame.line(2);
    // From 0 the fade takes about 200 calls. The last branch sets exactly 1, which the confirm
    // check below compares with.
    if (Var(self, v_ialp).get() < CValue(1))
        Var(self, v_ialp) += 0.005;
    else
        Var(self, v_ialp) = 1;
    frame.call(fn_draw_set_alpha, Var(self, v_ialp).get());
    frame.line(3);
    const int32_t rows = pad ? kPadRows : kKeyRows;
    const CValue table = Var(self, pad ? v_rgp : v_rem).get();
    const CValue labels = frame.call(pad ? fn_scr_remapgp_description : fn_scr_remap_description);
    const double cx = Global(gv_view_xw2).get().real();
    const double cy = Global(gv_view_yh2).get().real() - kRow;
    const double height = rows * kRow;
    // With 16 rows and cy 100 the top is 36, the first row is drawn at 44 and the last at 164,
    // equal to bottom. With cx 200 the columns begin at 55, about 240 and 319.
    const Layout at{cy - height / 2, cy + height / 2, cx - kWidth / 2 - 1, cx + kWidth / 7 - 1, cx + kWidth / 2.4 - 1};
    frame.line(4);
    for (int32_t r = rows; r >= 1; --r) DrawRow(frame, self, at, table, labels, r);
    frame.line(5);
    for (double x : {at.label, at.slot1, at.slot0})
        frame.call(fn_draw_line_color, x - 2, at.top + kRow - 2, x - 2, at.bottom + kRow, kGrey, kGrey);
    frame.line(6);
    if (Var(self, v_iedit).get() == CValue(1) && OnPage(self, rows)) {
        CValue code = Builtin(self, b_keyboard_lastkey).get();
        if (pad) {
            // 0 stands for no button pressed and is refused below.
            code = 0;
            const CValue device = Var(self, v_gp_s).get()[0];
            for (int32_t button : kAssignable)
                if (frame.call(fn_gamepad_button_check_pressed, device, button).truth()) code = button;
        }
        // Ilkey holds the last key from the moment the wait began, so the key that confirmed is
        // not taken as the new binding.
        if (code != Var(self, v_ilkey).get() && code != CValue(0)) Assign(frame, self, pad, rows, code);
    }
    frame.line(7);
    if (Var(self, v_iedit_cd).get() > CValue(0)) {
        Var(self, v_iedit_cd) -= 1;
    } else if (OnPage(self, rows) && Var(self, v_ialp).get() == CValue(1) && Global(gv_html).get() == CValue(0) &&
               Global(gv_move_press).get() > CValue(0)) {
        Var(self, v_iedit) = 1;
        // Clears the input states so that the confirm press has no further effect; the last key is
        // noted afterwards, as the value to compare new keys with.
        frame.call(fn_io_clear);
        Var(self, v_ilkey) = Builtin(self, b_keyboard_lastkey).get();
    }
    frame.line(8);
    // The draw alpha is shared state and would otherwise carry over to whatever is drawn next.
    frame.call(fn_draw_set_alpha, 1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_control_remap, self, other, argc, args);
    frame.line(1);
    // Makes the script callable through its global as a method value.
    Global(gv_scr_control_remap) = Method_New(&ScrControlRemap);
    return frame.ret();
}

GameScript g_script("scr_control_remap", &ScrControlRemap);
GameGlobalScript g_file("scr_control_remap", 10, &FileInit);

}  // namespace
