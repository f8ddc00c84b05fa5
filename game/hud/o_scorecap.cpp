// o_scorecap: the level-up panel a terminal opens when energy pays for a
// level. It holds the game (global.scorecap) while it is open; its rows are
// the four attributes and a close button, walked by the menu cursor
// global.rido. Confirm or right on an attribute buys a point, which costs the
// next level's energy (the reserve pays first) and gives a level and a skill
// point; left gives back a point bought while the panel is open. The close
// button, the back input or the select button saves the game and closes
// every panel.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kOrange = 4235519;
constexpr double kAqua = 16776960;
constexpr double kGrey = 8421504;
constexpr double kBlack = 0;
// The button sound and the texts of the panel.
constexpr int32_t kButtonSound = 12;
constexpr int32_t kTextEnergy = 186;
constexpr int32_t kTextFirstStat = 198;  // Vitality, Strength, Focus, Agility
constexpr int32_t kTextNotEnough = 206;
constexpr int32_t kTextTitle = 210;
constexpr int32_t kTextClose = 229;
// Layout, from the panel's top centre.
constexpr double kHalfW = 84;
constexpr double kHeight = 120;
constexpr double kFirstRow = 40;
constexpr double kRowStep = 12;
constexpr int32_t kCloseRow = 5;
// Frames the panel waits before it takes input, and between two left or right steps.
constexpr double kOpenWait = 10;
constexpr double kStepLock = 12;

double RowY(ZMObjectBase* self, int32_t row) {
    const double top = Builtin(self, b_y).get().real();
    if (row == kCloseRow) return top + kFirstRow + kRowStep * 4 + 8;
    return top + kFirstRow + kRowStep * (row - 1);
}

CValue Text(ScriptFrame& frame, int32_t id) { return frame.call(fn_scr_text, id); }

CValue Join(ScriptFrame& frame, std::initializer_list<CValue> parts) {
    CValue text = "";
    for (const CValue& part : parts) text += part.isString() ? part : frame.call(fn_string, part);
    return text;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_scorecap_Create_0, self, other);
    frame.line(1);
    Global(gv_scorecap) = 1;
    frame.line(2);
    frame.call(fn_scr_score_setval);
    frame.line(3);
    // The panel slides down into place.
    Var(self, v_yTar) = Builtin(self, b_y).get();
    Builtin(self, b_y) = Builtin(self, b_y).get() - CValue(48);
    Var(self, v_bought) = frame.call(fn_array_create, 5, 0);
    Var(self, v_lrLock) = 0;
    Var(self, v_openWait) = kOpenWait;
    Var(self, v_row) = Global(gv_rido).get();
}

// Buys a point of attribute `stat` for the next level's energy.
void Buy(ScriptFrame& frame, ZMObjectBase* self, int32_t stat) {
    const CValue cost = frame.call(fn_scr_get_emax, Global(gv_player_level).get());
    if ((Global(gv_player_energy).get() + Global(gv_player_reserve).get()) < cost) {
        frame.call(fn_scr_popup, Text(frame, kTextNotEnough), kOrange);
        return;
    }
    frame.call(fn_scr_energyReserve, -cost);
    Global(gv_player_stats)[stat] = Global(gv_player_stats).get()[stat] + CValue(1);
    Global(gv_player_level) = Global(gv_player_level).get() + CValue(1);
    Global(gv_player_skillpoints) = Global(gv_player_skillpoints).get() + CValue(1);
    Var(self, v_bought)[stat] = Var(self, v_bought).get()[stat] + CValue(1);
    frame.call(fn_scr_balance);
    frame.call(fn_scr_sfx, kButtonSound);
}

// Gives back a point of `stat` bought while the panel is open, with its level's energy.
void Refund(ScriptFrame& frame, ZMObjectBase* self, int32_t stat) {
    if (!(Var(self, v_bought).get()[stat] > CValue(0)) || !(Global(gv_player_skillpoints).get() > CValue(0))) return;
    Global(gv_player_level) = Global(gv_player_level).get() - CValue(1);
    frame.call(fn_scr_energyReserve, frame.call(fn_scr_get_emax, Global(gv_player_level).get()));
    Global(gv_player_stats)[stat] = Global(gv_player_stats).get()[stat] - CValue(1);
    Global(gv_player_skillpoints) = Global(gv_player_skillpoints).get() - CValue(1);
    Var(self, v_bought)[stat] = Var(self, v_bought).get()[stat] - CValue(1);
    frame.call(fn_scr_balance);
    frame.call(fn_scr_sfx, kButtonSound);
}

void Close(ScriptFrame& frame) {
    frame.call(fn_scr_sfx, kButtonSound);
    frame.call(fn_scr_save);
    Global(gv_scorecap) = 0;
    for (ZMObjectBase* panel : frame.with(obj::o_scorecap)) {
        (void)panel;
        frame.call(fn_instance_destroy);
    }
}

