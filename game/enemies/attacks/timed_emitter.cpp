// The timed attack emitters' shared ticks (see timed_emitter.h).
#include "game/builtin_names.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/timed_emitter.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"

// Gives timed emitters their freeze, their repeated dose and their hold on a moving host, each
// call working on self's own builtins and keeping no state in between.
void TimedEmitter_FreezeTick(ZMObjectBase* self) {
    Builtin(self, b_image_speed) = CValue(1) - Global(gv_stop).get();
}

void TimedEmitter_DoseTick(ScriptFrame& frame, ZMObjectBase* self, double amount, double kind) {
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
        frame.call(fn_scrDot, amount, kind);
    // Reloaded on a miss as well, so the emitter goes on testing for the player.
    Builtin(self, b_alarm, 0) = 2;
}

void TimedEmitter_Ride(ScriptFrame& frame, ZMObjectBase* self, int32_t rider, double ahead, double below) {
    if (!frame.call(fn_instance_exists, rider).truth()) return;
    const CValue n = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), rider);
    for (ZMObjectBase* host : frame.with(n)) {
        const CValue hx = Builtin(host, b_x).get();
        const CValue hy = Builtin(host, b_y).get();
        // The sign of image_xscale picks the side: host x 100, ahead 10 and scale -1 give 90.
        Builtin(self, b_x) = hx + Builtin(self, b_image_xscale).get() * CValue(ahead);
        Builtin(self, b_y) = hy + CValue(below);
    }
}
