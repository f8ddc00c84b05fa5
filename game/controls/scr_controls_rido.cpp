// scr_controls_rido(): moves the shared cursor global rido by the direction
// inputs, with one rule per screen (pause menu, dialogue answers, store,
// inventory, statistics, leaderboards, menu pages, save slots, score panel);
// a move locks the cursor for 12 steps, and its sound plays in the step after.
// On a menu page with no row lit the first move lights the first row.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/controls/folder_names.h"
#include "game/core/game_code.h"
#include "game/controls/controls_inventory.h"

namespace {

constexpr int32_t kLock = 12;
// The menu pages whose rows start at 16 and at 8.
constexpr int32_t kPageFromRow16 = 7, kPageFromRow8 = 9;

struct Directions {
    bool left, right, up, down;
};

// The five-row cycle of the pause menu and the score panel: up, then down.
double FiveRows(double c, const Directions& d) {
    constexpr double kUp[] = {1, 5, 1, 2, 3, 4};
    constexpr double kDown[] = {1, 2, 3, 4, 5, 1};
    auto row = [](double cell) {
        for (int32_t r = 0; r <= 5; ++r)
            if (CValue(cell) == CValue(r)) return r;
        return -1;
    };
    if (d.up && row(c) >= 0) c = kUp[row(c)];
    if (d.down && row(c) >= 0) c = kDown[row(c)];
    return c;
}

// The store's 9 by 9 grid of cells 1 to 81: up, down, right, left.
double StoreGrid(double c, const Directions& d) {
    if (d.up) c = c > 9 ? c - 9 : c + 72;
    if (d.down) c = c < 73 ? c + 9 : c - 72;
    auto at = [](double cell, double first) {
        for (int32_t r = 0; r < 9; ++r)
            if (cell == first + 9 * r) return true;
        return false;
    };
    if (d.right) c = at(c, 9) ? c - 8 : c + 1;
    if (d.left) c = at(c, 1) ? c + 8 : c - 1;
    return c;
}

// The statistics room: rows 1-8, 9-16, 17-23 and the pair 24, 25 below.
double StatsGrid(double c, const Directions& d) {
    if (d.left) {
        if (c == 1) c = 8;
        else if (c == 9) c = 16;
        else if (c == 17) c = 23;
        else if (c == 24) c = 25;
        else if (c == 25) c = 24;
        else c -= 1;
    }
    if (d.right) {
        if (c == 8) c = 1;
        else if (c == 16) c = 9;
        else if (c == 23) c = 17;
        else if (c == 24) c = 25;
        else if (c == 25) c = 24;
        else c += 1;
    }
    if (d.up) {
        if (c >= 1 && c <= 7 && c == static_cast<int32_t>(c)) c += 16;
        else if (c == 8) c = 16;
        else if (c == 24) c = 17;
        else if (c == 25) c = 23;
        else c -= 8;
    }
    if (d.down) {
        if (c >= 17 && c <= 23 && c == static_cast<int32_t>(c)) c = 24;
        else if (c == 24) c = 1;
        else if (c == 25) c = 8;
        else c += 8;
    }
    return c;
}

// The save-slot screen: left, right, then one step up or down.
double SaveSlots(double c, const Directions& d) {
    constexpr double kMap[7][3] = {{1, 1, 1}, {4, 2, 5}, {2, 3, 5}, {2, 4, 6}, {3, 1, 6}, {6, 6, 1}, {5, 5, 4}};
    auto apply = [&](int32_t column) {
        for (int32_t r = 0; r <= 6; ++r)
            if (CValue(c) == CValue(r)) {
                c = kMap[r][column];
                return;
            }
    };
    if (d.left) apply(0);
    if (d.right) apply(1);
    if (d.up || d.down) apply(2);
    return c;
}

// The number of rows of a menu page.
double GroupMax(const CValue& group) {
    const double console = Global(gv_console).get().real();
    switch (group.toInt()) {
        case 1: return 4 - console;
        case 2: return 4;
        case 3: return 6;
        case 4: return 3;
        case 5: return 1;
        case 6: return 4 - console;
        case 7: return 17;
        case 8: return 3;
        case 9: return 9;
        case 10: {
            const double flags = Global(gv_html).get().real() + Global(gv_switch_os).get().real();
            return 6 - (flags > 0 ? 1 : (flags < 0 ? -1 : 0));
        }
        default: return 3;
    }
}

// The menu room: sideways moves on the option pages, then up and down.
void MenuPage(ScriptFrame& frame, ZMObjectBase* self, const Directions& d) {
    const CValue group = Global(gv_menu_group).get();
    const bool whole = group == CValue(group.toInt());
    const double max = whole ? GroupMax(group) : 3;
    Var(self, v_groupmax) = max;
    double c = Global(gv_rido).get().real();
    const double console = Global(gv_console).get().real();
    if (d.left || d.right) {
        if (group == CValue(6) && CValue(c) != CValue(1 + 4 * console)) {
            if (d.right) c = c < 4 - console ? c + 1 : 2 - console;
            if (d.left) c = c > 2 - console ? c - 1 : 4 - console;
        } else if (group > CValue(5)) {
            if (c >= max - 1) {
                c = CValue(c) == CValue(max) ? max - 1 : max;
            } else {
                CValue icell = Var(self, v_icell).get();
                if (d.right) {
                    Var(self, v_icell) = icell < CValue(2) ? icell + CValue(1) : CValue(0);
                    frame.call(fn_scr_save_options);
                    Var(self, v_ridlock) = kLock;
                }
                icell = Var(self, v_icell).get();
                if (d.left) {
                    Var(self, v_icell) = icell > CValue(0) ? icell - CValue(1) : CValue(2);
                    frame.call(fn_scr_save_options);
                    Var(self, v_ridlock) = kLock;
                }
            }
        }
    }
    // A page opens with no row lit (0): the first move lights its first row
    // rather than wrapping round to its last one (the main page's quit row).
    // Pages 7 and 9 hold their rows further down and keep the wrap.
    const bool unlit = CValue(c) == CValue(0) && group != CValue(kPageFromRow16) && group != CValue(kPageFromRow8);
    if (unlit && (d.up || d.down)) {
        c = 1;
    } else {
        if (d.up) c = c > 1 ? c - 1 : max;
        if (d.down) c = c < max ? c + 1 : 1;
    }
    if (CValue(c) != Global(gv_rido).get()) Global(gv_rido) = c;
    frame.call(fn_scr_controls_rido_volume);
}

RValue ScrControlsRido(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_controls_rido, self, other, argc, args);
    frame.line(1);
    const CValue start = Global(gv_rido).get();
    bool done = false;
    const Directions d{Global(gv_move_left).get() > CValue(0), Global(gv_move_right).get() > CValue(0),
                       Global(gv_move_up).get() > CValue(0), Global(gv_move_down).get() > CValue(0)};
    frame.line(2);
    if (Var(self, v_ridlock).get() > CValue(0)) {
        Var(self, v_ridlock) -= 1;
        if (!d.left && !d.right && !d.up && !d.down) Var(self, v_ridlock) = 0;
        if (Var(self, v_ridset).get() != Global(gv_rido).get()) {
            frame.call(fn_scr_sfx, snd::snd_147);
            Var(self, v_ridset) = Global(gv_rido).get();
        }
    }
    frame.line(3);
    if (Var(self, v_ridlock).get() >= CValue(1)) return frame.ret();
    frame.line(4);
    auto move = [&](double (*rule)(double, const Directions&)) {
        const double c = Global(gv_rido).get().real();
        const double moved = rule(c, d);
        if (moved != c) Global(gv_rido) = moved;
    };
    if (Global(gv_stage).get() > CValue(0)) {
        bool free = true;
        if (Global(gv_pause).get() > CValue(0) && !done && free) {
            move(&FiveRows);
            frame.call(fn_scr_controls_rido_volume);
            done = true;
            free = false;
        }
        frame.line(5);
        const CValue dialog = Global(gv_dialog).get();
        const bool shown = !(dialog.isString() && dialog.text()[0] == '\0');
        if (Global(gv_conversation).get() > CValue(0) && shown) {
            const CValue last = Var(self, v_answerOptions).get() - CValue(1);
            frame.call(fn_scrControlConvMouse, last);
            CValue c = Global(gv_rido).get();
            if (d.down) c = c < last ? c + CValue(1) : CValue(0);
            if (d.up) c = c > CValue(0) ? c - CValue(1) : last;
            if (c != Global(gv_rido).get()) Global(gv_rido) = c;
            free = false;
        }
        frame.line(6);
        if (Global(gv_store_open).get() > CValue(0) && free) {
            move(&StoreGrid);
            free = false;
        }
        frame.line(7);
        if (free) Controls_InventoryCursor(frame, self, &done);
    }
    frame.line(8);
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stats)) move(&StatsGrid);
    if (room == CValue(rm::rm_leaderboards) && Global(gv_rido).get() == CValue(0)) Global(gv_rido) = 1;
    if (room == CValue(rm::rm_menu)) MenuPage(frame, self, d);
    if (room == CValue(rm::rm_saveslot)) move(&SaveSlots);
    frame.line(9);
    if (Global(gv_scorecap).get() == CValue(1)) move(&FiveRows);
    frame.line(10);
    if (Global(gv_rido).get() != start) Var(self, v_ridlock) = kLock;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_controls_rido, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_controls_rido) = Method_New(&ScrControlsRido);
    return frame.ret();
}

GameScript g_script("scr_controls_rido", &ScrControlsRido);
GameGlobalScript g_file("scr_controls_rido", 10, &FileInit);

}  // namespace
