// scrInvItemStats(item, x, y, colour, alpha): the item tooltip at (x, y): the
// frame tinted in the rarity's light colour, a weapon's picture and class icon
// or the item's description (a body mod's stats and rarity name), the brand
// logo, the name and category lines and the item's icon.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Draws one tooltip from back to front: frame, weapon picture, brand logo, icon, then the text
// lines, so later parts lie over earlier ones. The rarity level is not an argument; it is
// recovered from the colour and then picks the rarity name and a body mod's stats. Two local
// helpers, sprite and text, do the drawing, with positions mostly offset from x and y. Tab, slot,
// store and blink globals are only read, and they decide the title and where the icon sits.
constexpr double kWhite = 16777215;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvItemStats, self, other, argc, args);
    const CValue& given = frame.arg(0);
    const CValue& x = frame.arg(1);
    const CValue& y = frame.arg(2);
    const CValue& colour = frame.arg(3);
    const CValue& a = frame.arg(4);
    // An id without a row shows item 0.
    const int32_t item = Inv_ItemId(given);
    frame.line(1);
    // The lookup gives 0 for a colour it does not find, so a tint outside the rarity table shows
    // the name and stats of level 0.
    const CValue rarity = frame.call(fn_scrRarityGetColorId, colour);
    const CValue light = frame.call(fn_scrRarityGetColorLight, colour, 110);
    const CValue rarityName = frame.call(fn_scrRarityGetName, rarity);
    const CValue brand = frame.call(fn_scrInvGetEquipBrand, item);
    const CValue tab = Inv_Global(gv_inventory);
    const CValue slot = Inv_Global(gv_slot);
    CValue name = Inv_ItemData(item, 0);
    // On tab 1 with the cursor on rows 1 to 10, item 0 means an empty equipment slot, so the
    // slot's own name replaces that of item 0.
    if (tab == CValue(1) && item == 0 && slot >= CValue(1) && slot <= CValue(10))
        name = frame.call(fn_scrInvGetSlotName, slot);
    const CValue category = Inv_ItemData(item, 2);
    const bool bodyMod = item >= 20 && item <= 43;
    const CValue description = bodyMod ? frame.call(fn_scrInvGetStats, item, rarity, 0) : Inv_ItemData(item, 3);
    const bool weapon = item >= 60;
    // Weapon pictures share a sheet with frame images 16 to 18; items 60 to 75 give images 0 to
    // 15, so item 63 uses image 3.
    const int32_t weaponIndex = item - 60;
    const CValue weaponClass = weapon ? frame.call(fn_scrGetWeaponStat, weaponIndex) : CValue(0);
    const bool branded = brand > CValue(0);
    const CValue prefix = branded ? "  " : "";
    // A logo needs room at the left: the name gets two leading spaces and starts at x - 33 instead
    // of x - 37.
    const double shift = branded ? 4 : 0;
    auto sprite = [&](int32_t s, const CValue& image, const CValue& sx, const CValue& sy, const CValue& scale,
                      const CValue& tint, const CValue& alpha) {
        frame.call(fn_draw_sprite_ext, s, image, sx, sy, scale, scale, 0, tint, alpha);
    };
    auto text = [&](const CValue& t, const CValue& tx, const CValue& ty, const CValue& tint, int32_t align) {
        frame.call(fn_draw_text_pixel, t, tx, ty, 1, 1, tint, a, align, 0);
    };
    frame.line(2);
    sprite(spr::weapon_pictures, 16, x, y - CValue(4), 1, light, a);
    sprite(spr::weapon_pictures, 17, x, y - CValue(4), 1, light, a);
    frame.line(3);
    if (weapon) {
        sprite(spr::weapon_pictures, 18, x, y - CValue(4), 1, kWhite, a);
        sprite(spr::weapon_pictures, weaponIndex, x, y - CValue(4), 1, kWhite, a);
    }
    frame.line(4);
    // Brands count from 1 and images from 0, so brand 1 draws image 0; brand 0 means no logo.
    if (branded) sprite(spr::spr_1361, brand - CValue(1), x - CValue(39), y - CValue(3), 1, kWhite, a);
    frame.line(5);
    if (item > 0) {
        const CValue blink = Inv_Global(gv_blink3);
        CValue ix = x, iy = y - CValue(36);
        // By default the icon pulses: blink 0 gives glow 0.5 and scale 2, blink 1 gives glow 1 and
        // scale 3.
        CValue glow = (CValue(1) + blink) * CValue(0.5);
        CValue scale = CValue(2) + blink;
        if (tab == CValue(1)) {
            ix = Inv_Global(gv_view_xw2);
            iy = y - CValue(56);
            glow = 1;
            scale = 2;
        }
        // The placement cases overwrite each other in order, so this one beats tab 1, and the shop
        // or tab 3 case below beats both.
        if (Inv_Global(gv_store_open) > CValue(0) && Inv_Global(gv_highlight) == CValue(0)) {
            ix = x;
            iy = y - CValue(36);
            glow = 1;
            scale = 2;
        }
        // The self test comes first so that a call without an instance never reads object_index.
        const bool shop = self && Builtin(self, b_object_index).get() == CValue(obj::shop);
        if (shop || tab == CValue(3)) {
            ix = x + CValue(weapon ? 20 : 32);
            iy = y + CValue(weapon ? 15 : bodyMod ? 26 : 4);
            // Glow 0 also switches off the light sprite below, leaving a plain small icon inside
            // the tooltip.
            glow = 0;
            scale = 1;
        }
        if (glow > CValue(0))
            sprite(spr::light, item, ix, iy, glow, light, a * (CValue(1) + blink) * CValue(0.2));
        sprite(spr::item_icons, item, ix, iy, scale, kWhite, a);
    }
    frame.line(6);
    text(prefix + name, x - CValue(37 - shift), y, kWhite, 1);
    frame.line(7);
    text(category, x - CValue(38), y + CValue(11), light, 1);
    frame.line(8);
    if (weapon) {
        // A weapon shows its class icon, class 1 being image 0, with image 4 drawn over it, in
        // place of the description text.
        sprite(spr::weapon_class_icons, weaponClass - CValue(1), x + CValue(38), y + CValue(15), 1, kWhite, a);
        sprite(spr::weapon_class_icons, 4, x + CValue(31), y + CValue(12), 1, kWhite, a);
    } else {
        text(description, x - CValue(38), y + CValue(23), kWhite, 1);
    }
    frame.line(9);
    if (bodyMod) text(rarityName, x + CValue(38), y + CValue(40), light, 2);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrInvItemStats, self, other, argc, args);
    frame.line(1);
    Global(gv_scrInvItemStats) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrInvItemStats", &Script);
GameGlobalScript g_file("scrInvItemStats", 10, &FileInit);

}  // namespace
