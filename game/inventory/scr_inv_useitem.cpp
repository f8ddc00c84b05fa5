// scr_inv_useitem(item, quality): uses one item. Body mods and weapons are
// equipped, or recycled into energy when another copy is held; everything
// else has its own effect (healing, energy, psi, time stop, teleports, a bomb,
// a boss back, the player's remains). A use that counts plays its sound, takes
// the used unit away and stores (or drops) the item that equipping displaced.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Carries one item use through a Use object: Script fills it, equipment() handles body mods and
// weapons, effect() picks the rest by item id, and both report back through its flags. While
// `used` stays 0 the use does not count, and Script ends before the sound and the removal. The
// order matters: the effect runs first, then the used unit is taken away, and only then is the
// displaced item put back into the bag.
constexpr double kWhite = 16777215, kRed = 255, kGreen = 65280, kSilver = 12632256, kMagenta = 16711935,
                 kCyan = 16776960;

// `base` goes through scr_epmod to become energy, `psi` goes to scr_psimod, and the label is only
// shown in the popup.
struct Cell {
    double base, psi;
    const char* label;
};
// Indexed directly by the item ids 1-6; entry 0 is a filler.
constexpr Cell kCells[7] = {{0, 0, ""},         {100, 20, "+ 100 "},   {200, 40, "+ 200 "},  {400, 80, "+ 500 "},
                            {800, 120, "+ 1000 "}, {1600, 200, "+ 2000 "}, {3200, 500, "+ 5000 "}};

// The state of one use.
struct Use {
    ScriptFrame& frame;
    ZMObjectBase* self;
    int32_t id;  // the item as a whole number 0-81, -1 for an id without a row
    CValue item, quality;
    // Set to the item by the branch that accepts the use. Script takes it as the sign to go on and
    // chooses the sound by it.
    CValue used = 0;
    // `recycled` means the item was turned into energy, `cellUsed` leads to the quest check in
    // Script, and `removed` says the unit has already left the inventory, so that Script does not
    // take a second one.
    bool recycled = false, cellUsed = false, removed = false;
    // The item that equipping pushed out of its row, and its quality; item 0 means that nothing
    // has to be put back.
    CValue previous = 0, previousQuality = 0;
    // Both are filled by Script before equipment() or effect() runs.
    CValue energyWord = CValue(), chargeHeal = CValue();

    // The colour is a number in blue-green-red order: kRed is 255, while kCyan, full blue and
    // green, is 16776960.
    void popup(const CValue& text, double colour) { frame.call(fn_scr_popup, text, colour); }
    void sound(int32_t s) { frame.call(fn_scr_sfx, s); }
    // Raises the energy and its buffer by the same amount, so a caller must apply scr_epmod
    // beforehand if it is wanted.
    void gainEnergy(const CValue& amount) {
        Global(gv_player_energy) += amount;
        Global(gv_player_energybuff) += amount;
    }
    // The amount passes through scr_hpmod first; the modified value is left in the caller's hpUp
    // and then applied.
    void heal(const CValue& amount) {
        const CValue up = frame.call(fn_scr_hpmod, amount);
        if (self) Var(self, v_hpUp) = up;
        frame.call(fn_scr_hpup, up);
    }
    bool hurt() const { return Global(gv_player_hp).get() < Global(gv_player_hpmax).get(); }
    // Without a calling instance this is -1, which matches no room id.
    CValue room() const { return self ? Builtin(self, b_room).get() : CValue(-1); }

    void equipment();
    void effect();
};

// Ends in one of two ways, both with `used` set. If scrInvGetDuplicate reports a copy, the item is
// deleted and paid out as energy; otherwise it goes into its equipment row, and what was there is
// kept in `previous` for Script to put back.
void Use::equipment() {
    const CValue duplicate = frame.call(fn_scrInvGetDuplicate, item, quality);
    if (duplicate > CValue(0)) {
        recycled = true;
        sound(snd::snd_144);
        frame.call(fn_scr_inv_delete);
        removed = true;
        // The price can still be asked for after the deletion because item and quality are held in
        // this object, not read from the grid.
        const CValue price = frame.call(fn_scr_inv_get_price, item, quality);
        frame.call(fn_show_debug_message,
                   CValue("(=) DUBLICATE ENERGIE RECEIVED FOR QUALITY: ") + frame.call(fn_string, quality));
        popup(frame.call(fn_scr_text, 222) + CValue(" + ") + frame.call(fn_string, price) + CValue(" ") +
                  frame.call(fn_scr_text, 186),
              kGreen);
        gainEnergy(price);
        used = item;
        return;
    }
    frame.call(fn_show_debug_message, "*** scr_inv_useitem equipment found!");
    const int32_t row = frame.call(fn_scrInvGetEquipSlot, item).toInt();
    // Read before scrInvEquip, which puts the new item and its quality into this row.
    previousQuality = Inv_Cell(row, 4);
    previous = frame.call(fn_scrInvEquip, item, row, quality);
    used = item;
}

