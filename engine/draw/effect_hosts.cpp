// The effect hosts: FilterHost (a shader filter with its hook members),
// EffectInstance (the FX value scripts hold), parameter members and the
// calling of hook methods by name.
#include <cstdio>
#include <cstring>

#include "engine/assets/sprite.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/core/timing.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/effects.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_native.h"
#include "engine/graphics/surface.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

// Builds the objects an effect runs on and the calls that reach them. A FilterHost joins a shader
// to an effect type, carries the hooks as members and resolves the uniform handles once; an
// EffectInstance wraps such an object and is the value scripts hold. Effect_CallMethod finds a
// hook by name on the object, and the native hook checks `self` before it acts. Parameter values
// take the same road: they are written as members of the wrapped object and found by name when the
// filter draws.
constexpr const char* kBuiltinUniforms[6] = {"qx_vTime",      "qx_pTime",       "qx_pSurfaceDimensions",
                                             "qx_pSurfaceTexelSize", "qx_pCamOffset", "qx_pPreMultiplyAlpha"};


// The shared prototype, made again when the collector has freed it.
ZMObjectBase** FilterPrototype() {
    DrawPrototypeHolder& p = Draw_State().filterPrototype;
    if (p.object != nullptr && p.epoch != GC_RootEpoch()) {
        p.object = nullptr;
    }
    // Returns the holder's address, not the object, so that InitNativeClass can fill it in when it
    // is null.
    return &p.object;
}

// Hooks receive whatever `self` they are called with, so the kind is checked before the cast; for
// other objects they do nothing but return undefined.
FilterHost* AsFilter(ZMObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_FILTER_HOST ? static_cast<FilterHost*>(self) : nullptr;
}

void Undefined(RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
}

BUILTIN(HookCleanup) {
    Undefined(result);
    // Only forgets the surface's index and frees nothing. Also serves as the "@@Dispose@@" member.
    if (FilterHost* host = AsFilter(self)) host->tempSurface = -1;
}

BUILTIN(HookStep) {
    Undefined(result);
    FilterHost* host = AsFilter(self);
    if (host == nullptr) return;
    const int64_t now = Timing_GetTimeUs();
    // A negative start time means not yet started. The first step only sets the clock: steps at
    // 5000000 and 5016000 leave an elapsed time of 16000 microseconds.
    if (host->startTime < 0) {
        host->startTime = now;
    } else {
        host->elapsedTime = now - host->startTime;
    }
}

BUILTIN(HookLayerBegin) {
    Undefined(result);
    if (FilterHost* host = AsFilter(self)) FilterHost_LayerBegin(host);
}

BUILTIN(HookLayerEnd) {
    Undefined(result);
    if (FilterHost* host = AsFilter(self)) FilterHost_LayerEnd(host);
}

BUILTIN(HookNothing) { Undefined(result); }

BUILTIN(HookRoomEnd) {
    Undefined(result);
    FilterHost* host = AsFilter(self);
    if (host == nullptr) return;
    // Unlike cleanup, this frees the surface itself, and only when a layer still holds one.
    if (host->tempSurface >= 0) Surface_Free(host->tempSurface, false);
    host->tempSurface = -1;
}

void AddHook(ZMObjectBase* object, const char* name, BuiltinRoutine routine, int32_t length) {
    ZMObjectBase* fn = JS_CreateNativeFunction(routine, length, false);
    GCContextScope context(object);
    object->AddObject(name, fn, 0);
}

// Member `name` of `object`, created when absent, old value released.
RValue* MemberForWrite(ZMObjectBase* object, const char* name) {
    const int32_t id = Variable_GetId(object, name);
    if (id < 0) return nullptr;
    // Runs under the caller's GCContextScope, which SetParameterValue opens first. The slot comes
    // back undefined, so the caller may write its fields directly.
    RValue* slot = object->GetOrCreateVar(id);
    if (slot != nullptr) {
        RValue_FreeIfNeeded(slot);
        RValue_InitUndefined(slot);
    }
    return slot;
}

// `values` is untyped and `type` decides its layout: floats, 32-bit integers, single bytes for
// bools or text pointers for samplers. A wrong type would read with the wrong stride. `i` counts
// elements, and any non-zero bool byte becomes 1.
void ScalarOf(RValue* out, int32_t type, const void* values, int32_t i) {
    switch (type) {
        case EFFECT_PARAM_FLOAT: RValue_InitReal(out, static_cast<const float*>(values)[i]); break;
        case EFFECT_PARAM_INT: RValue_InitInt32(out, static_cast<const int32_t*>(values)[i]); break;
        case EFFECT_PARAM_BOOL: RValue_InitInt32(out, static_cast<const uint8_t*>(values)[i] != 0 ? 1 : 0); break;
        case EFFECT_PARAM_SAMPLER: {
            const char* name = static_cast<char* const*>(values)[i];
            // The sprite name is turned into an index here, so the draw pass never searches by
            // name; a null name gives -1.
            RValue_InitInt32(out, name != nullptr ? Sprite_Find(name) : -1);
            break;
        }
        default: RValue_InitUndefined(out); break;
    }
}

}  // namespace

