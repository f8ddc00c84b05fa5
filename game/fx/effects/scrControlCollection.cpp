// The effect scripts of the control collection: requests that shake the
// screen when the caller is in view (and near the player), the per-step fade
// of the shake, which also starts the stage flash when one is wanted, and the
// glitch burst on every glitch controller.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// The caller's origin lies strictly inside the view.
bool InView(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // view_xw and view_yh are the right and bottom edges in room coordinates, not a width and
    // height, so the origin is compared with them directly.
    return x > Global(gv_view_x).get() && y > Global(gv_view_y).get() && x < Global(gv_view_xw).get() &&
           y < Global(gv_view_yh).get();
}

// Sets the level to 1 instead of adding to it, so several requests in one step do not pile up.
RValue ScrFxScreenshake(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_screenshake, self, other, argc, args);
    frame.line(1);
    if (InView(self)) Global(gv_screenshake) = 1;
    return frame.ret();
}

// The first argument is the radius in pixels, measured to a point 12 px above the player's origin.
// The comparison is strict, so a radius of 0 never shakes the screen.
RValue ScrScreenshakeDistance(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrScreenshakeDistance, self, other, argc, args);
    frame.line(1);
    if (!InView(self)) return frame.ret();
    frame.line(2);
    const CValue distance =
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(12));
    frame.line(3);
    if (distance < frame.arg(0)) Global(gv_screenshake) = 1;
    return frame.ret();
}

// Lowers the shared shake level once per call, so its length depends on being called once a step:
// a level of 1 lasts about 50 calls at 0.02 each.
RValue ScrControlScreenshake(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_screenshake, self, other, argc, args);
    frame.line(1);
    bool stop = false;
    frame.line(2);
    // In this room the tail of the shake is cut: once the level is below 0.1 it goes straight to
    // 0.
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionIntro) && Global(gv_screenshake).get() < CValue(0.1))
        stop = true;
    frame.line(3);
    // Strong shakes lose this 0.1 as well as the 0.02 below, so a level of 3 becomes 2.88 after
    // one call. From 2 downwards only the slow fade is left.
    if (Global(gv_screenshake).get() > CValue(2)) Global(gv_screenshake) -= 0.1;
    frame.line(4);
    if (Global(gv_screenshake).get() > CValue(0)) {
        if (stop) {
            Global(gv_screenshake) = 0;
        } else {
            Global(gv_screenshake) -= 0.02;
        }
    } else {
        // The last subtraction can leave the level slightly below 0; the next call brings it back
        // to exactly 0 here.
        Global(gv_screenshake) = 0;
    }
    frame.line(10);
    // The existence test keeps it to one flash at a time. The request is not cleared here, so
    // while stage_flash stays above 0 another flash follows when the current one has gone.
    if (Global(gv_stage_flash).get() > CValue(0) && !frame.call(fn_scrInstanceExists, obj::o_fx_flash).truth()) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0, obj::o_fx_flash);
        frame.call(fn_scr_debugmsg, "FLASH!");
    }
    return frame.ret();
}

RValue ScrGlitch(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrGlitch, self, other, argc, args);
    frame.line(1);
    if (!frame.call(fn_instance_exists, obj::glitch_controller).truth()) return frame.ret();
    for (ZMObjectBase* glitch : frame.with(obj::glitch_controller)) {
        frame.line(3);
        Var(glitch, v_hit) = frame.arg(0);
        frame.line(4);
        // The second argument is given in tenths: 5 sets iNoise to 0.5. The first goes into hit
        // unscaled.
        Var(glitch, v_iNoise) = frame.arg(1) * CValue(0.1);
    }
    return frame.ret();
}

// Stores each function as a method value in a global of the script's name. The same functions are
// registered by name below, so a renamed or added script needs both entries changed.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrControlCollection, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_screenshake) = Method_New(&ScrFxScreenshake);
    Global(gv_scrScreenshakeDistance) = Method_New(&ScrScreenshakeDistance);
    Global(gv_scr_control_screenshake) = Method_New(&ScrControlScreenshake);
    Global(gv_scrGlitch) = Method_New(&ScrGlitch);
    return frame.ret();
}

GameScript g_fx_screenshake("scr_fx_screenshake", &ScrFxScreenshake);
GameScript g_screenshake_distance("scrScreenshakeDistance", &ScrScreenshakeDistance);
GameScript g_control_screenshake("scr_control_screenshake", &ScrControlScreenshake);
GameScript g_glitch("scrGlitch", &ScrGlitch);
GameGlobalScript g_file("scrControlCollection", 10, &FileInit);

}  // namespace
