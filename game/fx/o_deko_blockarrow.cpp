// o_deko_blockarrow: an arrow sign that fades in after three seconds and
// fades out for good once the player has reached it; one kept by iMode
// waits, in Flooded Lab, for unlock flag 7 of the stage instead.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Runs a small fade machine from the Draw event, with v_timer and image_alpha as its state. The
// timer counts down first, then alpha rises by this amount per step, about 50 steps from 0 to 1.
// The player's x reverses the fade, and at alpha 0 the sign destroys itself. A stop freezes all of
// this.
constexpr double kFade = 0.02;
constexpr double kSpeed = 0.1;
constexpr int32_t kLabFlag = 7;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_blockarrow_Create_0, self, other);
    frame.line(1);
    Var(self, v_timer) = 180;
    Builtin(self, b_image_alpha) = 0;
    // Has to be set to 1 from outside after creation for the sign to ignore the player's position.
    Var(self, v_iMode) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_blockarrow_Draw_0, self, other);
    frame.line(1);
    const CValue stop = Global(gv_stop).get();
    const CValue playerx = Global(gv_playerx).get();
    const CValue stageId = Global(gv_stage_id).get();
    const CValue unlocks = Global(gv_stage_unlock).get();
    double speed = 0;
    frame.line(2);
    if (stop == CValue(0)) {
        speed = kSpeed;
        // Tested before the timer, so a player already at or past the sign while alpha is 0
        // removes it at once. Going back during the fade lets it fade in again, as the timer is
        // spent.
        if (playerx >= Builtin(self, b_x).get() && Var(self, v_iMode).get() != CValue(1)) {
            frame.line(3);
            if (!(Builtin(self, b_image_alpha).get() > CValue(0))) frame.call(fn_instance_destroy);
            else Builtin(self, b_image_alpha) -= kFade;
        } else if (Var(self, v_timer).get() > CValue(0)) {
            frame.line(4);
            Var(self, v_timer) -= 1;
        } else if (Builtin(self, b_image_alpha).get() < CValue(1)) {
            Builtin(self, b_image_alpha) += kFade;
        }
    }
    frame.line(5);
    Builtin(self, b_image_speed) = speed;
    if (Builtin(self, b_image_alpha).get() > CValue(0)) frame.call(fn_draw_self);
    frame.line(6);
    // Stands outside the stop check, so it works during a stop too. The unlock table is read only
    // when the first two tests hold.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_lab) && Var(self, v_iMode).get() == CValue(1) &&
        CValue(unlocks[stageId.toInt()])[kLabFlag] > CValue(0))
        frame.call(fn_instance_destroy);
}

GameEvent g_create("o_deko_blockarrow", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_blockarrow", EVENT_DRAW, 0, &Draw);

}  // namespace
