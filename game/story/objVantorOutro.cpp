// objVantorOutro: the figure of the outro rooms. It floats out to a random
// offset around its rest position and back, drifts slowly between x 24 and
// 328 and, once the story screen sets `blendOut`, fades down to alpha 0.6.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

constexpr double kDrift = 0.02;
// At 0.02 per draw, the 304 pixels between the limits take about 15200 draws.
constexpr double kDriftRight = 328, kDriftLeft = 24;
constexpr double kBlendFloor = 0.6, kBlendStep = 0.001;

CValue NewSpeed(ScriptFrame& frame) { return frame.call(fn_random_range, 0.8, 1); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objVantorOutro_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = NewSpeed(frame);
    Builtin(self, b_image_index) = frame.call(fn_irandom_range, 0, 4);
    frame.line(2);
    // The vertical rest position stays fixed, while tarX is the horizontal centre and moves with
    // the drift.
    Var(self, v_restX) = Builtin(self, b_x).get();
    Var(self, v_restY) = Builtin(self, b_y).get();
    Var(self, v_tarX) = Builtin(self, b_x).get();
    Var(self, v_lerpSpeed) = 0.008;
    Var(self, v_lerpMin) = 0.1;
    Var(self, v_iWigMin) = 12;
    Var(self, v_iWigMax) = 24;
    // The first offsets use literal ranges equal to iWigMin and iWigMax; later ones read those
    // fields, so a new range has to be changed in both places.
    Var(self, v_iWiggle) = frame.call(fn_irandom_range, -12, 12);
    Var(self, v_iWiggleX) = frame.call(fn_irandom_range, -24, 24);
    Var(self, v_setY) = 0;
    Var(self, v_setX) = 0;
    Var(self, v_blendOut) = 0;
}

// Fade, float and drift all advance here, so their pace follows the draws. The figure is drawn
// before it moves, and a new position shows in the next draw.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objVantorOutro_Draw_0, self, other);
    frame.line(1);
    // From full alpha the fade takes about 400 draws.
    if (Var(self, v_blendOut).get() > CValue(0) && Builtin(self, b_image_alpha).get() > CValue(kBlendFloor))
        Builtin(self, b_image_alpha) = Builtin(self, b_image_alpha).get() - kBlendStep;
    frame.line(2);
    frame.call(fn_draw_self);
    const CValue speed = Var(self, v_lerpSpeed).get(), snap = Var(self, v_lerpMin).get();
    frame.line(3);
    // setY 0 is the way out and 1 the way back. Each draw covers 0.8% of the remaining height:
    // from 100 towards 112 the first gives 100.096.
    if (Var(self, v_setY).get() == CValue(0)) {
        const CValue targetY = Var(self, v_restY).get() + Var(self, v_iWiggle).get();
        Builtin(self, b_y) = frame.call(fn_lerp, Builtin(self, b_y).get(), targetY, speed);
        Builtin(self, b_x) = frame.call(fn_scrLerpWox, Builtin(self, b_x).get(),
                                        Var(self, v_tarX).get() + Var(self, v_iWiggleX).get(), speed, snap);
        // The lerp only approaches its target, so arrival is judged on rounded values: for 112,
        // once y is past 111.5. Height alone decides; x may still be on its way.
        if (frame.call(fn_round, Builtin(self, b_y).get()) == frame.call(fn_round, targetY)) {
            Builtin(self, b_image_speed) = NewSpeed(frame);
            Var(self, v_setY) = 1;
        }
    }
    frame.line(4);
    // Not an else: the way back starts in the same draw that ends the way out.
    if (Var(self, v_setY).get() == CValue(1)) {
        const CValue range = Var(self, v_iWigMin).get(), rangeX = Var(self, v_iWigMax).get();
        // Rolled again in each draw of the way back. The last roll before arrival becomes the
        // offset of the next way out.
        Var(self, v_iWiggle) = frame.call(fn_irandom_range, CValue(0) - range, range);
        Var(self, v_iWiggleX) = frame.call(fn_irandom_range, CValue(0) - rangeX, rangeX);
        const CValue restY = Var(self, v_restY).get();
        Builtin(self, b_y) = frame.call(fn_lerp, Builtin(self, b_y).get(), restY, speed);
        Builtin(self, b_x) = frame.call(fn_scrLerpWox, Builtin(self, b_x).get(), Var(self, v_tarX).get(), speed, snap);
        if (frame.call(fn_round, Builtin(self, b_y).get()) == frame.call(fn_round, restY)) {
            Builtin(self, b_image_speed) = NewSpeed(frame);
            Var(self, v_setY) = 0;
        }
    }
    frame.line(5);
    if (Var(self, v_setX).get() == CValue(0)) {
        if (Builtin(self, b_x).get() < CValue(kDriftRight)) {
            Builtin(self, b_x) = Builtin(self, b_x).get() + kDrift;
            // The centre must move along with x, or the lerp would pull the figure back to where
            // it started.
            Var(self, v_tarX) = Var(self, v_tarX).get() + kDrift;
        } else {
            Var(self, v_setX) = 1;
        }
    }
    // At the right limit the figure already moves left in the same draw; at the left limit it
    // waits for the next draw to turn. The limits test x, which includes the sideways offset, not
    // the centre.
    if (Var(self, v_setX).get() == CValue(1)) {
        if (Builtin(self, b_x).get() > CValue(kDriftLeft)) {
            Builtin(self, b_x) = Builtin(self, b_x).get() - kDrift;
            Var(self, v_tarX) = Var(self, v_tarX).get() - kDrift;
        } else {
            Var(self, v_setX) = 0;
        }
    }
}

GameEvent g_create("objVantorOutro", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objVantorOutro", EVENT_DRAW, 0, &Draw);

}  // namespace
