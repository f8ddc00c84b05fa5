// Layer effects: effect types (declared by the FEDS chunk, by "<type>_info"
// globals or by naming convention), the two effect hosts (FilterHost for a
// pixel-shader filter, a script struct for an effect written in script), the
// EffectInstance value scripts hold, the effects manager (per-frame step,
// room hooks, temporary-surface pool, layer effects at game start) and the
// fx_* and layer fx builtins. Main thread only; hosts and instances belong
// to the garbage collector.
//
// Files: effect_types.cpp (types, type map, info strings), effect_hosts.cpp
// (FilterHost, EffectInstance, hook calls), effects_manager.cpp (creation,
// step, pool, game start/end), effect_filter_draw.cpp (the filter pass),
// effect_builtins.cpp (fx_*), effect_feds.cpp (FEDS loader, install),
// layer_builtins_fx.cpp (layer_*fx*).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/value/object_base.h"

struct CShader;
class CRoom;
class CLayer;

constexpr int32_t OBJECT_KIND_EFFECT_INSTANCE = 22;

enum EffectKind : int32_t { EFFECT_KIND_NONE = 0, EFFECT_KIND_FILTER = 1, EFFECT_KIND_SCRIPT = 2 };
enum EffectParamType : int32_t {
    EFFECT_PARAM_OTHER = 0,
    EFFECT_PARAM_FLOAT = 1,
    EFFECT_PARAM_INT = 2,
    EFFECT_PARAM_BOOL = 3,
    EFFECT_PARAM_SAMPLER = 4,
};

// One parameter of a type. Value blocks hold elements x max(arraySize, 1)
// values: float, int32, uint8 (bool) or owned char* (sampler sprite names).
struct EffectParameter {
    char* name = nullptr;
    char* displayName = nullptr;
    int32_t type = EFFECT_PARAM_OTHER;
    int32_t elements = 0;
    int32_t arraySize = 0;
    void* defaults = nullptr;
    void* minimum = nullptr;
    void* maximum = nullptr;
    bool repeat = false;
    bool filter = false;
};

struct EffectType {
    char* name = nullptr;
    char* displayName = nullptr;
    char* targetName = nullptr;  // shader name (filter) or constructor script name (effect)
    int32_t kind = EFFECT_KIND_NONE;
    int32_t paramCount = 0;
    EffectParameter* params = nullptr;
};

// Values in a parameter's blocks; 0 for a type without values.
int32_t EffectParameter_ValueCount(const EffectParameter& param);
// Frees the type's strings and blocks (not the type record).
void EffectType_Clear(EffectType* type);
// Fills a cleared type from an info text (JSON). False after the runtime
// error "JSON parse error" (the type is left as it was).
bool EffectType_ParseInfo(EffectType* type, const char* text);

// --- the type map --------------------------------------------------------------------
// Inserts or replaces (the old entry freed); the map owns key and type.
void EffectTypes_Insert(char* key, EffectType* type);
EffectType* EffectTypes_Find(const char* name);
int32_t EffectTypes_Count();
int32_t EffectTypes_Capacity();
void EffectTypes_Clear();

// --- hosts ----------------------------------------------------------------------------
// A filter: runs `shader` over a layer (or everything drawn so far).
class FilterHost : public ZMObjectBase {
public:
    FilterHost(CShader* shader, EffectType* type);
    ~FilterHost() override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;
    void BindParameters();

    CShader* shader = nullptr;
    EffectType* type = nullptr;
    int32_t tempSurface = -1;
    int64_t startTime = -1;
    int64_t elapsedTime = 0;
    // qx_vTime, qx_pTime, qx_pSurfaceDimensions, qx_pSurfaceTexelSize,
    // qx_pCamOffset, qx_pPreMultiplyAlpha (-1 when absent).
    int32_t builtinHandles[6] = {-1, -1, -1, -1, -1, -1};
    int32_t* paramHandles = nullptr;
    int32_t* dimensionHandles = nullptr;
    int32_t* texelSizeHandles = nullptr;
    float savedWorld[16] = {};
    float savedView[16] = {};
    float savedProjection[16] = {};
};

// The value scripts hold: wraps the effect object (a FilterHost or a script struct).
class EffectInstance : public ZMObjectBase {
public:
    EffectInstance(ZMObjectBase* effectObject, EffectType* type);
    ~EffectInstance() override;
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;
    void PreFree() override;

    ZMObjectBase* effectObject = nullptr;
    EffectType* type = nullptr;
    int32_t instanceNumber = 0;
    int32_t lastSteppedFrame = -1;

    void ApplyDefaults();
    // Sets member `name` of the effect object from `count` raw values of `type`.
    void SetParameterValue(const char* name, int32_t paramType, int32_t count, const void* values);
};

// Calls the object's own method member `name` with the object as self; nothing
// when it has no such method.
void Effect_CallMethod(ZMObjectBase* object, const char* name, int argc, RValue* args);
// Calls method `name` of the layer effect's parameter struct with the layer
// id; nothing when the layer's effect has none.
void Effect_CallLayerMethod(CLayer* layer, const char* name, int32_t layerId);
// "@@Dispose@@" routine of script effects: calls the struct's "cleanup".
BUILTIN(Effect_CallCleanup);
// True when the value is a struct value holding an EffectInstance.
bool Value_IsEffectInstance(const RValue* value);
EffectInstance* Effect_InstanceOf(const RValue* value);
// The effect object of an FX value, else null.
ZMObjectBase* FilterHost_GetParams(const RValue* value);
// A member's slot (own members only) or null when absent or unset.
RValue* Effect_FindMember(ZMObjectBase* object, const char* name);

// --- the effects manager ----------------------------------------------------------------
EffectType* EffectsManager_GetType(const char* name);
EffectInstance* EffectsManager_CreateEffect(const char* typeName);
void EffectsManager_Init();
void EffectsManager_CreateLayerEffect(CRoom* room, CLayer* layer);
void EffectsManager_Step(CRoom* room);
void EffectsManager_BroadcastHook(const char* hook, CRoom* room, bool visibleOnly);
void EffectsManager_Shutdown();
int32_t EffectsManager_AcquireTempSurface(int32_t width, int32_t height);
void EffectsManager_ReleaseTempSurface(int32_t surface);
int32_t EffectsManager_FrameNumber();
int32_t EffectsManager_PoolSize();
// The host instance effect constructors run with (null before Init).
ZMObjectBase* EffectsManager_HostInstance();

// The filter pass (FilterHost hooks "layer_begin" / "layer_end").
void FilterHost_LayerBegin(FilterHost* host);
void FilterHost_LayerEnd(FilterHost* host);

// --- data file, builtins, install ----------------------------------------------------
// FEDS chunk body: {unused u32, count u32, count file offsets of {name, info}
// string offsets}. False (with a load failure message) when an offset or count
// does not fit; types read before the fault are kept.
bool FEDS_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
void Effects_RegisterBuiltins();
void LayerFx_RegisterBuiltins();  // layer_builtins_fx.cpp
// The FEDS loader, the frame pass, game start and end, room start and end and
// the layer-drawing hook.
void Effects_Install();
