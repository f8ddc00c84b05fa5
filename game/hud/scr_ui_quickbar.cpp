// scr_ui_quickbar(alpha): the four quick-bar slots bottom left, as a row on
// keys or around the d-pad on a pad; slots 1-3 show an assigned item with its
// amount, slot 4 the healing charges. A slot's key or d-pad direction uses its
// item here, then locks the slot while its flash fades.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Draws the bar and handles its input in the same pass. ScrUiQuickbar picks the layout and works
// out `hold`, then DrawSlot reads each slot's item, draws it, steps its counter and tests for a
// press. The counters in qbframe, one per slot number, serve both as the lock and as the strength
// of the flash. They step only when their slot is drawn, so they stand still while the bar is
// hidden.
constexpr double kWhite = 16777215;
constexpr double kPurple = 8388736;
constexpr int32_t kFirstCharge = 76;
constexpr int32_t kCooldownCover = 82;

// `key` and `direction` name variables that are looked up on the calling instance at each draw.
struct Slot {
    const GameVariable* key;
    const GameVariable* direction;
    double padX, padY;  // offsets around the d-pad picture
};

// Entry 0 is a filler so that slot numbers 1 to 4 index directly; its null pointers must not be
// dereferenced.
const Slot kSlots[5] = {
    {nullptr, nullptr, 0, 0},
    {&v_kbn1, &v_gpdpl, 0, -15},
    {&v_kbn2, &v_gpdpu, 15, -30},
    {&v_kbn3, &v_gpdpr, 30, -15},
    {&v_kbn4, &v_gpdpd, 15, 0},
};

void Sprite(ScriptFrame& frame, int32_t sprite, const CValue& image, double x, double y, const CValue& scale,
            const CValue& colour, const CValue& alpha) {
    frame.call(fn_draw_sprite_ext, sprite, image, x, y, scale, scale, 0, colour, alpha);
}

// Draws one slot and uses its item when asked; `charges` marks slot 4.
void DrawSlot(ScriptFrame& frame, ZMObjectBase* self, int32_t n, double sx, double sy, const CValue& alpha,
              double hold, bool charges) {
    const CValue quickbar = Global(gv_quickbar).get();
    CValue item, amount, tint;
    double lock = 16, fade = 30;
    if (charges) {
        amount = quickbar[4];
        // The icon follows the number of charges: 3 charges give item 79, none gives 76.
        item = CValue(kFirstCharge) + amount;
        tint = kPurple;
        lock = fade = 90;
    } else {
        item = quickbar[n];
        const CValue row = frame.call(fn_scr_inv_get_itemslot, item);
        Var(self, v_qbit1) = row;
        const CValue rows = Global(gv_invdata).get();
        // Row 0 means the item has no row in the grid, so the amount is 0; otherwise column 3 of
        // its row holds it.
        amount = row == CValue(0) ? CValue(0) : CValue(rows[row.toInt()][3]);
        const CValue items = Global(gv_itemdata).get();
        const CValue rarity = items[item.toInt()][1];
        const CValue colours = Global(gv_itemcolor).get();
        tint = colours[rarity.toInt()];
    }
    Var(self, v_qbit2) = item;
    Var(self, v_qbit3) = amount;

    double glow = 0;
    if (amount > CValue(0)) {
        glow = 0.6;
        Sprite(frame, spr::item_icons, 0, sx, sy, 1, kWhite, alpha);
        Sprite(frame, spr::item_icons, 0, sx, sy, 1, tint, CValue(0.3) * alpha);
    }
    // With none left the icon is drawn at 0.4 of the alpha, otherwise at the full 0.4 + 0.6.
    Sprite(frame, spr::item_icons, item, sx, sy, 1, kWhite, CValue(0.4 + glow) * alpha);
    frame.call(fn_draw_number, amount, sx + 4, sy, kWhite, CValue(0.9) * alpha, CValue());

    const CValue counter = Var(self, v_qbframe)[n];
    if (counter > CValue(0)) {
        // On slots 1-3 the lock of 16 is shorter than the fade length of 30, so their flash starts
        // at 16/30, about half strength, and grows the icon by about 11 percent. Slot 4 uses 90
        // for both and starts at full strength.
        const CValue t = counter / CValue(fade);
        Var(self, v_qbframe)[n] = counter - CValue(1);
        Sprite(frame, spr::quickbar_flash, 1, sx, sy, CValue(1) + CValue(0.2) * t, kWhite, t * alpha);
    }

    const CValue pads = Var(self, v_gp_s).get();
    const CValue directions = Var(self, *kSlots[n].direction).get();
    const CValue direction = directions[pads[0].toInt()];
    // The d-pad needs the hold as well: 1 + 1 passes, while a direction alone gives 0 + 1, which
    // is not above 1. The key works without it.
    const bool pressed = Var(self, *kSlots[n].key).get() > CValue(0) || CValue(hold) + direction > CValue(1);
    // The counter is read again because it was stepped above: a counter of 1 is now 0, and the
    // slot can be used in this same call.
    if (Global(gv_inventory).get() == CValue(0) && amount > CValue(0) && Var(self, v_qbframe)[n] < CValue(1) &&
        pressed) {
        Var(self, v_qbframe)[n] = lock;
        frame.call(fn_scr_inv_useitem, item, 0);
    }

    // The cover changes only the picture; the press test above does not look at gv_healCd. Seconds
    // are rounded down, so 150 steps at a room speed of 60 show 2.
    if (!charges && (item == CValue(7) || item == CValue(8) || item == CValue(9)) &&
        Global(gv_healCd).get() > CValue(0)) {
        Sprite(frame, spr::item_icons, kCooldownCover, sx, sy, 1, kWhite, 0.9);
        const double seconds =
            std::floor((Global(gv_healCd).get() / Builtin(self, b_room_speed).get()).real());
        frame.call(fn_draw_number, seconds, sx + 4, sy, kWhite, 1, 1);
    }
}

