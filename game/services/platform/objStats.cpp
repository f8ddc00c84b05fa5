// objStats: the statistics screen. Create takes the store's higher counters
// (with the service on) and shows the ten lifetime counters as labels and
// values; its alarm re-sends the unlock of every complete achievement once per
// opening of the screen.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/epic_service.h"
#include "game/services/platform/folder_names.h"
#include "game/services/platform/stat_counters.h"

namespace {

using stat_counters::kCount;
using stat_counters::kCounters;

// Entry 0 is a filler, so a counter's id from 1 to kCount picks its label directly. The order must
// follow kCounters, because the value drawn beside a label comes from the entry with the same id.
constexpr const char* kEnglish[kCount + 1] = {"",      "Kills:", "Bosskills:", "Died:",      "Crafted:", "Looted:",
                                              "Runs:", "NG+:",   "NG++:",      "100% Runs:", "Quests:"};
constexpr const char* kGerman[kCount + 1] = {"",      "Kills:",    "Bosskills:", "Gestorben:", "Hergestellt:", "Loot:",
                                             "Runs:", "NG+ Runs:", "NG++ Runs:", "100% Runs:", "Quests:"};
constexpr double kWhite = 16777215;
constexpr double kRow = 9;
constexpr double kValueX = 72;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStats_Create_0, self, other);
    frame.line(1);
    // Counting down makes the first write the highest index, so the array reaches its full size at
    // once.
    for (int32_t id = kCount; id >= 0; --id) Var(self, v_statNames)[id] = kEnglish[id];
    if (Global(gv_language).get() == CValue(1))
        for (int32_t id = kCount; id >= 0; --id) Var(self, v_statNames)[id] = kGerman[id];
    frame.line(2);
    if (Global(gv_steam).get().truth()) {
        // v_stats serves as scratch space here: the store's numbers are all read into it before
        // the merge below, and the final values replace them afterwards.
        for (int32_t id = kCount; id >= 1; --id)
            Var(self, v_stats)[id] = frame.call(fn_steam_get_stat_int, kCounters[id].stat);
        Var(self, v_stats)[0] = 0;
        for (int32_t id = kCount; id >= 1; --id) {
            const CValue remote = Var(self, v_stats).get()[id];
            // Only a lower global is raised: 120 against a stored 150 becomes 150, while 120
            // against 90 stays 120.
            if (Global(*kCounters[id].global).get() < remote) Global(*kCounters[id].global) = remote;
        }
    }
    frame.line(3);
    // Copied after the merge so that the screen shows the raised values. Draw reads only this
    // copy, so a counter that changes while the screen is open keeps its old number there.
    for (int32_t id = kCount; id >= 1; --id) Var(self, v_stats)[id] = Global(*kCounters[id].global).get();
    Var(self, v_stats)[0] = 0;
    frame.line(4);
    // room_speed is the number of steps per second, so the alarm first fires about two seconds
    // after creation.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get() * CValue(2);
    frame.line(5);
    for (int32_t n = 1; n <= 23; ++n) Var(self, v_achUpdated)[n] = 0;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStats_Alarm_0, self, other);
    frame.line(1);
    // The loop runs upwards and marks 23 last, so a 1 in that element means the whole pass is done
    // and later alarms skip it.
    if (Var(self, v_achUpdated).get()[23] == CValue(0)) {
        for (int32_t n = 1; n <= 23; ++n) {
            if (Var(self, v_achUpdated).get()[n] != CValue(0)) continue;
            if (Global(gv_achievements).get()[n] > CValue(99)) {
                const CValue number = frame.call(fn_string, n);
                frame.call(fn_show_debug_message, CValue("(=) STATS UPDATE ACHIEVEMENT: ") + number);
                if (Global(gv_epicStore).get() > CValue(0) && Global(gv_epicUserId).get() != CValue(""))
                    epic::Text(frame, Global(gv_epicUserId).get(), n);
                if (Global(gv_steam).get() > CValue(0))
                    frame.call(fn_steam_set_achievement, CValue("van_ach") + number);
            }
            // Set for incomplete achievements too, so one completed after this pass is not sent
            // until the object is created again.
            Var(self, v_achUpdated)[n] = 1;
        }
    }
    frame.line(2);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get() * CValue(2);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStats_Draw_0, self, other);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    const CValue names = Var(self, v_statNames).get(), values = Var(self, v_stats).get();
    for (int32_t id = 1; id <= kCount; ++id) {
        // Ids start at 1, which leaves one row of space under y: id 3 lands at y + 27.
        const CValue row = y + CValue(kRow * id);
        frame.call(fn_draw_text_pixel, frame.call(fn_string, names[id]), x, row, 1, 1, kWhite, 1, 1, 11);
        frame.call(fn_draw_text_pixel, frame.call(fn_string, values[id]), x + CValue(kValueX), row, 1, 1, kWhite, 1, 1,
                   11);
    }
}

GameEvent g_create("objStats", EVENT_CREATE, 0, &Create);
GameEvent g_alarm0("objStats", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("objStats", EVENT_DRAW, 0, &Draw);

}  // namespace
