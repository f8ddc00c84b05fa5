// scr_inv_draw_craftingarray(): the crafting tab, run by the controller every
// frame it is open: eight cards in two rows of four, each with its icon, its
// three ingredients (needed and held) and its state; the detail panel of the
// selected card; and the confirm, which checks for room or the companion
// limit, charges the ingredients and starts the craft (or refuses with
// sound 52 and a popup).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Runs the crafting screen in one pass: pointer input settles the selection in gv_rido, the card
// loop looks up ingredients and draws, and the confirm at the end acts on what that loop found.
// The order matters, because the confirm reads the ready flags and the missing-ingredient pair
// that the loop fills. What must last between calls sits in gv_rido and in instance variables such
// as v_cwait and v_crafting, while the Card array is rebuilt on each call. Screen only shortens
// the drawing calls and adds no offset of its own.
constexpr double kWhite = 16777215, kSilver = 12632256, kRed = 255, kOrange = 4235519;

struct Ingredient {
    CValue item, needed, held;
    bool met = false;
};

// Cards are numbered from 1, so n, the index into cards[] and the number passed to
// scr_inv_craftreq are the same value.
struct Card {
    int32_t n;
    int32_t column, row;
    CValue level;
    int32_t shown;  // the item the card stands for, 0 for the companions
    Ingredient parts[3];
    bool ready = false;
};

CValue Upgrade(int32_t n) {
    const CValue levels = Inv_Global(gv_upgrade);
    return levels[n];
}

CValue Element(const NameSlot& pair, int32_t i) {
    const CValue values = Inv_Global(pair);
    return values[i];
}

// The third card changes its item with its upgrade level: level 1 gives 8, level 2 gives 46, level
// 3 or more gives 9, and what is left, such as level 0, gives 7.
int32_t HealItem() {
    const CValue level = Upgrade(3);
    if (level == CValue(1)) return 8;
    if (level == CValue(2)) return 46;
    if (level >= CValue(3)) return 9;
    return 7;
}

// Holds a reference to the caller's frame, so it must not outlive that call. Callers add x0 and y0
// to each position themselves.
struct Screen {
    ScriptFrame& frame;
    ZMObjectBase* self;
    CValue x0, y0;

