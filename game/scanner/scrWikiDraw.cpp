// scrWikiDraw(): the encyclopedia page: the scanned ids with picture, code name and
// id (filtered by a category tag), the selected entry large with its tags and the
// stage of its first scan, the filter and counter, each category's progress, and
// in the editor room the choice of the object to build.
#include <algorithm>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/editor/editor_roles.h"
#include "game/scanner/folder_names.h"
#include "game/scanner/scan_done.h"
#include "game/scanner/wiki_categories.h"

namespace {

// Draws one frame of the page in a single pass over the scan ids. The main script counts the
// scanned ids that pass the filter, and that running count is the position Entry uses for the row,
// the highlight and the click. The global rido holds such a position, not an id, so the same value
// can mean another entry under another filter. Entry hands the selected id back through a pointer
// and CategoryPanel lights its category from it, so the list has to run before the panel.
constexpr int32_t kWhite = 16777215;
constexpr int32_t kHighlight = 4235519;
constexpr int32_t kPanel = spr::spr_wiki_panel;
constexpr int32_t kScroll = spr::spr_wiki_scroll;
constexpr int32_t kRowFrame = spr::spr_wiki_row;
constexpr int32_t kIcon = spr::spr_wiki_category;
constexpr int32_t kIconOn = spr::spr_wiki_category_on;
constexpr int32_t kBar = spr::spr_wiki_bar;

void Text(ScriptFrame& frame, const CValue& text, double x, double y, double scale, int32_t colour, const CValue& alpha,
          int32_t align) {
    frame.call(fn_draw_text_pixel, text, x, y, scale, scale, colour, alpha, align, 11);
}

// Whether an id passes the current filter (filter 0 lets every id pass).
bool PassesFilter(ScriptFrame& frame, const CValue& object, const CValue& words) {
    const CValue filter = Global(gv_wikiFilter).get();
    if (filter == CValue(0)) return true;
    // Filter 3 asks for words[3], "Enemy". A filter outside 0 to 5 matches no k and falls through
    // to false, which leaves the list empty.
    for (int32_t k = 1; k <= 5; ++k)
        if (filter == CValue(k)) return frame.call(fn_asset_has_tags, object, words[k], 0).truth();
    return false;
}

// One listed entry: its row when visible, and the selected entry's large view.
void Entry(ScriptFrame& frame, ZMObjectBase* self, int32_t id, int32_t position, const CValue& desc,
           int32_t* selected) {
    frame.line(30);
    const bool isSelected = Global(gv_rido).get() == CValue(position);
    const int32_t colour = isSelected ? kHighlight : kWhite;
    const double rido = Global(gv_rido).get().real();
    // From position 6 on, the list moves and the selection stands still: rido 10 gives a scroll of
    // 88, so row 10 sits at 32 + 220 - 88 = 164, the same height as row 6 without scroll.
    const double scroll = rido > 6 ? (rido - 6) * 22 : 0;
    const double rowY = 32 + 22.0 * position - scroll;
    // The band holds seven rows. With rido up to 6 these are positions 1 to 7 (54 to 186); with
    // rido 10 they are 5 to 11.
    const bool visible = rowY > 40 && rowY < 188;
    // A row out of the band draws nothing unless it is the selected entry.
    if (!visible && !isSelected) return;
    const bool buildable = frame.call(fn_scrEditorCanCraft, id) > CValue(0);
    const CValue object = Var(self, v_objName).get()[id];
    // An object without a picture of its own shows the placeholder.
    // (Id 220 has a row of objects but no picture.)
    const CValue sprites = Var(self, v_objSprite).get();
    // The sprite table may be shorter than the id range, so the index is checked before the read.
    CValue sprite = id < sprites.length() ? sprites[id] : CValue(editor_roles::kPlaceholderSprite);
    if (!frame.call(fn_sprite_exists, sprite).truth()) sprite = editor_roles::kPlaceholderSprite;
    const double w = frame.call(fn_sprite_get_width, sprite).real(), h = frame.call(fn_sprite_get_height, sprite).real();
    // The longest side decides the scale, and the floor of 1 keeps an empty sprite from dividing
    // by zero. A 48 x 24 sprite gets 0.25 in the row and 0.75 in the large view; an 8 x 8 one
    // would get 4.5 there and is held at 2.
    const double side = std::max(1.0, std::max(w, h));
    const double rowScale = 12 / side;
    const double bigScale = std::clamp(36 / side, 0.1, 2.0);
    // The offset belongs to the sprite asset, not to this draw, so the old values are kept here
    // and put back at the end. A return in between would leave the sprite shifted wherever else it
    // is drawn.
    const CValue xo = frame.call(fn_sprite_get_xoffset, sprite), yo = frame.call(fn_sprite_get_yoffset, sprite);
    const CValue picture = frame.call(fn_floor, Var(self, v_wikiAnim).get());
    const bool editorRoom = Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr);
    const double frameX = Global(gv_setview_w).get().real() / 2 - 16;
    frame.call(fn_sprite_set_offset, sprite, w / 2, h / 2);
    if (visible) {
        frame.line(40);
        // Taking off the view's corner turns the mouse position into the page's coordinates, in
        // which rowY is measured.
        const double mx = (Global(gv_mousex).get() - Global(gv_view_x).get()).real();
        const double my = (Global(gv_mousey).get() - Global(gv_view_y).get()).real();
        const bool hovered = Global(gv_mouseactive).get() > CValue(0) && mx > 86 && mx < 240 && my > rowY - 9 &&
                             my < rowY + 10;
        if (hovered && frame.call(fn_mouse_check_button_pressed, 1).truth()) Global(gv_rido) = position;
        const CValue name = frame.call(fn_scrObjectGetName, object);
        frame.call(fn_draw_sprite, kRowFrame, isSelected ? 1 : 0, frameX, rowY - 9);
        frame.call(fn_draw_sprite_ext, sprite, picture, 96, rowY + 1, rowScale, rowScale, 0, kWhite, 1);
        Text(frame, name, 117, rowY, 0.8, colour, 1, 1);
        Text(frame, id, 232, rowY, 0.8, colour, 1, 2);
        if (hovered)
            frame.call(fn_draw_sprite_ext, kRowFrame, 6, frameX, rowY - 9, 1, 1, 0, kWhite,
                       CValue(0.5) + CValue(0.5) * Global(gv_blink3).get());
        if (editorRoom && buildable)
            frame.call(fn_draw_sprite_ext, kRowFrame, 7, frameX, rowY - 9, 1, 1, 0, kWhite,
                       CValue(0.5) + CValue(0.5) * Global(gv_blink4).get());
    }
    // Reads rido again instead of using isSelected, because the click above may just have chosen
    // this row. Its large view then appears in this call, while the row keeps the colour picked
    // earlier.
    if (Global(gv_rido).get() == CValue(position)) {
        frame.line(60);
        *selected = id;
        frame.call(fn_draw_sprite_ext, sprite, picture, 36, 76, bigScale, bigScale, 0, kWhite, 1);
        // The scan record is more than a yes or no: its value leads to the room, and the room to
        // the stage name.
        const CValue stage =
            frame.call(fn_scr_stage_get_name, frame.call(fn_scr_stage_getroom, ScanDone_Get(CValue(id))));
        Text(frame, frame.call(fn_scrObjectGetName, object), 4, 122, 1, kWhite, 1, 1);
        Text(frame, desc, 4, 146, 1, kWhite, 1, 1);
        Text(frame, stage, 4, 184, 1, kWhite, 1, 1);
        if (editorRoom && Global(gv_move_press).get() > CValue(0) && buildable) {
            Global(gv_firemode) = 0;
            Global(gv_inventory) = 0;
            Global(gv_edit) = 1;
            // Every player instance gets the id, not just the first one found.
            for (ZMObjectBase* player : frame.with(obj::o_player)) Var(player, v_editSelect) = id;
            if (DebugLog_On())
                frame.call(fn_scr_debug_message, CValue("*** EDITSELECT SET TO: ") + frame.call(fn_string, id) + " " +
                                                     frame.call(fn_string, frame.call(fn_object_get_name, object)));
        }
    }
    // Gives the sprite its own offset back after both drawings are done.
    frame.call(fn_sprite_set_offset, sprite, xo, yo);
}

