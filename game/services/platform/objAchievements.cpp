// objAchievements: one entry of the achievement list screen; its starting
// frame is its achievement. It draws the icon with a progress gauge, takes the
// store's higher progress once a second while the store runs, and while it is
// the entry under the list cursor shows the name, description and percentage.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

GameVariable v__achProg("_achProg");

constexpr double kWhite = 16777215;
constexpr double kCyan = 16776960;
// Frames 24 to 38 are the gauge below completion and 39 is the full one; the sprite's earlier
// frames include the icons, so a gauge frame must not fall below 24.
constexpr int32_t kGaugeFirst = 24, kGaugeFull = 39, kSelected = 40, kComplete = 41;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAchievements_Create_0, self, other);
    frame.line(1);
    Var(self, v_myId) = Builtin(self, b_image_index).get();
    Var(self, v_iSelected) = 0;
    frame.call(fn_scr_achievements_text);
    // Alarms count steps, so the room speed makes this one second.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
    Var(self, v_imAn) = 0;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAchievements_Alarm_0, self, other);
    frame.line(1);
    if (Global(gv_steam).get() > CValue(0)) {
        const CValue id = Var(self, v_myId).get();
        Var(self, v__achProg) = frame.call(fn_steam_get_stat_int, CValue("stat_ach") + frame.call(fn_string, id));
        // Progress is only ever raised: a local 40 stays when the store says 25, and a store value
        // of 60 replaces it. Nothing is sent back to the store here.
        if (Global(gv_achievements).get()[id.toInt()] < Var(self, v__achProg).get())
            Global(gv_achievements)[id.toInt()] = Var(self, v__achProg).get();
    }
    frame.line(2);
    // An alarm fires once, so it must be set again each time. This stands outside the store test
    // so that a store which starts running later is still picked up.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAchievements_Draw_0, self, other);
    frame.line(1);
    const int32_t id = Var(self, v_myId).get().toInt();
    const CValue ach = Global(gv_achievements).get()[id];
    double colour = kWhite;
    const CValue sprite = Builtin(self, b_sprite_index).get();
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    frame.line(2);
    frame.call(fn_draw_self);
    frame.call(fn_draw_sprite, sprite, 0, x, y);
    frame.line(3);
    double gauge = kGaugeFull;
    if (!(ach > CValue(99))) {
        // Progress 50 gives 24 + 7.04, shown as frame 31; 99 gives 24 + 13.94, shown as 38. The
        // full frame is therefore kept for values above 99, and negative progress stays at frame
        // 24.
        gauge = kGaugeFirst + std::clamp(ach.real() / 7.1, 0.0, 14.0);
    } else {
        colour = kCyan;
        frame.call(fn_draw_sprite, sprite, kComplete, x, y);
    }
    frame.line(4);
    // round: to the nearest whole frame, halves to even.
    const double shown = std::clamp(std::nearbyint(gauge), double(kGaugeFirst), double(kGaugeFull));
    frame.call(fn_draw_sprite, sprite, shown, x, y + CValue(5));
    frame.line(5);
    // The list cursor is shared by the entries. Moving it before the test below lets a hovered
    // entry count as selected in the same frame; when the pointer leaves, the cursor stays where
    // it was.
    if (frame.call(fn_place_meeting, x, y, obj::o_mouse).truth()) Global(gv_rido) = id;
    frame.line(6);
    Var(self, v_iSelected) = Global(gv_rido).get() == CValue(id) ? 1 : 0;
    frame.line(7);
    // The texts below have one fixed place on the screen, so entries that are not under the cursor
    // must stop here or their texts would overlap.
    if (!(Var(self, v_iSelected).get() > CValue(0))) return;
    // This advances only while the entry is selected, so the animation pauses when the cursor
    // leaves and goes on from there. At 0.1 a draw, the frame changes every ten draws.
    Var(self, v_imAn) += 0.1;
    frame.call(fn_draw_sprite, sprite, kSelected, x, y);
    frame.call(fn_draw_sprite, spr::spr_1367, frame.call(fn_round, Var(self, v_imAn).get()), x, y - CValue(12));
    const CValue texts = Var(self, v_achText).get();
    const CValue row = texts[id];
    frame.call(fn_draw_text_pixel, row[0], 16, 136, 1, 1, colour, 1, 1, 11);
    frame.call(fn_draw_text_pixel, row[1], 16, 147, 1, 1, kWhite, 1, 1, 11);
    // The percentage is rounded for display only: 66.6 reads "67%", while the gauge and the colour
    // use the exact value.
    frame.call(fn_draw_text_pixel, frame.call(fn_string, frame.call(fn_round, ach)) + CValue("%"), 244, 136, 1, 1,
               colour, 1, 2, 11);
}

GameEvent g_create("objAchievements", EVENT_CREATE, 0, &Create);
GameEvent g_alarm0("objAchievements", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objAchievements", EVENT_DRAW, 0, &Draw);

}  // namespace
