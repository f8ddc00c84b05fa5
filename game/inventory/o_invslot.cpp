// o_invslot: one cell of the inventory screen, bound to a row of the grid.
// Its Draw shows the row, follows the mouse, keyboard and pad cursor, and
// turns input into the row's actions: select, use, unequip, learn a skill,
// fill the quick bar, and delete (store or drop) with a confirming second
// request; it repairs inconsistent rows and spills rows beyond the bag size.
// Its Draw End draws the highlight, the armed-delete, comparison, new-item and
// cool-down marks, the recycle offer and a weapon's details panel.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"
#include "game/inventory/item_cells.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kSilver = 12632256;
constexpr double kOrange = 4235519;
constexpr int32_t kKeyDelete = 46;
// Quick bar places 1 to 3 use the keys 49 to 51, worked out as kKeyOne + place - 1.
constexpr int32_t kKeyOne = 49;
// The row Inv_ModRow gives for items 17 to 19. Draw never deletes from it, whatever the state of
// the protected groups.
constexpr int32_t kScannerRow = 5;
constexpr int32_t kMegascan = 19;

// The item groups whose last member the slot never deletes.
constexpr int32_t kProtected[3][3] = {{17, 18, 19}, {61, 66, 71}, {63, 68, 73}};

// Takes the id as a double, so a fractional id matches no member. Example: 66 gives group 1, 18
// gives group 0, and 20 or an empty cell's 0 gives -1.
int32_t GroupOf(double id) {
    for (int32_t g = 0; g < 3; ++g)
        for (int32_t m : kProtected[g])
            if (id == m) return g;
    return -1;
}

// Unlike Inv_Cell, a row or column outside the grid reads as 0 here instead of reporting an index
// error, so callers may pass a row they have not checked.
CValue Cell(int32_t row, int32_t column) { return Item_Cell(Global(gv_invdata).get(), row, column); }

// A member of a protected group is deletable only while another row among 5
// and 8 to 34 (the slot's own row left out) holds a member of the group.
bool Deletable(int32_t row, const CValue& item) {
    // Example: item 66 in row 12 is deletable while row 20 holds 61, since both are in group 1;
    // without such a row the answer is false. An item outside the groups, or the 0 of an empty
    // row, is deletable at once without a scan.
    const int32_t group = GroupOf(item.real());
    if (group < 0) return true;
    for (int32_t r = 5; r <= 34; ++r) {
        if (r == 6 || r == 7 || r == row) continue;
        if (GroupOf(Cell(r, 2).real()) == group) return true;
    }
    return false;
}

// The sum of item, amount and quality, a cheap mark that Draw compares with its last value to
// notice a changed row: item 20, amount 1, quality 3 gives 24, and using up the unit gives 23.
CValue Signature(int32_t row) { return Cell(row, 2) + Cell(row, 3) + Cell(row, 4); }

// Leaves the slot unbound: slotmid is 0, and Draw destroys a slot whose row is 0, so the creator
// must set slotmid before the first Draw. The tab open now is kept in slotype, and the slot lives
// only while that tab stays open.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_invslot_Create_0, self, other);
    frame.line(1);
    Var(self, v_slotmid) = 0;
    Var(self, v_slotype) = Global(gv_inventory).get();
    Var(self, v_rid) = 0;
    // Draw overwrites this only on the item tab. A skill slot keeps the 1, which is what lets it
    // pass the non-zero content test before Activate.
    Var(self, v_slotContent) = 1;
    Var(self, v_active) = 1;
    Var(self, v_canDraw) = 1;
    for (const GameVariable* v : {&v_mouseover, &v_enterCd, &v_confirm, &v_iSkilled, &v_canskill, &v_prev_skill_req,
                                  &v_iAlpha, &v_plzWait, &v_ix, &v_iy, &v_setDirect, &v_animat, &v_recycleAlpha})
        Var(self, *v) = 0;
    // The slot has no row yet, so this is row 0's signature. A bound row that differs from it
    // restarts its fade on the first Draw.
    Var(self, v_myTemp) = Signature(0);
    Var(self, v_amountShown) = 0;
    // A number rather than a string, so AmountText builds the text on its first call even if the
    // amount equals the 0 in amountShown.
    Var(self, v_amountText) = 0;
    Var(self, v_gp_s)[0] = 0;
    frame.line(2);
    Var(self, v_r_yellow) = frame.call(fn_make_colour_rgb, 244, 217, 66);
    Var(self, v_r_aqua) = frame.call(fn_make_colour_rgb, 0, 204, 204);
    // Fetched once here because WeaponPanel uses the label on each of its draws.
    Var(self, v_txDamage) = frame.call(fn_scr_text, 314);
    Builtin(self, b_image_index) = 0;
    // With the animation stopped, image_index keeps the 0 or 1 that Draw gives it, and DrawEnd can
    // read it as a highlight flag.
    Builtin(self, b_image_speed) = 0;
}

