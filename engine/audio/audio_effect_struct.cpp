// Effect structs: creation with initial values, the parameter write path, the
// instances made for bus slots, and the members scripts read and write.
#include "engine/audio/audio_effect_struct.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_state.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"

namespace {


// Tells whether a script used an array index on the member. Reals are cut towards zero, and kinds
// other than numbers count as no index.
bool HasIndex(const RValue* index) {
    int64_t i = ARRAY_INDEX_NONE;
    switch (RValue_Kind(index)) {
        case VALUE_INT64: i = index->v64; break;
        case VALUE_INT32: i = index->v32; break;
        case VALUE_REAL: i = int64_t(index->real); break;
        default: break;
    }
    // Two values stand for no index: ARRAY_INDEX_NONE and 0x80000000.
    return i != ARRAY_INDEX_NONE && i != 0x80000000LL;
}

// The kind is tested before the cast, so a null or foreign object gives null and the member
// routines then do nothing.
AudioEffectStruct* Self(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_AUDIO_EFFECT ? static_cast<AudioEffectStruct*>(self)
                                                                        : nullptr;
}

void SetObjectResult(RValue* result, ZMObjectBase* object) {
    // The result may still hold an earlier value, which has to be released before it is
    // overwritten.
    RValue_FreeIfNeeded(result);
    if (object == nullptr) {
        RValue_InitUndefined(result);
        return;
    }
    result->obj = object;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

BUILTIN(GetType) {
    if (argc > 0 && HasIndex(&args[0])) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    if (AudioEffectStruct* s = Self(self)) RValue_InitInt32(result, s->type);
}

BUILTIN(GetBypass) {
    if (argc > 0 && HasIndex(&args[0])) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    // Stored as a float like every parameter, but shown to scripts as a boolean.
    if (AudioEffectStruct* s = Self(self)) RValue_InitBool(result, s->GetParameter(0) != 0.0f);
}

BUILTIN(SetBypass) {
    // Setters get the new value in args[0], so the index is in args[1]; for getters it is in
    // args[0].
    if (HasIndex(&args[1])) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    if (AudioEffectStruct* s = Self(self)) s->SetParameter(0, RValue_ToBool(&args[0]) ? 1.0f : 0.0f);
}

// The routine is not told which member was accessed, so each parameter index gets its own instance
// of the template.
template <int I>
BUILTIN(GetParam) {
    if (argc > 0 && HasIndex(&args[0])) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    if (AudioEffectStruct* s = Self(self)) RValue_InitReal(result, double(s->GetParameter(I)));
}

template <int I>
BUILTIN(SetParam) {
    if (HasIndex(&args[1])) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    AudioEffectStruct* s = Self(self);
    double v = 0.0;
    // A value that cannot be read as a number leaves the parameter unchanged.
    if (s == nullptr || !AudioEffect_ReadNumber(&args[0], &v)) return;
    // SetParameter would drop such a value silently; checking here lets the script's author see
    // why nothing changed.
    if (!std::isfinite(v)) {
        DebugConsole->Output("%s.%s: %g is not a finite number, value left as it was\n", s->Table().className,
                             s->Table().params[I].name, v);
        return;
    }
    // Clamped while still a double, because converting one beyond the float range is undefined.
    // 1e300 becomes AUDIO_FLT_MAX, and SetParameter then applies the parameter's own range.
    s->SetParameter(I, float(std::clamp(v, -double(AUDIO_FLT_MAX), double(AUDIO_FLT_MAX))));
}

template <int I>
BUILTIN(GetBand) {
    if (argc > 0 && HasIndex(&args[0])) {
        ReportError("trying to index a property which is not an array");
        return;
    }
    // All effect kinds share one object kind, so the type must be checked before casting to the
    // equaliser's struct.
    if (AudioEffectStruct* s = Self(self); s != nullptr && s->type == AUDIO_EFFECT_EQ) {
        SetObjectResult(result, static_cast<EQEffectStruct*>(s)->bands[I]);
    }
}

// Entry i serves parameter i. A kind with more than AUDIO_EFFECT_MAX_PARAMS parameters would run
// past these arrays in Properties.
constexpr BuiltinRoutine kGetters[AUDIO_EFFECT_MAX_PARAMS] = {GetBypass, GetParam<1>, GetParam<2>, GetParam<3>,
                                                              GetParam<4>};
constexpr BuiltinRoutine kSetters[AUDIO_EFFECT_MAX_PARAMS] = {SetBypass, SetParam<1>, SetParam<2>, SetParam<3>,
                                                              SetParam<4>};

struct BandInfo {
    const char* name;
    int32_t type;
};
// This order is also the order in which the equaliser runs its bands, and the settings table in
// the EQEffectStruct constructor must match it row by row.
constexpr BandInfo kBands[AUDIO_EQ_BANDS] = {
    {"locut", AUDIO_EFFECT_HPF2},   {"loshelf", AUDIO_EFFECT_LOSHELF}, {"eq1", AUDIO_EFFECT_PEAKEQ},
    {"eq2", AUDIO_EFFECT_PEAKEQ},   {"eq3", AUDIO_EFFECT_PEAKEQ},      {"eq4", AUDIO_EFFECT_PEAKEQ},
    {"hishelf", AUDIO_EFFECT_HISHELF}, {"hicut", AUDIO_EFFECT_LPF2},
};

// The member table of a kind: type, bypass, then the parameters (or, for
// the equaliser, its bands).
const std::vector<ZMObjectBase::NativeProperty>& Properties(int32_t type) {
    // Built on first use and kept from then on. InitClass hands out pointers into a table, so it
    // must not grow after it has been returned.
    static std::vector<ZMObjectBase::NativeProperty> tables[AUDIO_EFFECT_KIND_COUNT];
    std::vector<ZMObjectBase::NativeProperty>& table = tables[type];
    if (!table.empty()) return table;
    const AudioEffectTable& info = *AudioEffect_Table(type);
    // A null setter marks a member that has no write routine, as with the equaliser's bands below.
    table.push_back({"type", GetType, nullptr});
    for (int32_t i = 0; i < info.count; ++i) table.push_back({info.params[i].name, kGetters[i], kSetters[i]});
    if (type == AUDIO_EFFECT_EQ) {
        constexpr BuiltinRoutine bandGetters[AUDIO_EQ_BANDS] = {GetBand<0>, GetBand<1>, GetBand<2>, GetBand<3>,
                                                                GetBand<4>, GetBand<5>, GetBand<6>, GetBand<7>};
        for (int32_t i = 0; i < AUDIO_EQ_BANDS; ++i) table.push_back({kBands[i].name, bandGetters[i], nullptr});
    }
    return table;
}

void InitClass(AudioEffectStruct* s) {
    AudioPrototypeHolder& holder = Audio_State().effectPrototypes[s->type];
    // The prototype is shared by all structs of a kind, but only within one root epoch. A pointer
    // stamped with another epoch is dropped, so that InitNativeClass starts from an empty holder.
    if (holder.object != nullptr && holder.epoch != GC_RootEpoch()) holder.object = nullptr;
    const bool made = holder.object == nullptr;
    const AudioEffectTable& info = s->Table();
    const std::vector<ZMObjectBase::NativeProperty>& properties = Properties(s->type);
    ZMObjectBase::InitNativeClass(s, &holder.object, info.className, info.prototypeName, properties.data(),
                                  int(properties.size()));
    // Stamped only when this call filled the holder; an existing prototype already carries the
    // current epoch.
    if (made && holder.object != nullptr) holder.epoch = GC_RootEpoch();
}

// Whether a creation-struct member counts as a band description.
bool IsStructValue(const RValue* v) {
    return RValue_Kind(v) == VALUE_OBJECT && v->obj != nullptr && v->obj->m_kind == OBJECT_KIND_STRUCT;
}

}  // namespace

AudioEffectStruct::AudioEffectStruct(int32_t effectType) : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET), type(effectType) {
    TakeGCSlot();
    m_kind = OBJECT_KIND_AUDIO_EFFECT;
    InitClass(this);
    const AudioEffectTable& info = Table();
    // The array must have its full size before the loop, because SetParameter writes straight into
    // it.
    values.assign(size_t(info.count), 0.0f);
    // Defaults pass through SetParameter too and so obey the output's limit: at 8000 Hz the high
    // shelf's default of 5000 becomes 4000.
    for (int32_t i = 0; i < info.count; ++i) SetParameter(uint64_t(i), info.params[i].defaultValue);
}

