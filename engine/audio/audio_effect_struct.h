// Script-side audio effects: the collector-owned structs scripts read and
// write by member name, which make DSP instances for bus slots and forward
// every parameter write to them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_effect.h"
#include "engine/value/object_base.h"

constexpr int32_t OBJECT_KIND_AUDIO_BUS = 26;
constexpr int32_t OBJECT_KIND_AUDIO_EFFECT = 27;
constexpr int32_t AUDIO_EQ_BANDS = 8;

class AudioEffectStruct : public ZMObjectBase {
public:
    // A struct of kind 0-9 with every parameter at its default (the factory
    // below reads a creation struct).
    explicit AudioEffectStruct(int32_t type);
    ~AudioEffectStruct() override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;

    // A new DSP instance from the current values, kept in `instances`.
    virtual std::shared_ptr<AudioEffect> MakeEffect();
    // Clamps to the parameter's range (frequencies also to half the output
    // rate), floors integer parameters, stores and forwards to every
    // instance. NaN and infinities are refused: nothing changes.
    void SetParameter(uint64_t index, float value);
    // UpdateParameter on every instance, unclamped.
    void ForwardParameter(uint64_t index, float value);
    float GetParameter(uint64_t index) const;
    // Forgets the first entry of `instances` that is this instance.
    void RemoveInstance(const std::shared_ptr<AudioEffect>& instance);
    const AudioEffectTable& Table() const { return *AudioEffect_Table(type); }

    int32_t type;
    std::vector<float> values;
    std::vector<std::shared_ptr<AudioEffect>> instances;
};

// The equaliser: eight band structs in series, reachable as read-only members.
class EQEffectStruct final : public AudioEffectStruct {
public:
    explicit EQEffectStruct(ZMObjectBase* creation);
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    std::shared_ptr<AudioEffect> MakeEffect() override;

    AudioEffectStruct* bands[AUDIO_EQ_BANDS] = {};
};

// A new effect struct of a kind 0-10 with initial values read from the
// creation struct (null: defaults); null for any other kind.
AudioEffectStruct* AudioEffectStruct_Create(int32_t type, ZMObjectBase* creation);
// The member `name` of the creation struct (or its prototypes) as a float, or
// `fallback` when it is missing or not a finite number.
float AudioEffectStruct_ReadInitialValue(ZMObjectBase* creation, const char* name, float fallback);
// A script value assigned to a numeric member: numbers, bools and numeric
// strings give true and the number; any other value is reported (as
// RValue_ToReal reports it) and gives false, so the member keeps its value.
bool AudioEffect_ReadNumber(const struct RValue* value, double* out);
// The effect struct a value holds, or null.
AudioEffectStruct* AudioEffectStruct_FromValue(const struct RValue* value);