// Delete request on a selected bag or equipment row: the unit goes to the
// storage, or is dropped at the player when the storage refuses it.
void DeleteUnit(ScriptFrame& frame, ZMObjectBase* self, int32_t row) {
    // Item and quality are copied before anything changes, because both are still needed after the
    // store attempt. The caller must make sure this row is the selected one: scr_inv_delete is
    // given no row.
    const CValue item = Var(self, v_slotContent).get();
    // Entry 35 of the tutorial flags makes this hint appear once; a missing entry reads as 0 and
    // so counts as not yet shown.
    if (Item_Cell(Global(gv_stage_tutorial).get(), 35) == CValue(0)) {
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, 35), 0);
        Global(gv_stage_tutorial)[35] = 1;
    }
    const CValue quality = Cell(row, 4);
    // A result of 0 is the refusal that leads to the drop. The unit leaves the row only at the
    // end, after it has been stored or dropped.
    if (frame.call(fn_scr_inv_store, item, quality) == CValue(0)) {
        frame.call(fn_scr_inv_drop, item, quality);
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, 34), 0);
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 153), kSilver);
    }
    frame.call(fn_scr_sfx, snd::snd_103);
    frame.call(fn_scr_inv_delete);
}

// Skill rows follow bag row 35, so row 36 is skill 1 and row 102 is skill 67. The function relies
// on canskill and iSkilled, which Draw refreshes earlier in the same frame.
void LearnSkill(ScriptFrame& frame, ZMObjectBase* self, int32_t row) {
    const int32_t k = row - 35;
    const CValue cost = frame.call(fn_scr_inv_skilltier, k);
    const bool testArea = Builtin(self, b_room).get() == CValue(rm::rm_stage_test);
    // The test room lets a skill be learned without enough points. Debug mode does not: it only
    // skips the deduction below, so the points must still be there.
    const bool canPay = Global(gv_player_skillpoints).get() >= cost || testArea;
    if (canPay && Var(self, v_canskill).get() > CValue(0) && Var(self, v_iSkilled).get() == CValue(0)) {
        Global(gv_skill)[k] = 1;
        if (k == 67) Global(gv_dialog) = "";
        if (Global(gv_zdebug).get() == CValue(0) && !testArea) Global(gv_player_skillpoints) -= cost;
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 157), kSilver);
        frame.call(fn_scr_sfx, snd::snd_30);
        frame.call(fn_scr_save);
    }
    // Runs after a refused request too, not just after a skill was learned.
    frame.call(fn_scr_skills_refresh);
}

// The first request on an unselected row only selects it; a request on the selected row acts. With
// the mouse active, Draw has already selected the hovered row, so a single click acts at once.
// What happens depends on the row: 1 to 10 unequip, 11 to 35 use, 36 and up learn.
void Activate(ScriptFrame& frame, ZMObjectBase* self, int32_t row) {
    const CValue item = Var(self, v_slotContent).get();
    if (Global(gv_slot).get() != CValue(row)) {
        Global(gv_slot) = row;
    } else if (row < 11) {
        // The unit is added to the bag first and removed from the equipment row only when that
        // succeeded, so a full bag leaves it equipped.
        if (frame.call(fn_scr_inv_add, item, Cell(row, 4)) > CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_83);
            frame.call(fn_scr_inv_delete);
        } else {
            frame.call(fn_scr_popup, frame.call(fn_scr_text, 3), kOrange);
        }
    } else if (row < 36) {
        frame.call(fn_scr_inv_useitem, item, Cell(row, 4));
    } else {
        LearnSkill(frame, self, row);
    }
    // Blocks further activations. Draw takes one off per frame before its test, so the next
    // request is accepted on the 16th Draw after this one. Merely selecting a row starts the wait
    // as well.
    Var(self, v_enterCd) = 16;
}

