// o_item: an item lying in a stage. It falls to the ground, settles its
// quality once, pulses a light in its rarity colour and, while the player
// stands on it and it is the selected item, is picked up with down: into the
// storage when the companion's automation stores it, else into the bag, or it
// stays with "Inventory full!". One-time items carry a loot id and are flagged
// in the stage's drop record when taken or wasted. All logic runs in Draw; the
// name label and the glint are drawn in Draw End.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

// Holds the companion offer between its text lookup and the dialog call in Pickup; this file uses
// it nowhere else.
GameVariable v_duvAsk("_duvAsk");

// Colours keep red in the lowest byte and blue in the highest: 4235519 is 0x40A0FF, so red 255,
// green 160, blue 64.
constexpr double kWhite = 16777215;
constexpr double kOrange = 4235519;
constexpr int32_t kFirstPickupText = 7;
constexpr int32_t kInventoryFullText = 3;
constexpr int32_t kCompanionOfferText = 474;
// Written to gv_duvTimer once the offer has been made. Pickup offers again only while that global
// reads 0, so any other value holds the dialog back.
constexpr double kCompanionOfferWait = 399;
// Exclusive bound on the loot ids that Draw checks against the drop record: id 19 is checked, id
// 20 and above are not.
constexpr int32_t kLooseItemsLeft = 20;

// The crafting items the companion's automation stores on pickup.
bool StoredOnPickup(double id) {
    // Exact comparison works because the ids are whole numbers, which a double holds exactly; a
    // fractional id matches nothing.
    for (double stored : {1, 2, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 47})
        if (id == stored) return true;
    return false;
}

// Column 1 of the item's table row is its rarity; column 0 is the name DrawEnd prints. Both
// callers make sure the id passes Item_IdValid first.
CValue TableRarity(const CValue& id) {
    return Item_Cell(Global(gv_itemdata).get(), id.toInt(), 1);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_Create_0, self, other);
    frame.line(1);
    // While this is 1 the item may still enter the bag. Pickup clears it after a successful add,
    // so the same item cannot be added twice.
    Var(self, v_loot) = 1;
    Var(self, v_myid) = 0;
    Var(self, v_myStrength) = 0;
    Var(self, v_qualityInit) = 0;
    Var(self, v_iim) = 0;
    Var(self, v_lid) = 0;
    Var(self, v_iReverse) = 1;
    frame.line(2);
    // Within 160 pixels of the right room edge the label flips to the left. In a room 1000 wide, x
    // = 841 gives -1 and x = 840 keeps 1. This is decided once, from the position at creation.
    if (Builtin(self, b_x).get() > Builtin(self, b_room_width).get() - CValue(160)) Var(self, v_iReverse) = -1;
    frame.line(3);
    Var(self, v_setmid) = 0;
    Var(self, v_drawname) = 0;
    Var(self, v_iDestroy) = 0;
    // -1 means the equipment question has not been asked; SettleQuality asks it once and keeps the
    // answer here.
    Var(self, v_isEquip) = -1;
    Builtin(self, b_image_speed) = 0;
    // -1 asks Offer to create the light. Draw writes 0 after destroying one, and Offer does not
    // take 0 as a request for a new light.
    Var(self, v_mylight) = -1;
    Var(self, v_scainc) = 1;
    Var(self, v_scaset) = 0;
    Var(self, v_pickupTuto) = 0;
    Var(self, v_moveOut) = 0;
    Var(self, v_oov) = 0;
    // DrawEnd counts this down to 0 before its first visibility test; the later tests wait 20
    // counts.
    Var(self, v_testCol) = 10;
    Var(self, v_iBlocked) = 0;
    Var(self, v_canShow) = 0;
    // While this is 0, Draw skips the check for lava and for falling out of the room.
    Var(self, v_canWaste) = 0;
    frame.line(4);
    frame.call(fn_scrScanInit);
}