    void text(const CValue& t, const CValue& x, const CValue& y, const CValue& scale, const CValue& colour,
              const CValue& alpha, int32_t align, int32_t font) {
        frame.call(fn_draw_text_pixel, t, x, y, scale, scale, colour, alpha, align, font);
    }
    void sprite(int32_t s, const CValue& image, const CValue& x, const CValue& y, const CValue& scale,
                const CValue& colour, const CValue& alpha) {
        frame.call(fn_draw_sprite_ext, s, image, x, y, scale, scale, 0, colour, alpha);
    }
    void number(const CValue& value, const CValue& x, const CValue& y, const CValue& colour) {
        frame.call(fn_draw_number, value, x, y, colour, 1, CValue());
    }
};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_draw_craftingarray, self, other, argc, args);
    Screen screen{frame, self, frame.call(fn_scr_ui_viewpos, 0), frame.call(fn_scr_ui_viewpos, 1)};
    const CValue& x0 = screen.x0;
    const CValue& y0 = screen.y0;
    frame.line(1);
    Var(self, v_dSpace) = 12;
    for (int32_t r = 0; r < 2; ++r) {
        screen.text("REQ", x0 + CValue(12), y0 + CValue(56 + 68 * r), 1, kSilver, 1, 0, 11);
        screen.text("INV", x0 + CValue(12), y0 + CValue(78 + 68 * r), 1, kSilver, 1, 0, 11);
    }
    frame.line(2);
    // Both stay -1 unless the pointer is active and inside a card's area; the confirm below relies
    // on this to ignore presses made elsewhere.
    int32_t mouseColumn = -1, mouseRow = -1;
    if (Inv_Global(gv_mouseactive) > CValue(0)) {
        const CValue mx = Inv_Global(gv_mousex) - x0;
        const CValue my = Inv_Global(gv_mousey) - y0;
        // The bounds are exclusive and leave gaps: column 0 spans 28 to 84 and column 1 spans 100
        // to 156, so an offset of 90 hits no column.
        for (int32_t c = 0; c < 4; ++c)
            if (mx > CValue(28 + 72 * c) && mx < CValue(84 + 72 * c)) mouseColumn = c;
        if (my > CValue(32) && my < CValue(76)) mouseRow = 0;
        if (my > CValue(96) && my < CValue(160)) mouseRow = 1;
        // Row 1, column 2 gives 124 + 4 + 2 = 130, which is card 7 because card n has id 123 + n.
        // An active pointer off the cards clears the selection; with an inactive pointer, gv_rido
        // keeps the value it already had.
        Global(gv_rido) = mouseColumn >= 0 && mouseRow >= 0 ? 124 + 4 * mouseRow + mouseColumn : 0;
    }
    frame.line(3);
    const CValue rido = Inv_Global(gv_rido);
    int32_t selected = 0;
    for (int32_t n = 1; n <= 8; ++n)
        if (rido == CValue(123 + n)) selected = n;
    if (selected > 0) frame.call(fn_draw_sprite, spr::spr_981, 0, x0 + CValue(160), y0 + CValue(160));
    frame.line(4);
    CValue missingItem = 0, missingAmount = 0;
    // Entry 0 is padding so that the index equals the card number; cards 1 and 2 have no item and
    // hold 0.
    const int32_t shownItems[9] = {0, 0, 0, HealItem(), 48, 54, 53, 45, 44};
    Card cards[9];
    for (int32_t n = 1; n <= 8; ++n) {
        Card& card = cards[n];
        card.n = n;
        card.column = (n - 1) % 4;
        card.row = (n - 1) / 4;
        // Only the first three cards have a level that changes their cost; the others ask for
        // their ingredients with level 0. The confirm repeats this rule, and the two must agree or
        // the charge would differ from the cost shown.
        card.level = n <= 3 ? Upgrade(n) : CValue(0);
        card.shown = shownItems[n];
        Var(self, v_iivxv) = 1 + 3 * card.column;
        Var(self, v_iivyv) = 4 * card.row;
        const CValue cx = x0 + CValue(56 + 68 * card.column);
        const CValue cy = y0 + CValue(24 + 68 * card.row);
        // Must start true, since each ingredient can only turn it off.
        card.ready = true;
        for (int32_t k = 0; k < 3; ++k) {
            Ingredient& part = card.parts[k];
            part.item = frame.call(fn_scr_inv_craftreq, n, card.level, k + 1, 0);
            part.needed = frame.call(fn_scr_inv_craftreq, n, card.level, k + 1, 1);
            // Range 0 counts bag rows 11-35 plus the storage, so stored units also count towards a
            // craft.
            part.held = frame.call(fn_scr_inv_get_amount, part.item, 0);
            part.met = part.held >= part.needed;
            card.ready = card.ready && part.met;
            // A later short ingredient overwrites an earlier one: if the first and third are both
            // short, the popup names the third. With 5 needed and 2 held, the amount is 3.
            if (!part.met && n == selected) {
                missingItem = part.item;
                missingAmount = part.needed - part.held;
            }
        }
        frame.line(5);
        // Gives 0 for a plain card, 2 when it is either selected or ready, and 4 when it is both.
        const int32_t frameImage = (n == selected ? 2 : 0) + (card.ready ? 2 : 0);
        screen.sprite(spr::card_frame, frameImage, cx, cy, 1, -1, Var(self, v_inv_alp).get());
        const CValue tintRarity = n <= 3 ? Upgrade(n) : Inv_ItemData(card.shown, 1);
        screen.sprite(spr::card_frame, 4, cx, cy, 1, frame.call(fn_scrRarityGetColor, tintRarity), 0.4);
        // Images 0 to 7 belong to the eight cards in order; an upgraded third card moves past
        // them, so level 1 shows image 8.
        const CValue icon = n == 3 && Upgrade(3) != CValue(0) ? CValue(7) + Upgrade(3) : CValue(n - 1);
        screen.sprite(spr::craftable_icons, icon, cx, cy, 1, -1, 1);
        if (Upgrade(n) > CValue(0))
            frame.call(fn_draw_sprite, spr::companion_strength_badge, CValue(3) + Upgrade(n), cx - CValue(19), cy + CValue(20));
        bool companion = false;
        if (n == 1 && Element(gv_player_drone, 0) > CValue(0)) {
            frame.call(fn_draw_sprite, spr::companion_strength_badge, Element(gv_drone_hp, 0), cx - CValue(16), cy + CValue(12));
            screen.number(Element(gv_player_drone, 0), cx - CValue(7), cy + CValue(10), kWhite);
            companion = true;
        }
        if (n == 2 && Element(gv_player_drone, 1) > CValue(0)) {
            frame.call(fn_draw_sprite, spr::companion_strength_badge, Element(gv_drone_hp, 1), cx - CValue(16), cy + CValue(12));
            companion = true;
        }
        screen.sprite(spr::spr_957, companion ? 4 : 6, cx, cy, 1, -1, 1);
        frame.line(6);
        for (int32_t k = 0; k < 3; ++k) {
            const Ingredient& part = card.parts[k];
            // Centres the three ingredients on the card, at -16, 0 and +16 from cx.
            const CValue xk = cx + CValue(16 * (k - 1));
            const double colour = part.met ? kWhite : kRed;
            screen.number(part.needed, xk + CValue(2), cy + CValue(34), kSilver);
            screen.sprite(spr::item_icons, part.item, xk, cy + CValue(46), 1, kWhite, 1);
            // Drawn over the normal icon with gv_blink3 as its alpha, so the red tint of a short
            // ingredient follows that global.
            if (!part.met) screen.sprite(spr::item_icons, part.item, xk, cy + CValue(46), 1, kRed, Inv_Global(gv_blink3));
            screen.number(part.held, xk + CValue(2), cy + CValue(56), colour);
        }
        frame.line(7);
        // The detail panel is drawn inside the loop because the selected card's ingredients are
        // already at hand here.
        if (n == selected) {
            const CValue x = x0 + CValue(154);
            for (int32_t k = 0; k < 3; ++k) {
                const Ingredient& part = card.parts[k];
                const CValue yk = y0 + CValue(168 + 10 * k);
                screen.text(frame.call(fn_string, part.held), x, yk, 1, part.met ? kWhite : kRed, 1, 1, 11);
                screen.text(CValue("/ ") + frame.call(fn_string, part.needed), x + CValue(16), yk, 1, kWhite, 1, 1,
                            11);
                frame.call(fn_draw_sprite, spr::item_icons, part.item, x + CValue(44), yk + CValue(2 + k));
                screen.text(Inv_ItemData(part.item, 0), x + CValue(56), yk, 1,
                            frame.call(fn_scrRarityGetColor, Inv_ItemData(part.item, 1)), 1, 1, 11);
            }
            screen.sprite(spr::card_frame, 8, cx, cy, 1, -1, 1);
        }
    }
    frame.line(8);
    CValue title = "", description = "";
    CValue tint = kWhite;
    if (selected > 0) {
        constexpr int32_t kDescriptions[9] = {0, 172, 173, 174, 175, 176, 177, 178, 179};
        description = frame.call(fn_scr_text, kDescriptions[selected]);
        // The first two cards have no item record to take a name and rarity from, so their titles
        // come from the text table.
        if (selected <= 2) {
            title = frame.call(fn_scr_text, selected == 1 ? 164 : 165);
            // The colours end at entry 5; a level of 4 takes the gold of entry 4.
            CValue entry = CValue(2) + Upgrade(1);
            if (entry > CValue(5)) entry = 4;
            tint = frame.call(fn_scrRarityGetColor, entry);
        } else {
            title = Inv_ItemData(cards[selected].shown, 0);
            tint = frame.call(fn_scrRarityGetColor, Inv_ItemData(cards[selected].shown, 1));
        }
        screen.sprite(spr::craftable_icons, selected - 1, x0 + CValue(74), y0 + CValue(148), 2, -1, 1);
    }
    screen.text(title, x0 + CValue(55), y0 + CValue(168), 0.5, kWhite, 1, 1, 2);
    // Laid over the white title at 0.4 alpha, which gives a pale version of the rarity colour.
    screen.text(title, x0 + CValue(55), y0 + CValue(168), 0.5, tint, 0.4, 1, 2);
    screen.text(description, x0 + CValue(58), y0 + CValue(184), 1, kWhite, 0.8, 1, 11);
    frame.line(9);
    const bool pressed = (mouseColumn >= 0 && mouseRow >= 0 && Var(self, v_mpp).get() > CValue(0)) ||
                         Inv_Global(gv_move_press_nomo) > CValue(0);
    // The wait drops before it is tested, so a value of 1 already lets a press through on this
    // call. Returning early leaves gv_move_press as it was.
    if (Var(self, v_cwait).get() > CValue(0)) Var(self, v_cwait) -= 1;
    if (!pressed || Var(self, v_cwait).get() != CValue(0)) return frame.ret();
    frame.line(10);
    // With no card selected, v stays 1 but ready stays false, so nothing can be charged.
    int32_t v = 1;
    bool ready = false;
    CValue level = 0;
    for (int32_t n = 1; n <= 8; ++n)
        if (rido == CValue(123 + n)) {
            v = n;
            ready = cards[n].ready;
            if (n <= 3) level = Upgrade(n);
        }
    frame.line(11);
    // Only cards 3 to 8 need a free bag row; for the two companions room is simply 1, which passes
    // the test below.
    const CValue room = v > 2 ? frame.call(fn_scr_inv_freeslots) : CValue(1);
    frame.line(12);
    // If both status calls return 1, the limit is 3 and a fourth companion of the first kind is
    // refused. The second kind is limited to one, whatever this value is.
    const CValue limit =
        CValue(1) + frame.call(fn_scrConstructorGetStatus, 11) + frame.call(fn_scrConstructorGetStatus, 13);
    bool allowed = true;
    if (v == 1) allowed = Element(gv_player_drone, 0) < limit;
    if (v == 2) allowed = Element(gv_player_drone, 1) == CValue(0);
    frame.line(13);
    if (room > CValue(0) && allowed) {
        // v_crafting must be 0, or another press during a running craft would charge the
        // ingredients again. In that case a ready card has nothing missing, so the press passes
        // silently.
        if (ready && Var(self, v_crafting).get() == CValue(0)) {
            const GameVariable* del[3] = {&v_del1, &v_del2, &v_del3};
            const GameVariable* dea[3] = {&v_dea1, &v_dea2, &v_dea3};
            for (int32_t k = 0; k < 3; ++k) {
                // Item and amount are kept in the instance variables as well as deleted, so the
                // charge stays readable there after this call.
                Var(self, *del[k]) = frame.call(fn_scr_inv_craftreq, v, level, k + 1, 0);
                Var(self, *dea[k]) = frame.call(fn_scr_inv_craftreq, v, level, k + 1, 1);
                frame.call(fn_scr_inv_delete_item, Var(self, *del[k]).get(), Var(self, *dea[k]).get(), 0, 1);
            }
            // Stores the card number, which is never 0 and so also marks the craft as running.
            Var(self, v_crafting) = v;
        } else if (missingItem > CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_52);
            frame.call(fn_scr_popup, CValue("+") + frame.call(fn_string, missingAmount) + CValue(" ") +
                                         frame.call(fn_string, Inv_ItemData(missingItem, 0)) + CValue(" ") +
                                         frame.call(fn_scr_text, 387),
                       kWhite);
        }
    } else {
        frame.call(fn_scr_sfx, snd::snd_52);
        if (room == CValue(0) && v > 2) frame.call(fn_scr_popup, frame.call(fn_scr_text, 3), kOrange);
        if (v < 3 && !allowed)
            frame.call(fn_scr_popup, CValue("DRONE LIMIT REACHED") +
                                         CValue(v == 1 && limit < CValue(3) ? " - UPGRADE REQUIRED" : ""),
                       kWhite);
    }
    // Reached after a craft and after a refusal alike, so one press is not handled twice.
    Global(gv_move_press) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_draw_craftingarray, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_draw_craftingarray) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_draw_craftingarray", &Script);
GameGlobalScript g_file("scr_inv_draw_craftingarray", 10, &FileInit);

}  // namespace
