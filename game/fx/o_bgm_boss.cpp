// o_bgm_boss: where the boss music begins. Touched by the player it fades the
// stage track out, starts the boss track 120 steps later and destroys
// itself; it goes at once when its room's boss is beaten or its unlock is
// granted. Steps alternate between a boss-beaten check and the music states.
#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// The rooms with a boss, and the entry of global.stage_boss set once it is beaten.
struct BossRoom {
    int32_t room;
    int32_t entry;
};
constexpr BossRoom kBossRooms[] = {
    {rm::rm_stage_industrial, 6}, {rm::rm_stage_tower, 5},  {rm::rm_stage_inside, 12},
    {rm::rm_stage_wasteland, 9},  {rm::rm_stage_sky, 3},
};

// An element of an array value, 0 where there is none.
CValue ItemOrZero(const CValue& array, const CValue& index) {
    if (!array.isArray()) return 0;
    const double i = index.real();
    if (!(i >= 0 && i < array.length())) return 0;
    return array[int32_t(i)];
}

// Sends a debug line built by `build` while the debug log writes.
template <class Build>
void Debug(ScriptFrame& frame, Build build) {
    if (!DebugLog_On()) return;
    CValue text = build();
    frame.call(fn_scr_debug_message, text);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bgm_boss_Create_0, self, other);
    frame.line(1);
    Var(self, v_start) = 0;
    Var(self, v_delay) = 60;
    Var(self, v_checkcd) = 20;
    Var(self, v_checkDone) = 0;
    Var(self, v_iBossAudio) = snd::boss_theme;
    Var(self, v_unlockid) = 0;
}

// The check phase: after the countdown, goes when its room's boss is beaten.
void CheckPhase(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_checkcd).get() > CValue(0)) {
        Var(self, v_checkcd) -= 1;
    } else {
        const CValue room = Builtin(self, b_room).get();
        for (const BossRoom& boss : kBossRooms)
            if (room == CValue(boss.room) && Global(gv_stage_boss).get()[boss.entry] > CValue(0))
                frame.call(fn_instance_destroy);
    }
    Var(self, v_checkDone) = 1;
}

// The music phase: the states in order, so one step may pass through several.
void MusicPhase(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    if (Var(self, v_start).get() == CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        Debug(frame, [] { return CValue("BGM BOSS PLAYER COLLISION SET!"); });
        Var(self, v_start) = 1;
    }
    frame.line(20);
    if (Var(self, v_start).get() == CValue(1)) {
        const CValue audio = Global(gv_audio).get();
        const CValue boss = Var(self, v_iBossAudio).get();
        if (audio != boss) {
            if (frame.call(fn_audio_is_playing, audio).truth()) {
                frame.call(fn_audio_sound_gain, audio, 0, 60);
                Var(self, v_delay) = 60;
                Var(self, v_start) = 2;
                Debug(frame, [&] {
                    CValue text = "---> STAGE AUDIO No: ";
                    text += frame.call(fn_string, audio);
                    text += " IS PLAYING! BLEND OUT IN 1S";
                    return text;
                });
            }
        } else {
            Debug(frame, [&] {
                CValue text = "---> STAGE -> BOSS AUDIO SKIP! BC No: ";
                text += frame.call(fn_string, audio);
                text += " == ";
                text += frame.call(fn_string, boss);
                return text;
            });
            Var(self, v_start) = 3;
        }
    }
    frame.line(40);
    if (Var(self, v_start).get() == CValue(2)) {
        if (Var(self, v_delay).get() > CValue(0)) {
            Var(self, v_delay) -= 1;
        } else {
            frame.call(fn_audio_stop_sound, Global(gv_audio).get());
            Debug(frame, [&] {
                CValue text = "---> STAGE -> BOSS AUDIO STOP: ";
                text += frame.call(fn_string, Global(gv_audio).get());
                text += " & PLAY: ";
                text += frame.call(fn_string, Var(self, v_iBossAudio).get());
                return text;
            });
            Global(gv_audio) = Var(self, v_iBossAudio).get();
            const CValue audio = Global(gv_audio).get();
            frame.call(fn_audio_play_sound, audio, 1, true);
            frame.call(fn_audio_sound_gain, audio, Global(gv_bgm_vol).get() * CValue(0.6), 0);
            Var(self, v_start) = 3;
        }
    }
    frame.line(60);
    if (Var(self, v_start).get() == CValue(3)) frame.call(fn_instance_destroy);
    Var(self, v_checkDone) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bgm_boss_Step_0, self, other);
    frame.line(1);
    if (Global(gv_loading).get() == CValue(0)) {
        if (Var(self, v_checkDone).get() == CValue(0))
            CheckPhase(frame, self);
        else
            MusicPhase(frame, self);
    }
    frame.line(70);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0)) {
        const CValue row = ItemOrZero(Global(gv_stage_unlock).get(), Global(gv_stage_id).get());
        if (ItemOrZero(row, unlockid) > CValue(0)) frame.call(fn_instance_destroy);
    }
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bgm_boss_Destroy_0, self, other);
    frame.line(1);
    Debug(frame, [&] {
        CValue text = "BGM BOSS DESTROYED: start: ";
        text += frame.call(fn_string, Var(self, v_start).get());
        text += " ulId: ";
        text += frame.call(fn_string, Var(self, v_unlockid).get());
        text += " audio: ";
        text += frame.call(fn_string, Var(self, v_iBossAudio).get());
        return text;
    });
}

GameEvent g_create("o_bgm_boss", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bgm_boss", EVENT_STEP, 0, &Step);
GameEvent g_destroy("o_bgm_boss", EVENT_DESTROY, 0, &Destroy);

}  // namespace