// The row's amount as text, made again only when the amount changes, so a
// steady stack is drawn without building a string every frame.
CValue AmountText(ScriptFrame& frame, ZMObjectBase* self, const CValue& amount) {
    if (Var(self, v_amountShown).get() != amount || !Var(self, v_amountText).get().isString()) {
        Var(self, v_amountText) = frame.call(fn_string, amount);
        Var(self, v_amountShown) = amount;
    }
    return Var(self, v_amountText).get();
}

// Must run after Draw has refreshed slotContent, iSkilled and canskill. The amount and quality are
// read from the grid again, so a unit removed earlier in this frame already shows in the number.
void DrawContents(ScriptFrame& frame, ZMObjectBase* self, int32_t row, const CValue& rarityColour,
                  const CValue& skillColour, double iconOffset) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue alpha = Var(self, v_iAlpha).get();
    const CValue tab = Global(gv_inventory).get();
    if (tab == CValue(1)) {
        frame.call(fn_draw_sprite_ext, spr::item_icons, 0, x, y, 1, 1, 0, kWhite, alpha);
        // The same frame image again, tinted with the rarity colour at 30 percent of the slot's
        // fade.
        frame.call(fn_draw_sprite_ext, spr::item_icons, 0, x, y, 1, 1, 0, rarityColour, CValue(0.3) * alpha);
        frame.call(fn_draw_sprite_ext, spr::item_icons, Var(self, v_slotContent).get(), x, y - CValue(iconOffset * 4), 1,
                   1, 0, kWhite, alpha);
        // A row with an item but no amount is tolerated for three draws while plzWait counts 1, 2,
        // 3; the next draw empties the row.
        if (Cell(row, 3) < CValue(1)) {
            if (Var(self, v_plzWait).get() < CValue(3)) {
                Var(self, v_plzWait) += 1;
            } else {
                Inv_ClearStack(row);
                Var(self, v_plzWait) = 0;
            }
        }
    } else if (tab == CValue(2)) {
        const int32_t k = row - 35;
        const bool learned = Var(self, v_iSkilled).get() > CValue(0);
        const bool learnable = Var(self, v_canskill).get() > CValue(0) && !learned;
        // Also the subimage of skill_frame: 0 not available, 1 learned, 2 can be learned.
        const int32_t state = learned ? 1 : learnable ? 2 : 0;
        // Only a learnable skill pulses: a blink3 of 0.5 gives 0.2 + 0.8 * 0.5 = 0.6. The other
        // states are drawn solid.
        const CValue a = state == 2 ? CValue(0.2) + CValue(0.8) * Global(gv_blink3).get() : CValue(1);
        // Skill ids start at 1 and subimages at 0, hence k - 1.
        frame.call(fn_draw_sprite_ext, learned ? spr::skill_icons_learned : spr::spr_1164, k - 1, x, y, 1, 1, 0, kWhite, 1);
        frame.call(fn_draw_sprite_ext, spr::skill_frame, state, x, y, 1, 1, 0, skillColour, a);
        if (Var(self, v_canskill).get() > CValue(0) && Var(self, v_mouseover).get() == CValue(0) &&
            Var(self, v_iSkilled).get() < CValue(1))
            frame.call(fn_draw_sprite_ext, spr::skill_frame, 2, x, y, 1, 1, 0, kWhite, a);
    }
    frame.call(fn_scrInvSlotBlendOut);
    // Debug mode shows the quality in place of the amount. Otherwise a number appears only above
    // 1, so single items stay unmarked.
    if (Global(gv_zdebug).get() > CValue(0)) {
        frame.call(fn_draw_text_pixel, frame.call(fn_string, Cell(row, 4)), x + CValue(2), y - CValue(2), 1, 1, kWhite,
                   1, 0, 0);
    } else if (Cell(row, 3) > CValue(1)) {
        frame.call(fn_draw_number, AmountText(frame, self, Cell(row, 3)), x + CValue(4), y - CValue(2), kWhite, 1,
                   CValue());
    }
}

