// o_stage_sell: a sale station. Holding up at it for a second buys its goods
// (an item, or a gate key) for energy, or at an exchange station for three
// pieces of another item; the goods drop 32 px above it. A learned skill 5
// takes a fifth off the price, one unlock flag doubles it and another caps the
// base at 100. Stations with counted stock slots sell out for good, recorded
// in the stage's drop flags. All logic runs in Draw and only in view; the
// item's stats panel is drawn in Draw End while the player stands at it.
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

// Draw does a full pass while the station is in view: it settles the price from the goods, the
// unlock flags and the skill, sums the stock, advances the hold, carries out a finished purchase
// and then draws goods, price and shutter. Order matters, since later blocks read what earlier
// ones wrote into the instance variables; the exchange item is the exception, being worked out
// near the end for the next pass. Stock lives in the global v_stage_drop table, not in the
// instance: SoldCount reads it and RecordSale marks it. CameraLift keeps its own timers, and
// DrawEnd reuses the rarity colour that Draw left.
constexpr double kWhite = 16777215;
// Colours hold blue in the high byte and red in the low one, so 16776960 (0xFFFF00) is cyan, not
// yellow, and 255 is red.
constexpr double kCyan = 16776960;
constexpr double kGreen = 65280;
constexpr double kOrange = 4235519;
constexpr double kRed = 255;

// The key station of Ice City is sold out once the gate key's flag 8 is set.
constexpr int32_t kKeyUnlock = 8;

const GameVariable* const kSlots[] = {&v_lid1, &v_lid2, &v_lid3, &v_lid4, &v_lid5, &v_lid6, &v_lid7, &v_lid8};

// Works by exclusion, so NaN and infinity pass as numbers; Draw adds its own isfinite test for the
// price. RequiredItem calls it first so that real() is not asked of a string or an array.
bool IsNumber(const CValue& v) { return !v.isString() && !v.isUndefined() && !v.isArray() && !v.isObject(); }

// The item an exchange station asks three of for its goods; 0 for none.
int32_t RequiredItem(const CValue& object) {
    if (!IsNumber(object)) return 0;
    const double goods = object.real();
    if (goods >= 38 && goods <= 43) return 59;
    struct Pair {
        int32_t goods, required;
    };
    // Goods are matched exactly, and the table is a chain of single steps: 15 asks for 14, 14 for
    // 13 and 13 for 16, while 16 has no entry and gives 0. A fractional id such as 5.5 matches
    // nothing.
    static constexpr Pair kPairs[] = {{46, 8}, {15, 14}, {14, 13}, {13, 16}, {9, 46}, {8, 7},
                                      {6, 5},  {5, 4},   {4, 3},   {3, 2},   {2, 1}};
    for (const Pair& p : kPairs)
        if (goods == p.goods) return p.required;
    return 0;
}

// Reads the current stage's row, so the same index means another flag on another stage. It serves
// both the drop and the unlock table.
double StageFlag(const NameSlot& table, const CValue& index) {
    return Item_Cell(Global(table).get(), Global(gv_stage_id).get().toInt(), index.toInt()).real();
}

// Slot N (1 to 8) counts while its loot id is set and the stock reaches it.
bool SlotCounts(ZMObjectBase* self, int32_t n) {
    // With v_maxItems at 4, slot 4 counts (4 > 3) and slot 5 does not (4 > 4 fails), even if its
    // loot id is set.
    return Var(self, *kSlots[n - 1]).get() != CValue(0) && Var(self, v_maxItems).get() > CValue(n - 1);
}

// Adds up flag values instead of counting slots, which relies on sold flags being 1. The loot ids
// of a station must differ, or one sale would count twice. With v_maxItems at 4 and ids in two
// slots the sum ends at 2, so the station does not sell out.
double SoldCount(ZMObjectBase* self) {
    double sold = 0;
    for (int32_t n = 1; n <= 8; ++n)
        if (SlotCounts(self, n)) sold += StageFlag(v_stage_drop, Var(self, *kSlots[n - 1]).get());
    return sold;
}