// The quality of the item, settled in its first Draw with an id: gear and
// weapons given none roll one by the completion and the stage's loot level;
// every other item carries its table rarity.
void SettleQuality(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue id = Var(self, v_myid).get();
    if (Var(self, v_isEquip).get() == CValue(-1)) Var(self, v_isEquip) = frame.call(fn_scrInvIsEquip, id);
    const CValue equip = Var(self, v_isEquip).get();
    // A strength of 0 counts as "none given", so gear handed an explicit 0 is rolled as well.
    if (Var(self, v_myStrength).get() == CValue(0)) {
        // Ids 17, 18 and 19 never roll, even when they count as equipment; they take the table
        // rarity instead.
        if (equip != CValue(0) && id != CValue(17) && id != CValue(18) && id != CValue(19)) {
            const CValue progress = frame.call(fn_scr_get_progress);
            double lo = 0, hi = 2;
            if (progress > CValue(7)) hi = 3;
            if (progress > CValue(13)) {
                hi = 4;
                lo = 1;
            }
            // Only the direction of the loot level matters: s is -1, 0 or 1.
            const double s = frame.call(fn_sign, Global(gv_stage_loot).get()).real();
            // Each of the 14 arguments is equally likely, so repeats act as weights. With s = 0
            // and progress 5 (lo 0, hi 2), qualities 0, 1 and 2 each have 4 chances in 14 and
            // quality 3 has 2. With s = 1 and progress 14 (lo 1, hi 4), quality 0 has 1, quality 1
            // has 5, 2 and 3 have 3 each, and 4 has 2.
            const CValue roll = frame.call(fn_choose, 0, lo, s, s, 1, 1, s + 1, s + 1, 2, s + 2, s + 2, 3, s + 3, hi);
            // The clamp matters for s = -1, where the plain s entries would give a quality of -1.
            Var(self, v_myStrength) = frame.call(fn_clamp, roll, 0, 4);
        } else {
            Var(self, v_myStrength) = TableRarity(id);
        }
    } else if (equip == CValue(0) && Var(self, v_myStrength).get() != TableRarity(id)) {
        // A strength handed to an item that is not gear is overridden: given 3 with a table rarity
        // of 1, it becomes 1. Gear keeps what it was given.
        Var(self, v_myStrength) = TableRarity(id);
    }
    // The flag is needed because 0 is also a valid roll; without it, gear that rolled 0 would roll
    // again in every Draw.
    Var(self, v_qualityInit) = 1;
}

// The first free entry of the new-item list from the back takes the id; with
// none free the list moves down by one and the id goes last.
void MarkNew(const CValue& id) {
    CVarRef list = Global(gv_item_new);
    CValue entries = list.get();
    if (!entries.isArray()) return;
    // Searching from index 4 down, [-1, -1, 5, 8, 9] takes the id at index 1.
    for (int32_t i = 4; i >= 0; --i) {
        if (Item_Cell(entries, i) == CValue(-1)) {
            entries[i] = id;
            list = entries;
            return;
        }
    }
    // A full list loses index 0: [3, 5, 8, 9, 4] with id 7 becomes [5, 8, 9, 4, 7]. The loop must
    // run upwards so that each entry is read before it is overwritten.
    for (int32_t i = 0; i < 4; ++i) entries[i] = Item_Cell(entries, i + 1);
    entries[4] = id;
    list = entries;
}

// The text number doubles as the index into gv_stage_tutorial, where 0 means not yet shown.
// Negative numbers are ignored, and the entry is set once the dialog has been requested.
void ShowTutorialOnce(ScriptFrame& frame, const CValue& text) {
    const int32_t n = text.toInt();
    if (n < 0 || Item_Cell(Global(gv_stage_tutorial).get(), n) != CValue(0)) return;
    frame.call(fn_scr_dialog, frame.call(fn_scr_text, text), 0);
    Global(gv_stage_tutorial)[n] = 1;
}

