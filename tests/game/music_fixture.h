// Fixture of the sound and music tests: the generated game on a fake clock
// with the null output device's mixing thread stopped, so a voice plays until
// something stops it whatever the speed of the machine; instances to call the
// scripts on, the voices of a sound, the listener, and the view rectangle the
// game reads.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/audio/al_context.h"
#include "engine/audio/al_device.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/audio_voice.h"
#include "engine/code/script_api.h"
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

class MusicTest : public RunningGameTest {
protected:
    // A fresh start for every test: the sounds' own gains and the mixer's
    // voices are audio state the kept game's reset does not put back.
    MusicTest() { m_freshStart = true; }
    void SetUp() override {
        RunningGameTest::SetUp();
        if (HasFatalFailure()) return;
        zmal::ALCcontext* context = zmal::ALC_GetCurrentContext();
        ASSERT_NE(context, nullptr);
        context->device->RequestThreadStop();
    }

    // An instance of the object at (x, y) with a 16 by 16 sprite whose origin is its top left.
    static ZMObjectBase* Make(int32_t object, double x, double y, int32_t sprite = spr::spr_block) {
        ZMObjectBase* instance = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        const BuiltinName sprite_index("sprite_index");
        Builtin(instance, sprite_index) = sprite;
        return instance;
    }
    static double Get(ZMObjectBase* instance, const char* name) {
        const BuiltinName variable(name);
        return Builtin(instance, variable).get().real();
    }
    static void Set(ZMObjectBase* instance, const char* name, const CValue& value) {
        const BuiltinName variable(name);
        Builtin(instance, variable) = value;
    }
    static double Number(ZMObjectBase* instance, const char* name) { return InstanceValue(instance, name).real(); }
    static double G(const char* name) { return GlobalValue(name).real(); }

    // The view rectangle the game reads (left, top, right, bottom and centre).
    static void View(double x, double y, double w, double h) {
        SetGlobal("view_x", x);
        SetGlobal("view_y", y);
        SetGlobal("view_w", w);
        SetGlobal("view_h", h);
        SetGlobal("view_xw", x + w);
        SetGlobal("view_yh", y + h);
        SetGlobal("view_xw2", x + w / 2);
        SetGlobal("view_yh2", y + h / 2);
    }

    // The playing voices of a sound asset, oldest first.
    static std::vector<CNoise*> Voices(int32_t sound) {
        std::vector<CNoise*> out;
        for (auto& voice : Audio_State().voices)
            if (voice->soundId == uint32_t(sound) && voice->stopping == 0 && Audio_VoiceIsPlaying(voice.get()))
                out.push_back(voice.get());
        return out;
    }
    static int PlayingCount() {
        int count = 0;
        for (auto& voice : Audio_State().voices)
            if (voice->stopping == 0 && Audio_VoiceIsPlaying(voice.get())) ++count;
        return count;
    }
    static bool Playing(int32_t id) { return CallBuiltin("audio_is_playing", {id}).truth(); }
    static double Gain(int32_t id) { return CallBuiltin("audio_sound_get_gain", {id}).real(); }
    static double Pitch(int32_t id) { return CallBuiltin("audio_sound_get_pitch", {id}).real(); }
    static float SourceValue(const CNoise* voice, uint32_t property) {
        float value = 0;
        zmal::alGetSourcef(voice->Source(), property, &value);
        return value;
    }
    static bool Looping(const CNoise* voice) {
        int32_t value = 0;
        zmal::alGetSourcei(voice->Source(), zmal::AL_LOOPING, &value);
        return value != 0;
    }
    static const CListener& Listener() { return *Audio_State().listener; }

    static void StopAll() { CallBuiltin("audio_stop_all"); }
    static void Sfx(ZMObjectBase* self, const CValue& code) { CallScriptAs(self, "scr_sfx", {code}); }
    static CValue Bgm(double mode, int32_t room) { return CallScript("scr_bgm", {mode, room}); }

    // Enters a room and leaves it ready for sound: not loading, not paused.
    ZMObjectBase* EnterQuiet(int32_t room) {
        ZMObjectBase* control = Enter(room);
        SetGlobal("loading", 0);
        SetGlobal("pause", 0);
        return control;
    }

    // Random draws taken since `seed` was set, found by replaying the generator.
    static int DrawsSince(double seed, double next) {
        CallBuiltin("random_set_seed", {seed});
        for (int draws = 0; draws < 16; ++draws) {
            CallBuiltin("random_set_seed", {seed});
            for (int i = 0; i < draws; ++i) CallBuiltin("random", {1});
            if (CallBuiltin("random", {1}).real() == next) return draws;
        }
        return -1;
    }

    CFakeClock m_clock;
    ClockScope m_scope{m_clock};
};