// One branch per item id or range. An id without a branch, such as 10-16, 47 or -1, changes
// nothing. The same holds for 20-43 and 60-75, so gear that equipment() has just equipped passes
// through without a second effect.
void Use::effect() {
    if (id == 0) {
        if (DebugLog_On())
            frame.call(fn_scr_debugmsg,
                       CValue("ZPX: USE ID ZERO FOR SLOT: ") + frame.call(fn_string, Global(gv_slot).get()));
    } else if (id >= 1 && id <= 6) {
        const Cell& cell = kCells[id];
        gainEnergy(frame.call(fn_scr_epmod, cell.base));
        frame.call(fn_scr_psimod, cell.psi);
        popup(CValue(cell.label) + energyWord + CValue(" / PSI Boost"), kWhite);
        cellUsed = true;
        used = item;
    } else if (id >= 7 && id <= 9) {
        // Needs missing health and a finished cooldown. During the cooldown only a sound plays; at
        // full health without a cooldown nothing happens. The item is kept in both cases.
        if (hurt() && Global(gv_healCd).get() == CValue(0)) {
            heal(id == 7 ? 20 : id == 8 ? 40 : 80);
            Global(gv_healCd) = Global(gv_healCdInit).get();
            used = item;
        } else if (Global(gv_healCd).get() > CValue(0)) {
            sound(snd::snd_1);
        }
    } else if (id >= 17 && id <= 19) {
        // The ids rise with the grade, so a plain comparison finds an upgrade, and an empty row 5
        // holds 0 and accepts any scanner. With 18 worn, item 17 is recycled for a base of 200 *
        // (17 - 16) = 200, and item 18 for 400.
        if (Inv_Cell(5, 2) < item) {
            Inv_SetCell(5, 2, item);
            Inv_SetCell(5, 3, 1);
        } else {
            recycled = true;
            const double worth = 200.0 * (id - 16);
            Global(gv_player_energy) += frame.call(fn_scr_epmod, worth);
            Global(gv_player_energybuff) += frame.call(fn_scr_epmod, worth);
        }
        used = item;
    } else if (id == 44) {
        // The bonus is paid only if psi time is still running and the energy is below the
        // requirement, so this test must come before the time is extended.
        if (Global(gv_psitime).get() > CValue(0) && Global(gv_player_energy).get() < Global(gv_player_req).get()) {
            gainEnergy(4800);
            popup(CValue("PSI PARADOXON +") + frame.call(fn_string, 4800) + CValue(" ENERGY"), kCyan);
            if (DebugLog_On())
                frame.call(fn_scr_debug_message, CValue("PSI PARADOXON ENERGY GAIN: ") +
                                                     frame.call(fn_string, Global(gv_player_energy).get()) +
                                                     CValue(" / ") + frame.call(fn_string, Global(gv_player_req).get()));
        }
        // Adds 240 up to a cap of 480: 100 becomes 340, 300 becomes 480.
        const CValue boosted = Global(gv_psitime).get() + CValue(240);
        Global(gv_psitime) = boosted < CValue(480) ? boosted : CValue(480);
        Global(gv_inventory) = 0;
        used = item;
    } else if (id == 45) {
        // The first use sets the time to 240. A use while time is stopped adds 60 and heals 99
        // directly through scr_hpup, without scr_hpmod.
        if (Global(gv_stoptime).get() == CValue(0)) {
            Global(gv_stoptime) = 240;
        } else {
            Global(gv_stoptime) += 60;
            popup("TIME PARADOXON +99 HP", kCyan);
            frame.call(fn_scr_hpup, 99);
        }
        Global(gv_inventory) = 0;
        used = item;
    } else if (id == 46) {
        if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
            for (ZMObjectBase* control : frame.with(obj::o_control))
                if (Var(control, v_hot).get() < CValue(30)) Var(control, v_hot) += 10;
            used = item;
        }
    } else if (id == 48) {
        // The reset runs only if there is something to reset, but the item counts as used either
        // way.
        if (Global(gv_skillstotal).get()[0] > CValue(0)) frame.call(fn_scr_skill_reset);
        used = item;
    } else if (id == 49) {
        if (Global(gv_player_level).get() > CValue(1)) frame.call(fn_scr_stat_reset);
        used = item;
    } else if (id == 50) {
        Global(gv_player_burn) = -5;
        used = item;
    } else if (id == 51 || id == 76) {
        // `used` stays 0, so the item is not taken away.
        sound(snd::snd_1);
        popup("???", kRed);
    } else if (id == 52) {
        Global(gv_inventory) = 0;
        // Only hands the target room to the control instances; no room change is started here.
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_iAsura) = rm::rm_stage_ionBiomes;
        used = item;
    } else if (id == 53) {
        if (Global(gv_inventory).get() != CValue(0)) Global(gv_inventory) = 0;
        frame.call(fn_scr_create_depth, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(4), 200,
                   obj::objPlayerBomb);
        used = item;
    } else if (id == 54) {
        Global(gv_player_poison) = -5;
        used = item;
    } else if (id == 55) {
        Global(gv_player_poison) = 999;
        used = item;
    } else if (id == 56) {
        // A boss id of 0 means the room has none, and the item is kept. Otherwise the boss's flag
        // is cleared before the same room is entered again, so the new entry finds it at 0.
        const CValue boss = frame.call(fn_scrBossGetIdFromRoom, room());
        if (boss != CValue(0)) {
            Global(gv_stage_boss)[boss.toInt()] = 0;
            frame.call(fn_scr_goto, room());
            used = item;
        } else {
            popup("NO GUARDIANS FOUND IN THIS AREA", kMagenta);
        }
    } else if (id == 57) {
        if (frame.call(fn_instance_exists, obj::o_souls).truth()) {
            // Marks every remains instance for pickup; the collecting itself is not done here.
            for (ZMObjectBase* souls : frame.with(obj::o_souls)) Var(souls, v_pickItUp) = 1;
            used = item;
        } else {
            popup("NO REMAINS FOUND", kSilver);
        }
    } else if (id == 58) {
        frame.call(fn_scr_goto, room());
        used = item;
    } else if (id == 59) {
        sound(snd::snd_1);
        popup("???", kMagenta);
    } else if (id >= 77 && id <= 81) {
        // The charges live in the quickbar, where id - 77 is the number left: item 79 with three
        // charges leaves 2. `used` stays 0, so Script removes nothing from the bag and plays no
        // sound.
        if (hurt()) {
            Global(gv_quickbar)[4] = id - 77;
            heal(chargeHeal);
        }
    }
}