void CategoryPanel(ScriptFrame& frame, int32_t selected) {
    frame.line(90);
    const CValue filter = Global(gv_wikiFilter).get();
    for (int32_t k = 1; k <= 5; ++k) {
        if (filter != CValue(0) && filter != CValue(k)) continue;
        const wiki_categories::Category& c = wiki_categories::kCategories[k];
        // Without a filter the categories stand at 48, 72, 96, 120 and 144; a filtered one stands
        // alone at 48.
        const double y = filter == CValue(0) ? 48 + 24.0 * (k - 1) : 48;
        // With no entry selected the id is 0, which lies in no range from 1 to 5, so no label is
        // lit.
        const int32_t colour = selected >= c.first && selected <= c.last ? kHighlight : kWhite;
        // The share sets both the frame and the bar's length: 20 of 31 is about 0.65, which times
        // 4 and floored gives frame 2.
        const CValue fraction = frame.call(fn_scrWikiGetUnlocks, k);
        // Four quarters make the top frame; a share above the total keeps it.
        const double tier = std::clamp(frame.call(fn_floor, fraction * CValue(4)).real(), 0.0, 4.0);
        frame.call(fn_draw_sprite, filter == CValue(k) ? kIconOn : kIcon, tier, 316, y);
        frame.call(fn_draw_sprite_ext, kBar, 0, 262, y, fraction, 1, 0, kWhite, 1);
        Text(frame, c.label, 316, y, 1, colour, 1, 0);
    }
}