// --- FilterHost --------------------------------------------------------------------------

FilterHost::FilterHost(CShader* filterShader, EffectType* effectType)
    : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET), shader(filterShader), type(effectType) {
    TakeGCSlot();
    m_kind = OBJECT_KIND_FILTER_HOST;
    ZMObjectBase** holder = FilterPrototype();
    const bool made = *holder == nullptr;
    InitNativeClass(this, holder, "FilterHost", "FilterHostPrototype", nullptr, 0);
    // The epoch is recorded only when this constructor made the prototype; one that was already
    // there has just passed the epoch check in FilterPrototype.
    if (made && *holder != nullptr) Draw_State().filterPrototype.epoch = GC_RootEpoch();
    // The hooks sit on each host and not on the prototype, because Effect_FindMember looks only at
    // an object's own variables.
    AddHook(this, "cleanup", HookCleanup, 0);
    AddHook(this, "step", HookStep, 0);
    AddHook(this, "layer_begin", HookLayerBegin, 1);
    AddHook(this, "layer_end", HookLayerEnd, 1);
    AddHook(this, "room_start", HookNothing, 0);
    AddHook(this, "room_end", HookRoomEnd, 0);
    AddHook(this, "@@Dispose@@", HookCleanup, 0);
    if (shader != nullptr) {
        // Slot i belongs to value i of the BuiltinUniform enum in effect_filter_draw.cpp: 3 is
        // "qx_pSurfaceTexelSize" and is read there as kTexelSize.
        for (int i = 0; i < 6; ++i) builtinHandles[i] = Shader_GetUniform(shader, kBuiltinUniforms[i]);
        BindParameters();
    }
}

// Only the handle arrays belong to the host; the shader and the type are not deleted here.
FilterHost::~FilterHost() {
    delete[] paramHandles;
    delete[] dimensionHandles;
    delete[] texelSizeHandles;
}

// The object is gone when this returns, so callers must not touch it again.
void FilterHost::Free(bool keepMap) {
    ZMObjectBase::Free(keepMap);
    delete this;
}

void FilterHost::ThreadFree(bool keepMap, GCFreeBatch* batch) { ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch); }

void FilterHost::BindParameters() {
    if (shader == nullptr || type == nullptr) return;
    delete[] paramHandles;
    delete[] dimensionHandles;
    delete[] texelSizeHandles;
    // Cleared before the count is checked: for a type without parameters the early return then
    // leaves null pointers, which the destructor can delete and SetParameters takes as nothing to
    // do.
    paramHandles = dimensionHandles = texelSizeHandles = nullptr;
    const int32_t n = type->paramCount;
    if (n <= 0) return;
    paramHandles = new int32_t[n];
    dimensionHandles = new int32_t[n];
    texelSizeHandles = new int32_t[n];
    for (int32_t i = 0; i < n; ++i) {
        const EffectParameter& p = type->params[i];
        const char* name = p.name != nullptr ? p.name : "";
        dimensionHandles[i] = texelSizeHandles[i] = -1;
        if (p.type == EFFECT_PARAM_SAMPLER) {
            // The same array holds a sampler index for sampler parameters and a uniform handle for
            // the rest, so readers must look at the parameter's type first.
            paramHandles[i] = Shader_GetSamplerIndex(shader, name);
            char buffer[256];
            // A sampler called "noise" looks up "noiseDimensions" and "noiseTexelSize"; snprintf
            // cuts longer results at 255 characters.
            std::snprintf(buffer, sizeof(buffer), "%sDimensions", name);
            dimensionHandles[i] = Shader_GetUniform(shader, buffer);
            std::snprintf(buffer, sizeof(buffer), "%sTexelSize", name);
            texelSizeHandles[i] = Shader_GetUniform(shader, buffer);
        } else {
            paramHandles[i] = Shader_GetUniform(shader, name);
        }
    }
}

// --- EffectInstance ------------------------------------------------------------------------

EffectInstance::EffectInstance(ZMObjectBase* object, EffectType* effectType)
    : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET), effectObject(object), type(effectType) {
    TakeGCSlot();
    m_kind = OBJECT_KIND_EFFECT_INSTANCE;
    // effectObject was set in the initialiser list, so the collector is told of the reference
    // here.
    GC_WriteBarrier(this, effectObject);
    // Counts up, starting again at 0 after the largest 32-bit value.
    int32_t& counter = Draw_State().effectInstanceCounter;
    // The first instance after start-up or a reset gets 1. Testing for the largest value before
    // adding avoids signed overflow.
    counter = counter == INT32_MAX ? 0 : counter + 1;
    instanceNumber = counter;
}

EffectInstance::~EffectInstance() = default;

