// scr_controls_rido_volume(): the sound, music and brightness rows worked by
// the sideways inputs: on page 3 of the menu room at rows 3, 4 and 5, and
// outside the menu room (the pause menu) at rows 2, 3 and 4. Right raises and
// left lowers the level by 0.1 (the volumes within 0..1, the brightness
// within 1..2); each change asks for an options save and locks the cursor
// for 12 steps. A new music level reaches the playing track, and raising it
// from silence starts the room's track again.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr int32_t kLock = 12;

struct Level {
    const GameVariable* value;
    double low, high;
};
const Level kLevels[3] = {{&v_sfx_vol, 0, 1}, {&v_bgm_vol, 0, 1}, {&v_brightness, 1, 2}};

// The level one step on, kept on the tenths (so ten steps reach the end
// exactly) and within its bounds.
double Stepped(double value, int32_t direction, const Level& level) {
    double next = std::round((value + 0.1 * direction) * 10) / 10;
    if (next < level.low) next = level.low;
    if (next > level.high) next = level.high;
    return next;
}

RValue ScrControlsRidoVolume(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_controls_rido_volume, self, other, argc, args);
    frame.line(1);
    const CValue room = Builtin(self, b_room).get();
    int32_t first = 2;
    if (room == CValue(rm::rm_menu)) {
        if (Global(gv_menu_group).get() != CValue(3)) return frame.ret();
        first = 3;
    }
    frame.line(2);
    int32_t direction = 0;
    if (Global(gv_move_right).get() > CValue(0)) direction += 1;
    if (Global(gv_move_left).get() > CValue(0)) direction -= 1;
    if (direction == 0) return frame.ret();
    frame.line(3);
    for (int32_t i = 0; i < 3; ++i) {
        if (Global(gv_rido).get() != CValue(first + i)) continue;
        const Level& level = kLevels[i];
        const double before = Global(*level.value).get().real();
        const double after = Stepped(before, direction, level);
        frame.line(4);
        Global(*level.value) = after;
        if (level.value == &v_bgm_vol) {
            frame.call(fn_scr_bgm_volume, after);
            if (before <= 0 && after > 0) frame.call(fn_scr_bgm, 1, room);
        }
        frame.line(5);
        frame.call(fn_scr_save_options);
        Var(self, v_ridlock) = kLock;
    }
    return frame.ret();
}

GameScript g_script("scr_controls_rido_volume", &ScrControlsRidoVolume);

}  // namespace