AudioEffectStruct::~AudioEffectStruct() {
    if (!instances.empty()) {
        // The effect is taken off the buses first; only then are the instances released, under the
        // bus lock.
        AudioBus_RemoveEffectEverywhere(this);
        MutexLock lock(AudioBus_Mutex());
        instances.clear();
    }
}

void AudioEffectStruct::Free(bool keepMap) { ZMObjectBase_FreeAndDelete(this, keepMap); }

void AudioEffectStruct::ThreadFree(bool keepMap, GCFreeBatch* batch) {
    ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
}

// Each call makes a separate instance from the current values. The struct keeps a reference in its
// list, which is how later parameter writes reach it.
std::shared_ptr<AudioEffect> AudioEffectStruct::MakeEffect() {
    std::shared_ptr<AudioEffect> instance = AudioEffect_Create(type, values.data());
    if (instance != nullptr) instances.push_back(instance);
    return instance;
}

void AudioEffectStruct::SetParameter(uint64_t index, float value) {
    const AudioEffectTable& info = Table();
    // An unknown index or a non-finite value changes neither the stored value nor the instances.
    if (index >= uint64_t(info.count) || !std::isfinite(value)) return;
    const AudioEffectParamInfo& d = info.params[index];
    if (index == 1 && AudioEffect_IsFrequencyKind(type)) {
        // The limit is read at each write, so it follows the current output rate. At 16000 Hz a
        // request for 12000 is stored, and read back, as 8000.
        const float c = value < d.minimum ? d.minimum : std::min({value, d.maximum, AudioEffect_FrequencyLimit()});
        values[1] = c;
        ForwardParameter(1, c);
        return;
    }
    float c = value < d.minimum ? d.minimum : std::min(d.maximum, value);
    // Rounds down after clamping: a factor of 20.9 becomes 20, and a bypass of 0.5 becomes 0,
    // which is off.
    if (d.integer) c = std::floor(c);
    values[index] = c;
    ForwardParameter(index, c);
}