// A sale takes the first counted slot that is not sold yet; a station without
// slots keeps no record and stays unlimited.
void RecordSale(ZMObjectBase* self) {
    for (int32_t n = 1; n <= 8; ++n) {
        if (!SlotCounts(self, n)) continue;
        const CValue lid = Var(self, *kSlots[n - 1]).get();
        if (StageFlag(v_stage_drop, lid) != 0) continue;
        Item_SetCell(v_stage_drop, Global(gv_stage_id).get().toInt(), lid.toInt());
        return;
    }
}

// With these defaults the station sells item 7 for 480 energy without limit, because the loot ids
// are 0 and SoldCount stays at 0, below v_maxItems. v_reqItem must start at 0: Draw takes that as
// unable to pay until the exchange block has filled it.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_sell_Create_0, self, other);
    frame.line(1);
    Var(self, v_object) = 7;
    Var(self, v_price) = 480;
    Var(self, v_finalPrice) = Var(self, v_price).get();
    Var(self, v_reducedPrice) = 0;
    Var(self, v_increasePrice) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_iRarity) = 0;
    Var(self, v_iRarityColor) = kWhite;
    Var(self, v_maxItems) = 4;
    Var(self, v_lid) = 0;
    for (const GameVariable* slot : kSlots) Var(self, *slot) = 0;
    Var(self, v_iSoldOut) = 0;
    Var(self, v_iExchange) = 0;
    Var(self, v_reqItem) = 0;
    Var(self, v_objectKey) = 0;
    frame.line(2);
    Var(self, v_hold) = 0;
    Var(self, v_holdmax) = frame.call(fn_floor, 120);
    Var(self, v_cd) = 60;
    Var(self, v_drop) = 0;
    Var(self, v_canFx) = 1;
    Var(self, v_sayOnce) = 1;
    Var(self, v_storeClose) = 0;
    Var(self, v_liftHold) = 0;
    Var(self, v_liftHoldSet) = 24;
    Var(self, v_liftCd) = 60;
    Var(self, v_liftSet) = 0;
    Builtin(self, b_image_speed) = 0;
    frame.line(3);
    frame.call(fn_scrScanInit);
}

