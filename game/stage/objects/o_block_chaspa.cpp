// o_block_chaspa: the charged platform; a moving laser resting on it removes
// it after its first 30 frames, a player pushed deep inside blows it up, and
// it always leaves its ghost behind.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"

namespace {

// Runs the platform from its Draw event: the player and laser tests raise v_iDestroy, and the
// shared block step follows in the same event, before the drawing. The Destroy event puts an
// o_block_chaspa_spawn in the same place, and that object later creates a new platform, so the two
// take turns on one spot.
constexpr int kLaserGrace = 30;
constexpr int kBlastDepth = -400;

bool Meets(ScriptFrame& frame, ZMObjectBase* self, double dx, double dy, int32_t object) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get() + CValue(dx), Builtin(self, b_y).get() + CValue(dy),
                      object)
        .truth();
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_chaspa_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_destroyable) = 0;
    Var(self, v_dWait) = kLaserGrace;
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_chaspa_Draw_0, self, other);
    frame.line(1);
    // Both shifted probes must hit. A player standing on top meets the platform moved up by 2 but
    // not the one moved down by 2, so only one overlapping well inside triggers the blast.
    if (Meets(frame, self, -2, 2, obj::o_player) && Meets(frame, self, 2, -2, obj::o_player)) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kBlastDepth,
                   obj::o_fx_explosion_dmg_quiet);
        Var(self, v_iDestroy) = 1;
    }
    frame.line(5);
    // Counts draws: the first 30 only lower v_dWait, and the 31st is the first to test the laser.
    // The player test above has no such delay.
    if (Var(self, v_dWait).get() > CValue(0))
        Var(self, v_dWait) -= 1;
    else if (Meets(frame, self, 0, 0, obj::o_stage_lasermin))
        Var(self, v_iDestroy) = 1;
    frame.line(9);
    frame.call(fn_scr_block_step);
    frame.call(fn_scr_block_draw);
    Builtin(self, b_image_speed) = 1;
}

// Whatever removed it, the platform leaves its ghost.
void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_block_chaspa_Destroy_0, self, other);
    frame.line(1);
    // Passing the depth on matters because the ghost hands its own depth to the platform it
    // creates.
    frame.call(fn_instance_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               Builtin(self, b_depth).get(), obj::o_block_chaspa_spawn);
}

GameEvent g_create("o_block_chaspa", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_block_chaspa", EVENT_DRAW, 0, &Draw);
GameEvent g_destroy("o_block_chaspa", EVENT_DESTROY, 0, &Destroy);

}  // namespace
