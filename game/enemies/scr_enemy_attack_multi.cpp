// scr_enemy_attack_multi(first direction, step, count, speed, gravity): a fan
// or ring of enemy shots from the caller, the directions a step apart.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// An argument the caller left out counts as 0.
CValue Arg(ScriptFrame& frame, int i) { return frame.arg(i).isUndefined() ? CValue(0) : frame.arg(i); }

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_attack_multi, self, other, argc, args);
    frame.line(1);
    const double count = Arg(frame, 2).real();
    // A zero or negative count fires nothing, and a fraction is cut off: 3.7 gives 3 shots.
    const int32_t shots = count > 0 ? static_cast<int32_t>(count) : 0;
    // Directions are in degrees. A start of 0 with step 45 and count 8 makes a full ring from 0 to
    // 315; a start of 240 with step 30 and count 3 makes a fan of 240, 270 and 300.
    CValue direction = Arg(frame, 0);
    const CValue step = Arg(frame, 1);
    const CValue speed = Arg(frame, 3);
    const CValue gravity = Arg(frame, 4);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    for (int32_t i = 0; i < shots; ++i) {
        frame.line(3);
        const CValue shot = frame.call(fn_scr_create_depth, x, y, -400, obj::enemy_shot);
        // The loop writes to the new shot, while position and arguments were read from the caller
        // beforehand.
        for (ZMObjectBase* s : frame.with(shot)) {
            Builtin(s, b_direction) = direction;
            Builtin(s, b_speed) = speed;
            Builtin(s, b_gravity) = gravity;
        }
        // Advanced after the shot is set up, so the first one flies exactly in the direction
        // passed in.
        direction += step;
        frame.call(fn_scr_debugmsg, "Step 2.x");
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_attack_multi, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_attack_multi) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_attack_multi", &Script);
GameGlobalScript g_file("scr_enemy_attack_multi", 10, &FileInit);

}  // namespace