// The item as item use knows it: a whole number 0-81, else -1.
int32_t UseId(const CValue& item) {
    if (item.isString() || item.isArray() || item.isUndefined() || item.isObject()) return -1;
    const double d = item.real();
    // Written as a negated range so that NaN is rejected too, and tested before the cast so that
    // the value always fits. 2.5 and 82 both give -1.
    if (!(d >= 0 && d <= 81) || std::floor(d) != d) return -1;
    return static_cast<int32_t>(d);
}

// The first match wins and anything unlisted gets the last sound: 67 gives snd_28, while 60 and
// the scanners 17-19 give snd_49.
int32_t UseSound(const CValue& used) {
    if (used > CValue(19) && used < CValue(44)) return snd::snd_108;
    for (int32_t id : {7, 8, 9, 46, 48, 49, 67, 68, 69})
        if (used == CValue(id)) return snd::snd_28;
    if (used == CValue(44) || used == CValue(45)) return snd::snd_36;
    if (used >= CValue(1) && used <= CValue(6)) return snd::snd_126;
    return snd::snd_49;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_useitem, self, other, argc, args);
    Use use{frame, self, UseId(frame.arg(0)), frame.arg(0), frame.arg(1)};
    frame.line(1);
    frame.call(fn_show_debug_message, CValue("scr_inv_useitem(") + frame.call(fn_string, use.item) + CValue(",") +
                                          frame.call(fn_string, use.quality));
    frame.line(2);
    // Cleared before any effect runs and read again before the removal, so code called in between
    // can set it to keep the item from being taken away.
    if (self) Var(self, v_setDirect) = 0;
    use.energyWord = frame.call(fn_scr_text, 186);
    // 60 with both modes at 0, 55 with one at 1, 50 with both.
    use.chargeHeal = CValue(60) - CValue(5) * (Global(gv_hardmode).get() + Global(gv_hardcore).get());
    frame.line(3);
    if (Global(gv_dialog).get() != CValue("")) return frame.ret();
    frame.line(4);
    const CValue kind = frame.call(fn_scrInvIsEquip, use.item);
    // Kinds 1 and 2 are gear, and kind 0 is treated as a consumable further down. The id test
    // keeps 0 and -1 away from equipment().
    const bool gear = use.id > 0 && (kind == CValue(1) || kind == CValue(2));
    if (gear) use.equipment();
    frame.line(5);
    if (!use.recycled) use.effect();
    frame.line(6);
    // An energy cell used in this room while quest 16 has a slot sets an unlock flag of stage 82.
    if (use.cellUsed && use.room() == CValue(rm::rm_stage_ionVent) &&
        frame.call(fn_scrQuestGetSlot, 16) >= CValue(0)) {
        CValue unlocks = Global(gv_stage_unlock).get()[82];
        unlocks[2] = 1;
        // The changed inner array is stored back, so the flag reaches the global whether the read
        // above shared the array or copied it.
        Global(gv_stage_unlock)[82] = unlocks;
        if (DebugLog_On())
            frame.call(fn_scr_debug_message, CValue("D3V QUEST UNLOCK! UL2 = ") + frame.call(fn_string, unlocks[2]));
    }
    frame.line(7);
    // Refused uses end here, with no sound, no removal and nothing to put back.
    if (use.used == CValue(0)) return frame.ret();
    frame.line(8);
    const int32_t sound = UseSound(use.used);
    // Text 222 is shown for a recycled scanner, 221 for one put on. Recycled gear has already
    // shown its own popup in equipment().
    if (use.used >= CValue(17) && use.used <= CValue(19))
        use.popup(frame.call(fn_scr_text, 221 + (use.recycled ? 1 : 0)), kGreen);
    frame.line(9);
    if (gear && !use.recycled) {
        Global(gv_glitch) = 60;
        use.popup(frame.call(fn_scr_text, 223), kWhite);
    }
    frame.line(10);
    use.sound(sound);
    frame.line(11);
    const bool direct = self && Var(self, v_setDirect).get() != CValue(0);
    // A consumable loses one unit by item id, so no open inventory is needed. Anything else is
    // deleted through scr_inv_delete, and only while tab 1 is open; otherwise just a message is
    // logged.
    if (!direct && !use.removed) {
        if (kind == CValue(0)) {
            const CValue left = frame.call(fn_scr_inv_delete_item, use.item, 1, 1, 0);
            frame.call(fn_show_debug_message,
                       CValue("(=) QB USE CONSUMABLE !!! DELETE 1 - ITEMS LEFT: ") + frame.call(fn_string, left));
        } else if (Global(gv_inventory).get() == CValue(1)) {
            frame.call(fn_scr_inv_delete);
        } else {
            frame.call(fn_show_debug_message, "(=) TRYING TO DELETE EUIPMENT WITHOUT INVENTORY OPEN???");
        }
    }
    frame.line(12);
    if (use.previous != CValue(0)) {
        // Runs after the removal, when the used unit has already left the bag. A result that is
        // not above 0 means there was no place, and the item is dropped instead so that it is not
        // lost.
        const CValue row = frame.call(fn_scr_inv_add, use.previous, use.previousQuality);
        const bool dropped = !(row > CValue(0));
        if (dropped) frame.call(fn_scr_inv_drop, use.previous, use.previousQuality);
        if (DebugLog_On())
            frame.call(fn_scr_debugmsg, CValue(dropped ? "PREV ITEM DRPOPPED: " : "<-> PREV ITEM CHANGED & ADDED TO INV: ") +
                                            frame.call(fn_string, use.previous));
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_useitem, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_useitem) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_useitem", &Script);
GameGlobalScript g_file("scr_inv_useitem", 10, &FileInit);

}  // namespace
