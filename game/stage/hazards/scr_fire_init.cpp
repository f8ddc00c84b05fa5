// scr_fire_init: set-up of a burning fire: still frame chosen at random, an
// orange and a yellow light, the first frame change in 10 steps, no link.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Light colours: orange and yellow.
constexpr int32_t kOrange = 4235519;
// The red part is in the low byte: 65535 is 0x00FFFF, full red and green without blue.
constexpr int32_t kYellow = 65535;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fire_init, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    frame.line(2);
    // irandom includes its upper bound, hence the - 1: a sprite of 4 frames gets 0 to 3. With
    // image_speed at 0, the frame then changes only when scr_fire_step advances it.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, x, y, 1, kOrange);
    frame.line(4);
    Var(self, v_mylight2) = frame.call(fn_scr_light_create, spr::light, x, y, 1, kYellow);
    frame.line(5);
    if (frame.call(fn_scrInstanceExists, Var(self, v_mylight2).get()).truth())
        for (ZMObjectBase* light : frame.with(Var(self, v_mylight).get())) Builtin(light, b_depth) = 1500;
    frame.line(6);
    // scr_fire_step lowers this by one on each run that is neither stopped nor too far from the
    // view, and changes the frame on the run that finds it at 0.
    Var(self, v_changecd) = 10;
    frame.line(7);
    // 0 means no unlock flag, and scr_fire_step then never puts the fire out. An id has to be
    // assigned after this set-up.
    Var(self, v_unlockid) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fire_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fire_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_fire_init", &Script);
GameGlobalScript g_file("scr_fire_init", 10, &FileInit);

}  // namespace