// Does the slot's logic as well as its drawing, in an order that matters: follow the mouse, handle
// spilled or outdated slots (both return early), refresh the row's data, collect requests, act on
// them, then draw. DrawEnd later reads the active, slotContent, confirm and image_index left here.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_invslot_Draw_0, self, other);
    const int32_t row = Var(self, v_slotmid).get().toInt();
    const bool inGrid = row >= 0 && row < kInvRows;
    frame.line(1);
    CValue skillColour = kWhite;
    const double slide = 4;
    // Lets a fading item icon drop into place: at alpha 0 the offset is 4 and DrawContents, which
    // multiplies by 4, draws it 16 pixels higher; at alpha 1 it is 0.
    const double iconOffset = slide - Var(self, v_iAlpha).get().real() * slide;
    Var(self, v_mouseover) = frame.call(fn_scr_mouseover);
    const bool hovered = Var(self, v_mouseover).get() > CValue(0);
    frame.line(2);
    // Keeps the rule that a row without an item or amount has no quality, so an old quality cannot
    // pass to the next item placed there.
    if (row != 0 && inGrid && (Cell(row, 2) == CValue(0) || Cell(row, 3) == CValue(0)) && Cell(row, 4) != CValue(0))
        Inv_SetCell(row, 4, 0);
    frame.line(3);
    if (Var(self, v_enterCd).get() > CValue(0)) Var(self, v_enterCd) -= 1;
    frame.line(4);
    // Comes before selected is worked out, so a hovered row already counts as selected in this
    // same frame.
    if (Global(gv_mouseactive).get() > CValue(0) && hovered) {
        if (Global(gv_rido).get() != Var(self, v_rid).get()) Global(gv_rido) = Var(self, v_rid).get();
        if (Global(gv_slot).get() != CValue(row)) Global(gv_slot) = row;
    }
    frame.line(5);
    const CValue tab = Global(gv_inventory).get();
    if (tab == CValue(1) && inGrid) {
        // While a sort is running the bag rows are held at alpha 0, and they fade in together once
        // sortCd has run down.
        const bool sorting = Global(gv_sortCd).get() > CValue(0) && row > 10;
        const CValue signature = Signature(row);
        if (signature != Var(self, v_myTemp).get() || sorting) {
            Var(self, v_iAlpha) = 0;
            Var(self, v_myTemp) = signature;
        }
    }
    // Upper rows fade in faster: row 11 gains 0.045 per draw and is full after 23 draws, row 35
    // gains 0.021 and needs 48.
    if (Var(self, v_iAlpha).get() < CValue(1)) Var(self, v_iAlpha) += CValue((16 + (40 - row)) * 0.001);
    frame.line(6);
    // With an invsize of 15 the last usable row is 25, so row 26 and beyond spill. One unit is
    // dropped per draw: an amount of 3 takes three draws, and the fourth clears the row and
    // deactivates the slot. The return keeps a spilling slot from taking input.
    if (tab == CValue(1) && row > 10 + Global(gv_invsize).get().toInt() && Var(self, v_slotype).get() == CValue(1) &&
        inGrid) {
        if (Cell(row, 3) > CValue(0)) {
            frame.call(fn_scr_inv_drop, Var(self, v_slotContent).get(), Cell(row, 4));
            Inv_SetCell(row, 3, Cell(row, 3) - CValue(1));
        } else {
            Inv_ClearStack(row);
            Var(self, v_active) = 0;
        }
        return;
    }
    frame.line(7);
    // Revives a slot that the spill branch had switched off, for instance once the bag has grown
    // to include its row.
    Var(self, v_active) = 1;
    frame.line(8);
    // The slot outlived its tab or has no valid row. It clears its reference in column 1 before
    // destroying itself, so the grid does not keep pointing to a dead instance. The return is
    // needed because instance_destroy does not end the running event.
    if (tab != Var(self, v_slotype).get() || row == 0 || !inGrid) {
        Var(self, v_active) = 0;
        if (inGrid) Inv_SetCell(row, 1, 0);
        frame.call(fn_instance_destroy);
        return;
    }
    const bool selected = Global(gv_slot).get() == CValue(row);
    frame.line(9);
    frame.call(fn_scr_inv_pos, row);
    Builtin(self, b_x) = Var(self, v_ix).get();
    Builtin(self, b_y) = Var(self, v_iy).get();
    CValue rarityColour = kWhite;
    CValue amount = 0;
    // Indexed by quick bar place 1 to 3; entry 0 stays false.
    bool requests[4] = {false, false, false, false};
    frame.line(10);
    if (tab == CValue(1)) {
        Var(self, v_slotContent) = Cell(row, 2);
        amount = Cell(row, 3);
        if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
            CValue pad = 0;
            CValue left = 0, up = 0, right = 0;
            for (ZMObjectBase* control : frame.with(obj::o_control)) {
                const CValue pads = Var(control, v_gp_s).get();
                pad = Item_Cell(pads, 0);
                left = Item_Cell(Var(control, v_gpdpl).get(), pad.toInt());
                up = Item_Cell(Var(control, v_gpdpu).get(), pad.toInt());
                right = Item_Cell(Var(control, v_gpdpr).get(), pad.toInt());
            }
            // The slot's own pad list holds the active pad; it is written only
            // when the pad changes, so a steady frame builds no array.
            if (!Var(self, v_gp_s).get().isArray() || Item_Cell(Var(self, v_gp_s).get(), 0) != pad)
                Var(self, v_gp_s)[0] = pad;
            // The pad directions count as quick bar requests only while this button is held.
            if (Global(gv_butLbHold).get() > CValue(0)) {
                requests[1] = left > CValue(0);
                requests[2] = up > CValue(0);
                requests[3] = right > CValue(0);
            }
        }
        frame.line(11);
        const CValue item = Var(self, v_slotContent).get();
        // The consumable check comes last, so the script is called only for the selected row when
        // it holds something.
        if (selected && item > CValue(0) && amount > CValue(0) && frame.call(fn_scrInvConsumable, item) > CValue(0)) {
            for (int32_t place = 1; place <= 3; ++place)
                if (frame.call(fn_keyboard_check_pressed, kKeyOne + place - 1).truth() || requests[place])
                    frame.call(fn_scr_quickbar_set, place, item);
            // A second way to fill the quick bar: with control_input 2 and sprint held, left, up
            // and right stand for places 1, 2 and 3.
            if (Global(gv_gp).get() > CValue(0) && Global(gv_control_input).get() == CValue(2) &&
                Global(gv_move_sprint).get() > CValue(0)) {
                if (Global(gv_move_left).get() > CValue(0)) frame.call(fn_scr_quickbar_set, 1, item);
                if (Global(gv_move_up).get() > CValue(0)) frame.call(fn_scr_quickbar_set, 2, item);
                if (Global(gv_move_right).get() > CValue(0)) frame.call(fn_scr_quickbar_set, 3, item);
            }
        }
    }
    frame.line(12);
    // Refreshed before any input is handled, so LearnSkill and DrawContents both see this frame's
    // state.
    if (tab == CValue(2) && row > 35) {
        const int32_t k = row - 35;
        Var(self, v_iSkilled) = Item_Cell(Global(gv_skill).get(), k);
        skillColour = frame.call(fn_scr_skill_get_color, k);
        Var(self, v_canskill) = frame.call(fn_scr_skill_get_status, k);
    }
    frame.line(13);
    const CValue content = Var(self, v_slotContent).get();
    if (content > CValue(0)) {
        // Item 19 is held at quality 4; any other value found in its row is corrected here.
        if (content == CValue(kMegascan) && Cell(row, 4) != CValue(4)) Inv_SetCell(row, 4, 4);
        CValue level = Cell(row, 4);
        // A quality of 0 means the row has none of its own, so the item table's column 1 picks the
        // colour.
        if (level == CValue(0)) level = Item_Cell(Global(gv_itemdata).get(), content.toInt(), 1);
        rarityColour = Item_Cell(Global(gv_itemcolor).get(), level.toInt());
    }
    frame.line(14);
    // Until this first runs, rid is still Create's 0, and hovering writes that 0 into rido. From
    // the next frame on a hovered slot reports its real row.
    Var(self, v_rid) = row;
    const bool underCursor = Global(gv_rido).get() == CValue(row);
    // Doubles as a flag: DrawEnd draws the highlight frame when it finds a 1 here.
    Builtin(self, b_image_index) =
        (underCursor || frame.call(fn_scr_inv_remote) > CValue(0)) && content != CValue(0) ? 1 : 0;
    frame.line(15);
    if (tab == CValue(2)) {
        if (underCursor) {
            const CValue need = Var(self, v_prev_skill_req).get();
            // Publishes the skill that must be learned first, or 0 if there is none or it is
            // already learned. Only the slot under the cursor writes it on the skill tab, so the
            // others do not overwrite its answer.
            Global(gv_skill_req) =
                need > CValue(0) && Item_Cell(Global(gv_skill).get(), need.toInt()) == CValue(0) ? need : CValue(0);
        }
    } else {
        Global(gv_skill_req) = 0;
    }
    frame.line(16);
    bool activate = hovered && frame.call(fn_mouse_check_button_pressed, 1).truth();
    bool remove = false;
    // Keyboard and pad are added up, so either one gives a value above 0.
    CValue deleteKeys = frame.call(fn_keyboard_check_pressed, kKeyDelete);
    if (Global(gv_control_input).get() == CValue(2)) deleteKeys = deleteKeys + Global(gv_move_switch).get();
    frame.line(17);
    // The first right click arms the slot and the second asks for the removal. The delete keys
    // below share the same confirm flag, so one may arm and the other confirm.
    if (hovered && frame.call(fn_mouse_check_button_pressed, 2).truth()) {
        if (Var(self, v_confirm).get() == CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_11);
            Var(self, v_confirm) = 1;
        } else {
            remove = true;
        }
    }
    if (underCursor && deleteKeys > CValue(0)) {
        if (Var(self, v_confirm).get() == CValue(1)) {
            remove = true;
        } else {
            frame.call(fn_scr_sfx, snd::snd_11);
            Var(self, v_confirm) = 1;
        }
    }
    frame.line(18);
    // Judged on the content read this frame; an empty row or a skill slot passes as deletable.
    const bool deletable = Deletable(row, content);
    frame.line(19);
    // A removal request on an unselected row turns into an activation, which only selects it. The
    // unit goes only if the row was already selected.
    if (remove && deletable) {
        if (!selected) {
            activate = true;
        } else if (tab == CValue(1) && content > CValue(0) && row != kScannerRow) {
            DeleteUnit(frame, self, row);
        }
    } else if (remove) {
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 469), kOrange);
    }
    frame.line(20);
    // Comes after selected was set, so for deleting and the quick bar the new selection counts
    // from the next frame. Activate reads global.slot itself and sees it at once.
    if (underCursor && Global(gv_mouseactive).get() == CValue(0) && Global(gv_slot).get() != CValue(row))
        Global(gv_slot) = row;
    if (underCursor && Global(gv_move_press).get() > CValue(0)) {
        activate = true;
        // The press is consumed here so that no slot drawn later in this frame acts on it too.
        Global(gv_move_press) = 0;
    }
    frame.line(21);
    if (activate && Global(gv_player_exists).get() > CValue(0) && Var(self, v_enterCd).get() == CValue(0) &&
        Var(self, v_slotContent).get() != CValue(0))
        Activate(frame, self, row);
    frame.line(23);
    const CValue dialog = Global(gv_dialog).get();
    // Only a string that starts with its terminator counts as no dialog; a value of any other type
    // counts as one being shown.
    const bool dialogShown = !(dialog.isString() && dialog.text()[0] == '\0');
    // An armed delete lasts only while the row stays selected, no dialog is up and the inventory
    // is open. The globals are read again because the actions above may have changed them.
    if (Global(gv_slot).get() != CValue(row) || dialogShown || Global(gv_inventory).get() == CValue(0))
        Var(self, v_confirm) = 0;
    frame.line(24);
    frame.call(fn_draw_self);
    frame.line(25);
    // Skill slots are always drawn, item slots only when they hold something.
    if (row > 0 && (Global(gv_inventory).get() == CValue(2) || Var(self, v_slotContent).get() != CValue(0)))
        DrawContents(frame, self, row, rarityColour, skillColour, iconOffset);
    frame.line(26);
    // Debug cross hair through the selected slot, spanning the view.
    if (Global(gv_zdebug).get() > CValue(0) && Global(gv_slot).get() == CValue(row)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.call(fn_draw_set_colour, frame.call(fn_make_colour_rgb, 0, 255, 255));
        frame.call(fn_draw_line, Global(gv_view_x).get(), y, Global(gv_view_xw).get(), y);
        frame.call(fn_draw_line, x, Global(gv_view_y).get(), x, Global(gv_view_yh).get());
        frame.call(fn_draw_line, 0, y, x, y);
        frame.call(fn_draw_sprite, Builtin(self, b_sprite_index).get(), 2, x, y);
    }
}

