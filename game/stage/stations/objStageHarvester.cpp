// objStageHarvester: a planet's harvester, showing the story decision kept in
// its stage's flags: rescued, it plays its activation (or stands finished at
// once when the flag was set before the room had run two seconds); destroyed,
// it shows its wreck with a full flash on every room entry.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/stations/folder_names.h"

namespace {

void RestOnLastFrame(ScriptFrame& frame, ZMObjectBase* self) {
    Builtin(self, b_image_speed) = 0;
    // Frames count from 0, so a sprite of 12 frames rests on 11. The count is read from the
    // current sprite and so also fits the wreck.
    Builtin(self, b_image_index) =
        frame.call(fn_sprite_get_number, Builtin(self, b_sprite_index).get()) - CValue(1);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageHarvester_Create_0, self, other);
    frame.line(1);
    // Flag 1 stands for rescued and flag 2, in killid, for destroyed. Step ignores either one when
    // its number is 0.
    Var(self, v_unlockid) = 1;
    Var(self, v_iActivated) = 0;
    // Each harvester draws its own speed, so several in a room don't play their activation in
    // lockstep.
    Var(self, v_iSpeed) = frame.call(fn_random_range, 0.88, 1);
    Var(self, v_killid) = 2;
    Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageHarvester_Step_0, self, other);
    frame.line(1);
    const bool frozen = Global(gv_stop).get() != CValue(0);
    // The flags are read only while iActivated is 0 and the game isn't frozen; every other step
    // goes to the tail of the method.
    if (Var(self, v_iActivated).get() == CValue(0) && !frozen) {
        const CValue rescue = Var(self, v_unlockid).get();
        if (rescue != CValue(0) && door_flag(rescue) > CValue(0)) {
            frame.line(4);
            // A flag found set at a gv_time_room of 2 or less, or during loading, counts as an
            // earlier decision, and the harvester jumps to its last frame without playing.
            if (Global(gv_time_room).get() > CValue(2) && Global(gv_loading).get() == CValue(0)) {
                Builtin(self, b_image_speed) = Var(self, v_iSpeed).get();
            } else {
                Builtin(self, b_image_index) =
                    frame.call(fn_sprite_get_number, Builtin(self, b_sprite_index).get()) - CValue(1);
                Builtin(self, b_image_speed) = 0;
            }
            Var(self, v_iActivated) = 1;
        }
        frame.line(10);
        const CValue kill = Var(self, v_killid).get();
        // Tested after the rescue, so if both flags are set the wreck's sprite wins.
        if (kill != CValue(0) && door_flag(kill) > CValue(0)) {
            // The sprite doubles as the latch for the flash: once the wreck is shown, reading the
            // flag again doesn't set it off a second time. A new instance starts without the wreck
            // and so flashes on room entry.
            if (Builtin(self, b_sprite_index).get() != CValue(spr::harvester_destroyed)) {
                Global(gv_stage_flash) = 1;
                Builtin(self, b_sprite_index) = spr::harvester_destroyed;
            }
            Var(self, v_iActivated) = 1;
        }
        return;
    }
    frame.line(20);
    // Reached when frozen or when iActivated was already 1. Unfrozen, it puts iActivated back to
    // 0, so the flags are read again one step later; a positive gv_stop holds it at 1, and the
    // first step after the freeze comes through here once more.
    Var(self, v_iActivated) = Global(gv_stop).get() > CValue(0) ? 1 : 0;
    Builtin(self, b_image_speed) = 0;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageHarvester_Other_7, self, other);
    frame.line(1);
    RestOnLastFrame(frame, self);
}

GameEvent g_create("objStageHarvester", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageHarvester", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animation_end("objStageHarvester", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
