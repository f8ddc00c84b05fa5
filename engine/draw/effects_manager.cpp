// The effects manager: type look-up by name, effect creation, layer effects
// at game start, the per-frame step, room hooks, the temporary-surface pool
// and the end of the game.
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/internal_builtins.h"
#include "engine/code/script.h"
#include "engine/core/console.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/effects.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/surface.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"

namespace {

constexpr uint32_t kSurfaceFormatRgba8 = 6;

using PoolEntry = DrawState::EffectsManager::PoolEntry;
using ManagerState = DrawState::EffectsManager;

ManagerState& State() { return Draw_State().effectsManager; }

// False once the collector has freed every object (a shut-down without
// the game's end, or tests), which takes the host with it.
bool HostAlive() {
    const ManagerState& s = State();
    // The host pointer is compared but not followed, as its object may already be gone. The slot
    // range is checked before the slot is read.
    return s.host != nullptr && s.hostSlot >= 0 && s.hostSlot < GC_SlotCapacity() &&
           GC_SlotObject(s.hostSlot) == s.host;
}

bool StartsWith(const char* text, const char* prefix) {
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Layer names come without the leading underscore that type names have: layer "effect_rain" uses
// type "_effect_rain".
bool NamesLayerEffect(const char* name) { return StartsWith(name, "effect_") || StartsWith(name, "filter_"); }

RValue StructValue(ZMObjectBase* object) {
    RValue v;
    v.obj = object;
    v.flags = 0;
    v.kind = VALUE_OBJECT;
    return v;
}

// The text of global variable `name`, or null when there is none.
const char* GlobalText(const std::string& name) {
    ZMObjectBase* global = GC_GetGlobalObject();
    if (global == nullptr) return nullptr;
    const int32_t id = Variable_FindId(name.c_str());
    if (id < 0) return nullptr;
    RValue* slot = Effect_FindMember(global, name.c_str());
    if (slot == nullptr) return nullptr;
    return RValue_GetStringOrNull(slot);
}

// Does nothing without an effect. EffectsManager_CreateEffect first sets the flag to 0; a layer's
// own setting is written over it later.
void SetSingleLayer(EffectInstance* fx, bool on) {
    if (fx == nullptr || fx->effectObject == nullptr) return;
    RValue flag;
    RValue_InitInt32(&flag, on ? 1 : 0);
    fx->effectObject->AddRValue("qxAffectsSingleLayerOnly", &flag, 0);
}

// The effect object of a script effect: the constructor run as `new`, the
// host instance as self.
ZMObjectBase* ConstructScriptEffect(const char* constructor) {
    const int32_t index = Script_FindByName(constructor);
    if (index < 0) return nullptr;
    RValue args[1];
    // The constructor is passed as its script index, held in a real, as the first and only
    // argument.
    RValue_InitReal(&args[0], static_cast<double>(index));
    RValue result;
    RValue_InitUndefined(&result);
    F_JS_NewTSKObject(&result, HostAlive() ? State().host : nullptr, nullptr, 1, args);
    if ((result.kind & KIND_MASK) != VALUE_OBJECT || result.obj == nullptr) {
        // The constructor did not produce an object, so whatever it returned is released and the
        // effect counts as not created.
        RValue_FreeIfNeeded(&result);
        return nullptr;
    }
    ZMObjectBase* object = result.obj;
    ZMObjectBase* dispose = JS_CreateNativeFunction(Effect_CallCleanup, 0, false);
    {
        GCContextScope context(object);
        object->AddObject("@@Dispose@@", dispose, 0);
    }
    return object;  // kept alive by the instance made next; no collection runs in between
}

// Both halves are needed: the layer holds the value, and the room's list of ids is what the step,
// the hooks and the shutdown walk. An effect missing from that list would not be stepped.
void StoreLayerEffect(CRoom* room, CLayer* layer, EffectInstance* fx) {
    const RValue value = StructValue(fx);
    layer->SetEffect(value);
    room->AddEffectLayer(layer->id);
}

// Frees surfaces that are still marked in use as well, so it belongs to shutdown and reset only.
void FreePool() {
    for (PoolEntry& e : State().pool)
        if (Surface_Exists(e.surface)) Surface_Free(e.surface, false);
    State().pool.clear();
}

void DropHost() {
    ManagerState& s = State();
    // After a full collection the pointer is stale, so the root is removed only while the slot
    // still holds this host. The fields are reset either way.
    if (HostAlive()) GC_RemoveRoot(s.host);
    s.host = nullptr;
    s.hostSlot = -1;
}

// Every room record there is: the table's, the live copies and the current one.
std::vector<CRoom*> AllRooms() {
    std::vector<CRoom*> rooms;
    // The current room may also be in the table or be a live copy; the set keeps it from being
    // listed twice.
    std::unordered_set<CRoom*> seen;
    auto add = [&](CRoom* room) {
        if (room != nullptr && seen.insert(room).second) rooms.push_back(room);
    };
    for (int32_t i = 0; i < Room_Count(); ++i) {
        add(Room_Get(i));
        add(Room_GetRunRoom(i));
    }
    add(Room_Current());
    return rooms;
}

}  // namespace

EffectType* EffectsManager_GetType(const char* name) {
    // Null is looked up as the empty name, since EffectTypes_Find would answer null for it without
    // looking.
    if (name == nullptr) name = "";
    if (EffectType* found = EffectTypes_Find(name)) return found;
    const std::string infoName = std::string(name) + "_info";
    if (const char* info = GlobalText(infoName)) {
        DebugConsole->Output("Info string found for filter/effect \"%s\":\n%s\n", name, info);
        EffectType* type = new EffectType();
        // If parsing fails, the empty type stays in the map with kind EFFECT_KIND_NONE. Later
        // look-ups find it and do not parse the text again, and no effect can be created from it.
        EffectTypes_Insert(Code_StrDup(name), type);  // owned by the map before parsing can throw
        EffectType_ParseInfo(type, info);
        return type;
    }
    EffectType* type = new EffectType();
    type->name = Code_StrDup(name);
    type->displayName = Code_StrDup(name);
    // Without an info text the name decides: "_effect_rain" becomes a script effect built by
    // "_effect_rain", and any other name, such as "_filter_blur", a filter using
    // "_filter_blur_shader". The made-up type is stored, so an info global set afterwards is not
    // read.
    if (!StartsWith(name, "effect_") && !StartsWith(name, "_effect_")) {
        type->kind = EFFECT_KIND_FILTER;
        type->targetName = Code_StrDup((std::string(name) + "_shader").c_str());
    } else {
        type->kind = EFFECT_KIND_SCRIPT;
        type->targetName = Code_StrDup(name);
    }
    EffectTypes_Insert(Code_StrDup(name), type);
    return type;
}

// Returns null when the constructor or shader cannot be had, or when the type has no kind. The
// type itself stays registered. Defaults are applied here, so values for a particular layer must
// be set after this call.
EffectInstance* EffectsManager_CreateEffect(const char* typeName) {
    if (typeName == nullptr) return nullptr;
    EffectType* type = EffectsManager_GetType(typeName);
    ZMObjectBase* object = nullptr;
    if (type->kind == EFFECT_KIND_SCRIPT) {
        object = ConstructScriptEffect(type->targetName);
    } else if (type->kind == EFFECT_KIND_FILTER) {
        CShader* shader = type->targetName != nullptr ? Shader_GetByIndex(Shader_FindByName(type->targetName)) : nullptr;
        if (shader != nullptr) object = new FilterHost(shader, type);
    }
    if (object == nullptr) return nullptr;
    EffectInstance* fx = new EffectInstance(object, type);
    fx->ApplyDefaults();
    SetSingleLayer(fx, false);
    return fx;
}

void EffectsManager_Init() {
    ManagerState& s = State();
    // A second call does nothing while the host lives. If the collector has taken the host,
    // everything below runs again.
    if (s.initialised && HostAlive()) return;
    s.initialised = true;
    DropHost();
    s.host = new CInstance(0.0f, 0.0f, 0, 0, false);
    s.hostSlot = s.host->m_slot;
    // The host is made and rooted before the loop because script effects created there run their
    // constructors with it as self.
    GC_AddRoot(s.host);
    for (int32_t i = 0; i < Room_Count(); ++i) {
        CRoom* room = Room_Get(i);
        if (room == nullptr) continue;
        for (CLayer* layer = Room_LayerState(room).head; layer != nullptr; layer = layer->next) {
            // Registers the type even for a layer that already holds an effect, where
            // EffectsManager_CreateLayerEffect would leave before looking it up.
            if (layer->effectInfo == nullptr && NamesLayerEffect(layer->name))
                EffectsManager_GetType((std::string("_") + layer->name).c_str());
            EffectsManager_CreateLayerEffect(room, layer);
        }
    }
}

void EffectsManager_CreateLayerEffect(CRoom* room, CLayer* layer) {
    if (room == nullptr || layer == nullptr) return;
    if (const LayerEffectInfo* info = layer->effectInfo) {
        EffectInstance* fx = EffectsManager_CreateEffect(info->typeName);
        // A layer with effect info does not fall back on its name when creation fails.
        if (fx == nullptr) return;
        StoreLayerEffect(room, layer, fx);
        // These values replace the defaults that EffectsManager_CreateEffect has already applied,
        // so the order matters.
        for (int32_t i = 0; i < info->paramCount && info->params != nullptr; ++i) {
            const LayerEffectParam& p = info->params[i];
            fx->SetParameterValue(p.name, p.valueType, p.componentCount, p.values);
        }
        SetSingleLayer(fx, info->affectsSingleLayerOnly);
        return;
    }
    // The naming rule applies only to a layer without an effect so far; the path above replaces
    // whatever the layer held.
    if (!NamesLayerEffect(layer->name) || (layer->effect.kind & KIND_MASK) != VALUE_UNDEFINED) return;
    EffectInstance* fx = EffectsManager_CreateEffect((std::string("_") + layer->name).c_str());
    if (fx == nullptr) return;
    StoreLayerEffect(room, layer, fx);
    SetSingleLayer(fx, false);
}

void EffectsManager_Step(CRoom* room) {
    ManagerState& s = State();
    // Without any room the steps are skipped, but the pool is still trimmed and the frame still
    // advances.
    if (room == nullptr) room = Room_Current();
    if (room != nullptr) {
        const std::vector<int32_t> ids = room->effectLayerIds;  // a step may change the list
        for (int32_t id : ids) {
            CLayer* layer = Layer_Find(room, id);
            if (layer == nullptr) continue;
            // Copied once per step, before the visibility test, so a hidden layer's active flag
            // keeps up with its enabled flag.
            layer->effectActive = layer->effectEnabled;
            EffectInstance* fx = Effect_InstanceOf(&layer->effect);
            // An instance shared by two layers is stepped for the first one only, as
            // lastSteppedFrame then equals the current frame.
            if (!layer->visible || !layer->effectActive || fx == nullptr || fx->lastSteppedFrame == s.frame) continue;
            fx->lastSteppedFrame = s.frame;
            Effect_CallMethod(fx->effectObject, "step", 0, nullptr);
        }
    }
    for (size_t i = 0; i < s.pool.size();) {
        PoolEntry& e = s.pool[i];
        // A surface released in frame 5 survives the steps of frames 5 and 6 and is freed in that
        // of frame 7, unless acquired again. An entry whose surface no longer exists goes at once,
        // even if marked in use.
        const bool recent = e.inUse || static_cast<int64_t>(s.frame) - e.releaseFrame <= 1;
        if (recent && Surface_Exists(e.surface)) {
            ++i;
            continue;
        }
        if (Surface_Exists(e.surface)) Surface_Free(e.surface, false);
        // The last entry fills the gap and i stays, so the moved entry is examined next. Pool
        // order is not kept.
        e = s.pool.back();
        s.pool.pop_back();
    }
    ++s.frame;
}

// Calls the hook on effects whose layer is not active too; visibleOnly filters by visibility
// alone. The ids are copied because a hook may change the room's list.
void EffectsManager_BroadcastHook(const char* hook, CRoom* room, bool visibleOnly) {
    if (room == nullptr) room = Room_Current();
    if (room == nullptr || hook == nullptr) return;
    const std::vector<int32_t> ids = room->effectLayerIds;
    for (int32_t id : ids) {
        CLayer* layer = Layer_Find(room, id);
        if (layer == nullptr || (visibleOnly && !layer->visible)) continue;
        if (EffectInstance* fx = Effect_InstanceOf(&layer->effect)) Effect_CallMethod(fx->effectObject, hook, 0, nullptr);
    }
}

// Layers let go of their effects before the host and the pooled surfaces go. The type map and the
// frame number are kept, and clearing initialised lets EffectsManager_Init build a new host.
void EffectsManager_Shutdown() {
    ManagerState& s = State();
    RValue undefined;
    RValue_InitUndefined(&undefined);
    for (CRoom* room : AllRooms()) {
        for (int32_t id : room->effectLayerIds)
            if (CLayer* layer = Layer_Find(room, id)) layer->SetEffect(undefined);
        room->ClearEffectLayers();
    }
    DropHost();
    FreePool();
    s.initialised = false;
}

int32_t EffectsManager_AcquireTempSurface(int32_t width, int32_t height) {
    ManagerState& s = State();
    for (PoolEntry& e : s.pool) {
        // The size must match exactly; a larger free surface is not reused. Marking the entry in
        // use keeps it from the next caller until it is released.
        if (!e.inUse && e.width == width && e.height == height && Surface_Exists(e.surface)) {
            e.inUse = true;
            return e.surface;
        }
    }
    const int32_t surface = Surface_Create(width, height, -1, kSurfaceFormatRgba8);
    // A failed creation adds no entry, so callers must check for -1.
    if (surface < 0) return -1;
    s.pool.push_back(PoolEntry{width, height, surface, -1, true});
    return surface;
}

// Returns the surface to the pool without freeing it; releaseFrame starts the wait that
// EffectsManager_Step measures. A surface the pool does not know is ignored without a message.
void EffectsManager_ReleaseTempSurface(int32_t surface) {
    ManagerState& s = State();
    for (PoolEntry& e : s.pool) {
        if (e.surface != surface) continue;
        if (e.inUse) {
            e.inUse = false;
            e.releaseFrame = s.frame;
        } else {
            DebugConsole->Output("Warning: temp surface %d released while not in use\n", surface);
        }
    }
}

int32_t EffectsManager_FrameNumber() { return State().frame; }
int32_t EffectsManager_PoolSize() { return static_cast<int32_t>(State().pool.size()); }
// Goes through HostAlive, so callers get null instead of a pointer to a collected object.
ZMObjectBase* EffectsManager_HostInstance() { return HostAlive() ? State().host : nullptr; }

void Draw_ResetState() {
    DrawState& d = Draw_State();
    // The host's root and the pooled surfaces must be released before effectsManager is
    // overwritten below, as that state holds the only record of them used here.
    DropHost();
    FreePool();
    EffectTypes_Clear();
    d.effectsManager = DrawState::EffectsManager();
    d.parameterPrototype = DrawPrototypeHolder();
    d.filterPrototype = DrawPrototypeHolder();
    d.effectInstanceCounter = 0;
    d.text = DrawState::Text();
    // Reset field by field, so anything else in primitive keeps its value, unlike the members
    // around it that are replaced whole.
    d.primitive.kind = 0;
    d.primitive.texture = -1;
    d.primitive.hasEntry = false;
    d.primitive.entry = {};
    d.primitive.pageWidth = d.primitive.pageHeight = 0;
    d.primitive.count = 0;
    d.skeleton = DrawState::Skeleton();
}
