// o_bgm_boss_end: the end of a boss fight. While the boss track plays it
// fades it out and, 60 steps later, stops it and hands the music back to the
// room's own track; then it destroys itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Ends the boss music through a state in start: 0 looks for the boss track, 1 counts the fade
// down, 2 destroys the instance. Step tests the states in rising order with separate conditions,
// so one step can pass through several. If the track is not playing, the state goes from 0 to 2
// and the instance is gone in that same step, without calling scr_bgm.
void Debug(ScriptFrame& frame, const char* text) {
    if (DebugLog_On()) frame.call(fn_scr_debug_message, text);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bgm_boss_end_Create_0, self, other);
    frame.line(1);
    Var(self, v_start) = 0;
    Var(self, v_delay) = 60;
    Var(self, v_iBossAudio) = snd::boss_theme;
    frame.line(4);
    const CValue room = Builtin(self, b_room).get();
    // These two rooms use another boss track; the choice must be made before Step first looks for
    // it.
    if (room == CValue(rm::rm_stage_ionSnake) || room == CValue(rm::rm_stage_ionBoss))
        Var(self, v_iBossAudio) = snd::snd_195;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bgm_boss_end_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_start).get() == CValue(0)) {
        const CValue boss = Var(self, v_iBossAudio).get();
        if (frame.call(fn_audio_is_playing, boss).truth()) {
            Debug(frame, "---> BOSS AUDIO IS PLAYING! BLEND OUT IN 1S");
            frame.call(fn_audio_sound_gain, boss, 0, 60);
            Var(self, v_delay) = 60;
            Var(self, v_start) = 1;
        } else {
            // Checked here so that the text is built only while the log is on.
            if (DebugLog_On()) {
                CValue text = "---> BOSS AUDIO NOT PLAYING! BLEND OUT KILL ";
                text += frame.call(fn_string, boss);
                text += " : ";
                text += frame.call(fn_string, Global(gv_audio).get());
                frame.call(fn_scr_debug_message, text);
            }
            Var(self, v_start) = 2;
        }
    }
    frame.line(15);
    if (Var(self, v_start).get() == CValue(1)) {
        // The count starts in the step that sets it to 60, so the stop comes 60 steps later.
        if (Var(self, v_delay).get() > CValue(0)) {
            Var(self, v_delay) -= 1;
        } else {
            Debug(frame, "---> BOSS AUDIO STOP!");
            // A track at zero gain still plays, so it is stopped before scr_bgm takes over.
            frame.call(fn_audio_stop_sound, Var(self, v_iBossAudio).get());
            frame.call(fn_scr_bgm, 1, Builtin(self, b_room).get());
            Var(self, v_start) = 2;
        }
    }
    frame.line(25);
    if (Var(self, v_start).get() == CValue(2)) {
        Debug(frame, "---> BOSS AUDIO STOP DESTROY..!");
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_bgm_boss_end", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bgm_boss_end", EVENT_STEP, 0, &Step);

}  // namespace
