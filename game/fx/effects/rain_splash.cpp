// The rain splashes' create event: a random size, angle, alpha and speed.
#include "game/builtin_names.h"
#include "game/fx/effects/rain_splash.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

// Rolls one size and uses it for both scales, so a splash keeps its proportions while the random
// sign on the x scale mirrors it. Alpha, angle and animation speed are rolled separately. Only
// rooms 5, 12, 13 and 41 set hspeed, to a whole leftward speed of 2 to 5; elsewhere it stays
// untouched.
void rain_splash_create(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    const CValue size = frame.call(fn_random_range, 0.5, 1);
    frame.line(2);
    Builtin(self, b_image_alpha) = frame.call(fn_random_range, 0.4, 0.8);
    frame.line(3);
    Builtin(self, b_image_angle) = frame.call(fn_irandom_range, -35, 35);
    frame.line(4);
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -size, size);
    frame.line(5);
    Builtin(self, b_image_yscale) = size;
    frame.line(6);
    Builtin(self, b_image_speed) = frame.call(fn_random_range, 0.4, 1);
    frame.line(7);
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(5) || room == CValue(12) || room == CValue(13) || room == CValue(41))
        Builtin(self, b_hspeed) = frame.call(fn_irandom_range, -2, -5);
}