// The camera rises while the player stands still on the station; the
// cooldown is reset only while the player is not standing still, so it runs
// out while the player stands.
void CameraLift(ZMObjectBase* self, bool touching) {
    const bool standing = touching &&
                          Global(gv_player_hspeed).get() + Global(gv_player_vspeed).get() == CValue(0) &&
                          Global(gv_stop).get() == CValue(0) && Global(gv_inventory).get() == CValue(0);
    if (!standing) {
        Var(self, v_liftCd) = Builtin(self, b_room_speed).get();
        // v_liftSet marks the station that raised the camera, so other stations, where the player
        // is not standing, leave gv_camLift alone.
        if (Var(self, v_liftSet).get() != CValue(0)) {
            Var(self, v_liftHold) = 0;
            Global(gv_camLift) = 0;
            Var(self, v_liftSet) = 0;
        }
        return;
    }
    if (Global(gv_camLift).get() == CValue(0) && Var(self, v_liftCd).get() > CValue(0)) Var(self, v_liftCd) -= 1;
    if (Var(self, v_liftCd).get() > CValue(0)) return;
    // At a room speed of 60, the 60th standing step brings the cooldown to 0 and already adds the
    // first hold step; the 83rd makes it 24, and the 84th raises the camera.
    if (Var(self, v_liftHold).get() < Var(self, v_liftHoldSet).get()) {
        Var(self, v_liftHold) += 1;
    } else {
        Global(gv_camLift) = 1;
        Var(self, v_liftSet) = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_sell_Draw_0, self, other);
    frame.line(1);
    const bool outOfView = frame.call(fn_scr_outofview).truth();
    bool keySold = false;
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionIcity) && Var(self, v_objectKey).get() == CValue(1) &&
        StageFlag(v_stage_unlock, kKeyUnlock) > 0)
        keySold = true;
    frame.line(2);
    if (outOfView) return;
    frame.call(fn_scrScanStep);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    // A single loot id given in v_lid becomes slot 1. This must precede SoldCount, which looks at
    // the numbered slots alone.
    if (Var(self, v_lid).get() != CValue(0) && Var(self, v_lid1).get() == CValue(0))
        Var(self, v_lid1) = Var(self, v_lid).get();

    frame.line(4);
    // A price from room code that is negative or not a number is taken as 0.
    const CValue set = Var(self, v_price).get();
    if (!IsNumber(set) || !std::isfinite(set.real()) || set.real() < 0) Var(self, v_price) = 0;
    const CValue object = Var(self, v_object).get();
    const bool isKey = Var(self, v_objectKey).get() != CValue(0);
    // Goods outside the item table are neither shown nor sold.
    const bool goods = isKey || Item_IdValid(object);
    // The fixed prices are written again on each pass and before the cap below, so with the cap's
    // flag set item 46 goes from 2500 to 100 within the same pass.
    if (object == CValue(46)) Var(self, v_price) = 2500;
    if (object == CValue(16)) Var(self, v_price) = 250;
    if (Var(self, v_iRarity).get() == CValue(0) && Item_IdValid(object))
        Var(self, v_iRarity) = Item_Cell(Global(gv_itemdata).get(), object.toInt(), 1);
    Var(self, v_iRarityColor) = frame.call(fn_scrRarityGetColor, Var(self, v_iRarity).get());
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && StageFlag(v_stage_unlock, unlockid) > 0 && Var(self, v_price).get() > CValue(100))
        Var(self, v_price) = 100;

    frame.line(5);
    const double sold = SoldCount(self);
    const CValue maxItems = Var(self, v_maxItems).get();
    if (CValue(sold) >= maxItems || keySold) {
        Builtin(self, b_image_index) = 1;
        Var(self, v_iSoldOut) = 1;
    } else {
        Builtin(self, b_image_index) = Var(self, v_iExchange).get() * CValue(5);
        Var(self, v_iSoldOut) = 0;
    }
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);

    frame.line(6);
    Var(self, v_reducedPrice) = frame.call(fn_scr_skill_active, 5);
    const CValue increase = Var(self, v_increasePrice).get();
    const double factor = increase > CValue(0) && StageFlag(v_stage_unlock, increase) > 0 ? 2 : 1;
    // Worked out afresh from v_price, so the discount does not pile up from pass to pass. The
    // floor comes before the doubling: 97 gives 77.6, then 77, then 154, whereas doubling first
    // would give 155.
    if (Var(self, v_reducedPrice).get() > CValue(0))
        Var(self, v_finalPrice) = frame.call(fn_floor, Var(self, v_price).get() * CValue(0.8)) * CValue(factor);
    else
        Var(self, v_finalPrice) = Var(self, v_price).get() * CValue(factor);

    frame.line(7);
    if (Var(self, v_hold).get() > CValue(0))
        frame.call(fn_draw_sprite, spr::sale_station_hold_bar,
                   frame.call(fn_clamp,
                              frame.call(fn_floor, Var(self, v_hold).get() / Var(self, v_holdmax).get() * CValue(10)),
                              0, 10),
                   x, y);
    const bool touching = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    CameraLift(self, touching);
    const bool up = frame.call(fn_scrMoveUpOnly).truth();

    frame.line(8);
    if (Global(gv_stop).get() == CValue(0) && Var(self, v_cd).get() == CValue(0) && up && CValue(sold) < maxItems &&
        !keySold && goods) {
        if (touching) {
            // Two points a pass fill 120 in 60 passes, and the 61st sets v_drop. Letting go,
            // stepping off or stopping the game puts the hold back to 0, so partial progress is
            // not kept.
            if (Var(self, v_hold).get() < Var(self, v_holdmax).get()) {
                Var(self, v_hold) += 2;
                frame.call(fn_scr_sfx, 107);
                if (Var(self, v_canFx).get() == CValue(1)) {
                    frame.call(fn_scr_sfx, 132);
                    Var(self, v_canFx) = 0;
                }
            } else {
                frame.call(fn_scr_sfx, 100);
                Var(self, v_cd) = 30;
                Var(self, v_drop) = 1;
                Var(self, v_hold) = 0;
            }
        } else {
            Var(self, v_hold) = 0;
        }
    } else {
        Var(self, v_hold) = 0;
    }

    frame.line(9);
    // Handled in the same pass that finished the hold and cleared whatever the outcome, so a
    // failed payment needs a new full hold.
    if (Var(self, v_drop).get() == CValue(1)) {
        const bool exchange = Var(self, v_iExchange).get() != CValue(0);
        bool canPay = false;
        if (!exchange) {
            canPay = Global(gv_player_energy).get() >= Var(self, v_finalPrice).get();
        } else {
            const CValue required = Var(self, v_reqItem).get();
            // v_reqItem comes from the exchange block of an earlier pass; more than 2 means at
            // least the three pieces that are deleted below.
            canPay = required != CValue(0) && frame.call(fn_scr_inv_get_amount, required, 0) > CValue(2);
        }
        const bool inStock = CValue(SoldCount(self)) < maxItems;
        if (canPay && inStock) {
            frame.call(fn_scr_sfx, 114);
            if (!exchange) Global(gv_player_energy) -= Var(self, v_finalPrice).get();
            else frame.call(fn_scr_inv_delete_item, Var(self, v_reqItem).get(), 3, 0, 1);
            if (!isKey) {
                const CValue item = frame.call(fn_scr_create_depth, x, y - CValue(32), 200, obj::o_item);
                if (frame.call(fn_instance_exists, item).truth()) {
                    const CValue rarity = Var(self, v_iRarity).get();
                    for (ZMObjectBase* dropped : frame.with(item)) {
                        Var(dropped, v_myStrength) = rarity;
                        Var(dropped, v_myid) = object;
                    }
                }
            } else {
                const CValue key = frame.call(fn_scr_create_depth, x, y - CValue(32), 200, obj::gate_key);
                if (frame.call(fn_instance_exists, key).truth())
                    for (ZMObjectBase* dropped : frame.with(key)) Var(dropped, v_unlockid) = kKeyUnlock;
            }
            RecordSale(self);
        } else if (Var(self, v_sayOnce).get() > CValue(0)) {
            frame.call(fn_scr_popup, frame.call(fn_scr_text, 219), kWhite);
        }
        Var(self, v_drop) = 0;
    }

    frame.line(10);
    if (Var(self, v_hold).get() == CValue(0)) {
        if (frame.call(fn_audio_is_playing, snd::snd_135).truth()) frame.call(fn_audio_stop_sound, snd::snd_135);
        Var(self, v_canFx) = 1;
    }
    // Runs after the sale, so the 30 set there is 29 by the end of that pass, and a new hold can
    // begin 30 passes after it.
    if (Var(self, v_cd).get() > CValue(0)) Var(self, v_cd) -= 1;

    frame.line(11);
    const CValue finalPrice = Var(self, v_finalPrice).get();
    // Read after the payment, so the price can turn red in the very pass of the sale. v_iSoldOut
    // still dates from before it, so the goods are drawn once more when the last piece goes.
    const CValue energy = Global(gv_player_energy).get();
    if (Var(self, v_iSoldOut).get() == CValue(0) && !isKey && goods) {
        if (Builtin(self, b_sprite_index).get() == CValue(spr::sale_station)) {
            // The later tests win: a price the player cannot pay is red even when it is also
            // doubled or reduced.
            double colour = kCyan;
            if (Var(self, v_reducedPrice).get() > CValue(0)) colour = kGreen;
            if (factor > 1) colour = kOrange;
            if (finalPrice > energy) colour = kRed;
            frame.call(fn_draw_sprite_ext, spr::item_icons, object, x, y - CValue(14), 1, 1, 0, kWhite,
                       frame.call(fn_random_range, 0.8, 0.9));
            if (Var(self, v_iExchange).get() == CValue(0))
                frame.call(fn_draw_number, finalPrice, x + CValue(12), y - CValue(48), colour,
                           frame.call(fn_random_range, 0.8, 0.9));
        }
        double category = 2;
        if (object >= CValue(20) && object <= CValue(43)) category = 3;
        if (object >= CValue(60) && object <= CValue(75)) category = 4;
        frame.call(fn_draw_sprite_ext, spr::sale_station, category, x, y, 1, 1, 0, kWhite,
                   frame.call(fn_random_range, 0.7, 0.9));
    }

    frame.line(12);
    if (isKey && !keySold) {
        const double colour = finalPrice > energy ? kRed : kWhite;
        frame.call(fn_draw_sprite_ext, spr::key_sale_icon, 0, x, y - CValue(14), 1, 1, 0, kWhite,
                   frame.call(fn_random_range, 0.8, 0.9));
        frame.call(fn_draw_number, finalPrice, x + CValue(12), y - CValue(48), colour,
                   frame.call(fn_random_range, 0.8, 0.9));
    }

    frame.line(13);
    if (Var(self, v_iExchange).get() > CValue(0)) {
        const int32_t required = RequiredItem(object);
        Var(self, v_reqItem) = required;
        if (required > 0) {
            const CValue held = frame.call(fn_scr_inv_get_amount, required, 0);
            for (int32_t k = 1; k <= 3; ++k) {
                // Holding 2 gives white icons at x - 8 and x + 4 and a fainter red one at x + 16.
                const bool have = held >= CValue(k);
                frame.call(fn_draw_sprite_ext, spr::item_icons, required, x + CValue(-8 + 12 * (k - 1)), y - CValue(48),
                           1, 1, 0, have ? kWhite : kRed, have ? 0.8 : 0.6);
            }
            frame.call(fn_draw_number, frame.call(fn_string, held), x - CValue(13), y - CValue(48),
                       held >= CValue(3) ? kWhite : kRed, 1, 1);
        }
    }

    frame.line(14);
    // At 0.2 a pass the shutter takes about 35 passes to reach 7, and rounding turns the fraction
    // into a frame: 3.4 draws frame 3. The last else removes a slight overshoot below 0.
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) > CValue(96)) {
        if (Var(self, v_storeClose).get() < CValue(7)) Var(self, v_storeClose) += 0.2;
    } else if (Var(self, v_storeClose).get() > CValue(0)) {
        Var(self, v_storeClose) -= 0.2;
    } else {
        Var(self, v_storeClose) = 0;
    }
    frame.call(fn_draw_sprite, spr::sale_station_shutter, frame.call(fn_round, Var(self, v_storeClose).get()), x, y);
}

// Runs even when Draw has returned early, so it tests contact with the player itself. Keys get no
// panel, and gv_stop and gv_inventory are added so that one test covers both being 0.
void DrawEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_sell_Draw_73, self, other);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const bool touching = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    const CValue object = Var(self, v_object).get();
    frame.line(2);
    if (Var(self, v_objectKey).get() == CValue(0) && Global(gv_stop).get() + Global(gv_inventory).get() == CValue(0) &&
        touching && Item_IdValid(object))
        frame.call(fn_scrInvItemStats, object, x, y - CValue(116), Var(self, v_iRarityColor).get(), 1);
}

GameEvent g_create("o_stage_sell", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_sell", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_draw_end("o_stage_sell", EVENT_DRAW, EVENT_DRAW_END, &DrawEnd);

}  // namespace