RValue ScrUiQuickbar(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_quickbar, self, other, argc, args);
    const CValue& alpha = frame.arg(0);
    frame.line(1);
    // At gv_inventory 1 the bar is still drawn, but DrawSlot accepts a use only at 0.
    if (Global(gv_dialog).get() != CValue("") || !(Global(gv_inventory).get() < CValue(2))) return frame.ret();
    frame.line(2);
    const double x = 10;
    const double y = (Global(gv_setgui_h).get() - CValue(10)).real();
    frame.line(3);
    const CValue dpad = Global(gv_control_dpad).get();
    double hold = Global(gv_butLbHold).get().real();
    // Without d-pad mode no hold button is needed, so the hold counts as given and a direction
    // alone uses the slot.
    if (dpad == CValue(0)) hold = 1;
    frame.line(4);
    const bool pad = Global(gv_control_input).get() == CValue(2);
    if (pad) {
        int32_t picture = Global(gv_switch_os).get() > CValue(0) || Global(gv_control_gptype).get() == CValue(2) ? 3 : 0;
        if (dpad == CValue(0)) picture = 4;
        frame.call(fn_draw_sprite, spr::pad_quick_bar, picture, x, y);
        if (hold > 0 && dpad > CValue(0)) frame.call(fn_draw_sprite, spr::pad_quick_bar, 1, x, y);
    } else {
        frame.call(fn_draw_sprite, spr::keyboard_quick_bar_frame, 0, x, y);
    }
    frame.line(5);
    for (int32_t n = 1; n <= 4; ++n) {
        // On keys the slots sit 15 px apart, at x 10, 25, 40 and 55.
        const double sx = pad ? x + kSlots[n].padX : x + 15 * (n - 1);
        const double sy = pad ? y + kSlots[n].padY : y;
        // Slot 4 is drawn even with no charges; an unassigned slot 1-3 is skipped whole, its
        // counter included.
        if (n < 4 && !(Global(gv_quickbar).get()[n] > CValue(0))) continue;
        DrawSlot(frame, self, n, sx, sy, alpha, hold, n == 4);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_quickbar, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_quickbar) = Method_New(&ScrUiQuickbar);
    return frame.ret();
}

GameScript g_script("scr_ui_quickbar", &ScrUiQuickbar);
GameGlobalScript g_file("scr_ui_quickbar", 10, &FileInit);

}  // namespace