// The mouse picks the row it is over.
void MouseRow(ZMObjectBase* self) {
    if (!(Global(gv_mouseactive).get() > CValue(0))) return;
    const double mx = Global(gv_mousex).get().real(), my = Global(gv_mousey).get().real();
    const double x = Builtin(self, b_x).get().real();
    if (!(mx > x - kHalfW && mx < x + kHalfW)) return;
    for (int32_t row = 1; row <= kCloseRow; ++row) {
        const double ry = RowY(self, row);
        if (my > ry - 2 && my < ry + 9) Global(gv_rido) = row;
    }
}

// The inputs of this frame; true when the panel closed.
bool TakeInput(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_openWait).get() > CValue(0)) {
        Var(self, v_openWait) -= 1;
        return false;
    }
    MouseRow(self);
    const bool left = Global(gv_move_left).get() > CValue(0);
    const bool right = Global(gv_move_right).get() > CValue(0);
    // Left and right act on the row the cursor was on; a room's own cursor
    // rules may not move it sideways under the panel.
    if (left || right) Global(gv_rido) = Var(self, v_row).get();
    else Var(self, v_row) = Global(gv_rido).get();
    const int32_t row = Global(gv_rido).get().toInt();
    if (!left && !right) Var(self, v_lrLock) = 0;
    const bool step = (left || right) && !(Var(self, v_lrLock).get() > CValue(0));
    if (Var(self, v_lrLock).get() > CValue(0)) Var(self, v_lrLock) -= 1;
    if (Global(gv_move_back).get() > CValue(0) || frame.call(fn_scr_gp_select).truth() ||
        (row == kCloseRow && Global(gv_move_press).get() > CValue(0))) {
        Close(frame);
        return true;
    }
    if (row < 1 || row > 4) return false;
    if (Global(gv_move_press).get() > CValue(0) || (step && right)) Buy(frame, self, row);
    else if (step && left) Refund(frame, self, row);
    if (step) Var(self, v_lrLock) = kStepLock;
    return false;
}

void DrawPanel(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue val = Var(self, v_val).get();
    const double x = Builtin(self, b_x).get().real();
    const double top = Builtin(self, b_y).get().real();
    const int32_t rido = Global(gv_rido).get().toInt();
    frame.call(fn_scrDrawRectangle, x - kHalfW, top, x + kHalfW, top + kHeight, kBlack, 0.85);
    frame.call(fn_scrAutoFrame, x - kHalfW - 4, top - 4, x + kHalfW, top + kHeight);
    frame.call(fn_draw_text_pixel, Text(frame, kTextTitle), x, top + 6, 1, 1, kWhite, 1, 0, 0);
    const CValue req = Global(gv_player_req).get();
    const bool enough = !(val[0] < req);
    frame.call(fn_draw_text_pixel, Join(frame, {CValue("LV "), val[5]}), x - kHalfW + 8, top + 20, 1, 1, kWhite, 1, 1,
               0);
    frame.call(fn_draw_text_pixel, Join(frame, {Text(frame, kTextEnergy), CValue(" "), val[0], CValue(" / "), req}),
               x + kHalfW - 8, top + 20, 1, 1, enough ? kAqua : kGrey, 1, 2, 0);
    for (int32_t row = 1; row <= 4; ++row) {
        const double ry = RowY(self, row);
        const double colour = rido == row ? kOrange : kWhite;
        frame.call(fn_draw_text_pixel, Text(frame, kTextFirstStat + row - 1), x - kHalfW + 16, ry, 1, 1, colour, 1, 1,
                   0);
        frame.call(fn_draw_text_pixel, Join(frame, {val[row], CValue(" ("), val[8 + row], CValue(")")}),
                   x + kHalfW - 16, ry, 1, 1, colour, 1, 2, 0);
        if (rido == row) {
            frame.call(fn_draw_text_pixel, "<", x - kHalfW + 8, ry, 1, 1, colour, 1, 1, 0);
            frame.call(fn_draw_text_pixel, ">", x + kHalfW - 8, ry, 1, 1, colour, 1, 2, 0);
        }
    }
    frame.call(fn_draw_text_pixel, Join(frame, {CValue("HP "), val[6], CValue("  PSI "), val[7], CValue("  SP "), val[8]}),
               x, top + kFirstRow + kRowStep * 4 - 2, 1, 1, kGrey, 1, 0, 0);
    frame.call(fn_draw_text_pixel, Text(frame, kTextClose), x, RowY(self, kCloseRow), 1, 1,
               rido == kCloseRow ? kOrange : kWhite, 1, 0, 0);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_scorecap_Draw_0, self, other);
    frame.line(1);
    Global(gv_scorecap) = 1;
    Builtin(self, b_y) = Builtin(self, b_y).get() + (Var(self, v_yTar).get() - Builtin(self, b_y).get()) * CValue(0.25);
    frame.line(2);
    if (TakeInput(frame, self)) return;
    frame.line(3);
    frame.call(fn_scr_score_setval);
    frame.line(4);
    DrawPanel(frame, self);
}

GameEvent g_create("o_scorecap", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_scorecap", EVENT_DRAW, 0, &Draw);

}  // namespace