void AudioEffectStruct::ForwardParameter(uint64_t index, float value) {
    // Only posts the value to each instance's mailbox; the sound changes when that instance
    // processes its next block.
    for (const std::shared_ptr<AudioEffect>& instance : instances) instance->UpdateParameter(index, value);
}

float AudioEffectStruct::GetParameter(uint64_t index) const {
    return index < values.size() ? values[index] : 0.0f;
}

// Matches the very same object, not equal settings, and does nothing if it is not in the list.
void AudioEffectStruct::RemoveInstance(const std::shared_ptr<AudioEffect>& instance) {
    auto it = std::find(instances.begin(), instances.end(), instance);
    if (it != instances.end()) instances.erase(it);
}

EQEffectStruct::EQEffectStruct(ZMObjectBase* creation) : AudioEffectStruct(AUDIO_EFFECT_EQ) {
    SetParameter(0, AudioEffectStruct_ReadInitialValue(creation, "bypass", 0.0f));
    bool given[AUDIO_EQ_BANDS] = {};
    for (int32_t i = 0; i < AUDIO_EQ_BANDS; ++i) {
        ZMObjectBase* description = nullptr;
        if (creation != nullptr) {
            RValue member;
            RValue_InitUnset(&member);
            JS_GetOwnProperty(creation, &member, kBands[i].name);
            // A member of any other type is treated as if the band had not been described.
            if (IsStructValue(&member)) description = member.obj;
        }
        // Remembered so that the second loop leaves described bands alone.
        given[i] = description != nullptr;
        bands[i] = AudioEffectStruct_Create(kBands[i].type, description);
    }
    // Bands not described: the equaliser's own layout; without a creation
    // struct the shelves and first peak are boosted or cut, with one flat.
    const bool bare = creation == nullptr;
    // Decibels to linear gain: 12 gives about 3.98, -24 about 0.063, 18 about 7.94, and 0 exactly
    // 1.
    auto decibels = [](float g) { return float(std::pow(10.0, double(g) / 20.0)); };
    struct Setting {
        float frequency, q, gain;
    };
    // One row per band in the order of kBands. A negative q or gain means that the band keeps its
    // kind's default; the cut filters have no gain parameter at all.
    const Setting settings[AUDIO_EQ_BANDS] = {
        {10.0f, 1.0f, -1.0f},
        {200.0f, -1.0f, decibels(bare ? 12.0f : 0.0f)},
        {500.0f, -1.0f, decibels(bare ? -24.0f : 0.0f)},
        {1000.0f, -1.0f, 1.0f},
        {2000.0f, -1.0f, 1.0f},
        {3000.0f, -1.0f, 1.0f},
        {5000.0f, -1.0f, decibels(bare ? 18.0f : 0.0f)},
        {AudioEffect_Table(AUDIO_EFFECT_LPF2)->params[1].maximum, 1.0f, -1.0f},
    };
    for (int32_t i = 0; i < AUDIO_EQ_BANDS; ++i) {
        if (bands[i] == nullptr) continue;
        // A described band gets nothing from the table, even for members its description omits: a
        // low shelf without a frequency stays at its kind's 500, not the 200 above.
        if (!given[i]) {
            bands[i]->SetParameter(1, settings[i].frequency);
            if (settings[i].q > 0.0f) bands[i]->SetParameter(2, settings[i].q);
            if (settings[i].gain > 0.0f) bands[i]->SetParameter(3, settings[i].gain);
        }
        // Needed for described and undescribed bands alike, since the collector must learn of each
        // reference this object now holds.
        GC_WriteBarrier(this, bands[i]);
    }
}

