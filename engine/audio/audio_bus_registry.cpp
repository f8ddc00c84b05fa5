// The bus registry: the main bus and the created buses, emitters' moves
// between buses, removal of an effect from every slot, and the mixing of
// every bus's buffer into the output block.
#include <algorithm>

#include "engine/audio/al_context.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_state.h"
#include "engine/value/gc.h"

// Keeps the rooted main bus and a list of created buses, and routes emitters among them. The main
// bus is the default: an emitter on it stores a null bus and appears on no list, while one on a
// created bus is linked both ways. Changes take the re-entrant mutex themselves, but the block
// functions rely on the mixer holding it. Those run in order: AudioBus_PrepareBuffers, sources
// adding into AudioBus_BufferFor, then AudioBus_MixBuses.
void AudioBus_Unregister(AudioBus* bus);

namespace {

using Registry = AudioState::Buses;

Registry& Buses() { return Audio_State().buses; }

// Points the emitter and its playing voices' sources at the bus (null: the
// main bus).
void SetEmitterBus(CEmitter* emitter, AudioBus* bus) {
    Registry& r = Buses();
    // Only the emitter's side of the link and its sounding voices change here; the caller looks
    // after the buses' emitter lists.
    emitter->bus = bus == r.main ? nullptr : bus;
    for (CNoise* voice : emitter->voices) {
        if (voice != nullptr && voice->active && voice->Source() != 0) zmal::alSourceOutput(voice->Source(), emitter->bus);
    }
}

void Unlist(AudioBus* bus, CEmitter* emitter) {
    if (bus == nullptr) return;
    // Removing one entry is enough, as AudioBus_AssignEmitter does not add an emitter twice.
    auto it = std::find(bus->emitters.begin(), bus->emitters.end(), emitter);
    if (it != bus->emitters.end()) bus->emitters.erase(it);
}

void AddInto(float* destination, const float* source, size_t count) {
    for (size_t i = 0; i < count; ++i) destination[i] += source[i];
}

}  // namespace

Mutex& AudioBus_Mutex() { return Audio_State().busLock; }

void AudioBus_CreateRegistry() {
    Registry& r = Buses();
    MutexLock lock(AudioBus_Mutex());
    r.exists = true;
    // Also when the collector let go of every object (and so of the main bus).
    if (r.main != nullptr) return;
    r.main = new AudioBus();
    // The root keeps the main bus alive when no script value refers to it; AudioBus_Shutdown takes
    // it off again.
    GC_AddRoot(r.main);
}

void AudioBus_Shutdown() {
    Registry& r = Buses();
    MutexLock lock(AudioBus_Mutex());
    if (!r.exists) return;
    auto release = [](AudioBus* bus) {
        if (bus == nullptr) return;
        // The links are cut before the registry lets go of the buses, so no listed emitter keeps a
        // pointer to one. The buses are not deleted here, and a destructor that runs later finds
        // `exists` false and leaves Unregister early.
        for (CEmitter* emitter : bus->emitters) emitter->bus = nullptr;
        bus->emitters.clear();
    };
    release(r.main);
    for (AudioBus* bus : r.buses) release(bus);
    if (r.main != nullptr) GC_RemoveRoot(r.main);
    r.main = nullptr;
    std::vector<AudioBus*>().swap(r.buses);
    r.exists = false;
}

bool AudioBus_RegistryExists() { return Buses().exists; }

AudioBus* AudioBus_Main() { return Buses().main; }

AudioBus* AudioBus_Create() {
    Registry& r = Buses();
    MutexLock lock(AudioBus_Mutex());
    if (!r.exists) return nullptr;
    auto* bus = new AudioBus();
    // Entries of freed buses are reused: with [A, null, C] the new bus takes position 1, and
    // without a gap it is appended.
    auto freeEntry = std::find(r.buses.begin(), r.buses.end(), nullptr);
    if (freeEntry != r.buses.end()) {
        *freeEntry = bus;
    } else {
        r.buses.push_back(bus);
    }
    return bus;
}

std::vector<AudioBus*> AudioBus_List() {
    MutexLock lock(AudioBus_Mutex());
    return Buses().buses;
}

