// scrQuestDraw(): the quest log page of the inventory for one frame, on the
// instance that holds the quest table: the taken quests as rows with state
// icons (newest last), seven rows at a time with a scroll bar, the picked
// quest's giver and target in the side panels, the "All"/"Open" filter, and
// the cursor moved by the mouse wheel and by pointing.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/quest_slots.h"

namespace {

// Walks the quest slots downwards once per frame, numbering the rows that pass the filter; the
// global cursor gv_rido holds such a row number, not a quest id. Each visible row is drawn as it
// is found, and the row under the cursor also fills the side panels through Details. The filter,
// the longest row count and the last pointed row stay on the instance between frames. Because
// input for the filter is read after the list, a switch shows from the next frame.
constexpr double kWhite = 16777215;
constexpr double kOrange = 4235519;
constexpr double kRowHeight = 22;

// Screen anchors taken from the view globals: x0 and y0 for the left side and top, xr for the
// right panel, xc for the icon column. ScrQuestDraw fills them by position, so the member order
// matters.
struct View {
    CValue x0, y0, xr, xc;
};

void Text(ScriptFrame& frame, const CValue& text, const CValue& x, const CValue& y, const CValue& colour = kWhite,
          const CValue& alpha = 1) {
    frame.call(fn_draw_text_pixel, text, x, y, 1, 1, colour, alpha, 1, 11);
}

void Sprite(ScriptFrame& frame, int32_t sprite, const CValue& image, const CValue& x, const CValue& y) {
    frame.call(fn_draw_sprite_ext, sprite, image, x, y, 1, 1, 0, kWhite, 1);
}

// Step 6.10: the picked quest's giver and target. Only the picked row shows
// them, so only its giver and places are looked up.
void Details(ScriptFrame& frame, const View& v, const CValue& record, const CValue& progress) {
    // The record is read by position: 0 is the giver's stage, 1 the target's, 5 the giver object,
    // 6 the row's title and 7 the goal text.
    const CValue giver = record[5];
    const CValue face = frame.call(fn_scrNpcGetFace, giver, 0);
    const CValue giverName = frame.call(fn_scrObjectGetName, giver);
    const CValue detail = frame.call(fn_scrNpcGetDetail, giver);
    const CValue targetStage = frame.call(fn_scr_stage_getid_remote, record[1]);
    const CValue targetPlace =
        targetStage != CValue(0) ? frame.call(fn_scr_stage_get_name, record[1]) : CValue("UNKNOWN");
    const CValue giverPlace =
        CValue(record[0]) != CValue(0) ? frame.call(fn_scr_stage_get_name, record[0]) : CValue("UNKNOWN");
    // Progress 1 replaces the record's goal with a call to return to the giver; any other progress
    // shows the record's own text.
    const CValue goal = progress == CValue(1) ? CValue("RETURN TO ") + giverName : CValue(record[7]);
    const CValue planet = frame.call(fn_scrStageGetPlanet, targetStage);
    const CValue planetName = frame.call(fn_scrGetPlanetName, planet);
    if (face == CValue(spr::portrait_max)) {
        Sprite(frame, face.toInt(), 0, v.x0 + CValue(32), v.y0 + CValue(96));
    } else {
        Sprite(frame, face.toInt(), 0, v.x0 + CValue(20), v.y0 + CValue(64));
    }
    Text(frame, giverName, v.x0 + CValue(4), v.y0 + CValue(122));
    Text(frame, detail, v.x0 + CValue(4), v.y0 + CValue(146));
    Text(frame, giverPlace, v.x0 + CValue(4), v.y0 + CValue(184));
    // The right panel's contents start 104 px left of xr.
    const CValue rx = v.xr - CValue(104);
    // Planet numbers start at 1 and images at 0, so planet 3 uses image 2; 0 draws no picture.
    if (planet > CValue(0)) Sprite(frame, spr::quest_log_planet_pictures, planet - CValue(1), rx + CValue(34), v.y0 + CValue(80));
    Text(frame, targetPlace, rx + CValue(2), v.y0 + CValue(122));
    Text(frame, planetName, rx + CValue(2), v.y0 + CValue(146));
    Text(frame, goal, rx + CValue(2), v.y0 + CValue(168));
}

RValue ScrQuestDraw(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrQuestDraw, self, other, argc, args);
    // The page's state is kept in instance variables, so without an instance there is nothing to
    // draw.
    if (!self) return frame.ret();
    frame.line(1);
    Var(self, v_wikiAnim) += 0.05;
    // Builds the quest table on first use; the list read further down depends on it.
    if (!frame.call(fn_variable_instance_exists, CValue::Object(self), "iQuestList").truth())
        frame.call(fn_scrQuestInit);
    frame.line(2);
    const CValue total = frame.call(fn_scrGetQuestTotal);
    int32_t row = 0;
    const CValue filters = frame.call(fn_scrQuestGetFilter);
    const View v{Global(gv_view_x).get(), Global(gv_view_y).get(), Global(gv_view_xw).get(), Global(gv_view_xw2).get()};
    frame.line(3);
    frame.call(fn_draw_sprite, spr::quest_log_list_page, 1, v.x0, v.y0 + CValue(40));
    frame.call(fn_draw_sprite, spr::quest_log_detail_panel, 0, v.xr, v.y0 + CValue(40));
    frame.line(4);
    // Remembers whether the wheel turned, so that a pointer resting on a row does not pull the
    // cursor back in the same frame.
    bool wheel = false;
    if (Global(gv_mouseactive).get() > CValue(0)) {
        const bool up = frame.call(fn_mouse_wheel_up).truth();
        const bool down = frame.call(fn_mouse_wheel_down).truth();
        wheel = up || down;
        // The cursor wraps: with a total of 5, down from 5 goes to 1 and up from 1 goes to 5.
        if (down) Global(gv_rido) = Global(gv_rido).get() < total ? Global(gv_rido).get() + CValue(1) : CValue(1);
        if (up) Global(gv_rido) = Global(gv_rido).get() > CValue(1) ? Global(gv_rido).get() - CValue(1) : total;
    }
    frame.line(5);
    // questListEnd still holds the count from earlier frames, since the loop below updates it. The
    // bar appears only when more than seven rows exist. With 10 rows and the cursor on 6, the knob
    // sits 5 / 10 * 152 = 76 px down.
    if (Var(self, v_questListEnd).get() > CValue(7)) {
        const CValue knob = (Global(gv_rido).get() - CValue(1)) / Var(self, v_questListEnd).get() * CValue(152);
        Sprite(frame, spr::quest_log_scroll_bar, 0, v.x0 + CValue(262), v.y0 + CValue(44));
        Sprite(frame, spr::quest_log_scroll_bar, 1, v.x0 + CValue(262), v.y0 + CValue(44) + knob);
    }
    frame.line(6);
    const CValue list = Var(self, v_iQuestList).get();
    const int32_t first = Global(gv_questAll).get().toInt();
    const int32_t last = first - total.toInt();
    // Both ends are included: questAll 12 and a total of 5 visit slots 12 down to 7. The test for
    // 0 stops the walk when the total is larger than questAll.
    for (int32_t c = first; c >= last && c >= 0; --c) {
        const CValue id = QuestSlot(v_iQuest, c);
        // Skips empty or foreign slots before the id is used as an index into the list.
        if (!(id >= CValue(1) && id <= CValue(17))) continue;
        CValue colour = kWhite;
        int32_t selected = 0;
        const CValue record = list[id.toInt()];
        const CValue progress = frame.call(fn_scrQuestProgress, id);
        const CValue filter = Var(self, v_questFilter).get();
        // Filter 0 shows every taken quest, filter 1 only those with progress below 2. Hidden
        // quests get no row number, so the cursor moves over visible rows only.
        const bool shown = filter == CValue(0) || (filter == CValue(1) && progress < CValue(2));
        if (!shown) continue;
        ++row;
        if (Var(self, v_questListEnd).get() < CValue(row)) Var(self, v_questListEnd) = row;
        const CValue rido = Global(gv_rido).get();
        if (rido == CValue(row)) {
            colour = kOrange;
            selected = 1;
        }
        // Past row 7 the list slides up so the cursor row stays at the bottom. With the cursor on
        // 9 the shift is 44: row 9 lands at y0 + 186, row 3 at y0 + 54, and row 2 at y0 + 32 falls
        // outside the window.
        const CValue shift = rido > CValue(7) ? (rido - CValue(7)) * CValue(kRowHeight) : CValue(0);
        const CValue y = v.y0 + CValue(32) + CValue(kRowHeight * row) - shift;
        if (y > v.y0 + CValue(40) && y < v.y0 + CValue(188)) {
            // scrolledOut holds the row last picked by pointing. While the pointer rests there,
            // that row is not picked again, so the wheel can move the cursor away from it.
            if (Global(gv_mouseactive).get() > CValue(0) && !wheel && rido != CValue(row) &&
                Var(self, v_scrolledOut).get() != CValue(row)) {
                const CValue mx = Global(gv_mousex).get();
                const CValue my = Global(gv_mousey).get();
                if (mx > v.x0 + CValue(100) && mx < v.x0 + CValue(256) && my > y - CValue(9) && my < y + CValue(10)) {
                    Global(gv_rido) = row;
                    Var(self, v_scrolledOut) = row;
                }
            }
            // The first image is the plain or selected row mark; the state icon is drawn over it,
            // with progress 0, 1 and 2 using images 3, 4 and 5.
            Sprite(frame, spr::quest_log_icons, selected, v.xc, y - CValue(9));
            Sprite(frame, spr::quest_log_icons, CValue(3) + progress, v.xc, y - CValue(9));
            Text(frame, record[6], v.xc - CValue(56), y, colour);
        }
        // Reads the cursor again instead of using rido, so a row just picked by pointing shows its
        // details in this frame, while its orange colour follows on the next.
        if (Global(gv_rido).get() == CValue(row)) Details(frame, v, record, progress);
    }
    frame.line(7);
    // Taken before the switch below, so the label matches the list drawn in this frame.
    const CValue label = filters[Var(self, v_questFilter).get().toInt()];
    if (Global(gv_move_switch).get() > CValue(0)) {
        Var(self, v_questFilter) = Var(self, v_questFilter).get() < CValue(1) ? CValue(1) : CValue(0);
        // The loop only ever raises this count, so it has to restart when the filter changes or
        // the scroll bar would keep the longer list's length.
        Var(self, v_questListEnd) = 1;
    }
    frame.line(8);
    // A filter that leaves no rows falls back to showing all quests, so the page does not stay
    // empty because of the filter.
    if (row < 1 && Var(self, v_questFilter).get() != CValue(0)) Var(self, v_questFilter) = 0;
    frame.line(9);
    const CValue buttons = frame.call(fn_scr_ui_buttonsprite);
    const int32_t filterIcon = Global(gv_control_input).get() == CValue(2) ? 2 : 9;
    frame.call(fn_draw_sprite_ext, buttons, filterIcon, v.x0 + CValue(80), v.y0 + CValue(208), 1, 1, 0, kWhite, 1);
    Text(frame, CValue("FILTER: ") + label, v.x0 + CValue(96), v.y0 + CValue(204));
    frame.call(fn_draw_sprite_ext, buttons, 1, v.x0 + CValue(328), v.y0 + CValue(208), 1, 1, 0, kWhite, 1);
    Text(frame, "> SCANS", v.x0 + CValue(340), v.y0 + CValue(204), kWhite, Global(gv_blink3).get());
    return frame.ret();
}

GameScript g_script("scrQuestDraw", &ScrQuestDraw);

}  // namespace