RValue ScrWikiDraw(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrWikiDraw, self, other, argc, args);
    frame.line(1);
    // The existence test has to come before the read, as the first call finds no wikiAnim and
    // starts from 0. At 0.05 a call, the floored picture number moves on every 20 calls.
    Var(self, v_wikiAnim) = (frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "wikiAnim").truth()
                                 ? Var(self, v_wikiAnim).get()
                                 : CValue(0)) +
                            CValue(0.05);
    // A missing scanMax is the sign that the tables still have to be set up. This must happen
    // before the loop, which relies on scanMax and the object arrays.
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "scanMax").truth())
        frame.call(fn_scr_editor_init);
    const CValue words = frame.call(fn_scrWikiGetTags);
    frame.line(5);
    frame.call(fn_draw_sprite, kPanel, 0, 0, 40);
    if (Var(self, v_wikiListEnd).get() > CValue(7)) {
        frame.call(fn_draw_sprite, kScroll, 0, 244, 44);
        // The handle travels 152 pixels by the selection's share of the list: entry 11 of 20 gives
        // 10 / 20 * 152 = 76, so y is 120.
        frame.call(fn_draw_sprite, kScroll, 1, 244,
                   CValue(44) + (Global(gv_rido).get() - CValue(1)) / Var(self, v_wikiListEnd).get() * CValue(152));
    }
    frame.line(10);
    int32_t position = 0;
    int32_t selected = 0;
    const int32_t last = Var(self, v_scanMax).get().toInt();
    const CValue names = Var(self, v_objName).get();
    const CValue descs = Var(self, v_objDesc).get();
    for (int32_t id = 1; id <= last; ++id) {
        if (!(ScanDone_Get(CValue(id)) > CValue(0))) continue;
        if (!PassesFilter(frame, names[id], words)) continue;
        ++position;
        // Within the loop the list end can only grow; the filter switch below sets it back.
        if (Var(self, v_wikiListEnd).get() < CValue(position)) Var(self, v_wikiListEnd) = position;
        const CValue desc = id < descs.length() ? descs[id] : CValue("???");
        // A jump drops the filter and selects the last scanned id. It stands before Entry so that
        // this row is already drawn as the selected one.
        if (Global(gv_canJumpToWiki).get() > CValue(0)) {
            Global(gv_wikiFilter) = 0;
            if (Global(gv_iScanLast).get() == CValue(id)) Global(gv_rido) = position;
        }
        Entry(frame, self, id, position, desc, &selected);
    }
    frame.line(70);
    // Copied before the switch below can change it, so the word and the total still belong to the
    // list just drawn.
    const CValue filter = Global(gv_wikiFilter).get();
    const CValue filterWord = filter >= CValue(0) && filter.toInt() < words.length() ? words[filter.toInt()] : CValue("");
    if (Global(gv_move_switch).get() > CValue(0)) {
        // Steps 0, 1, up to 5 and back to 0. CategoryPanel reads the global afresh and shows the
        // new filter at once; the list follows on the next call.
        Global(gv_wikiFilter) = Global(gv_wikiFilter).get() >= CValue(5) ? CValue(0) : Global(gv_wikiFilter).get() + CValue(1);
        // Lets the next call measure the length of the new list, which may be shorter.
        Var(self, v_wikiListEnd) = 1;
    }
    frame.line(80);
    // Without a filter the counter's total is every scanned id.
    const CValue total = filter == CValue(0) ? frame.call(fn_scrScanGetTotal)
                                             : frame.call(fn_scrWikiGetCategoryTotal, filter);
    const CValue buttons = frame.call(fn_scr_ui_buttonsprite);
    frame.call(fn_draw_sprite, buttons, Global(gv_control_input).get() == CValue(2) ? 2 : 9, 32, 208);
    Text(frame, CValue("FILTER: ") + frame.call(fn_string, filterWord), 48, 204, 1, kWhite, 1, 1);
    // After the loop, position is the number of listed entries. Under a filter it counts ids by
    // tag, while the total is the category's fixed one.
    Text(frame, frame.call(fn_string, position) + " / " + frame.call(fn_string, total), 200, 203, 1, kWhite, 1, 1);
    frame.call(fn_draw_sprite, buttons, 1, 320, 208);
    Text(frame, "> QUESTS", 332, 204, 1, kWhite, Global(gv_blink3).get(), 1);
    CategoryPanel(frame, selected);
    return frame.ret();
}

GameScript g_script("scrWikiDraw", &ScrWikiDraw);

}  // namespace