// Called from the bus's destructor. The entry is set to null instead of erased, so the other buses
// keep their positions, and loops over the list must skip nulls.
void AudioBus_Unregister(AudioBus* bus) {
    Registry& r = Buses();
    MutexLock lock(AudioBus_Mutex());
    if (!r.exists) return;
    if (bus == r.main) {
        for (CEmitter* emitter : bus->emitters) emitter->bus = nullptr;
        r.main = nullptr;
    } else {
        auto it = std::find(r.buses.begin(), r.buses.end(), bus);
        if (it != r.buses.end()) {
            *it = nullptr;
            // SetEmitterBus leaves bus->emitters alone, so the loop may run over the list
            // directly.
            for (CEmitter* emitter : bus->emitters) SetEmitterBus(emitter, r.main);
        }
    }
    bus->emitters.clear();
}

AudioBus* AudioBus_OfEmitter(const CEmitter* emitter) {
    if (emitter == nullptr) return nullptr;
    return emitter->bus != nullptr ? static_cast<AudioBus*>(emitter->bus) : Buses().main;
}

void AudioBus_AssignEmitter(CEmitter* emitter, AudioBus* bus) {
    Registry& r = Buses();
    if (emitter == nullptr || bus == nullptr || !r.exists) return;
    MutexLock lock(AudioBus_Mutex());
    AudioBus* current = AudioBus_OfEmitter(emitter);
    if (current == bus) return;
    // Membership is tracked for created buses only. Going from A to the main bus erases the
    // emitter from A's list and adds it nowhere; going back puts it on A's list again.
    if (current != r.main) Unlist(current, emitter);
    if (bus != r.main && std::find(bus->emitters.begin(), bus->emitters.end(), emitter) == bus->emitters.end()) {
        bus->emitters.push_back(emitter);
    }
    SetEmitterBus(emitter, bus);
}

void AudioBus_AssignEmitterToMain(CEmitter* emitter) {
    Registry& r = Buses();
    if (emitter == nullptr) return;
    MutexLock lock(AudioBus_Mutex());
    if (r.exists && emitter->bus != nullptr) {
        Unlist(static_cast<AudioBus*>(emitter->bus), emitter);
        SetEmitterBus(emitter, r.main);
    }
    emitter->bus = nullptr;
}

void AudioBus_RemoveEffectEverywhere(AudioEffectStruct* effect) {
    Registry& r = Buses();
    MutexLock lock(AudioBus_Mutex());
    if (!r.exists) return;
    auto clear = [effect](AudioBus* bus) {
        if (bus == nullptr) return;
        // Checks all slots without stopping at a match, since one struct may sit in several.
        for (AudioBus::Slot& slot : bus->slots) {
            if (slot.effect != effect) continue;
            slot.effect = nullptr;
            slot.instance.reset();
        }
    };
    clear(r.main);
    for (AudioBus* bus : r.buses) clear(bus);
}

bool AudioBus_PrepareBuffers(uint64_t channels, uint64_t frames) {
    Registry& r = Buses();
    if (!r.exists || r.main == nullptr) return false;
    r.main->ResizeBuffer(channels, frames);
    for (AudioBus* bus : r.buses) {
        if (bus != nullptr) bus->ResizeBuffer(channels, frames);
    }
    return true;
}

float* AudioBus_BufferFor(const void* output) {
    Registry& r = Buses();
    if (output != nullptr) {
        // `output` is only compared as an address, never dereferenced, so one that matches no
        // listed bus falls through to the main bus.
        for (AudioBus* bus : r.buses) {
            if (bus != nullptr && bus == output) return bus->buffer.data();
        }
    }
    // Needs a main bus, so call this only after AudioBus_PrepareBuffers returned true.
    return r.main->buffer.data();
}

void AudioBus_MixBuses(float* output, uint64_t channels, uint64_t frames) {
    Registry& r = Buses();
    if (r.main == nullptr) return;
    // Has to be the size given to AudioBus_PrepareBuffers, or the sums below run past the buffers.
    const size_t count = size_t(channels * frames);
    for (AudioBus* bus : r.buses) {
        if (bus == nullptr) continue;
        // Bypass skips the gain stage along with the effects, as does an empty emitter list, but
        // the buffer is still added unprocessed.
        if (!bus->bypass.load(std::memory_order_relaxed) && !bus->emitters.empty()) bus->ProcessChain(channels, frames);
        AddInto(r.main->buffer.data(), bus->buffer.data(), count);
    }
    // The created buses must be summed in first, so that the main chain works on the whole mix.
    // With every bus bypassed, 0.1 in the main buffer and 0.2 in one other add 0.3 to the output.
    if (!r.main->bypass.load(std::memory_order_relaxed)) r.main->ProcessChain(channels, frames);
    AddInto(output, r.main->buffer.data(), count);
}
