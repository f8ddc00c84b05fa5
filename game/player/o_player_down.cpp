// o_player_down: the downed player. It resets what must not survive a death, plays the
// death animation, asks for the last save on confirm or after its wait, and once that
// load has finished sends the game to the stage recorded in the save.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// The events form a chain. Create clears the run's state, picks the sprite and arms the countdown;
// Step asks for the load once; Alarm 0 then polls until that load is in and changes room.
// AnimationEnd, running alongside, unlocks the early confirm. Create must note the load id before
// Step asks for the load, since Alarm 0 recognises the new one by comparison. The helper here
// tests for contact at the body's place, or dy pixels lower to look under its feet.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, int32_t object, double dy = 0) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(dy), object).truth();
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_down_Create_0, self, other);
    frame.line(1);
    Global(gv_store_open) = 0;
    Global(gv_scorecap) = 0;
    Global(gv_dialog) = "";
    Global(gv_stop) = 0;
    Global(gv_view_follow) = Builtin(self, b_object_index).get();
    Global(gv_charge) = 0;
    Global(gv_player_poison) = 0;
    Global(gv_player_burn) = 0;
    frame.line(9);
    // A hard mode above the heal pods would leave a negative charge count: none is left instead.
    CValue charges = Global(gv_healMax).get() - Global(gv_hardmode).get();
    if (charges < CValue(0)) charges = 0;
    Global(gv_quickbar)[4] = charges;
    // Overrides the subtraction above: hardcore leaves exactly one charge, whether the result was
    // 0 or 5.
    if (Global(gv_hardcore).get() > CValue(0)) Global(gv_quickbar)[4] = 1;
    frame.line(12);
    // Alarm 0 decides by this copy, so a later change of the global does not affect a load under
    // way.
    Var(self, v_uBuffer) = Global(gv_useBuffer).get();
    Var(self, v_canskip) = 0;
    // Step loads unasked below 240, which a count from 600 reaches on its 361st step.
    Var(self, v_timeout) = 600;
    Var(self, v_loadOnce) = 1;
    Var(self, v_prev_loadid) = Global(gv_loadid).get();
    Var(self, v_hasGrav) = 1;
    Global(gv_hot) = 1;
    Builtin(self, b_image_speed) = 1;
    frame.line(20);
    bool hazard = false;
    for (const int32_t object : {obj::fallen_body_hazard, obj::o_stage_spikes, obj::o_stage_spikes_move,
                                 obj::o_enemy_hammer_weapon, obj::electric_hazard, obj::lob_rocket})
        if (Meets(frame, self, object)) hazard = true;
    // The underwater sprite also serves deaths out of water: on a hazard, or with no solid ground
    // within 4 pixels below. AnimationEnd later switches gravity off for it.
    if (hazard || Meets(frame, self, obj::o_block_16162, 4) || Meets(frame, self, obj::objStageTechSpikes) ||
        !Meets(frame, self, obj::solid_ground, 4) || Global(gv_underwater).get() > CValue(0)) {
        if (Builtin(self, b_sprite_index).get() != CValue(spr::player_death_underwater)) Builtin(self, b_sprite_index) = spr::player_death_underwater;
    }
    frame.line(27);
    // The handle is kept because AnimationEnd needs it to remove the light.
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(16), 1, 255);
    frame.call(fn_scr_sfx, 120);
    if (frame.call(fn_instance_exists, obj::o_control).truth())
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_saveMap) = 1;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_down_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_hasGrav).get() > CValue(0)) frame.call(fn_scr_move_gravity);
    if (Var(self, v_timeout).get() > CValue(0)) Var(self, v_timeout) -= 1;
    frame.line(3);
    // A press of 1 passes only once v_canskip adds its own 1; the timeout needs neither. While
    // o_camove exists or the player still counts as existing, the load waits, and it starts as
    // soon as both clear.
    if ((Global(gv_move_press).get() + Var(self, v_canskip).get() > CValue(1) || Var(self, v_timeout).get() < CValue(240)) &&
        !frame.call(fn_instance_exists, obj::o_camove).truth() && Global(gv_player_exists).get() == CValue(0) &&
        Var(self, v_loadOnce).get() > CValue(0)) {
        frame.call(fn_scr_load);
        Builtin(self, b_alarm, 0) = 30;
        // Without this the condition would hold again on the next step and ask for another load.
        Var(self, v_loadOnce) = 0;
    }
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_down_Alarm_0, self, other);
    frame.line(1);
    const CValue loadid = Global(gv_loadid).get();
    // Without the buffer the first alarm goes on at once. With it, the id must be new and loaded:
    // starting from id 7, 7 and 7 is the old load, id 8 with 7 loaded is still pending, and 8 with
    // 8 goes on.
    if (Var(self, v_uBuffer).get() == CValue(0) ||
        (Var(self, v_uBuffer).get() > CValue(0) && Global(gv_loaded).get() == loadid &&
         Var(self, v_prev_loadid).get() != loadid)) {
        frame.call(fn_scr_goto, Global(gv_stage_next).get());
    } else {
        frame.call(fn_show_debug_message, "(=) WAITING FOR BUFFER ASYNCH");
        // Checks again two steps later, with no limit on the number of tries.
        Builtin(self, b_alarm, 0) = 2;
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_player_down_Other_7, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    Builtin(self, b_image_speed) = 0;
    // Images count from 0, so with 12 images the body rests on 11.
    Builtin(self, b_image_index) = Builtin(self, b_image_number).get() - CValue(1);
    Var(self, v_canskip) = 1;
    if (Builtin(self, b_sprite_index).get() == CValue(spr::player_death_underwater)) {
        Builtin(self, b_gravity) = 0;
        // Stops Step from calling scr_move_gravity, which would go on pulling the body down.
        Var(self, v_hasGrav) = 0;
    }
}

GameEvent g_create("o_player_down", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_player_down", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_alarm0("o_player_down", EVENT_ALARM, 0, &Alarm0);
GameEvent g_end("o_player_down", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
