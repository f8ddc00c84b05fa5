// The small explosions that a larger one scatters around itself.
#include "game/builtin_names.h"
#include "game/fx/effects/explosion_minis.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

// Scatters small explosions from 8 left to 4 right and up to 4 above or below the caller. The
// frame rate is tested anew for each try, so a slow game gets fewer or none, and zero or negative
// `times` makes none.
void explosion_make_minis(ScriptFrame& frame, ZMObjectBase* self, int64_t times) {
    for (int64_t i = 0; i < times; ++i) {
        if (Builtin(self, b_fps_real).get() > CValue(64)) {
            const CValue x = Builtin(self, b_x).get() + frame.call(fn_irandom_range, -8, 4);
            const CValue y = Builtin(self, b_y).get() + frame.call(fn_irandom_range, -4, 4);
            frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion_mini);
        }
    }
}
