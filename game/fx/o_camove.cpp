// o_camove: the camera flight to the respawn point. The camera follows it
// while it flies there at 1 px per step (3 with fire, jump or sprint held),
// its light with it; at the point it leaves a flash and the player's
// creator behind and ends.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Flies an invisible point to the respawn position and hands over to the player's creator there.
// Create makes this object the view's target, snaps it to whole pixels and stores its light in
// v_mylight. Step re-aims, sets the speed and moves the light until the point is near, then spawns
// the successors and cleans up. Draw only shows the sprite, raised by the same v_disnor as the
// light.
constexpr double kLightColour = 16776960;  // aqua
// Wider than the top speed of 3 px per step, so the flight cannot jump across the arrival zone:
// from 4.5 px away a fast step leaves 1.5 px.
constexpr double kArrived = 4;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_camove_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.2;
    frame.line(2);
    Global(gv_view_follow) = Builtin(self, b_object_index).get();
    frame.line(3);
    Builtin(self, b_x) = frame.call(fn_round, Builtin(self, b_x).get());
    Builtin(self, b_y) = frame.call(fn_round, Builtin(self, b_y).get());
    frame.line(4);
    Var(self, v_disnor) = 14;
    frame.line(5);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - Var(self, v_disnor).get(), 1, kLightColour);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_camove_Step_0, self, other);
    frame.line(1);
    const CValue spawnx = Global(gv_spawnx).get();
    const CValue spawny = Global(gv_spawny).get();
    if (frame.call(fn_distance_to_point, spawnx, spawny) > CValue(kArrived)) {
        frame.line(2);
        // Sign folds the sum to 0 or 1, so several held inputs boost no more than one: 1 + 1 + 0
        // gives 2, sign 1, speed 1 + 1 * 2 = 3.
        CValue held = Global(gv_move_fire).get();
        held += Global(gv_move_jump).get();
        held += Global(gv_move_sprint).get();
        const CValue boost = frame.call(fn_sign, held);
        frame.line(3);
        Var(self, v_mydir) = frame.call(fn_point_direction, Builtin(self, b_x).get(), Builtin(self, b_y).get(), spawnx,
                                        spawny);
        Builtin(self, b_direction) = Var(self, v_mydir).get();
        frame.line(4);
        Builtin(self, b_speed) = CValue(1) + boost * CValue(2);
        frame.line(5);
        frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get() - Var(self, v_disnor).get(), 1, 1, 0, 1, 1);
        return;
    }
    frame.line(7);
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), -400, obj::pickup_burst);
    frame.line(8);
    // The creator goes to the exact respawn point, not to this object's position, which may still
    // be a few pixels off.
    frame.call(fn_scr_create_depth, spawnx, spawny, 550, obj::o_player_creator);
    frame.line(9);
    // The light is a separate instance and no Destroy event here releases it, so it has to go
    // before its handle is lost with this object.
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.line(10);
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_camove_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_sprite, Builtin(self, b_sprite_index).get(), Builtin(self, b_image_index).get(),
               Builtin(self, b_x).get(), Builtin(self, b_y).get() - Var(self, v_disnor).get());
}

GameEvent g_create("o_camove", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_camove", EVENT_STEP, 0, &Step);
GameEvent g_draw("o_camove", EVENT_DRAW, 0, &Draw);

}  // namespace
