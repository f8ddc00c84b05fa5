// o_stage_bosscabin_front: the cover of a boss cabin; it opens, with its
// sound once, while both its stage unlock flags are set, the game runs and
// its origin lies inside the view's corner, and goes when fully open. In
// Energy Hub it stays closed.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Decides on every draw whether the cover is opening and sets the animation speed to match; the
// end of the animation then removes the cover. Two stage unlock flags, the global stop and the
// view position feed that choice through Opens. Since the test is repeated, an interrupted opening
// holds its frame and goes on from there later.
constexpr double kOpenSound = 24;
constexpr double kOpenSpeed = 0.1;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bosscabin_front_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_unlockid2) = 0;
    Var(self, v_soundfx) = 1;
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
}

bool Opens(ZMObjectBase* self, const CValue& row, const CValue& stop, const CValue& viewX, const CValue& viewY) {
    const CValue first = Var(self, v_unlockid).get();
    const CValue second = Var(self, v_unlockid2).get();
    // Both ids at 0, as Create leaves them, mean that no unlock has been assigned, so the cover
    // stays shut.
    if (first + second == CValue(0)) return false;
    // With flags of 0 or 1, the sum passes 1 only for 1 + 1 = 2. A single id left at 0 still
    // counts through row[0], and two equal ids count one flag twice.
    if (!(row[first.toInt()] + row[second.toInt()] > CValue(1))) return false;
    if (stop != CValue(0)) return false;
    return Builtin(self, b_x).get() > viewX && Builtin(self, b_y).get() > viewY;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bosscabin_front_Draw_0, self, other);
    frame.line(1);
    const CValue row = Global(gv_stage_unlock).get()[Global(gv_stage_id).get().toInt()];
    const CValue stop = Global(gv_stop).get();
    const CValue viewX = Global(gv_view_x).get();
    const CValue viewY = Global(gv_view_y).get();
    frame.line(2);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_bossroom)) {
        Builtin(self, b_image_speed) = 0;
        Builtin(self, b_image_index) = 0;
    } else if (Opens(self, row, stop, viewX, viewY)) {
        frame.line(3);
        Builtin(self, b_image_speed) = kOpenSpeed;
        if (Var(self, v_soundfx).get() > CValue(0)) {
            frame.call(fn_scr_sfx, kOpenSound);
            // Cleared at the first opening, so going on after a stop does not play the sound
            // again.
            Var(self, v_soundfx) = 0;
        }
    } else {
        frame.line(4);
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(5);
    frame.call(fn_draw_self);
}

// Runs when the animation passes its last frame, so a cover held at speed 0 does not get here.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_bosscabin_front_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_stage_bosscabin_front", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_bosscabin_front", EVENT_DRAW, 0, &Draw);
GameEvent g_end("o_stage_bosscabin_front", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
