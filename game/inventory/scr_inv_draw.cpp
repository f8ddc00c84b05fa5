// scr_inv_draw(): the inventory screen, drawn by the controller every frame:
// the fade of the open tab, the backdrop, the close button (which the mouse
// can click), the open tab's contents (the inventory with gauges, stats and
// the tooltip, the skills, crafting, the maps, quests, survival gear, the
// constructor), the tab bar on tabs 1-5 and the title.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/inv_grid.h"

namespace {

// Steps the fade on the calling instance, gathers view positions and the resulting alpha in a
// Screen, and hands that to the helper for the open tab or calls another script to draw it. The
// tab bar and the title come last, over the contents. What must last between frames, such as the
// fade, the tab last seen and the map mode, lives in instance variables, while selection and input
// are read from globals. Drawing also changes state: the close button, the map switch and the fade
// are all handled here.
constexpr double kWhite = 16777215, kAqua = 16776960, kRed = 255;

// Shared context for the helpers: ox and oy are the origin from scr_ui_viewpos, cx and cy come
// from view_xw2 and view_yh2, and alpha is this frame's fade. It refers to Script's frame, so it
// must not outlive that call.
struct Screen {
    ScriptFrame& frame;
    ZMObjectBase* self;
    CValue ox, oy, cx, cy, alpha;

