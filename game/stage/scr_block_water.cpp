// scr_block_water: a floating block that sinks into water splashes, brakes,
// then rises a pixel a frame to the water's surface and rests there.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

// The splash of a block entering water.
constexpr int kSplashSound = 4;

// The shift dy is in pixels and y grows downward, so a negative dy asks what the block would touch
// if it stood higher. The block itself isn't moved.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, double dy, int32_t object) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(dy), object)
        .truth();
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_water, self, other, argc, args);
    frame.line(1);
    // Only a block with canswim at 1 and bottom at 0 goes on; any other keeps its speed, gravity
    // and place untouched.
    if (Var(self, v_canswim).get() != CValue(1) || Var(self, v_bottom).get() != CValue(0)) return frame.ret();
    frame.line(3);
    // water is the latch between falling and floating. The call that sets it returns at once, so
    // braking begins on the next call.
    if (Var(self, v_water).get() == CValue(0)) {
        frame.line(4);
        // Water must still be met 16 pixels higher, so the block has to be well under before it
        // counts as in, and a block overlapping solid ground where it stands doesn't enter.
        if (Meets(frame, self, -16, obj::o_water) && !Meets(frame, self, 0, obj::solid_ground)) {
            frame.line(5);
            frame.call(fn_scr_sfx, kSplashSound);
            Var(self, v_water) = 1;
        }
        return frame.ret();
    }
    frame.line(9);
    // Gravity is cleared on each floating call; left on, it would add speed back between the brake
    // steps below.
    Builtin(self, b_gravity) = 0;
    frame.line(10);
    // A speed of 0.5 goes to 0.3, then 0.1, and the next call sets it to 0. An upward (negative)
    // speed fails this test too and is stopped at once.
    if (Builtin(self, b_vspeed).get() > CValue(0.2)) {
        Builtin(self, b_vspeed) -= 0.2;
        return frame.ret();
    }
    frame.line(13);
    Builtin(self, b_vspeed) = 0;
    const CValue pool = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_water);
    // With no water left there is no surface to aim for, so the block stays where it stopped.
    if (!frame.call(fn_scrInstanceExists, pool).truth()) return frame.ret();
    frame.line(16);
    CValue target;
    // The target lies 16 pixels per unit of vertical scale above the water's origin: y 200 with a
    // yscale of 3 gives 200 - 48 = 152.
    for (ZMObjectBase* w : frame.with(pool))
        target = frame.call(fn_round, Builtin(w, b_y).get() - CValue(16) * Builtin(w, b_image_yscale).get());
    Var(self, v_ytarg) = target;
    frame.line(17);
    // With a target of 152, a block at 160 rises one pixel a call to 153, where 152 < 152 fails
    // and the other branch puts it exactly on 152. A block already above the target is also set
    // onto it in a single call.
    if (Var(self, v_ytarg).get() < Builtin(self, b_y).get() - CValue(1)) {
        frame.line(18);
        // Solid ground one pixel above holds the block down; the rise is tried again on the next
        // call.
        if (Meets(frame, self, -1, obj::solid_ground)) return frame.ret();
        Builtin(self, b_y) -= 1;
    } else {
        frame.line(21);
        Builtin(self, b_y) = Var(self, v_ytarg).get();
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_water, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_water) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_water", &Script);
GameGlobalScript g_file("scr_block_water", 10, &FileInit);

}  // namespace
