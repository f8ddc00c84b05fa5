// scrConstructorDraw(): the constructor page of the inventory (page 7), run by
// the controller's Draw event once per frame: the scanning progress, the
// upgrade list under the filter with each upgrade's requirements, the picture,
// name and description of the upgrade under the cursor, and the bottom bar.
// Hovering moves the cursor, confirm builds the upgrade under it, the switch
// input changes the filter. The script file's initialiser binds its scripts.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/crafting/constructor.h"
#include "game/crafting/folder_names.h"
#include "game/stats/script_file.h"

namespace {

// Draws the page and handles its input in one pass. Script turns the cursor, global rido, into an
// upgrade id, draws the panel for it, then assesses each upgrade against the player's values and
// hands the listed ones to Row, which may move the cursor or build. The cursor holds a list
// position n, while the table and the built flags go by id; the two differ as soon as the filter
// hides a row. Because Row runs last, a cursor it moves changes the picture and description on the
// next frame.
#define LOOKUP(name) GameVariable v_##name(#name); GameFunction fn_##name(#name);
// Each use makes a variable and a function object of one name, which kEntries pairs for the
// binding.
LOOKUP(scrConstructorInit)
LOOKUP(scrConstructorGetFilter)
LOOKUP(scrConstructorDraw)
LOOKUP(scrConstructorGetArray)
LOOKUP(scrConstructorGetStatus)
#undef LOOKUP

constexpr double kWhite = 16777215;
constexpr double kOrange = 4235519;
constexpr double kAqua = 16776960;
// Entry 0 is a filler, so that k from 1 to 4 indexes the offsets, the table columns and shortOn
// alike.
constexpr double kLevelX[5] = {0, 135, 116, 97, 78};  // offsets left of X of the four level columns
constexpr double kLeft = 1, kCentred = 0;

// An upgrade as this frame sees it.
struct Upgrade {
    bool built = false;
    // True only when the upgrade is not built and none of its four requirements is short.
    bool buildable = false;
    bool shortOn[5] = {};
};

CValue Built(int32_t id) {
    const CValue row = Global(gv_stage_drop)[kConstructorRow];
    return row[id];
}

// A requirement is short when it is above the player's value: 3 against 2 is short, 3 against 3 is
// met. A built upgrade is neither short nor buildable, so its numbers are drawn in white.
Upgrade Assess(const CValue& table, const CValue& p, int32_t id) {
    Upgrade u;
    u.built = Built(id) > CValue(0);
    u.buildable = !u.built;
    const CValue row = table[id];
    for (int32_t k = 1; k <= 4; ++k) {
        u.shortOn[k] = !u.built && CValue(row[k]) > CValue(p[k]);
        if (u.shortOn[k]) u.buildable = false;
    }
    return u;
}

// Filter 1 lists only what can be built now, so an upgrade built under it leaves the list on the
// next frame and those after it move up one position.
bool Listed(ZMObjectBase* self, const Upgrade& u) {
    return Var(self, v_conFilter).get() == CValue(1) ? u.buildable : true;
}

// What the drawing helpers share for one frame: X and Y anchor the panel, viewX and viewY are the
// view's own position. The frame is held by reference, so a Page must not outlive the Script call
// that makes it.
struct Page {
    ScriptFrame& frame;
    ZMObjectBase* self;
    CValue X, Y, viewX, viewY;
    void text(const CValue& text, const CValue& x, const CValue& y, double colour, const CValue& alpha,
              double align) {
        frame.call(fn_draw_text_pixel, text, x, y, 1, 1, colour, alpha, align, 11);
    }
    void sprite(const CValue& sprite, const CValue& image, const CValue& x, const CValue& y) {
        frame.call(fn_draw_sprite_ext, sprite, image, x, y, 1, 1, 0, kWhite, 1);
    }
};

// Step 6 for one listed upgrade at list position n.
void Row(Page& pg, const CValue& table, int32_t id, int32_t n, const Upgrade& u, const CValue& scroll) {
    ScriptFrame& frame = pg.frame;
    const CValue row = table[id];
    double nameColour = kWhite;
    // Chosen before the mouse test below, so a row that has just been hovered gets its name colour
    // one frame later.
    if (Global(gv_rido).get() == CValue(n) && !u.built) nameColour = u.buildable ? kAqua : kOrange;
    // Unscrolled rows lie 22 apart: n = 1 at 86 and n = 5 at 174 below the view's top.
    const CValue rowY = pg.viewY + CValue(64 + 22 * n) - scroll;
    // Lets five rows through, 86 to 174; a sixth at 196, or a first row scrolled up to 64, is left
    // out and cannot be hovered or built.
    if (pg.viewY + CValue(80) < rowY && rowY < pg.viewY + CValue(188)) {
        if (Global(gv_mouseactive).get() > CValue(0)) {
            const CValue mx = Global(gv_mousex).get();
            const CValue my = Global(gv_mousey).get();
            // The hit area is lower than the row spacing, so a pointer between two rows moves
            // nothing and no two rows can claim it.
            if (pg.viewX + CValue(100) < mx && mx < pg.viewX + CValue(256) && rowY - CValue(9) < my &&
                my < rowY + CValue(10))
                Global(gv_rido) = n;
        }
        const CValue top = rowY - CValue(9);
        if (u.buildable) pg.sprite(spr::constructor_row, 4, pg.X + CValue(36), top);
        // The cursor is read again, because the mouse test may just have moved it here; a row can
        // be hovered and built in the same frame.
        if (Global(gv_rido).get() == CValue(n)) {
            const double header = u.built ? kWhite : (u.buildable ? kAqua : kOrange);
            frame.call(fn_draw_sprite, spr::constructor_panel, u.buildable ? 2 : 1, pg.X, pg.Y);
            pg.text(frame.call(fn_string, row[0]), pg.X - CValue(58), pg.Y + CValue(8), header, 1, kLeft);
            if (u.buildable && Global(gv_move_press).get() > CValue(0) && Built(id) == CValue(0)) {
                Global(gv_stage_flash) = 0.1;
                frame.call(fn_scr_sfx, 110);
                // The row of flags is taken out, changed and stored back. Only the flag is set and
                // the player's values are not reduced here. The assessment in u is older than the
                // flag, so the row looks built from the next frame on.
                CValue flags = Global(gv_stage_drop)[kConstructorRow];
                flags[id] = 1;
                Global(gv_stage_drop)[kConstructorRow] = flags;
            }
        }
        if (u.built) pg.sprite(spr::constructor_row, 5, pg.X + CValue(36), top);
        pg.sprite(spr::constructor_row, 0, pg.X, top);
        pg.sprite(spr::constructor_row, u.buildable ? 3 : 2, pg.X, top);
        pg.text(frame.call(fn_string, row[0]), pg.X - CValue(58), rowY - CValue(1), nameColour, 1, kLeft);
        for (int32_t k = 1; k <= 4; ++k)
            pg.text(row[k], pg.X - CValue(kLevelX[k]), rowY - CValue(1), u.shortOn[k] ? kOrange : kWhite, 1,
                    kCentred);
    }
    if (Global(gv_rido).get() == CValue(n)) pg.sprite(spr::constructor_row, 1, pg.X, rowY - CValue(9));
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrConstructorDraw, self, other, argc, args);
    frame.line(1);
    Var(self, v_wikiAnim) += 0.05;
    frame.line(2);
    // Sets the page up on first use; the table and its total are read from the instance right
    // after this, so it has to come first.
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "iConstructor").truth())
        frame.call(fn_scrConstructorInit);
    frame.line(3);
    const CValue filters = frame.call(fn_scrConstructorGetFilter);
    const CValue p = frame.call(fn_scrConstructorGetArray);
    const CValue table = Var(self, v_iConstructor).get();
    const int32_t last = Var(self, v_iConstructorTotal).get().toInt() - 1;
    Page pg{frame, self, Global(gv_view_xw2).get() - CValue(12), Global(gv_view_y).get() + CValue(32),
            Global(gv_view_x).get(), Global(gv_view_y).get()};
    frame.line(4);
    int32_t sel = 0;
    // The position advances only for listed upgrades, as && stops before ++n for the others. If
    // only ids 2 and 5 are listed, cursor 2 selects id 5. With no match sel stays 0, and picture 0
    // and table row 0 are used.
    for (int32_t id = 1, n = 0; id <= last && sel == 0; ++id)
        if (Listed(self, Assess(table, p, id)) && Global(gv_rido).get() == CValue(++n)) sel = id;
    frame.line(5);
    // One copy for the whole frame, so the scroll bar and the row offsets hold still while Row
    // changes the global.
    const CValue rido = Global(gv_rido).get();
    frame.call(fn_draw_sprite, spr::constructor_panel, 0, pg.X, pg.Y);
    frame.call(fn_draw_sprite, spr::upgrade_pictures, sel, pg.X + CValue(148), pg.Y + CValue(4));
    // The list length comes from earlier frames, and being above 5 it can divide below: length 12
    // and cursor 7 put the handle 54 down.
    if (Var(self, v_listEnd).get() > CValue(5)) {
        frame.call(fn_draw_sprite, spr::constructor_scroll_bar, 0, pg.X + CValue(108), pg.Y + CValue(44));
        frame.call(fn_draw_sprite, spr::constructor_scroll_bar, 1, pg.X + CValue(108),
                   pg.Y + CValue(44) + (rido - CValue(1)) / Var(self, v_listEnd).get() * CValue(108));
    }
    for (int32_t k = 1; k <= 4; ++k)
        pg.text(p[k], pg.X - CValue(kLevelX[k]), pg.Y + CValue(24), kWhite, 1, kCentred);
    const CValue selected = table[sel];
    pg.text(frame.call(fn_string, selected[5]), pg.X - CValue(58), pg.Y + CValue(24), kWhite, 1, kLeft);
    frame.line(6);
    // From position 6 on the list moves so that the cursor's row stays at 174: cursor 8 scrolls by
    // 66.
    const CValue scroll = rido > CValue(5) ? (rido - CValue(5)) * CValue(22) : CValue(0);
    for (int32_t id = 1, n = 0; id <= last; ++id) {
        const Upgrade u = Assess(table, p, id);
        if (!Listed(self, u)) continue;
        ++n;
        // The length only grows here; the filter switch below puts it back to 1 so that a shorter
        // list can be measured anew.
        if (Var(self, v_listEnd).get() < CValue(n)) Var(self, v_listEnd) = n;
        Row(pg, table, id, n, u, scroll);
    }
    frame.line(7);
    // Read before the switch is handled, so the bar names the filter this frame's list was drawn
    // with.
    const CValue filterName = filters[Var(self, v_conFilter).get().toInt()];
    if (Global(gv_move_switch).get() > CValue(0)) {
        Var(self, v_conFilter) = Var(self, v_conFilter).get() < CValue(1) ? Var(self, v_conFilter).get() + CValue(1)
                                                                            : CValue(0);
        Var(self, v_listEnd) = 1;
    }
    frame.line(8);
    const CValue icons = frame.call(fn_scr_ui_buttonsprite);
    pg.sprite(icons, Global(gv_control_input).get() == CValue(2) ? 2 : 9, pg.viewX + CValue(80), pg.viewY + CValue(208));
    pg.text(CValue("FILTER: ") + frame.call(fn_string, filterName), pg.viewX + CValue(96), pg.viewY + CValue(204),
            kWhite, 1, kLeft);
    pg.sprite(icons, 1, pg.viewX + CValue(328), pg.viewY + CValue(208));
    pg.text("> SCANS", pg.viewX + CValue(340), pg.viewY + CValue(204), kWhite, Global(gv_blink3).get(), kLeft);
    return frame.ret();
}

const ScriptFileEntry kEntries[] = {
    {&v_scrConstructorInit, &fn_scrConstructorInit},
    {&v_scrConstructorGetFilter, &fn_scrConstructorGetFilter},
    {&v_scrConstructorDraw, &fn_scrConstructorDraw},
    {&v_scrConstructorGetArray, &fn_scrConstructorGetArray},
    {&v_scrConstructorGetStatus, &fn_scrConstructorGetStatus},
};

// The count comes from the table itself, so a further script needs a LOOKUP line and an entry,
// with no number to adjust.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrConstructor, self, other, argc, args);
    ScriptFile_Bind(frame, kEntries, int32_t(std::size(kEntries)));
    return frame.ret();
}

GameScript g_script("scrConstructorDraw", &Script);
GameGlobalScript g_file("scrConstructor", 10, &FileInit);

}  // namespace
