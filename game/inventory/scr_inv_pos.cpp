// scr_inv_pos(row): the screen place of a grid row on the open tab, written
// into the caller's ix and iy. Tab 1 puts the equipment rows 1-10 around a
// centre column and the bag rows 11-35 in a 5 x 5 block on the right; tab 2
// puts rows 36-123 in four blocks of 22 skills. Slots are 15 px apart; places
// are offsets from the interface origin. Rows without a place write nothing.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr double kPitch = 15;

struct Offset {
    double dx, dy;  // in pitches
};
// Equipment rows 1-10 on tab 1, from the anchor above row 1.
constexpr Offset kEquipment[11] = {{0, 0},  {0, 0}, {-2, 1}, {2, 1}, {-2, 2}, {2, 2},
                                   {-2, 3}, {2, 3}, {-1, 4}, {0, 4}, {1, 4}};

// The row as a whole number, or -1 when it is none.
int32_t Whole(const CValue& row) {
    if (row.isString() || row.isUndefined() || row.isArray() || row.isObject()) return -1;
    const double d = row.real();
    if (!(d >= 0 && d <= 1000) || std::floor(d) != d) return -1;
    return static_cast<int32_t>(d);
}

void Place(ZMObjectBase* self, const CValue& x, const CValue& y) {
    Var(self, v_ix) = x;
    Var(self, v_iy) = y;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_pos, self, other, argc, args);
    int32_t row = Whole(frame.arg(0));
    frame.line(1);
    const CValue ox = frame.call(fn_scr_ui_viewpos, 0);
    const CValue oy = frame.call(fn_scr_ui_viewpos, 1);
    frame.line(2);
    CValue ax = ox + CValue(40);
    CValue ay = oy + CValue(58);
    frame.line(3);
    const CValue tab = Global(gv_inventory).get();
    if (tab == CValue(2)) {
        if (row > 57 && row <= 79) {
            ax = ox + CValue(120);
            row -= 22;
        }
        if (row > 79 && row <= 101) {
            ax = ox + CValue(200);
            row -= 44;
        }
        if (row > 101) {
            ax = ox + CValue(280);
            row -= 66;
        }
        if (row < 36 || row > 57) return frame.ret();
        const int32_t k = row - 36;
        const double dx = k < 2 ? (k == 0 ? -1 : 1) : (k - 2) % 5 - 2;
        const double dy = k < 2 ? 0 : (k - 2) / 5 + 1;
        Place(self, ax + CValue(dx * kPitch), ay + CValue(dy * kPitch));
    } else if (tab == CValue(1)) {
        ay = oy + CValue(42);
        ax = ox + CValue(48);
        if (row > 10) ax = ox + CValue(272);
        if (row < 1 || row > 35) return frame.ret();
        if (row <= 10) {
            Place(self, ax + CValue(kEquipment[row].dx * kPitch), ay + CValue(kEquipment[row].dy * kPitch));
        } else {
            const int32_t c = (row - 11) % 5, r = (row - 11) / 5;
            Place(self, ax + CValue((c - 2) * kPitch), ay + CValue(r * kPitch));
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_pos, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_pos) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_pos", &Script);
GameGlobalScript g_file("scr_inv_pos", 10, &FileInit);

}  // namespace