// Down pressed on the selected item: stored by the automation, added to the
// bag, or left lying with the "Inventory full!" message.
void Pickup(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue id = Var(self, v_myid).get();
    const CValue strength = Var(self, v_myStrength).get();
    frame.line(40);
    const CValue quickbar = Global(gv_quickbar).get();
    // Entry 4 is left out because it counts heal charges, which o_item_airpod raises, and could
    // equal an id by chance.
    const bool inQuickbar =
        Item_Cell(quickbar, 1) == id || Item_Cell(quickbar, 2) == id || Item_Cell(quickbar, 3) == id;
    frame.line(41);
    bool store = false;
    // Only hack mode 2 can store an item; in any other mode the pickup goes straight to the bag.
    if (Global(gv_player_hack).get() == CValue(2)) {
        if (StoredOnPickup(id.real())) store = true;
        // Gear is stored only when the bag already holds the same id at equal or higher strength.
        // For an item of strength 2, a bag copy of strength 1 does not count, while one of 2 or 3
        // does.
        if (frame.call(fn_scrInvIsEquip, id) != CValue(0) && !inQuickbar) {
            const CValue rows = Global(gv_invdata).get();
            const int32_t size = Global(gv_invsize).get().toInt();
            for (int32_t i = 1; i <= size; ++i) {
                // Bag rows start at index 11, so a size of 3 reads rows 11 to 13. Cell 2 of a row
                // is the id and cell 4 the strength.
                const CValue row = Item_Cell(rows, i + 10);
                if (Item_Cell(row, 2) == id && Item_Cell(row, 4) >= strength) store = true;
            }
        }
        // An item on the quickbar goes to the bag whatever the rules above decided, crafting items
        // included.
        if (inQuickbar) store = false;
        if (store) {
            frame.call(fn_scr_inv_store, id, strength);
            frame.call(fn_scr_sfx, snd::item_drop);
            frame.call(fn_scr_drop_looted);
            Var(self, v_iDestroy) = 1;
        }
    }
    frame.line(42);
    // A stored item skips all the bag bookkeeping below: automatic quickbar, new-item list, pickup
    // tutorial and loot count.
    if (store) return;
    CValue added = 0;
    // If v_loot is not 1, added stays 0 and the code falls through to the refusal below.
    if (Var(self, v_loot).get() == CValue(1)) added = frame.call(fn_scr_inv_add, id, strength);
    frame.line(43);
    if (added > CValue(0)) {
        Var(self, v_loot) = 0;
        frame.call(fn_scr_inv_autoqb, id);
        MarkNew(id);
        // Pickup only raises the flag. It runs inside Draw, which releases the light and destroys
        // the instance later in the same event.
        Var(self, v_iDestroy) = 1;
        frame.call(fn_scr_sfx, snd::item_drop);
        frame.call(fn_scr_drop_looted);
        // A value above 0 names a tutorial text to show after this pickup; 0 means there is none.
        const CValue tutorial = Var(self, v_pickupTuto).get();
        if (tutorial > CValue(0) && Item_Cell(Global(gv_stage_tutorial).get(), tutorial.toInt()) == CValue(0)) {
            ShowTutorialOnce(frame, tutorial);
            Var(self, v_pickupTuto) = 0;
        }
        Global(gv_stats_loot) += 1;
        return;
    }
    frame.line(44);
    // Neither v_loot nor v_iDestroy has changed on this path, so the item stays and another press
    // tries again.
    frame.call(fn_scr_popup, frame.call(fn_scr_text, kInventoryFullText), kOrange);
    frame.call(fn_scr_sfx, snd::snd_103);
    // The companion is offered only to a player not already in hack mode 2, and only once its
    // timer is back at 0.
    if (Global(gv_player_hack).get() != CValue(2) && Global(gv_duvTimer).get() == CValue(0)) {
        Var(self, v_duvAsk) = frame.call(fn_scr_text, kCompanionOfferText);
        Global(gv_conversation) = kCompanionOfferText;
        frame.call(fn_scr_dialog, Var(self, v_duvAsk).get(), 0);
        Global(gv_duvTimer) = kCompanionOfferWait;
    }
}