    // A sprite at scale 1 in white with the screen's fade.
    void sprite(int32_t s, const CValue& image, const CValue& x, const CValue& y) const {
        frame.call(fn_draw_sprite_ext, s, image, x, y, 1, 1, 0, kWhite, alpha);
    }
    // The caller's alpha replaces the screen's fade, so a fade must be multiplied in by the
    // caller.
    void spriteAlpha(int32_t s, const CValue& image, const CValue& x, const CValue& y, const CValue& a) const {
        frame.call(fn_draw_sprite_ext, s, image, x, y, 1, 1, 0, kWhite, a);
    }
    // Passes no alpha, so these sprites do not follow the fade.
    void plain(const CValue& s, const CValue& image, const CValue& x, const CValue& y) const {
        frame.call(fn_draw_sprite, s, image, x, y);
    }
    void text(const CValue& t, const CValue& x, const CValue& y, const CValue& colour, const CValue& a, int32_t align,
              int32_t font) const {
        frame.call(fn_draw_text_pixel, t, x, y, 1, 1, colour, a, align, font);
    }
    void number(const CValue& value, const CValue& x, const CValue& y, const CValue& colour) const {
        frame.call(fn_draw_number, value, x, y, colour, alpha, CValue());
    }
    CValue str(const CValue& v) const { return frame.call(fn_string, v); }
};

// Bounds-checked read of a global array: 0 comes back when the value is not an array or the index
// is outside it.
CValue At(const NameSlot& array, int32_t i) {
    const CValue values = Inv_Global(array);
    return values.isArray() && i >= 0 && i < values.length() ? values[i] : CValue(0);
}

bool Pad() { return Inv_Global(gv_control_input) == CValue(2); }

void DrawInventoryTab(const Screen& s) {
    ScriptFrame& frame = s.frame;
    const CValue& ox = s.ox;
    const CValue& oy = s.oy;
    const int32_t slot = Inv_Global(gv_slot).toInt();
    // Guards the grid reads; a slot outside the grid counts as item 0.
    const bool slotInGrid = slot >= 0 && slot < kInvRows;
    const CValue item = slotInGrid ? Inv_Cell(slot, 2) : CValue(0);
    const int32_t rido = Inv_Global(gv_rido).toInt();
    const CValue q = rido >= 0 && rido < kInvRows ? Inv_Cell(rido, 4) : CValue(0);
    CValue colour;
    const bool gear = item >= CValue(20) && item <= CValue(43);
    // With a nonzero q, items 20-43, or any item while scrIsWeaponSelected is true, take the
    // itemcolor entry numbered by column 4 of the slot. Otherwise field 1 of the item data picks
    // the entry.
    if (q != CValue(0) && (gear || frame.call(fn_scrIsWeaponSelected).truth()))
        colour = At(gv_itemcolor, (slotInGrid ? Inv_Cell(slot, 4) : CValue(0)).toInt());
    else
        colour = At(gv_itemcolor, Inv_ItemData(item, 1).toInt());
    const CValue alpha = s.alpha;
    s.sprite(spr::spr_952, 0, ox + CValue(48), oy + CValue(32));
    // Height of the filled part out of 32 pixels. At 50 of 100 hit points h is 16: the lower 16
    // rows of the sprite are drawn 16 pixels further down, so the gauge keeps its bottom edge and
    // drains from the top.
    const CValue h = CValue(32) * Inv_Global(gv_player_hp) / Inv_Global(gv_player_hpmax);
    frame.call(fn_draw_sprite_part_ext, spr::spr_964, 0, 0, CValue(32) - h, 32, h, ox + CValue(31),
               oy + CValue(54) + (CValue(32) - h), 1, 1, kWhite, alpha);
    if (frame.call(fn_scrInvArtifactsGet, 5).truth()) s.plain(spr::spr_1022, 0, ox + CValue(31), oy + CValue(85));
    if (frame.call(fn_scrInvArtifactsGet, 2).truth()) s.plain(spr::spr_1022, 1, ox + CValue(65), oy + CValue(85));
    // Here p is the empty part, and the top edge stays put instead. At a quarter of psimax p is
    // 24, so just the top 8 rows are drawn.
    const CValue p = (CValue(1) - Inv_Global(gv_player_psi) / Inv_Global(gv_player_psimax)) * CValue(32);
    frame.call(fn_draw_sprite_part_ext, spr::spr_964, 1, 0, 0, 32, CValue(32) - p, ox + CValue(31), oy + CValue(54), 1,
               1, kWhite, alpha);
    s.sprite(spr::spr_1217, Var(s.self, v_sortType).get(), ox + CValue(309), oy + CValue(48));
    s.sprite(spr::spr_1217, Pad() ? CValue(7) + Inv_Global(gv_control_gptype) : CValue(6), ox + CValue(309),
             oy + CValue(56));
    s.sprite(spr::spr_952, 4, ox + CValue(272), oy + CValue(32));
    s.text(CValue("Lv ") + s.str(Inv_Global(gv_player_level)), ox + CValue(10), oy + CValue(36), kWhite, alpha, 1, 11);
    CValue noob = 0;
    const CValue n = Inv_Global(gv_noob);
    if (n == CValue(3)) noob = 30;
    if (n == CValue(2)) noob = 20;
    if (n == CValue(1)) noob = 10;
    // With epmod 5, hardcore 1, casual 0 and noob at 2, this is 5 + 10 - 20 = -5, shown as a red
    // -5%.
    const CValue m = Inv_Global(gv_player_epmod) + CValue(10) * Inv_Global(gv_hardcore) -
                     (CValue(40) * Inv_Global(gv_casual) + noob);
    if (m != CValue(0) || Inv_Global(gv_zdebug) > CValue(0)) {
        s.text("Xp ", ox + CValue(55), oy + CValue(36), kWhite, alpha, 1, 11);
        // Drawn at the same position as the label; the leading spaces keep the number clear of it
        // while allowing a second colour.
        s.text(CValue("   ") + s.str(m) + CValue("%"), ox + CValue(55), oy + CValue(36), m >= CValue(0) ? kAqua : kRed,
               alpha, 1, 11);
    }
    const bool german = Inv_Global(gv_language) == CValue(1);
    s.sprite(spr::spr_1211, german ? 2 : 0, ox + CValue(160), oy + CValue(119));
    s.number(Inv_Global(gv_player_level), ox + CValue(189), oy + CValue(124), kWhite);
    for (int32_t k = 1; k <= 4; ++k)
        s.number(At(gv_player_statstot, k), ox + CValue(189), oy + CValue(132 + 8 * k), kWhite);
    // The offset of 10 makes room for negative karma: -3 shows frame 7.
    s.sprite(spr::karma_icons, CValue(10) + Inv_Global(gv_player_karma), s.cx + CValue(16),
             Inv_Global(gv_view_yh) - CValue(25));
    int32_t input = 0;
    if (Inv_Global(gv_console) > CValue(0) || Inv_Global(gv_control_input) > CValue(1))
        input = Inv_Global(gv_switch_os) == CValue(1) ? 3 : Inv_Global(gv_control_gptype).toInt() + 1;
    // Frames come in groups of four, one per input variant: items 10-16 start at 8, items 17-43 at
    // 4 and the rest at 0. Item 21 with input 2 shows frame 6.
    int32_t itemFrame = 8;
    if (item < CValue(10) || item > CValue(43)) itemFrame = 0;
    if (item > CValue(16) && item < CValue(44)) itemFrame = 4;
    s.sprite(german ? spr::spr_946 : spr::spr_944, input + itemFrame, ox + CValue(250), oy + CValue(8));
    s.sprite(spr::spr_1211, german ? 3 : 1, ox + CValue(48), oy + CValue(119));
    const CValue hp = Inv_Global(gv_zdebug) > CValue(0) ? Inv_Global(gv_player_hp)
                                                          : frame.call(fn_round, Inv_Global(gv_player_hp));
    const CValue red = Var(s.self, v_c_ltred).get();
    const CValue blue = Var(s.self, v_c_ltblu).get();
    s.number(s.str(hp), ox + CValue(71), oy + CValue(124), red);
    s.number(s.str(Inv_Global(gv_player_hpmax)), ox + CValue(89), oy + CValue(124), red);
    s.number(s.str(Inv_Global(gv_player_psi)), ox + CValue(71), oy + CValue(132), blue);
    s.number(s.str(Inv_Global(gv_player_psimax)), ox + CValue(89), oy + CValue(132), blue);
    s.number(s.str(Inv_Global(gv_armor)), ox + CValue(71), oy + CValue(140), kWhite);
    s.number(s.str(Inv_Global(gv_jetpack_time)), ox + CValue(71), oy + CValue(156), kWhite);
    s.number(s.str(frame.call(fn_round, Inv_Global(gv_player_oxygen_max) / CValue(60))), ox + CValue(71),
             oy + CValue(164), kWhite);
    frame.call(fn_scrInvItemStats, item, ox + CValue(272), oy + CValue(123), colour, alpha);
}

void DrawSkillsTab(const Screen& s) {
    ScriptFrame& frame = s.frame;
    for (int32_t k = 1; k <= 4; ++k) {
        const CValue x = s.ox + CValue(40 + 80 * (k - 1));
        s.sprite(spr::skill_tier, k - 1, x, s.oy);
        s.sprite(spr::skill_tier, CValue(4) + frame.call(fn_scrSkillTier, At(gv_skillstotal, k)), x, s.oy);
    }
    s.text(s.str(Inv_Global(gv_player_skillpoints)), s.ox + CValue(160), s.oy + CValue(40), kWhite, s.alpha, 0, 11);
    const CValue row = Inv_Global(gv_slot);
    if (!(row > CValue(35) && row <= CValue(123))) return;
    const CValue half = Inv_Global(gv_setview_w) / CValue(2);
    s.sprite(spr::dialogue_panel, 0, s.ox + CValue(160), s.oy + CValue(140));
    // Icons count from 0 but descriptions from 1: row 36 uses icon 0 and text 1.
    frame.call(fn_draw_sprite_ext, spr::skill_icons_learned, row - CValue(36), s.ox + half - CValue(192), s.oy + CValue(164), 2, 2,
               0, kWhite, 0.6);
    const CValue texts = Inv_Var(s.self, v_skilld);
    const int32_t skill = (row - CValue(35)).toInt();
    // The row check above makes skill at least 1, so just the upper bound needs testing.
    const CValue description = texts.isArray() && skill < texts.length() ? texts[skill] : CValue("");
    s.text(description, s.ox + half - CValue(168), s.oy + CValue(148), kWhite, s.alpha, 1, 0);
}

void DrawMapTab(const Screen& s) {
    ScriptFrame& frame = s.frame;
    ZMObjectBase* self = s.self;
    // Toggled before worldMap is read below, so the new map and its title appear in the same
    // frame.
    if (Inv_Global(gv_move_switch) > CValue(0))
        Var(self, v_worldMap) = Var(self, v_worldMap).get() < CValue(1) ? 1 : 0;
    const CValue worldMap = Var(self, v_worldMap).get();
    if (worldMap == CValue(0)) {
        frame.call(fn_scrMapDraw, s.cx, s.cy, 0.7, 0, 0, Var(self, v_mapCorX).get(), Var(self, v_mapCorY).get());
        // Cleared on each frame of the local map, so the world map starts with these at zero.
        Var(self, v_mapMoveX) = 0;
        Var(self, v_mapMoveY) = 0;
        Var(self, v_iTeleport) = 0;
        const CValue name = frame.call(fn_scr_stage_get_name, frame.call(fn_scr_stage_getroom, Inv_Global(gv_stage_id)));
        s.text(name, s.cx, Inv_Global(gv_view_yh) - CValue(36), kWhite, 1, 0, 11);
    }
    if (worldMap == CValue(1)) frame.call(fn_scrWorldMapPrint, s.cx, s.cy);
    const CValue bottom = Inv_Global(gv_view_yh) - CValue(4);
    s.plain(spr::spr_1455, worldMap, s.cx, bottom);
    s.plain(spr::spr_1326, Pad() ? CValue(4) + Inv_Global(gv_control_gptype) : CValue(3), s.cx, bottom);
    if (worldMap == CValue(1)) s.plain(spr::spr_546, 0, Inv_Global(gv_view_x), Inv_Global(gv_view_y));
}

void DrawTabBar(const Screen& s) {
    ScriptFrame& frame = s.frame;
    const CValue& cx = s.cx;
    const CValue& oy = s.oy;
    s.sprite(spr::inventory_screen, 0, cx, oy);
    if (Pad()) {
        const CValue buttons = frame.call(fn_scr_ui_buttonsprite);
        const CValue left = cx - CValue(64), right = cx + CValue(64), y = oy + CValue(12);
        frame.call(fn_draw_sprite_ext, buttons, 7, left, y, 1, 1, 0, kWhite, 0.6);
        frame.call(fn_draw_sprite_ext, buttons, 5, right, y, 1, 1, 0, kWhite, 0.6);
        s.spriteAlpha(spr::spr_849, 0, left, y, 0.6);
        s.spriteAlpha(spr::spr_849, 1, right, y, 0.6);
    }
    const CValue hovered = Var(s.self, v_invsel).get();
    if (hovered > CValue(0)) s.sprite(spr::inventory_screen, hovered, cx, oy);
    s.spriteAlpha(spr::spr_962, frame.call(fn_sign, Inv_Global(gv_hardmode)), Inv_Global(gv_view_xw) - CValue(44),
                  oy + CValue(12), CValue(0.5) + CValue(0.5) * Inv_Global(gv_blink3));
    const CValue tab = Inv_Global(gv_inventory);
    s.sprite(spr::inventory_screen, tab, cx, oy);
    // Just the blinking part is scaled by the fade: with blink4 at 1 and a fade of 0.5 the alpha
    // is 0.6.
    if (Inv_Global(gv_player_skillpoints) > CValue(0) && tab != CValue(2))
        s.spriteAlpha(spr::inventory_screen, 7, cx, oy, CValue(0.2) + CValue(0.8) * Inv_Global(gv_blink4) * s.alpha);
}

void DrawTitle(const Screen& s) {
    ZMObjectBase* self = s.self;
    const CValue tab = Inv_Global(gv_inventory);
    const CValue titles = Var(self, v_mytitle_ar).get();
    const int32_t t = tab.toInt();
    CValue title = titles.isArray() && t >= 0 && t < titles.length() ? titles[t] : CValue("");
    if (tab == CValue(7)) title = "CONSTRUCTOR";
    if (tab == CValue(6)) title = "SURVIVAL GEAR";
    if (tab == CValue(5)) title = Inv_Global(gv_wikiMode) == CValue(1) ? "QUESTS" : "SCANS";
    // A worldMap value other than 0 or 1 leaves the title from the array in place.
    if (tab == CValue(4)) {
        if (Var(self, v_worldMap).get() == CValue(0)) title = "LOCAL MAP";
        if (Var(self, v_worldMap).get() == CValue(1)) title = "WORLD MAP";
    }
    Var(self, v_mytitle) = title;
    s.text(title, s.cx, Inv_Global(gv_view_y) + CValue(8), kWhite, s.alpha, 0, 11);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_draw, self, other, argc, args);
    frame.line(1);
    const CValue tab = Inv_Global(gv_inventory);
    if (Var(self, v_inv_temp).get() != tab) {
        Var(self, v_inv_alp) = 0;
        Var(self, v_inv_temp) = tab;
    }
    const CValue fade = Var(self, v_inv_alp).get();
    // Opening adds 0.02 a frame, about fifty frames to full; the value can pass 1 by less than a
    // step before it is set to 1.
    if (tab > CValue(0))
        Var(self, v_inv_alp) = fade < CValue(1) ? fade + CValue(0.02) : CValue(1);
    else
        Var(self, v_inv_alp) = fade > CValue(0) ? fade - CValue(0.05) : CValue(0);
    // Runs after the step above, so a newly opened tab has a fade of exactly 0 in its first frame
    // and the check further down returns with just the backdrop drawn.
    if (Var(self, v_invset).get() != tab) {
        Var(self, v_inv_alp) = 0;
        if (tab == CValue(4)) Global(gv_rido) = 0;
        Var(self, v_invset) = tab;
    }
    frame.line(2);
    const CValue cx = Inv_Global(gv_view_xw2);
    const CValue cy = Inv_Global(gv_view_yh2);
    if (tab > CValue(0)) frame.call(fn_draw_sprite, spr::spr_1266, 0, cx, cy);
    frame.line(3);
    if (!(Var(self, v_inv_alp).get() > CValue(0) && tab > CValue(0))) return frame.ret();
    Screen s{frame, self, frame.call(fn_scr_ui_viewpos, 0), frame.call(fn_scr_ui_viewpos, 1), cx, cy,
             Var(self, v_inv_alp).get()};
    frame.line(4);
    CValue close = 0;
    if (Pad()) {
        close = Inv_Global(gv_control_gptype) + CValue(1);
    } else if (Inv_Global(gv_mouseactive) == CValue(1)) {
        const CValue mx = Inv_Global(gv_mousex), my = Inv_Global(gv_mousey);
        if (mx > s.ox + CValue(4) && mx < s.ox + CValue(28) && my > s.oy + CValue(4) && my < s.oy + CValue(12)) {
            close = 4;
            if (Inv_Global(gv_move_press_mouse) > CValue(0)) {
                // The local tab keeps its value, so the old contents are still drawn this frame,
                // while DrawTabBar and DrawTitle read the global again and see 0. Zeroing
                // move_press_mouse uses up the click for code that runs later.
                Global(gv_inventory) = 0;
                Global(gv_move_press_mouse) = 0;
            }
        }
    }
    s.sprite(spr::spr_878, close, s.ox + CValue(4), s.oy + CValue(4));
    frame.line(5);
    if (tab == CValue(1)) DrawInventoryTab(s);
    if (tab == CValue(2)) DrawSkillsTab(s);
    if (tab == CValue(3)) frame.call(fn_scr_inv_draw_craftingarray);
    if (tab == CValue(4)) DrawMapTab(s);
    if (tab == CValue(5) && Inv_Global(gv_wikiMode) == CValue(1)) frame.call(fn_scrQuestDraw);
    if (tab == CValue(6)) frame.call(fn_scrInvArtifacts);
    if (tab == CValue(7)) frame.call(fn_scrConstructorDraw);
    frame.line(6);
    // Decided by the local tab, so tabs 6 and 7 go without the bar.
    if (tab < CValue(6)) DrawTabBar(s);
    frame.line(7);
    DrawTitle(s);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_draw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_draw) = Method_New(&Script);
    return frame.ret();
}

// Namespace-scope objects, so their constructors receive both functions without any call from this
// code.
GameScript g_script("scr_inv_draw", &Script);
GameGlobalScript g_file("scr_inv_draw", 10, &FileInit);

}  // namespace
