// The bus object: its members (bypass, gain, effects), its effect slots, its
// gain stage and its sample buffer.
#include "engine/audio/audio_bus.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_state.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

// Scripts reach a bus through the getters and setters below, which the constructor binds to its
// native class, and these end in the same methods C++ callers use. The bus pairs each
// collector-owned effect struct with a live instance of it, so slot changes update both under the
// re-entrant mixer mutex. For a block, ResizeBuffer must first zero the buffer, sources then add
// into it, and ProcessChain finally runs over it in place. Destruction starts by leaving the
// registry, which still needs the bus's emitter list.
void AudioBus_Unregister(AudioBus* bus);

namespace {

const char kClassName[] = "AudioBus";
const char kPrototypeName[] = "AudioBusPrototype";


// Reals are cut toward zero, so 2.9 gives 2 and -0.5 gives 0. A value of any other kind counts as
// no index, which the callers take as access to the whole property.
int64_t IndexOf(const RValue* value) {
    switch (RValue_Kind(value)) {
        case VALUE_INT64: return value->v64;
        case VALUE_INT32: return value->v32;
        case VALUE_REAL: return int64_t(value->real);
        default: return ARRAY_INDEX_NONE;
    }
}

bool HasNoIndex(int64_t index) { return index == ARRAY_INDEX_NONE || index == 0x80000000LL; }

// Null for anything but a bus, so the kind check must come before the cast; getters then leave
// `result` untouched.
AudioBus* Self(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_AUDIO_BUS ? static_cast<AudioBus*>(self) : nullptr;
}

void StoreObject(RValue* v, ZMObjectBase* object) {
    if (object == nullptr) {
        RValue_InitUndefined(v);
        return;
    }
    v->obj = object;
    v->flags = 0;
    v->kind = VALUE_OBJECT;
}

BUILTIN(GetBypass) {
    if (argc > 0 && !HasNoIndex(IndexOf(&args[0]))) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    if (AudioBus* bus = Self(self)) RValue_InitBool(result, bus->bypass.load() ? 1 : 0);
}

// A setter gets the new value in args[0] and the index in args[1], whereas a getter has its index
// in args[0].
BUILTIN(SetBypass) {
    if (!HasNoIndex(IndexOf(&args[1]))) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    if (AudioBus* bus = Self(self)) bus->bypass.store(RValue_ToBool(&args[0]));
}

BUILTIN(GetGain) {
    if (argc > 0 && !HasNoIndex(IndexOf(&args[0]))) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    if (AudioBus* bus = Self(self)) RValue_InitReal(result, double(bus->Gain()));
}

BUILTIN(SetGainMember) {
    if (!HasNoIndex(IndexOf(&args[1]))) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    AudioBus* bus = Self(self);
    double v = 0.0;
    if (bus == nullptr || !AudioEffect_ReadNumber(&args[0], &v)) return;
    if (!std::isfinite(v)) {
        DebugConsole->Output("AudioBus.gain: %g is not a finite number, gain left as it was\n", v);
        return;
    }
    // Clamped while still a double, since converting an out-of-range double to float is undefined:
    // 1e300 becomes AUDIO_FLT_MAX and -2 becomes 0.
    bus->SetGain(float(std::clamp(v, 0.0, double(AUDIO_FLT_MAX))));
}

BUILTIN(GetEffects) {
    AudioBus* bus = Self(self);
    if (bus == nullptr) return;
    const int64_t index = argc > 0 ? IndexOf(&args[0]) : int64_t(ARRAY_INDEX_NONE);
    // Without an index the script gets a new array of the slots as they are now; writing to its
    // elements does not change the bus.
    if (HasNoIndex(index)) {
        MutexLock lock(AudioBus_Mutex());
        RefArray* array = RValue_SetNewArray(result, AUDIO_BUS_SLOTS);
        for (int32_t i = 0; i < AUDIO_BUS_SLOTS; ++i) {
            StoreObject(&array->m_elements[i], bus->slots[i].effect);
            if (bus->slots[i].effect != nullptr) GC_WriteBarrier(array->m_wrapper, bus->slots[i].effect);
        }
        return;
    }
    // The unsigned cast lets one comparison reject both ends: -1 turns into a huge number, and 8
    // is already one past the last slot.
    if (uint64_t(index) >= uint64_t(AUDIO_BUS_SLOTS)) {
        ReportError("Invalid index %d for array of size %d.", int(index), AUDIO_BUS_SLOTS);
        return;
    }
    // StoreObject overwrites without releasing, so whatever `result` held has to go first.
    RValue_FreeIfNeeded(result);
    StoreObject(result, bus->slots[index].effect);
}

BUILTIN(SetEffects) {
    AudioBus* bus = Self(self);
    if (bus == nullptr) return;
    const int64_t index = IndexOf(&args[1]);
    if (HasNoIndex(index)) {
        ReportError("Cannot overwrite AudioBus.effects - access elements by index.");
        return;
    }
    if (uint64_t(index) >= uint64_t(AUDIO_BUS_SLOTS)) {
        ReportError("Invalid index %d for array of size %d.", int(index), AUDIO_BUS_SLOTS);
        return;
    }
    if (AudioEffectStruct* effect = AudioEffectStruct_FromValue(&args[0])) {
        bus->SetEffect(uint64_t(index), effect);
    } else if (RValue_Kind(&args[0]) == VALUE_UNDEFINED) {
        bus->ClearEffect(uint64_t(index));
    } else {
        ReportError("Elements in AudioBus.effects must be either an AudioEffect struct or undefined.");
    }
}

}  // namespace