// Falling onto solid ground and the sideways drift or glide to rest.
void Move(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(21);
    const CValue vspeed = Builtin(self, b_vspeed).get();
    // Probes the distance of the coming fall: at a vspeed of 2.3 it looks round(3.3) = 3 pixels
    // down, so the item stops before it sinks into the ground.
    if (frame.call(fn_place_meeting, x, y + frame.call(fn_round, CValue(1) + vspeed), obj::solid_ground).truth()) {
        Builtin(self, b_vspeed) = 0;
        // The probe may stop the item above the ground; if the next pixel is free, it moves down
        // by one to close the gap.
        if (!frame.call(fn_place_meeting, x, y + CValue(1), obj::solid_ground).truth()) Builtin(self, b_y) = y + CValue(1);
    } else if (!frame.call(fn_place_meeting, x, y + CValue(1), obj::second_ground).truth() && vspeed < CValue(4)) {
        // Standing on second_ground only withholds the acceleration, it does not zero the speed.
        // Otherwise the fall gains 0.1 per Draw until it reaches 4.
        Builtin(self, b_vspeed) = vspeed + CValue(0.1);
    }
    frame.line(22);
    frame.call(fn_scrScanStep);
    frame.line(23);
    if (Global(gv_stop).get() == CValue(0)) {
        if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionSchlucht)) {
            // Position is read again because the landing step above may have changed y.
            const CValue cx = Builtin(self, b_x).get();
            const CValue cy = Builtin(self, b_y).get();
            // In this room items drift left at half a pixel per frame until solid ground lies
            // directly to their left.
            Builtin(self, b_hspeed) =
                frame.call(fn_place_meeting, cx - CValue(1), cy, obj::solid_ground).truth() ? 0 : -0.5;
        } else {
            // Thrown items glide to rest: 0.05 slower every frame, stopped below 0.1.
            const double h = Builtin(self, b_hspeed).get().real();
            // The dead zone keeps the item from jittering around zero: without it, 0.02 would
            // become -0.03 and then 0.02 again.
            if (h > -0.1 && h < 0.1) Builtin(self, b_hspeed) = 0;
            else Builtin(self, b_hspeed) = h > 0 ? h - 0.05 : h + 0.05;
        }
    } else {
        // Speeds are dropped rather than saved, so after a stop the item falls again from rest.
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
    }
    frame.line(24);
    // With v_moveOut set, an item that meets solid ground both one pixel below and one pixel above
    // counts as buried and rises one pixel per Draw.
    if (Var(self, v_moveOut).get() == CValue(1)) {
        const CValue cx = Builtin(self, b_x).get();
        const CValue cy = Builtin(self, b_y).get();
        if (frame.call(fn_place_meeting, cx, cy + CValue(1), obj::solid_ground).truth() &&
            frame.call(fn_place_meeting, cx, cy - CValue(1), obj::solid_ground).truth())
            Builtin(self, b_y) = cy - CValue(1);
    }
}

