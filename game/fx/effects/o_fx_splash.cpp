// o_fx_splash: a splash that jumps onto the surface of the nearest water
// and plays once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Mirrors the splash at random and moves it onto the nearest water, once, in Create; it does not
// follow that water afterwards. AnimationEnd then removes the instance. Where no water is found,
// the splash keeps the height it was created at.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_splash_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    frame.line(2);
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    frame.line(3);
    Var(self, v_mywat) = 0;
    frame.line(4);
    Var(self, v_mywat) =
        frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_water);
    frame.line(5);
    const CValue water = Var(self, v_mywat).get();
    if (frame.call(fn_scrInstanceExists, water).truth()) {
        CValue surface;
        // Half the sprite height off the body's y gives its top edge if the sprite's origin is at
        // mid-height: y 200 and height 64 put the splash at 168.
        for (ZMObjectBase* body : frame.with(water))
            surface = Builtin(body, b_y).get() - Builtin(body, b_sprite_height).get() * CValue(0.5);
        Builtin(self, b_y) = surface;
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_splash_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_fx_splash", EVENT_CREATE, 0, &Create);
GameEvent g_animation_end("o_fx_splash", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
