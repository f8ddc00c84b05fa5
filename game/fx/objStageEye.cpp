// objStageEye: a scannable eye whose pupil turns slowly towards the player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Does all its work in Draw: it runs the scan step, eases the stored angle v_plAng towards the
// player's direction, and paints the pupil at that angle. The pupil goes first, so the eye's own
// frame lies over it, and the hit effect comes last.
constexpr double kPupilFrame = 1;
constexpr double kTurn = 0.02;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageEye_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_plaDi) = 0;
    // Starts at 360 to match the range of the target, which has a full turn added.
    Var(self, v_plAng) = 360;
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageEye_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    Var(self, v_plaDi) = frame.call(fn_point_direction, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                    Global(gv_playerx).get(), Global(gv_playery).get()) +
                         CValue(360);
    // Covers 2% of the gap per draw. With the player straight above, the target is 90 + 360 = 450,
    // and the angle goes from 360 to 361.8 on the first draw.
    Var(self, v_plAng) = frame.call(fn_lerp, Var(self, v_plAng).get(), Var(self, v_plaDi).get(), kTurn);
    frame.line(3);
    frame.call(fn_draw_sprite_ext, Builtin(self, b_sprite_index).get(), kPupilFrame, Builtin(self, b_x).get(),
               Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
               Var(self, v_plAng).get(), 16777215, 1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objStageEye", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageEye", EVENT_DRAW, 0, &Draw);

}  // namespace