// The light pulse, the touch test and the pickup request of an item with an id.
void Offer(ScriptFrame& frame, ZMObjectBase* self, const CValue& col) {
    frame.line(30);
    // v_scaset is the direction of the pulse: 0 grows v_scainc from 1 to 2, 1 shrinks it back, in
    // steps of 0.02, so about 50 Draws each way.
    if (Var(self, v_scaset).get() == CValue(0)) {
        if (Var(self, v_scainc).get() < CValue(2)) Var(self, v_scainc) += 0.02;
        else Var(self, v_scaset) = 1;
    } else {
        if (Var(self, v_scainc).get() > CValue(1)) Var(self, v_scainc) -= 0.02;
        else Var(self, v_scaset) = 0;
    }
    frame.line(31);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (Var(self, v_mylight).get() == CValue(-1)) {
        // The colour is passed only here, at creation, which is why Draw settles the quality
        // before it calls Offer.
        Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, x, y, 1, col);
    } else {
        // Halving turns the pulse range of 1 to 2 into a light scale of 0.5 to 1.
        const CValue scale = Var(self, v_scainc).get() * CValue(0.5);
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, scale, scale, 0, 1, 1);
    }
    frame.line(32);
    // The item id is also the sprite frame.
    Builtin(self, b_image_index) = Var(self, v_myid).get();
    frame.line(33);
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        if (Item_Cell(Global(gv_stage_tutorial).get(), kFirstPickupText) == CValue(0))
            ShowTutorialOnce(frame, kFirstPickupText);
        Var(self, v_drawname) = 1;
        // Stop and inventory must both be 0 for their sum to stay below 1. The selection test lets
        // just one of several overlapping items answer the press.
        if (Global(gv_move_down).get() > CValue(0) &&
            Global(gv_stop).get() + Global(gv_inventory).get() < CValue(1) &&
            Global(gv_itemselect).get() == Builtin(self, b_id).get() && Global(gv_timelapse).get() == CValue(0))
            Pickup(frame, self);
    } else {
        Var(self, v_drawname) = 0;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_Draw_0, self, other);
    frame.line(1);
    // Out of view, the item neither moves, is offered nor is drawn; the removal checks further
    // down still run.
    Var(self, v_oov) = frame.call(fn_scr_outofview);
    frame.line(2);
    if (Var(self, v_iBlocked).get() > CValue(0) && Global(gv_time_room).get() > CValue(1) &&
        !frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(2), obj::solid_ground)
             .truth())
        Var(self, v_iBlocked) = 0;
    frame.line(3);
    // Read before an id can be rolled below, so a freshly rolled id gets its quality, light and
    // pickup from the next Draw on.
    const bool known = Item_IdValid(Var(self, v_myid).get());
    if (known && Var(self, v_qualityInit).get() == CValue(0)) SettleQuality(frame, self);
    frame.line(4);
    const CValue col = Item_Cell(Global(gv_itemcolor).get(), Var(self, v_myStrength).get().toInt());
    frame.line(5);
    if (Var(self, v_oov).get() == CValue(0)) {
        // Wasting takes v_canWaste plus either contact with lava or a position below the room's
        // bottom edge.
        if (Var(self, v_canWaste).get() > CValue(0) &&
            (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::lava_parent).truth() ||
             Builtin(self, b_y).get() > Builtin(self, b_room_height).get())) {
            frame.call(fn_scr_sfx, snd::snd_120);
            frame.call(fn_scr_drop_looted);
            frame.call(fn_scr_popup, "ITEM WASTED..", kWhite);
            Var(self, v_iDestroy) = 1;
        }
        Move(frame, self);
        frame.line(25);
        if (Var(self, v_myid).get() == CValue(0)) {
            // An item still without an id after ten Draws in view gets a random one from 0 to 10.
            // Rolling 0 leaves it without an id, and the next Draw rolls again.
            if (Var(self, v_setmid).get() < CValue(10)) Var(self, v_setmid) += 1;
            else Var(self, v_myid) = frame.call(fn_irandom, 10);
        } else if (known) {
            Offer(frame, self, col);
        }
        frame.line(26);
        // The glint counter climbs by 0.1 per Draw to 6 and restarts at 0; it holds still while
        // the game is stopped.
        if (Global(gv_stop).get() == CValue(0)) {
            if (Var(self, v_iim).get() < CValue(6)) Var(self, v_iim) += 0.1;
            else Var(self, v_iim) = 0;
        }
        frame.line(27);
        if (known || Var(self, v_myid).get() == CValue(0)) {
            frame.call(fn_draw_self);
            frame.call(fn_scr_fx_hit);
        }
    } else {
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
    }
    frame.line(7);
    const CValue lid = Var(self, v_lid).get();
    // A one-time item whose entry in this stage's drop record is 1 has been taken or wasted
    // before, so it goes.
    if (lid != CValue(0) && lid < CValue(kLooseItemsLeft) &&
        Item_Cell(Global(gv_stage_drop).get(), Global(gv_stage_id).get().toInt(), lid.toInt()) == CValue(1))
        Var(self, v_iDestroy) = 1;
    frame.line(8);
    // Items without a loot id are cleared when the room clock reads 3; those dropped later are not
    // touched by this check.
    if (Global(gv_time_room).get() == CValue(3) && lid == CValue(0) && Var(self, v_iDestroy).get() == CValue(0)) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        Var(self, v_iDestroy) = 1;
    }
    frame.line(9);
    // With more than 15 items about, one that overlaps another gives up its light but can still be
    // picked up.
    if (frame.call(fn_instance_number, obj::o_item) > CValue(15) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_item).truth() &&
        Var(self, v_mylight).get() != CValue(0)) {
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        Var(self, v_mylight) = 0;
    }
    frame.line(10);
    // Taken, wasted and expired items are all removed here. instance_destroy does not end the
    // event, so the line after this block still runs.
    if (Var(self, v_iDestroy).get() > CValue(0)) {
        if (Var(self, v_mylight).get() != CValue(0)) {
            frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
            Var(self, v_mylight) = 0;
        }
        frame.call(fn_instance_destroy);
    }
    frame.line(11);
    // Falling in steps of 0.1 leaves fractions in y; an item at rest is snapped to a whole pixel.
    if (Builtin(self, b_vspeed).get() == CValue(0)) Builtin(self, b_y) = frame.call(fn_round, Builtin(self, b_y).get());
}