// The weapon details panel of the selected weapon: base damage range and
// critical chance.
void WeaponPanel(ScriptFrame& frame, ZMObjectBase* self, const CValue& quality) {
    const bool german = Global(gv_language).get() == CValue(1);
    const CValue crit = german ? "KRIT " : "CRIT ";
    const CValue chance = "CHANCE";
    const CValue base = german ? "BASIS " : "BASE ";
    const CValue cx = Global(gv_view_xw2).get();
    const CValue cy = Global(gv_view_yh2).get();
    frame.call(fn_draw_sprite, spr::spr_1155, 0, cx - CValue(1), cy - CValue(10));
    const CValue item = Var(self, v_slotContent).get();
    // The same script gives both figures: last argument 0 for the damage base, 1 for the critical
    // chance.
    const CValue d = frame.call(fn_scrGetWeaponCrit, item, quality, 0);
    const CValue c = frame.call(fn_scrGetWeaponCrit, item, quality, 1);
    // Example: a base of 3 at quality 2 gives floor(21.6) + 4 = 25 as the low end and round(26.4)
    // + 4 = 30 as the high end, shown as 25-30.
    const CValue low = frame.call(fn_floor, d * CValue(8 * 0.9)) + quality * CValue(2);
    const CValue high = frame.call(fn_round, d * CValue(8 * 1.1)) + quality * CValue(2);
    frame.call(fn_draw_text_pixel, base + Var(self, v_txDamage).get() + CValue(": "), cx - CValue(54), cy, 1, 1,
               kWhite, 1, 1, 11);
    frame.call(fn_draw_text_pixel, crit + chance + CValue(": "), cx - CValue(54), cy + CValue(10), 1, 1, kWhite, 1, 1,
               11);
    frame.call(fn_draw_text_pixel, frame.call(fn_string, low) + CValue("-") + frame.call(fn_string, high),
               cx + CValue(49), cy, 1, 1, kWhite, 1, 2, 11);
    frame.call(fn_draw_text_pixel, frame.call(fn_string, c) + CValue("%"), cx + CValue(48), cy + CValue(10), 1, 1,
               kWhite, 1, 2, 11);
}

