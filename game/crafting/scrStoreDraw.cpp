// scrStoreDraw(): the storage screen of a store terminal, run by the store's
// Draw End event once per frame: opens and settles the screen, draws the
// 9 x 9 grid of item ids 1-81 (the storage side or the bag side), and takes
// one unit into the bag, recycles one stored unit for energy (two presses) or
// stores one unit from the bag. Closing asks for a save.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/crafting/crafting_storage.h"
#include "game/crafting/folder_names.h"
#include "game/crafting/store_grid.h"
#include "game/inventory/inv_grid.h"

namespace {

// Runs the store screen as a fixed order of steps over variables on the store instance and some
// globals, above all rido, the selected cell, and storemode, the side shown. Script collects the
// presses, lets OpenFrame or ClosedFrame change the state, draws arrows, prompts and grid, and
// passes the presses to SelectedCell last. Early returns cut the order short while a side change
// settles, while the store is closed and while the grid unfolds, so no recycle, take or store
// happens then. Recycle and TakeOrStore move one unit per press.
constexpr double kWhite = 16777215;
constexpr double kOrange = 4235519;
constexpr double kSilver = 12632256;
constexpr double kAqua = 16776960;
constexpr double kCursorLock = 12;  // steps the controls' cursor waits after a move

bool Above0(const NameSlot& global) { return Global(global).get() > CValue(0); }
bool Is0(const NameSlot& global) { return Global(global).get() == CValue(0); }

// The values one frame of the screen works with.
struct Store {
    // A reference to the frame object of the running script, so a Store must not outlive the call
    // that made it.
    ScriptFrame& frame;
    ZMObjectBase* self;
    CValue x, y;
    // Read live from the instance, not kept in the struct: a click in SideArrows changes the side
    // for every later step of the same frame.
    bool storageSide() const { return Var(self, v_storemode).get() == CValue(0); }
    // Exact equality works because OpenFrame cuts display_h to the maximum when a step goes past
    // it.
    bool full() const { return Var(self, v_display_h).get() == Var(self, v_display_hMax).get(); }

