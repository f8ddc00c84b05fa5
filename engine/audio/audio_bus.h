// Audio buses: the collector-owned bus objects with eight effect slots and a
// gain stage, the process-wide bus registry with its main bus, the emitters'
// links to buses, and the per-block mixing of every bus into the output.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_effect_kinds.h"
#include "engine/audio/audio_effect_struct.h"
#include "engine/memory/mutex.h"

class CEmitter;

constexpr int32_t AUDIO_BUS_SLOTS = 8;

class AudioBus final : public ZMObjectBase {
public:
    AudioBus();
    ~AudioBus() override;
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;

    // Puts a fresh instance of `effect` into the slot (null empties it); the
    // slot's previous instance leaves its struct. Nothing for a slot past 7.
    void SetEffect(uint64_t slot, AudioEffectStruct* effect);
    // Empties a slot, taking its instance off its struct's list.
    void ClearEffect(uint64_t slot);
    // The bus's gain stage gain, clamped to 0 .. FLT_MAX (NaN refused).
    void SetGain(float gain);
    float Gain() const { return m_gain.load(std::memory_order_relaxed); }
    // Runs slots 0-7 and the gain stage over the bus buffer.
    void ProcessChain(uint64_t channels, uint64_t frames);
    // Grows the buffer when needed; `channels` x `frames` samples, zeroed.
    void ResizeBuffer(uint64_t channels, uint64_t frames);

    struct Slot {
        std::shared_ptr<AudioEffect> instance;
        AudioEffectStruct* effect = nullptr;
    };
    std::atomic<bool> bypass{false};
    Slot slots[AUDIO_BUS_SLOTS];
    std::vector<float> buffer;
    std::vector<CEmitter*> emitters;

private:
    GainEffect m_gainStage;
    std::atomic<float> m_gain{1.0f};
};

// The "Audio Mixer Mutex": serialises bus changes, bus freeing and the
// mixing of a block. Re-entrant. Taken before the mixer context's lock.
Mutex& AudioBus_Mutex();

// Makes the registry and its rooted main bus when missing.
void AudioBus_CreateRegistry();
// Un-roots the main bus, forgets every bus and every emitter link.
void AudioBus_Shutdown();
bool AudioBus_RegistryExists();
AudioBus* AudioBus_Main();
// A new bus in the first free entry of the registry; null without a registry.
AudioBus* AudioBus_Create();
// Every bus in the registry, freed entries as null (tests, builtins).
std::vector<AudioBus*> AudioBus_List();

// The bus an emitter plays into (the main bus for none).
AudioBus* AudioBus_OfEmitter(const CEmitter* emitter);
// Moves an emitter and its playing voices to a bus; nothing for a null bus or
// the emitter's own bus, or without a registry.
void AudioBus_AssignEmitter(CEmitter* emitter, AudioBus* bus);
void AudioBus_AssignEmitterToMain(CEmitter* emitter);
// Empties every slot holding the struct, on every bus.
void AudioBus_RemoveEffectEverywhere(AudioEffectStruct* effect);

// Mixer, under AudioBus_Mutex for the whole block: sizes and zeroes every
// bus buffer (false when there is no registry or main bus); the buffer a
// source with this output adds into; every bus through its chain into the
// main bus and the main bus into `output` (added to it).
bool AudioBus_PrepareBuffers(uint64_t channels, uint64_t frames);
float* AudioBus_BufferFor(const void* output);
void AudioBus_MixBuses(float* output, uint64_t channels, uint64_t frames);

// The bus a value holds, or null.
AudioBus* AudioBus_FromValue(const struct RValue* value);
