// o_stage_turnob: a turning obstacle: 2 degrees clockwise per drawn frame while
// in view; a cryo shot holds it still under an ice overlay with another mask.
// In the arena room it waits in the corner until the arena has advanced.
#include <algorithm>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Turns, freezes and places an obstacle entirely from the draw event. In view, Draw looks for a
// cryo hit, draws the obstacle and its ice, picks the mask, and turns it only when v_freeze is 0.
// The arena placement follows outside the view test and puts the obstacle back at the spot Create
// recorded.
constexpr int32_t kArenaRoom = 48;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_turnob_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.2;
    Var(self, v_kill) = 0;
    Var(self, v_grav) = 0;
    Var(self, v_freeze) = 0;
    frame.line(2);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_arena_min) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_turnob_Draw_0, self, other);
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth()) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.line(2);
        // The checks run from cheap to costly, and the overlap is tested only if a shot exists at
        // all.
        if (Global(gv_player_cryo).get() > CValue(0) && frame.call(fn_scrInstanceExists, obj::o_bullet_charge).truth() &&
            frame.call(fn_place_meeting, x, y, obj::o_bullet_charge).truth())
            Var(self, v_freeze) = CValue(200) - CValue(40) * Global(gv_hardmode).get();
        frame.line(3);
        frame.call(fn_draw_self);
        frame.line(4);
        if (Var(self, v_freeze).get() > CValue(0)) {
            Var(self, v_freeze) -= 1;
            Builtin(self, b_mask_index) = spr::spr_14;
            frame.call(fn_draw_sprite_ext, spr::spr_468, Builtin(self, b_image_index).get(), x, y,
                       Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
                       Builtin(self, b_image_angle).get(), 16777215,
                       std::clamp(Var(self, v_freeze).get().real() / 100, 0.0, 1.0));
        } else {
            // Takes back the mask set while frozen; without it the obstacle would keep the ice
            // mask after thawing.
            Builtin(self, b_mask_index) = Builtin(self, b_sprite_index).get();
        }
        frame.line(5);
        if (Global(gv_stop).get() == CValue(0) && Global(gv_pause).get() == CValue(0) &&
            Var(self, v_freeze).get() == CValue(0)) {
            // From 0 the angle runs to -356 and -358, and then returns to 0. That return is also a
            // turn of 2 degrees, so a full round takes 180 even steps. The new angle shows on the
            // next frame, as drawing is already done.
            if (Builtin(self, b_image_angle).get() > CValue(-357))
                Builtin(self, b_image_angle) -= 2;
            else
                Builtin(self, b_image_angle) = 0;
        }
    }
    frame.line(10);
    // Kept apart from the view test so an obstacle parked at 0,0 can return even if that corner is
    // out of view.
    if (Builtin(self, b_room).get() == CValue(kArenaRoom)) {
        if (Global(gv_arena).get() < Var(self, v_arena_min).get()) {
            Builtin(self, b_x) = 0;
            Builtin(self, b_y) = 0;
        } else {
            Builtin(self, b_x) = Var(self, v_xx).get();
            Builtin(self, b_y) = Var(self, v_yy).get();
        }
    }
}

GameEvent g_create("o_stage_turnob", EVENT_CREATE, 0, &Create);
// With no step event registered here, turning and freezing advance once per drawn frame.
GameEvent g_draw("o_stage_turnob", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