bool EffectInstance::Mark(uint32_t* bitmap, int32_t bitCount) {
    if (!ZMObjectBase::Mark(bitmap, bitCount)) return false;
    // Keeps the wrapped object alive for as long as the instance is reachable; nothing is pushed
    // when the base class reports false.
    GC_PushGrey(effectObject, false, this);
    return true;
}

void EffectInstance::Free(bool keepMap) { ZMObjectBase_PreFreeAndDelete(this, keepMap); }

void EffectInstance::ThreadFree(bool keepMap, GCFreeBatch* batch) {
    ZMObjectBase_ThreadFreeAndDelete(this, keepMap, batch);
}

void EffectInstance::PreFree() {
    // Lets go of the wrapped object without freeing it, since the collector manages it separately.
    effectObject = nullptr;
    ZMObjectBase::PreFree();
}

void EffectInstance::ApplyDefaults() {
    if (type == nullptr) return;
    for (int32_t i = 0; i < type->paramCount; ++i) {
        const EffectParameter& p = type->params[i];
        // A parameter without defaults gets no member, so its uniform is not written until a
        // script sets a value. Parameters with defaults are overwritten, whatever they held.
        if (p.name == nullptr || p.defaults == nullptr) continue;
        SetParameterValue(p.name, p.type, EffectParameter_ValueCount(p), p.defaults);
    }
}

void EffectInstance::SetParameterValue(const char* name, int32_t paramType, int32_t count, const void* values) {
    if (effectObject == nullptr || name == nullptr || values == nullptr) return;
    GCContextScope context(effectObject);
    RValue* slot = MemberForWrite(effectObject, name);
    if (slot == nullptr) return;
    // A count of 0 or 1 reads element 0, so `values` must hold at least one element; a count of 4
    // gives a four-element array.
    if (count < 2) {
        ScalarOf(slot, paramType, values, 0);
        return;
    }
    RefArray* array = Array_Create();
    Array_Resize(array, count);
    for (int32_t i = 0; i < count && i < array->m_length; ++i) ScalarOf(&array->m_elements[i], paramType, values, i);
    slot->arr = array;
    slot->flags = 0;
    slot->kind = VALUE_ARRAY;
    // The slot's fields were filled in directly instead of through RValue_Assign, so the barrier
    // for the array's wrapper is issued here.
    if (array->m_wrapper != nullptr) GC_WriteBarrier(effectObject, array->m_wrapper);
}

BUILTIN(Effect_CallCleanup) {
    Undefined(result);
    Effect_CallMethod(self, "cleanup", 0, nullptr);
}

// --- calls and tests ---------------------------------------------------------------------------

RValue* Effect_FindMember(ZMObjectBase* object, const char* name) {
    // The pointer returned leads into the object's own storage, so use it before members are added
    // or removed. An unset slot counts as absent, but a member holding undefined is found.
    if (object == nullptr || name == nullptr) return nullptr;
    const int32_t id = Variable_FindMemberId(name);
    if (id < 0) return nullptr;
    RValue* slot = object->m_yyvars != nullptr && static_cast<uint32_t>(id) < object->m_capacity
                       ? &object->m_yyvars[id]
                       : object->FindOwnVar(id);
    if (slot == nullptr || (slot->kind & KIND_MASK) == VALUE_UNSET) return nullptr;
    return slot;
}

void Effect_CallMethod(ZMObjectBase* object, const char* name, int argc, RValue* args) {
    RValue* member = Effect_FindMember(object, name);
    // A hook that is missing or is not a method is skipped silently, so an effect object need not
    // have every hook.
    if (member == nullptr || (member->kind & KIND_MASK) != VALUE_OBJECT || !ZMObjectBase_IsMethod(member->obj)) return;
    RValue callee;
    RValue_CopyConstruct(&callee, member);  // the call may replace the member
    RValue result;
    RValue_InitUndefined(&result);
    Method_CallValueSelf(object, &result, &callee, argc, args);
    RValue_FreeIfNeeded(&result);
    RValue_FreeIfNeeded(&callee);
}

// Two checks guard the cast: the value must be a non-null object, and that object must be of the
// effect instance kind.
EffectInstance* Effect_InstanceOf(const RValue* value) {
    if (value == nullptr || (value->kind & KIND_MASK) != VALUE_OBJECT || value->obj == nullptr) return nullptr;
    return value->obj->m_kind == OBJECT_KIND_EFFECT_INSTANCE ? static_cast<EffectInstance*>(value->obj) : nullptr;
}

bool Value_IsEffectInstance(const RValue* value) { return Effect_InstanceOf(value) != nullptr; }

// Unwraps the FX value to the object that holds its parameters and hooks; anything else gives
// null, on which Effect_CallLayerMethod returns at once.
ZMObjectBase* FilterHost_GetParams(const RValue* value) {
    EffectInstance* instance = Effect_InstanceOf(value);
    return instance != nullptr ? instance->effectObject : nullptr;
}