// The name label while the player stands on the selected item, else the glint.
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_Draw_73, self, other);
    frame.line(1);
    // During these states v_testCol does not count down either, so the visibility test is delayed
    // along with the drawing.
    if (Global(gv_loading).get() != CValue(0) || Global(gv_pause).get() != CValue(0) ||
        !(Global(gv_player_exists).get() > CValue(0)) || !(Global(gv_time_room).get() > CValue(1)) ||
        Global(gv_inventory).get() != CValue(0) || Global(gv_stage_end).get() != CValue(0) ||
        Var(self, v_iBlocked).get() != CValue(0))
        return;
    const CValue id = Var(self, v_myid).get();
    if (!Item_IdValid(id)) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    bool show = false;
    frame.line(3);
    if (Var(self, v_testCol).get() > CValue(0)) {
        Var(self, v_testCol) -= 1;
    } else {
        // The collision and view tests run only when the counter has run out, and v_canShow keeps
        // the result in between. It can therefore lag behind the real position by about 20 frames.
        const bool visible = !frame.call(fn_place_meeting, x, y - CValue(2), obj::solid_ground).truth() &&
                             x > Global(gv_view_x).get() && x < Global(gv_view_xw).get() &&
                             y > Global(gv_view_y).get() && y < Global(gv_view_yh).get();
        Var(self, v_canShow) = visible ? 1 : 0;
        Var(self, v_testCol) = 20;
    }
    frame.line(4);
    const CValue name = Item_Cell(Global(gv_itemdata).get(), id.toInt(), 0);
    CValue q = Var(self, v_myStrength).get();
    // Gear that rolled quality 0 is shown in its table rarity; if that is 0 too, the coloured
    // layers are left out.
    if (q == CValue(0)) q = TableRarity(id);
    frame.line(5);
    const CValue col = frame.call(fn_scrRarityGetColor, q);
    const CValue light = frame.call(fn_scrRarityGetColorLight, col, 120);
    frame.line(6);
    if (Var(self, v_canShow).get() > CValue(0) && Var(self, v_drawname).get() > CValue(0) &&
        Global(gv_itemselect).get() == Builtin(self, b_id).get()) {
        show = true;
        const CValue reverse = Var(self, v_iReverse).get();
        const bool right = reverse == CValue(1);
        // v_iReverse serves as the horizontal scale, so -1 mirrors the label around x and the text
        // offsets below switch sides to match.
        frame.call(fn_draw_sprite_ext, spr::item_label, 0, x, y, reverse, 1, 0, kWhite, 1);
        if (right) {
            frame.call(fn_draw_text_pixel, name, x + CValue(7), y - CValue(57), 1, 1, kWhite, 1, 1, 9);
            frame.call(fn_draw_text_pixel, name, x + CValue(8), y - CValue(56), 1, 1, kWhite, 1, 1, 11);
        } else {
            frame.call(fn_draw_text_pixel, name, x - CValue(9), y - CValue(57), 1, 1, kWhite, 1, 2, 9);
            frame.call(fn_draw_text_pixel, name, x - CValue(8), y - CValue(56), 1, 1, kWhite, 1, 2, 11);
        }
        if (q != CValue(0)) {
            const CValue blink4 = Global(gv_blink4).get();
            // The coloured copy over the white label pulses with gv_blink4: alpha is 0.4 at 0 and
            // 0.8 at 1.
            frame.call(fn_draw_sprite_ext, spr::item_label, 0, x, y, reverse, 1, 0, col,
                       CValue(0.4) + CValue(0.4) * blink4);
            if (right) frame.call(fn_draw_text_pixel, name, x + CValue(8), y - CValue(56), 1, 1, light, blink4, 1, 11);
            else frame.call(fn_draw_text_pixel, name, x - CValue(8), y - CValue(56), 1, 1, light, blink4, 2, 11);
        }
    }
    frame.line(7);
    if (!show) {
        // Rounding the counter gives glint frames 0 to 6. The glint does not depend on v_canShow,
        // which gates the label alone.
        const CValue glint = frame.call(fn_round, Var(self, v_iim).get());
        frame.call(fn_draw_sprite_ext, spr::item_glint, glint, x, y, 1, 1, 0, kWhite, 1);
        if (q != CValue(0))
            frame.call(fn_draw_sprite_ext, spr::item_glint, glint, x, y, 1, 1, 0, col,
                       CValue(0.8) - CValue(0.4) * Global(gv_blink3).get());
    }
}

GameEvent g_create("o_item", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_item", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
// Draw End follows Draw within a frame, so the label and glint use the v_drawname and v_iim that
// Draw has just set.
GameEvent g_draw_end("o_item", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);

}  // namespace