AudioBus::AudioBus() : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) {
    TakeGCSlot();
    m_kind = OBJECT_KIND_AUDIO_BUS;
    static const NativeProperty kProperties[] = {
        {"bypass", GetBypass, SetBypass},
        {"gain", GetGain, SetGainMember},
        {"effects", GetEffects, SetEffects},
    };
    AudioPrototypeHolder& prototype = Audio_State().busPrototype;
    // All buses share one cached prototype. A changed root epoch makes the cached pointer stale,
    // so it is dropped here and InitNativeClass can fill it in again; the new epoch is recorded
    // only when that happened.
    if (prototype.object != nullptr && prototype.epoch != GC_RootEpoch()) prototype.object = nullptr;
    const bool made = prototype.object == nullptr;
    InitNativeClass(this, &prototype.object, kClassName, kPrototypeName, kProperties, 3);
    if (made && prototype.object != nullptr) prototype.epoch = GC_RootEpoch();
}

AudioBus::~AudioBus() {
    // Must come before the list is cleared: Unregister walks `emitters` to send them back to the
    // main bus, and an emptied list would leave them pointing at a deleted bus.
    AudioBus_Unregister(this);
    emitters.clear();
    std::vector<float>().swap(buffer);
    for (Slot& slot : slots) {
        MutexLock lock(AudioBus_Mutex());
        slot.instance.reset();
        slot.effect = nullptr;
    }
}

bool AudioBus::Mark(uint32_t* bitmap, int32_t bitCount) {
    // False from the base ends marking here, and the slots' structs are not pushed.
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    for (const Slot& slot : slots) {
        if (slot.effect != nullptr) GC_PushGrey(slot.effect, false, this);
    }
    return true;
}

void AudioBus::Free(bool keepMap) { ZMObjectBase_FreeAndDelete(this, keepMap); }

void AudioBus::ThreadFree(bool keepMap, GCFreeBatch* batch) { ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch); }

void AudioBus::ClearEffect(uint64_t index) {
    if (index >= uint64_t(AUDIO_BUS_SLOTS)) return;
    MutexLock lock(AudioBus_Mutex());
    Slot& slot = slots[index];
    // The struct needs the instance pointer to take it off its list, so this precedes the two
    // resets.
    if (slot.effect != nullptr && slot.instance != nullptr) slot.effect->RemoveInstance(slot.instance);
    slot.instance.reset();
    slot.effect = nullptr;
}

void AudioBus::SetEffect(uint64_t index, AudioEffectStruct* effect) {
    if (index >= uint64_t(AUDIO_BUS_SLOTS)) return;
    MutexLock lock(AudioBus_Mutex());
    // Locks the mutex a second time, which works because it is re-entrant. Setting the struct
    // already in the slot therefore still replaces the instance with a new one.
    ClearEffect(index);
    Slot& slot = slots[index];
    slot.effect = effect;
    if (effect != nullptr) {
        slot.instance = effect->MakeEffect();
        GC_WriteBarrier(this, effect);
    }
}

void AudioBus::SetGain(float gain) {
    if (!std::isfinite(gain)) return;
    const float g = AudioEffect_Clamp(gain, 0.0f, AUDIO_FLT_MAX);
    m_gain.store(g, std::memory_order_relaxed);
    m_gainStage.UpdateParameter(1, g);
}

void AudioBus::ResizeBuffer(uint64_t channels, uint64_t frames) {
    // A zero counts as one, so the buffer is never empty afterwards; 2 channels of 512 frames give
    // 1024 samples.
    const size_t count = size_t(std::max<uint64_t>(channels, 1) * std::max<uint64_t>(frames, 1));
    // Never shrinks, but growing may move the storage, so pointers from AudioBus_BufferFor do not
    // outlive this call.
    if (buffer.size() < count) buffer.resize(count);
    std::fill(buffer.begin(), buffer.begin() + std::ptrdiff_t(count), 0.0f);
}

void AudioBus::ProcessChain(uint64_t channels, uint64_t frames) {
    for (Slot& slot : slots) {
        // The local shared_ptr keeps the instance alive until Process returns. Each effect works
        // on the output of the one before, so slot order matters.
        if (std::shared_ptr<AudioEffect> instance = slot.instance) instance->Process(buffer.data(), channels, frames);
    }
    m_gainStage.Process(buffer.data(), channels, frames);
}

AudioBus* AudioBus_FromValue(const RValue* value) {
    if (value == nullptr || RValue_Kind(value) != VALUE_OBJECT) return nullptr;
    return Self(value->obj);
}
