// The audio engine's entry points for the host: start-up, the per-frame tick
// and shut-down.
#pragma once

// Registers the chunk loaders (SOND, AUDO, AGRP) and installs the audio
// provider (engine/code/audio_provider.h: the main bus of the game
// variables).
void Audio_Install();
class IAudioProvider;
IAudioProvider& Audio_EngineProvider();
// Opens the output device and the mixer context and makes the voice sources.
void Audio_Init();
// Starts audio on a device that is never started (tests drive its mixer
// block by block); audio counts as enabled.
namespace zmal {
struct ALCdevice_struct;
}
void Audio_InitOffline(zmal::ALCdevice_struct* device);
// Assigns sounds to their groups and prepares the default group's sounds.
void Audio_Prepare();
// Once per frame, inside the frame lock.
void Audio_Tick();
// After each event pass: when a streaming thread could not be made, the
// main thread polls its streams.
void Audio_ServiceOggOnMainThread();
// The deferred mixer changes of the frame (bus and effect edits); nothing to
// apply while buses have no deferred changes.
void Audio_ApplyMixerChanges();
// The "audio_system_status" event, posted after the first room started.
void Audio_PostSystemStatus();
// Ending the game: every voice stops at once.
void Audio_StopAllNow();
void Audio_Shutdown();
// Audio_RegisterBuiltins (engine/code/function_table.h) registers the
// script-facing audio functions (with the bus and effect ones).
void Audio_RegisterBusBuiltins();
// Audio_ResetState (engine/audio/audio_state.h) brings the whole area back
// to its start-up state.
