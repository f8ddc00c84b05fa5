// scr_fx_explosion_init(): gives an explosion its random scale, turn and
// drift and, when it starts in view outside a pause and is not over the
// limit of two per object, its light, debris chips and sound.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Prepares every variable that the explosion's draw script reads, with the object type choosing
// the variant: mini ones drift further and stop at walls, micro ones are smaller and have no
// light. hasLight then gates more than the light, since chips and sound are made in the same
// block. Motion and scale are set even when that block is skipped.
RValue ScrFxExplosionInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_explosion_init, self, other, argc, args);
    const CValue object = Builtin(self, b_object_index).get();
    const bool mini = object == CValue(obj::o_fx_explosion_mini);
    frame.line(1);
    Var(self, v_oov) = frame.call(fn_scr_outofview);
    frame.line(2);
    Var(self, v_scale) = frame.call(fn_random_range, 0.5, 1);
    Var(self, v_collision) = 0;
    Var(self, v_hasLight) = 1;
    if (object == CValue(obj::o_fx_explosion_micro)) Var(self, v_hasLight) = 0;
    // This must come before the limiter below, which also clears hasLight: only explosions that
    // are lightless by type get the small scale, not those over the limit.
    if (Var(self, v_hasLight).get() == CValue(0)) Var(self, v_scale) = frame.call(fn_random_range, 0.2, 0.5);
    frame.line(3);
    const double drift = mini ? 0.2 : 0;
    if (mini) Var(self, v_collision) = 1;
    frame.line(4);
    // For a mini explosion drift is 0.2, giving an hspeed of 0 to 0.4 and a vspeed of -0.4 to 0.4.
    // For the others both lie between -0.2 and 0.2.
    Builtin(self, b_hspeed) = frame.call(fn_random_range, -0.2 + drift, 0.2 + drift);
    Builtin(self, b_vspeed) = frame.call(fn_random_range, -(0.2 + drift), 0.2 + drift);
    Builtin(self, b_gravity) = 0;
    Var(self, v_myse) = 0;
    Var(self, v_myal) = 0.1;
    Builtin(self, b_image_xscale) = Var(self, v_scale).get();
    Builtin(self, b_image_yscale) = Var(self, v_scale).get();
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_image_angle) = frame.call(fn_choose, 0, 180, 270);
    // 0 stands for no light, and the draw script tests for it before moving one.
    Var(self, v_mylight) = 0;
    frame.line(5);
    const int32_t lightSprite = mini ? spr::beam_light : spr::round_shot_light;
    frame.line(6);
    const CValue count = frame.call(fn_instance_number, object);
    // The count includes this instance, so the third one of the same object alive at once is the
    // first to go without.
    if (count > CValue(2)) {
        frame.call(fn_scr_debugmsg, CValue("EXPLOSION INIT LIGHT LIMITER! ") + frame.call(fn_string, count));
        Var(self, v_hasLight) = 0;
    }
    frame.line(7);
    // Adding the two flags tests both at once: the sum is 0 only when the game is neither paused
    // nor stopped.
    if (Var(self, v_oov).get() == CValue(0) && Global(gv_pause).get() + Global(gv_stop).get() == CValue(0) &&
        Var(self, v_hasLight).get() == CValue(1)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.line(8);
        // The light's tint is picked from light grey, white and orange.
        Var(self, v_mylight) = frame.call(fn_scr_light_create, lightSprite, x, y, 1,
                                          frame.call(fn_choose, 12632256, 16777215, 4235519));
        frame.line(9);
        const CValue details = Global(gv_details).get();
        if (details > CValue(0)) {
            // One chip more than the detail level: 2 at level 1, 4 at level 3, and none at level
            // 0.
            const int64_t chips = (CValue(1) + details).toInt64();
            for (int64_t i = 0; i < chips; ++i) frame.call(fn_scr_create_depth, x, y, 820, obj::o_fx_parts);
        }
        frame.line(12);
        if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionIntro))
            frame.call(fn_scr_sfx, object == CValue(obj::o_fx_explosion_dmg_quiet) ? 68 : 14);
    }
    frame.line(15);
    frame.call(fn_scr_stop_init);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_explosion_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_explosion_init) = Method_New(&ScrFxExplosionInit);
    return frame.ret();
}

GameScript g_script("scr_fx_explosion_init", &ScrFxExplosionInit);
GameGlobalScript g_file("scr_fx_explosion_init", 10, &FileInit);

}  // namespace