// Draws in a later pass than the Draw events, so its marks lie over the neighbouring slots too. It
// takes content and highlight state from Draw and reads the quality afresh from the grid.
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_invslot_Draw_73, self, other);
    frame.line(1);
    if (!(Global(gv_inventory).get() > CValue(0)) || !(Var(self, v_active).get() > CValue(0))) return;
    const int32_t row = Var(self, v_slotmid).get().toInt();
    const bool selected = Global(gv_slot).get() == CValue(row);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue item = Var(self, v_slotContent).get();
    const CValue quality = Cell(row, 4);
    frame.line(2);
    if (Builtin(self, b_image_index).get() == CValue(1) || selected) {
        // Rounded to a subimage below, so the highlight moves on one image about every ten draws.
        Var(self, v_animat) += 0.1;
        frame.call(fn_draw_sprite_ext, selected ? spr::inventory_highlight_selected : spr::inventory_highlight_frame,
                   frame.call(fn_round, Var(self, v_animat).get()), x, y, 1, 1, 0, kWhite, 1);
    }
    frame.line(3);
    if (Var(self, v_confirm).get() > CValue(0)) frame.call(fn_draw_sprite, spr::quickbar_flash, 6, x, y);
    frame.line(4);
    if (frame.call(fn_scr_inv_remote) > CValue(0))
        frame.call(fn_draw_sprite, Builtin(self, b_sprite_index).get(), 12, x, y);
    frame.line(5);
    if (Global(gv_inventory).get() == CValue(1) && item != CValue(0)) {
        const CValue list = Global(gv_item_new).get();
        int32_t found = -1;
        // Counting down leaves found at the lowest matching entry. Entries already cleared to 0
        // cannot match, since an empty slot does not get here.
        for (int32_t i = 4; i >= 0; --i)
            if (Item_Cell(list, i) == item) found = i;
        if (found >= 0) {
            frame.call(fn_draw_sprite_ext, spr::spr_963, -1, x, y, 1, 1, 0, kWhite,
                       CValue(1) - Global(gv_blink3).get());
            // Selecting the item counts as having seen it, so its new mark ends.
            if (selected) Global(gv_item_new)[found] = 0;
        }
    }
    frame.line(6);
    // Only items 7, 8 and 9 show the healing cool-down. It is counted in steps, so 150 at a room
    // speed of 60 shows as 2 seconds.
    if (item > CValue(6) && item < CValue(10) && Global(gv_healCd).get() > CValue(0)) {
        frame.call(fn_draw_sprite_ext, spr::item_icons, 82, x, y, 1, 1, 0, kWhite, 0.9);
        frame.call(fn_draw_number, frame.call(fn_floor, Global(gv_healCd).get() / Builtin(self, b_room_speed).get()), x,
                   y, kWhite, 1, 1);
    }
    frame.line(7);
    frame.call(fn_scrInvSlotDrawEnd);
    frame.line(8);
    const bool quiet = Global(gv_sortCd).get() == CValue(0);
    // The recycle offer needs a selected bag row, no sort in progress, and equipment for which the
    // duplicate check answers above 0.
    if (selected && Global(gv_slot).get() > CValue(10) && quiet && frame.call(fn_scrInvIsEquip, item) > CValue(0) &&
        frame.call(fn_scrInvGetDuplicate, item, quality) > CValue(0)) {
        // Fades in over about 25 draws. The else branch resets it, so the offer starts from
        // nothing each time it returns.
        if (Var(self, v_recycleAlpha).get() < CValue(1)) Var(self, v_recycleAlpha) += 0.04;
        const CValue alpha = Var(self, v_recycleAlpha).get();
        const CValue price = frame.call(fn_scr_inv_get_price, item, quality);
        frame.call(fn_draw_sprite_ext, spr::spr_948, 0, x, y, 1, 1, 0, kWhite, alpha * Global(gv_blink3).get());
        frame.call(fn_draw_text_pixel, CValue("RECYCLE ENERGY: ") + frame.call(fn_string, price),
                   Global(gv_view_xw2).get(), Global(gv_view_yh2).get() - CValue(42), 1, 1, kWhite, alpha, 0, 11);
        frame.call(fn_draw_sprite_ext, spr::spr_948, 0, Global(gv_view_xw2).get(),
                   Global(gv_view_yh2).get() - CValue(54), 1, 1, 0, kWhite,
                   (CValue(1) - CValue(0.5) * Global(gv_blink3).get()) * alpha);
    } else {
        Var(self, v_recycleAlpha) = 0;
    }
    frame.line(9);
    // Kind 2 is a weapon; body and scanner mods get no panel.
    if (selected && frame.call(fn_scrInvIsEquip, item) == CValue(2) && quiet) WeaponPanel(frame, self, quality);
    frame.line(10);
    const CValue r = frame.call(fn_scr_inv_remote);
    // A remote value of 1 shows just the mark drawn earlier. Higher values add a pulsing image
    // picked by the value, for example subimage 9 for 2.
    if (r > CValue(1))
        frame.call(fn_draw_sprite_ext, spr::quickbar_flash, CValue(7) + r, x, y, 1, 1, 0, kWhite,
                   CValue(0.5) + CValue(0.5) * Global(gv_blink3).get());
}

GameEvent g_create("o_invslot", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_invslot", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_draw_end("o_invslot", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);

}  // namespace
