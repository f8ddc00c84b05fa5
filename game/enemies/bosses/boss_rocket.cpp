// The boss rockets' shared events (see boss_rocket.h).
#include "game/builtin_names.h"
#include "game/enemies/bosses/boss_rocket.h"

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// Holds the events that the boss rockets have in common: the launch sets the motion, counters and
// light, and the other events pass to shared scripts. Ready is separate from Launch so that a
// Create can set its own values before the freeze set-up.
constexpr double kRed = 255;

}  // namespace

void BossRocket_Launch(ScriptFrame& frame, ZMObjectBase* self, int32_t object, double hp, bool animated) {
    frame.line(1);
    frame.call(fn_scr_sfx, snd::snd_69);
    frame.line(2);
    Builtin(self, b_vspeed) = -2;
    // Without animated, image_speed keeps the value it had.
    if (animated) Builtin(self, b_image_speed) = 1;
    frame.line(3);
    Var(self, v_hit) = 0;
    Var(self, v_hp) = hp;
    Var(self, v_spawn) = 0;
    Var(self, v_iLife) = 0;
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_iHoming) = 1;
    frame.line(9);
    // A count of the object's instances taken at launch, not an instance id; it isn't updated
    // later.
    Var(self, v_myid) = frame.call(fn_instance_number, object);
    frame.line(10);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::beam_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kRed);
}

void BossRocket_Ready(ScriptFrame& frame) { frame.call(fn_scr_stop_init); }

void BossRocket_Step(ScriptFrame& frame) {
    frame.line(1);
    frame.call(fn_scr_rocket_step);
}

void BossRocket_Draw(ScriptFrame& frame) {
    frame.line(1);
    frame.call(fn_scr_draw_self);
    frame.line(2);
    frame.call(fn_scr_fx_hit);
}