    // Units of item i on the side shown: the storage's count, or the bag's (rows 11-45).
    CValue amount(int32_t i) {
        if (storageSide()) return Storage_Get(i, 0);
        // The last argument is 1 here but 0 in TakeOrStore, which looks at fewer rows. A cell can
        // therefore show units that a store press does not move.
        return frame.call(fn_scr_inv_get_amount_inventory, i, 1);
    }
    void sprite(int32_t sprite, const CValue& image, const CValue& px, const CValue& py) {
        frame.call(fn_draw_sprite, sprite, image, px, py);
    }
    // The vertical scale is fixed at 1; only the width can be scaled or mirrored, as the hScale
    // backdrop does.
    void sprite(const CValue& sprite, const CValue& image, const CValue& px, const CValue& py, const CValue& xscale,
                const CValue& angle, const CValue& colour, const CValue& alpha) {
        frame.call(fn_draw_sprite_ext, sprite, image, px, py, xscale, 1, angle, colour, alpha);
    }
    void text(const CValue& text, const CValue& px, const CValue& py, double align) {
        frame.call(fn_draw_text_pixel, text, px, py, 1, 1, kWhite, 1, align, 0);
    }
};

// Step 1: the title and prompts wait four frames after the grid has opened.
void Readiness(ZMObjectBase* self) {
    // An unfinished unfolding or a side not yet taken over by OpenFrame starts the wait again.
    // Once both are settled, the counter goes 4, 3, 2, 1, 0 and the frame after that sets
    // storeReady.
    if (Var(self, v_display_h).get() < Var(self, v_display_hMax).get() ||
        Var(self, v_storeset).get() != Var(self, v_storemode).get()) {
        Var(self, v_storeCd) = 4;
        Var(self, v_storeReady) = 0;
    } else if (Var(self, v_storeCd).get() > CValue(0)) {
        Var(self, v_storeCd) -= 1;
    } else {
        Var(self, v_storeReady) = 1;
    }
}

// Step 8: a frame of the open screen; the closing inputs close it.
void OpenFrame(Store& s) {
    ScriptFrame& frame = s.frame;
    ZMObjectBase* self = s.self;
    // Only the closed sprite is replaced, so an opening that is already playing is not restarted
    // each frame.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::store_closed)) Builtin(self, b_sprite_index) = spr::store_opening;
    // A new side folds the grid to height 0 for one frame, and recording it in storeset lets the
    // next frame start unfolding again.
    if (Var(self, v_storeset).get() != Var(self, v_storemode).get()) {
        Var(self, v_display_h) = 0;
        Var(self, v_storeset) = Var(self, v_storemode).get();
    } else {
        // The height grows by 4 a frame and is then cut to the maximum: with a maximum of 130, 128
        // becomes 132 and then 130. Without the cut, full() might never hold.
        Var(self, v_display_h) += 4;
        if (Var(self, v_display_h).get() > Var(self, v_display_hMax).get())
            Var(self, v_display_h) = Var(self, v_display_hMax).get();
        const CValue h = Var(self, v_hScale).get();
        // hScale eases towards -1 on the bag side and towards 1 on the storage side, which turns
        // the backdrop over gradually instead of in one jump.
        if (!s.storageSide() && h > CValue(-1)) Var(self, v_hScale) = frame.call(fn_scrLerpWox, h, -1, 0.2, 0.1);
        if (s.storageSide() && h < CValue(1)) Var(self, v_hScale) = frame.call(fn_scrLerpWox, h, 1, 0.2, 0.1);
    }
    // ClosedFrame sets ridoCheck, so the selection is brought into 1-81 once per opening. Later
    // the mouse may set it to 0 without being overruled here.
    if (Var(self, v_ridoCheck).get() == CValue(1)) {
        const CValue rido = Global(gv_rido).get();
        if (rido < CValue(1) || rido > CValue(81)) Global(gv_rido) = 1;
        Var(self, v_ridoCheck) = 0;
    }
    // Any one of these inputs closes the screen. Script tests store_open again after this
    // function, so the closing frame ends before the grid and the unit actions.
    if (frame.call(fn_keyboard_check_pressed, 27).truth() || Above0(v_move_back) || Above0(v_inventory) ||
        Above0(v_pause)) {
        frame.call(fn_scr_sfx, 25);
        frame.call(fn_scr_save);
        Global(gv_store_open) = 0;
        Global(gv_stop) = 0;
    }
}

// Step 9: a frame of the closed store; the player on it pressing up opens it.
void ClosedFrame(Store& s) {
    ScriptFrame& frame = s.frame;
    ZMObjectBase* self = s.self;
    Var(self, v_ridoCheck) = 1;
    if (Builtin(self, b_sprite_index).get() == CValue(spr::store_open)) Builtin(self, b_sprite_index) = spr::store_closing;
    // While closed, the height creeps up by 0.2 a frame until it reaches 64, which takes about 320
    // frames from 0; a greater height is left as it is.
    if (Var(self, v_display_h).get() < CValue(64)) Var(self, v_display_h) += 0.2;
    // Needs the player on the store, up pressed and the inventory closed, all in the same frame.
    if (frame.call(fn_place_meeting, s.x, s.y, obj::o_player).truth() && Above0(v_move_up) && Is0(v_inventory)) {
        frame.call(fn_scr_sfx, 24);
        Global(gv_rido) = 1;
        Global(gv_store_open) = 1;
        // The press that opens the screen is not also a cursor move: the
        // controls' cursor waits as after a move of its own.
        for (ZMObjectBase* control : frame.with(obj::o_control)) {
            Var(control, v_ridlock) = kCursorLock;
            Var(control, v_ridset) = 1;
        }
    }
}

// Step 11: the side arrows, hovered and clicked with the mouse.
void SideArrows(Store& s) {
    ZMObjectBase* self = s.self;
    bool hovered = false;
    // The arrows react only to an active mouse off the console; in all other cases they are drawn
    // in their plain colour.
    if (Above0(v_mouseactive) && Is0(v_console)) {
        const CValue mx = Global(gv_mousex).get();
        const CValue my = Global(gv_mousey).get();
        const bool rows = s.y - CValue(144) < my && my < s.y - CValue(124);
        // The left arrow works on the bag side and the right one on the storage side. Their x
        // ranges do not overlap, so a click that switches to the storage here cannot be switched
        // back by the test below.
        if (!s.storageSide() && rows && s.x - CValue(77) < mx && mx < s.x - CValue(61)) {
            hovered = true;
            if (Above0(v_move_press_mouse)) Var(self, v_storemode) = 0;
        }
        if (s.storageSide() && rows && s.x + CValue(61) < mx && mx < s.x + CValue(77)) {
            hovered = true;
            if (Above0(v_move_press_mouse)) Var(self, v_storemode) = 1;
        }
    }
    // The offset picks a pair of images and storemode the one within it: offset 4 on the bag side
    // gives image 5. If both tests hold, the second one wins.
    double offset = 0;
    if (Above0(v_console) || Global(gv_control_input).get() == CValue(2)) {
        if (Above0(v_switch_os) || Global(gv_control_gptype).get() == CValue(2)) offset = 2;
        if (Above0(v_xboxone) || Global(gv_control_gptype).get() == CValue(0)) offset = 4;
    }
    s.sprite(spr::spr_278, Var(self, v_storemode).get() + CValue(offset), s.x, s.y - CValue(164), 1, 0,
             hovered ? kAqua : kWhite, CValue(0.6) + CValue(0.4) * Global(gv_blink3).get());
}

// Step 12: the recycle, action and close prompts under the grid.
void Prompts(Store& s, const CValue& icons, int32_t selected, const CValue& price) {
    ZMObjectBase* self = s.self;
    // All prompt heights hang on b, which follows display_h, so the prompts keep their distance to
    // the edge of the unfolded grid.
    const CValue b = s.y - Var(self, v_display_h).get() + CValue(8);
    const CValue amount = s.amount(selected);
    const bool pad = Global(gv_control_input).get() == CValue(2) || !Is0(v_console);
    // Script leaves the price at 0 for an empty or unselected cell, and then no recycle prompt
    // appears.
    if (selected > 0 && amount > CValue(0) && s.storageSide() && price > CValue(0)) {
        s.sprite(icons, pad ? 2 : 1, s.x + CValue(74), b - CValue(48), 1, 0, kWhite, 1);
        s.sprite(spr::spr_948, 0, s.x + CValue(92), b - CValue(47));
        s.text(s.frame.call(fn_string, price) + CValue(" ") + Var(self, v_txtEnergy).get(), s.x + CValue(112),
               b - CValue(51), 1);
    }
    // On this platform images 0 and 3 change places, so the action and close prompts swap their
    // button pictures.
    const bool swapped = Above0(v_switch_os);
    s.sprite(icons, swapped ? 3 : 0, s.x + CValue(74), b - CValue(32), 1, 0, kWhite, 1);
    s.text(Var(self, s.storageSide() ? v_txtTake : v_txtStore).get(), s.x + CValue(84), b - CValue(35), 1);
    s.sprite(icons, swapped ? 0 : 3, s.x + CValue(74), b - CValue(16), 1, 0, kWhite, 1);
    s.text(Var(self, v_txtClose).get(), s.x + CValue(84), b - CValue(19), 1);
}

// The rarity a cell shows: the item table's, else the held copy's.
CValue CellRarity(Store& s, int32_t i) {
    // A rarity in the item table wins. At 0 the quality of the stored copy decides on the storage
    // side, and that of the copy in the bag row found for the item on the bag side; a stored
    // quality of 0 leaves 0.
    CValue q = Inv_ItemData(i, 1);
    if (q != CValue(0)) return q;
    if (s.storageSide()) {
        const CValue kept = Storage_Get(i, 1);
        return kept != CValue(0) ? kept : q;
    }
    return Inv_Cell(s.frame.call(fn_scr_inv_get_itemslot, i).toInt(), 4);
}

// Step 13: mouse picking and the 81 cells, from 81 down to 1.
void Grid(Store& s, int32_t selected) {
    ScriptFrame& frame = s.frame;
    ZMObjectBase* self = s.self;
    // Any direction input switches the mouse off, otherwise a resting pointer would pull the
    // cursor straight back to its own cell.
    if (Global(gv_move_down).get() + Global(gv_move_up).get() + Global(gv_move_left).get() +
            Global(gv_move_right).get() > CValue(0))
        Global(gv_mouseactive) = 0;
    // The same height and 48 pixels are taken off in SelectedCell; the two must agree, or the
    // cursor would not sit on its cell.
    const CValue lift = Var(self, v_display_h).get() + CValue(48);
    const CValue colours = Global(gv_itemcolor).get();
    for (int32_t i = 81; i >= 1; --i) {
        const CValue cx = s.x + CValue(StoreGrid_OffsetX(i));
        const CValue cy = s.y + CValue(StoreGrid_OffsetY(i));
        const CValue dy = cy - lift;
        if (Above0(v_mouseactive)) {
            const CValue mx = Global(gv_mousex).get();
            const CValue my = Global(gv_mousey).get();
            // The grid field is fixed at 122 by 122 pixels above the store. Inside it a cell is
            // picked from less than 6 pixels around its centre, and between cells the last
            // selection stays; outside it the selection becomes 0, which stops SelectedCell from
            // acting.
            if (s.x - CValue(61) < mx && mx < s.x + CValue(61) && s.y - CValue(170) < my && my < s.y - CValue(48)) {
                if (std::fabs((mx - cx).real()) < 6 && std::fabs((my - dy).real()) < 6) Global(gv_rido) = i;
            } else {
                Global(gv_rido) = 0;
            }
        }
        const CValue amount = s.amount(i);
        // A cell without units still shows its icon, faint and orange, but gets no tile, rarity
        // tint or number.
        if (amount == CValue(0)) {
            Var(self, v_cco) = kOrange;
            Var(self, v_cca) = 0.4;
        } else {
            Var(self, v_cco) = kWhite;
            Var(self, v_cca) = 0.8;
            const CValue alpha = Var(self, v_gridAlpha).get();
            s.sprite(spr::item_icons, 0, cx, dy, 1, 0, kWhite, alpha);
            const CValue tint = colours[CellRarity(s, i).toInt()];
            // The same tile is drawn a second time in the rarity colour at 0.3, as a tint over the
            // white one.
            s.sprite(spr::item_icons, 0, cx, dy, 1, 0, tint, 0.3);
            if (Global(gv_rido).get() == CValue(i) && s.full())
                frame.call(fn_scrInvItemStats, selected, s.x - CValue(112), s.y - lift - CValue(16), tint, alpha);
        }
        // The cell number is the item id and also the image index of its icon, so the three have
        // to stay aligned.
        s.sprite(spr::item_icons, i, cx, dy, 1, 0, Var(self, v_cco).get(), Var(self, v_cca).get());
        if (amount > CValue(0)) frame.call(fn_draw_number, amount, cx + CValue(4), dy + CValue(3), kWhite,
                                           Var(self, v_cca).get(), CValue());
    }
}

// Step 15: a recycle press; the second press on the same cell recycles one
// stored unit for the price the prompt shows.
void Recycle(Store& s, int32_t v) {
    ScriptFrame& frame = s.frame;
    ZMObjectBase* self = s.self;
    // The count is checked here again, so a press on the bag side or on an empty cell neither arms
    // nor recycles.
    if (!(s.storageSide() && Storage_Get(v, 0) > CValue(0))) return;
    // The first press only arms the recycling. Moving the cursor sets confirm2 back to 0, so the
    // second press has to come on the same cell.
    if (Var(self, v_confirm2).get() == CValue(0)) {
        Var(self, v_confirm2) = 1;
        return;
    }
    // Only entry 0, the count, is lowered; the quality in entry 1 is still needed for the price
    // below. With 3 units stored, arming leaves 3 and the second press leaves 2.
    Storage_Set(v, 0, Storage_Get(v, 0) - CValue(1));
    const CValue price = frame.call(fn_scr_inv_get_price, v, Storage_Get(v, 1));
    Global(gv_player_energy) += price;
    Global(gv_player_energybuff) += price;
    frame.call(fn_scr_popup,
               frame.call(fn_string, Inv_ItemData(v, 0)) + CValue(" ") + frame.call(fn_scr_text, 225) +
                   CValue(" - ") + frame.call(fn_string, price) + CValue(" ") + frame.call(fn_scr_text, 186) +
                   CValue(" ") + frame.call(fn_scr_text, 226),
               kWhite);
    frame.call(fn_scr_sfx, 126);
    // Disarmed again, so the next unit needs two presses of its own.
    Var(self, v_confirm2) = 0;
}

// Step 16: take one stored unit into the bag, or store one unit from the bag
// (rows 11-35). A unit the storage refuses stays in the bag.
void TakeOrStore(Store& s, int32_t v) {
    ScriptFrame& frame = s.frame;
    if (s.storageSide() && Storage_Get(v, 0) > CValue(0)) {
        // A result of 0 means the bag did not take the unit: the player gets a sound and a
        // message, and the stored count stays. The count drops only after a successful add, so a
        // full bag costs nothing.
        if (frame.call(fn_scr_inv_add, v, Storage_Get(v, 1)) == CValue(0)) {
            frame.call(fn_scr_sfx, 1);
            frame.call(fn_scr_popup, frame.call(fn_scr_text, 3), kOrange);
        } else {
            frame.call(fn_scr_sfx, 19);
            frame.call(fn_scr_popup, Var(s.self, v_itex2).get(), kSilver);
            Storage_Set(v, 0, Storage_Get(v, 0) - CValue(1));
        }
    }
    if (!s.storageSide() && frame.call(fn_scr_inv_get_amount_inventory, v, 0) > CValue(0)) {
        if (DebugLog_On())
            frame.call(fn_scr_debug_message, CValue("STORE SLOT: ") + frame.call(fn_string, v) + CValue(" ITEM: ") +
                                             frame.call(fn_string, Inv_Cell(v, 2)) + CValue(" QUALITY: ") +
                                             frame.call(fn_string, Inv_Cell(v, 4)) + CValue(" TO STORAGE SLOT: ") +
                                             frame.call(fn_string, v));
        // v is the item id while row is the bag row that holds it; the quality and the deletion
        // need the row.
        const int32_t row = frame.call(fn_scr_inv_get_itemslot, v).toInt();
        // Deleting hangs on the result of the store call, so the two always run in this order.
        if (frame.call(fn_scr_inv_store, v, Inv_Cell(row, 4)).truth()) frame.call(fn_scr_inv_delete_slot, row);
    }
}

// Step 14: the selected cell's cursor or empty mark, then its actions.
void SelectedCell(Store& s, bool recyclePressed, bool takePressed) {
    ZMObjectBase* self = s.self;
    const CValue rido = Global(gv_rido).get();
    // A selection of 0, as the mouse sets it outside the grid field, ends here, so presses made
    // out there do nothing.
    if (!(rido > CValue(0) && rido < CValue(82))) return;
    const int32_t v = rido.toInt();
    // The mouse may have moved the cursor in this frame's grid pass: that move
    // cancels a pending recycle too, before any press of this frame counts.
    if (Var(self, v_ridoCon).get() != rido) {
        Var(self, v_confirm2) = 0;
        Var(self, v_ridoCon) = rido;
    }
    const CValue px = s.x + CValue(StoreGrid_OffsetX(rido));
    const CValue py = s.y + CValue(StoreGrid_OffsetY(rido)) - Var(self, v_display_h).get() - CValue(48);
    if (Var(self, v_confirm2).get() == CValue(0)) {
        // Adding 0.2 a frame and rounding moves the cursor to its next image about every five
        // frames. The counter stands still while a recycle is armed, when the blinking mark
        // replaces the cursor.
        Var(self, v_iminc) += 0.2;
        const double image = std::nearbyint(Var(self, v_iminc).get().real());
        s.sprite(spr::spr_1015, image, px, py, 1, s.storageSide() ? 0 : 180, kWhite, 1);
    }
    // An empty cell gets its mark and returns before either press can act on it.
    if (s.amount(v) == CValue(0)) {
        s.sprite(spr::inventory_highlight_selected, 2, px, py);
        return;
    }
    if (Var(self, v_confirm2).get() > CValue(0))
        s.sprite(spr::spr_948, 0, px, py, 1, 0, kWhite, Global(gv_blink3).get());
    // If both presses fall in one frame, recycling runs first. TakeOrStore reads the stored count
    // again, so a last unit that was just recycled cannot be taken as well.
    if (recyclePressed) Recycle(s, v);
    if (takePressed) TakeOrStore(s, v);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrStoreDraw, self, other, argc, args);
    // The position is read once here and serves the whole frame, for drawing as well as for the
    // mouse areas.
    Store s{frame, self, Builtin(self, b_x).get(), Builtin(self, b_y).get()};
    const CValue backdropY = s.y - CValue(112);
    frame.line(1);
    Readiness(self);
    frame.line(2);
    if (Above0(v_store_open)) {
        s.sprite(spr::spr_861, 0, s.x, backdropY, 1, 0, kWhite, 1);
        s.sprite(spr::spr_276, 0, s.x, backdropY, Var(self, v_hScale).get(), 0, kWhite, 1);
    }
    frame.line(3);
    // After a side change the frame stops here with only the backdrop drawn. With ac_wait at 10,
    // ten frames count down and the eleventh takes over the new side; the steps below run again
    // from the twelfth. This keeps the click that changed sides from acting on the grid.
    if (Var(self, v_ac_set).get() != Var(self, v_storemode).get()) {
        if (Var(self, v_ac_wait).get() > CValue(0))
            Var(self, v_ac_wait) -= 1;
        else
            Var(self, v_ac_set) = Var(self, v_storemode).get();
        return frame.ret();
    }
    frame.line(4);
    const bool desktop = Is0(v_console);
    const bool mouse = desktop && Above0(v_mouseactive);
    // Pad button, key and mouse are summed as numbers, so any one of them is enough. The key
    // counts only off the console, and the mouse button only while the mouse is active there.
    const bool recyclePressed =
        Global(gv_buttons_y).get().real() + (desktop && frame.call(fn_keyboard_check_pressed, 16).truth() ? 1 : 0) +
            (mouse && frame.call(fn_mouse_check_button_pressed, 2).truth() ? 1 : 0) > 0;
    const bool takePressed =
        Global(gv_buttons_a).get().real() + Global(gv_buttons_b).get().real() +
            (desktop && frame.call(fn_keyboard_check_pressed, 13).truth() ? 1 : 0) +
            (mouse && frame.call(fn_mouse_check_button_pressed, 1).truth() ? 1 : 0) > 0;
    frame.line(5);
    const bool german = Global(gv_language).get() == CValue(1);
    const int32_t sign = s.storageSide() ? (german ? spr::store_sign_storage_german : spr::store_sign_storage) : (german ? spr::store_sign_german : spr::store_sign);
    frame.line(6);
    // Catches cursor moves made since the last frame, by the controls for example, and cancels an
    // armed recycle.
    if (Var(self, v_ridoCon).get() != Global(gv_rido).get()) {
        Var(self, v_confirm2) = 0;
        Var(self, v_ridoCon) = Global(gv_rido).get();
    }
    frame.line(7);
    // The sign is drawn only over the fully open sprite and uses its image index, so the two
    // animate together.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::store_open))
        s.sprite(sign, Builtin(self, b_image_index).get(), s.x, s.y);
    // The store's own animation stands still while the global stop is set.
    Builtin(self, b_image_speed) = Is0(v_stop) ? 1 : 0;
    frame.line(8);
    if (Above0(v_store_open))
        OpenFrame(s);
    else
        ClosedFrame(s);
    frame.line(10);
    // Tested a second time because the step above can change it: a store just closed leaves here,
    // one just opened goes on in this same frame.
    if (!Above0(v_store_open)) {
        // camReset is set by an open frame, so camLift is put back to 0 once after closing and
        // then left to others while the store stays closed.
        if (Var(self, v_camReset).get() > CValue(0)) {
            Global(gv_camLift) = 0;
            Var(self, v_camReset) = 0;
        }
        Var(self, v_ac_wait) = 10;
        return frame.ret();
    }
    if (s.full()) {
        // The backdrop fades in over about 50 frames at 0.02 each. A grid that is not full sets
        // the value to 0, so each unfolding starts the fade anew.
        if (Var(self, v_gridAlpha).get() < CValue(1)) Var(self, v_gridAlpha) += 0.02;
        s.sprite(spr::spr_276, 1, s.x, backdropY, 1, 0, kWhite, Var(self, v_gridAlpha).get());
    } else {
        Var(self, v_gridAlpha) = 0;
    }
    Var(self, v_camReset) = 1;
    frame.line(11);
    SideArrows(s);
    const CValue icons = frame.call(fn_scr_ui_buttonsprite);
    // Limited to 0-81 in a local value for the table lookups below; the global selection itself is
    // not changed.
    const CValue clamped = Global(gv_rido).get() < CValue(0)    ? CValue(0)
                           : Global(gv_rido).get() > CValue(81) ? CValue(81)
                                                                : Global(gv_rido).get();
    const int32_t selected = clamped.toInt();
    CValue price(0);
    if (s.storageSide() && selected > 0 && Storage_Get(selected, 0) > CValue(0))
        price = frame.call(fn_scr_inv_get_price, selected, Storage_Get(selected, 1));
    const bool ready = Var(self, v_storeReady).get() == CValue(1);
    if (ready)
        frame.call(fn_draw_text_pixel, Var(self, v_storeName)[Var(self, v_storemode).get().toInt()], s.x,
                   s.y - Var(self, v_display_h).get() - CValue(128), 1, 1, kWhite, 1, 0, 0);
    frame.line(12);
    if (ready) Prompts(s, icons, selected, price);
    frame.line(13);
    // Until the grid has its full height no cell is drawn, picked by the mouse or acted on.
    if (!s.full()) {
        Var(self, v_ac_wait) = 10;
        return frame.ret();
    }
    Grid(s, selected);
    frame.line(14);
    // Runs after Grid so that the cursor lies on top of the cells and the presses apply to the
    // cell the mouse has just picked.
    SelectedCell(s, recyclePressed, takePressed);
    // Every way out below step 3 sets the wait back to 10, so the next side change starts with the
    // full delay.
    Var(self, v_ac_wait) = 10;
    return frame.ret();
}

GameScript g_script("scrStoreDraw", &Script);

}  // namespace