bool EQEffectStruct::Mark(uint32_t* bitmap, int32_t bitCount) {
    // When the base class returns false, the bands are not pushed either.
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    for (AudioEffectStruct* band : bands) {
        // The bands sit in a native array, so the equaliser has to report them itself to keep them
        // alive.
        if (band != nullptr) GC_PushGrey(band, false, this);
    }
    return true;
}

// Builds a new instance of every band and then an equaliser that runs them. Each band struct owns
// its instance, so writing to a band's parameter reaches the sound without passing through the
// equaliser.
std::shared_ptr<AudioEffect> EQEffectStruct::MakeEffect() {
    std::vector<std::weak_ptr<AudioEffect>> borrowed;
    for (AudioEffectStruct* band : bands) {
        // Stored as a weak reference; what keeps the new instance alive is the entry MakeEffect
        // added to the band's own list.
        if (band != nullptr) borrowed.push_back(band->MakeEffect());
    }
    auto instance = std::make_shared<EQEffect>(values[0] != 0.0f, std::move(borrowed));
    // Listed here as well, so that bypass writes to this struct are forwarded to it.
    instances.push_back(instance);
    return instance;
}

AudioEffectStruct* AudioEffectStruct_Create(int32_t type, ZMObjectBase* creation) {
    // Handled first because the equaliser needs its own class, which creates its bands by calling
    // back into this function.
    if (type == AUDIO_EFFECT_EQ) return new EQEffectStruct(creation);
    const AudioEffectTable* info = AudioEffect_Table(type);
    if (info == nullptr) return nullptr;
    auto* s = new AudioEffectStruct(type);
    if (creation != nullptr) {
        for (int32_t i = 0; i < info->count; ++i) {
            const AudioEffectParamInfo& d = info->params[i];
            // A member the creation struct lacks falls back to the kind's default, and whatever is
            // read goes through SetParameter's limits.
            s->SetParameter(uint64_t(i), AudioEffectStruct_ReadInitialValue(creation, d.name, d.defaultValue));
        }
    }
    return s;
}

float AudioEffectStruct_ReadInitialValue(ZMObjectBase* creation, const char* name, float fallback) {
    if (creation == nullptr || !JS_HasProperty(creation, name)) return fallback;
    RValue member;
    RValue_InitUnset(&member);
    JS_GetValueDeref(creation, &member, name);
    const double v = RValue_ToReal(&member);
    // Released only after the conversion, which may still need what the value refers to.
    RValue_FreeIfNeeded(&member);
    // A member that converts to NaN or infinity counts as not given.
    if (!std::isfinite(v)) return fallback;
    return float(std::clamp(v, -double(AUDIO_FLT_MAX), double(AUDIO_FLT_MAX)));
}

// Accepts numbers, booleans and strings that parse as a number, so "0.5" works like 0.5. Anything
// else returns false, and the caller must then not use the output.
bool AudioEffect_ReadNumber(const RValue* value, double* out) {
    switch (RValue_Kind(value)) {
        case VALUE_REAL:
        case VALUE_BOOL:
        case VALUE_INT32:
        case VALUE_INT64:
            *out = RValue_ToReal(value);
            return true;
        case VALUE_STRING: {
            const char* text = RValue_GetStringOrNull(value);
            if (text != nullptr && String_ParseReal(text, out)) return true;
            break;
        }
        default: break;
    }
    RValue_ToReal(value);  // reports what the value is
    return false;
}

AudioEffectStruct* AudioEffectStruct_FromValue(const RValue* value) {
    if (value == nullptr || RValue_Kind(value) != VALUE_OBJECT) return nullptr;
    // Self also copes with a null object pointer, so callers only need to test the result.
    return Self(value->obj);
}
