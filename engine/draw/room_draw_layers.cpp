// The layer walk of the Draw event and the draw-family event passes with
// their per-layer bracket (effect hooks, shader, begin and end scripts).
//
// Draw events and layer scripts may add and remove layers and elements. The
// walks therefore remember the ids of the next layer and element and, after
// any script or event ran, find them again by id before going on (an element
// only when the layers' change count says some element changed).
#include <cstring>
#include <vector>

// Rooms draw sprites, which the asset code owns.
#include "engine/assets/sprite.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/graphics/vertex_state.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/effects.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/object/instance_variables.h"
// Rooms draw through the graphics layer above them (shaders, batches, views).
#include "engine/core/window_record.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/draw/layer_draw.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/draw/room_draw.h"
#include "engine/room/sequence_element.h"
#include "engine/draw/sprite_element.h"
#include "engine/draw/tilemap_draw.h"
#include "engine/room/tilemap.h"
#include "engine/value/convert.h"
#include "engine/value/instance.h"

namespace {

constexpr uint32_t kDrawableMask = 0x100013u;
constexpr uint32_t kDrawableValue = 0x10u;
constexpr uint32_t kSequenceDrawn = 0x800000u | 0x1000000u;

bool Drawable(const CInstance* instance) { return (instance->m_instanceFlags & kDrawableMask) == kDrawableValue; }

bool Handles(const CInstance* instance, int32_t type, int32_t number) {
    return instance->m_pObject && instance->m_pObject->HasEvent(type, number);
}

void SetLayerDepth(const CLayer* layer) {
    if (Layer_DrawDepthForced()) {
        GR_SetDepth(Layer_ForcedDrawDepth());
    } else {
        GR_SetDepth(static_cast<float>(layer->depth));
    }
}

void SetRegion(VisibleRegion region) {
    RoomDraw_State().visibleRegion = region;
    GR_View_MarkFrustumDirty();
}

// The element after the current one within `layer`. When a script ran since
// it was taken and changed the rooms' elements, it is found again by id; when
// it is gone, the walk goes on after the current element if that is still
// there, else the layer's walk ends. A script that changed no element leaves
// the next one where it was taken.
struct ElementCursor {
    CRoom* room;
    CLayer* layer;
    CLayerElement* next = nullptr;
    uint64_t changes = 0;
    int32_t currentId = -1;
    int32_t nextId = -1;

    // Also asks for the element after the next one and the next one's
    // instance record, which load while the current element draws.
    void Take(CLayerElement* current) {
        changes = Layer_ElementChanges();
        currentId = current->id;
        next = current->next;
        nextId = -1;
        if (next) {
            nextId = next->id;
            __builtin_prefetch(next->next);
            if (next->type == LAYER_ELEMENT_INSTANCE)
                Instance_Prefetch(static_cast<const CLayerInstanceElement*>(next)->instance);
        }
    }
    CLayerElement* Advance(bool scriptRan) {
        if (!scriptRan || Layer_ElementChanges() == changes) return next;
        CLayer* owner = nullptr;
        if (next) {
            CLayerElement* found = Layer_FindElement(room, nextId, &owner);
            if (found && owner == layer) return found;
        }
        owner = nullptr;
        CLayerElement* current = Layer_FindElement(room, currentId, &owner);
        return current && owner == layer ? current->next : nullptr;
    }
};

// The layer ids of the walks under way (the draw state's layerWalkIds).
std::vector<int32_t>& WalkIds() { return Draw_State().layerWalkIds; }

// The layers of a pass, back to front, taken as ids when the pass starts: a
// layer destroyed by a script is skipped, the others are found again by id.
class LayerWalk {
public:
    explicit LayerWalk(CRoom* room) : m_room(room), m_begin(WalkIds().size()), m_at(m_begin) {
        for (CLayer* l = Room_LayerState(room).tail; l; l = l->prev) WalkIds().push_back(l->id);
        m_end = WalkIds().size();
    }
    ~LayerWalk() { WalkIds().resize(m_begin); }
    LayerWalk(const LayerWalk&) = delete;
    LayerWalk& operator=(const LayerWalk&) = delete;
    // The next layer; null at the end.
    CLayer* Next() {
        while (m_at < m_end) {
            if (CLayer* layer = Layer_Find(m_room, WalkIds()[m_at++])) return layer;
        }
        return nullptr;
    }

private:
    CRoom* m_room;
    size_t m_begin;
    size_t m_at;
    size_t m_end = 0;
};

bool HasScript(const RValue& v) {
    if (RValue_Kind(&v) == VALUE_OBJECT) return ZMObjectBase_IsMethod(v.obj);
    return RValue_ToInt32(&v) != -1;
}

// Opening and closing halves of the per-layer bracket; true when a script may have run.
bool OpenBracket(CLayer* layer, int32_t type, int32_t number) {
    const int32_t id = layer->id;
    if (layer->effectActive) Layer_CallEffectHook(layer, "layer_begin", type, number);
    if (layer->shaderId != -1) Layer_ApplyShader(layer->shaderId);
    const bool script = HasScript(layer->beginScript);
    Layer_RunScript(id, layer->beginScript, type, number);
    return script || layer->effectActive;
}

bool CloseBracket(CRoom* room, int32_t layerId, int32_t type, int32_t number) {
    CLayer* layer = Layer_Find(room, layerId);
    if (!layer) return false;
    const bool script = HasScript(layer->endScript);
    Layer_RunScript(layerId, layer->endScript, type, number);
    layer = Layer_Find(room, layerId);
    if (!layer) return script;
    if (layer->shaderId != -1) Shader_Bind(nullptr);
    if (layer->effectActive) Layer_CallEffectHook(layer, "layer_end", type, number);
    return script || layer->effectActive;
}

void DrawInstanceElement(RoomDrawState& state, CLayerInstanceElement* element, bool* scriptRan) {
    CInstance* instance = element->instance;
    if (!instance || !Drawable(instance) || (instance->m_instanceFlags & kSequenceDrawn) == kSequenceDrawn ||
        !instance->m_pObject)
        return;
    if (instance->m_pObject->HasEvent(EVENT_DRAW_TYPE, DRAW_EVENT_DRAW)) {
        state.drawingInstance = instance;
        Event_Perform(instance, instance, EVENT_DRAW_TYPE, DRAW_EVENT_DRAW);
        state.drawingInstance = nullptr;
        *scriptRan = true;
        return;
    }
    CSprite* sprite = Sprite_Data(instance->m_spriteIndex);
    if (sprite == nullptr) return;
    if ((instance->m_instanceFlags & 0x4000u) != 0) {
        sprite->DrawInstanceSimple(instance);
    } else {
        sprite->DrawInstance(instance);
    }
}

// Walks one visible layer's elements for the Draw event.
void DrawLayerElements(CRoom* room, CLayer* layer, bool* scriptRan) {
    RoomDrawState& state = RoomDraw_State();
    const VisibleRegion region = state.visibleRegion;
    const CullRect cull{region.left, region.top, region.right, region.bottom};
    ElementCursor cursor{room, layer};
    CLayerElement* element = layer->elementsHead;
    while (element) {
        cursor.Take(element);
        bool ran = false;
        switch (element->type) {
            case LAYER_ELEMENT_BACKGROUND:
                Layer_DrawBackground(&cull, layer, static_cast<CLayerBackgroundElement*>(element));
                break;
            case LAYER_ELEMENT_OLD_TILEMAP:
                Layer_DrawOldTiles(region, layer, static_cast<CLayerOldTilemapElement*>(element));
                break;
            case LAYER_ELEMENT_SPRITE:
                Layer_DrawSpriteElement(&cull, layer, static_cast<CLayerSpriteElement*>(element));
                break;
            case LAYER_ELEMENT_TILEMAP: {
                auto* tilemap = static_cast<CLayerTilemapElement*>(element);
                Layer_DrawTilemap(&cull, layer, tilemap, tilemap->x, tilemap->y, GR_GetDepth());
                break;
            }
            case LAYER_ELEMENT_PARTICLE:
                Layer_DrawParticle(region, layer, static_cast<CLayerParticleElement*>(element));
                break;
            case LAYER_ELEMENT_TILE: Layer_DrawTile(region, layer, static_cast<CLayerTileElement*>(element)); break;
            case LAYER_ELEMENT_SEQUENCE:
                Layer_DrawSequence(&cull, layer, static_cast<CLayerSequenceElement*>(element));
                ran = true;
                break;
            case LAYER_ELEMENT_INSTANCE: {
                auto* ie = static_cast<CLayerInstanceElement*>(element);
                if (ie->instance && (ie->instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED)) return;
                DrawInstanceElement(state, ie, &ran);
                break;
            }
            default: break;
        }
        if (ran) *scriptRan = true;
        element = cursor.Advance(ran);
    }
}

// The layers a draw-family pass walks the elements of: those holding the
// element of an instance of an object that handles the event, while such
// instances are few (a GUI event of two instances among a thousand others
// walks their layers alone). Every layer is walked while an instance waits
// to move to another object's lists (its handlers are its new object's
// already), or when the instances or their layers are many.
class HandlerLayers {
public:
    void Find(CRoom* room, int32_t type, int32_t number) {
        m_all = true;
        m_count = 0;
        if (Instance_ObjectChangeCount() > 0) return;
        const int32_t n = ObjectLists_Count(type, number);
        const int32_t* items = ObjectLists_Items(type, number);
        int32_t instances = 0;
        for (int32_t i = 0; i < n; ++i) {
            const CObject* object = Object_GetByIndex(items[i]);
            for (const CObjectInstanceNode* node = object ? object->m_instances.first : nullptr; node;
                 node = node->next) {
                if (++instances > kMostInstances) return;
                const int32_t layerId = node->instance ? Layer_GetInstanceLayerId(room, node->instance->m_id) : -1;
                if (layerId == -1 || Holds(layerId)) continue;
                if (m_count == kMostLayers) return;
                m_ids[m_count++] = layerId;
            }
        }
        m_all = false;
    }
    bool Walks(int32_t layerId) const { return m_all || Holds(layerId); }

private:
    static constexpr int32_t kMostInstances = 64;
    static constexpr int32_t kMostLayers = 8;
    bool Holds(int32_t layerId) const {
        for (int32_t i = 0; i < m_count; ++i)
            if (m_ids[i] == layerId) return true;
        return false;
    }
    bool m_all = true;
    int32_t m_count = 0;
    int32_t m_ids[kMostLayers] = {};
};

// The general pass of one draw-family event over the layers. The layers to
// walk are found again after anything ran that may have made, moved or
// changed an instance (a layer's script or effect, an event).
bool GeneralPass(CRoom* room, int32_t type, int32_t number, bool preDraw, bool clearFirst) {
    bool cleared = false;
    HandlerLayers handlers;
    bool stale = true;
    LayerWalk layers(room);
    while (CLayer* layer = layers.Next()) {
        if (layer->visible) {
            const int32_t layerId = layer->id;
            if (OpenBracket(layer, type, number)) stale = true;
            layer = Layer_Find(room, layerId);
            if (layer) {
                if (!preDraw) SetLayerDepth(layer);
                if (stale) {
                    handlers.Find(room, type, number);
                    stale = false;
                }
            }
            if (layer && handlers.Walks(layerId)) {
                ElementCursor cursor{room, layer};
                CLayerElement* element = layer->elementsHead;
                while (element && element->type == LAYER_ELEMENT_INSTANCE) {
                    cursor.Take(element);
                    bool eventRan = false;
                    CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance;
                    if (instance) {
                        if (instance->m_instanceFlags & INSTANCE_FLAG_DEACTIVATED) break;
                        if (Drawable(instance) && Handles(instance, type, number)) {
                            if (preDraw && clearFirst && !cleared) {
                                GR_Draw_Clear(0xFF000000u | (static_cast<uint32_t>(Window_GetColour()) & 0xFFFFFFu));
                                cleared = true;
                            }
                            Event_Perform(instance, instance, type, number);
                            eventRan = true;
                            stale = true;
                        }
                    }
                    element = cursor.Advance(eventRan);
                }
            }
            if (CloseBracket(room, layerId, type, number)) stale = true;
        }
    }
    return cleared;
}

// The single-handler shortcut; returns false when the general pass must run.
bool Shortcut(CRoom* room, int32_t type, int32_t number, bool preDraw, bool clearFirst, bool* cleared) {
    const int32_t n = ObjectLists_Count(type, number);
    if (n <= 0) return true;
    const int32_t* items = ObjectLists_Items(type, number);
    CInstance* candidate = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        CObject* object = Object_GetByIndex(items[i]);
        if (!object || !object->m_instances.first) continue;
        // More than one handler object, or an object with several instances
        // (a destroyed first one included): the general pass runs the live ones.
        if (n > 1 || object->m_instances.first->next) return false;
        CInstance* first = object->m_instances.first->instance;
        if (first && (first->m_instanceFlags & (INSTANCE_FLAG_DESTROYED | 0x100000u)) == 0) candidate = first;
    }
    if (!candidate) return true;
    CLayer* layer = Layer_Find(room, candidate->m_layerId);
    if (!layer || !layer->visible) return true;
    const int32_t layerId = layer->id;
    if (layer->effectActive) Layer_CallEffectHook(layer, "layer_begin", type, number);
    Layer_ApplyShader(layer->shaderId);
    Layer_RunScript(layerId, layer->beginScript, type, number);
    layer = Layer_Find(room, layerId);
    if (layer && Drawable(candidate) && Handles(candidate, type, number)) {
        if (preDraw) {
            if (clearFirst) {
                GR_Draw_Clear(0xFF000000u | (static_cast<uint32_t>(Window_GetColour()) & 0xFFFFFFu));
                *cleared = true;
            }
        } else {
            SetLayerDepth(layer);
        }
        Event_Perform(candidate, candidate, type, number);
    }
    CloseBracket(room, layerId, type, number);
    return true;
}

bool EventPass(VisibleRegion region, int32_t type, int32_t number, bool preDraw, bool clearFirst) {
    SetRegion(region);
    CRoom* room = Room_Current();
    if (!room) return false;
    bool cleared = false;
    if (!Layer_GetScriptInstance() && Shortcut(room, type, number, preDraw, clearFirst, &cleared)) return cleared;
    return GeneralPass(room, type, number, preDraw, clearFirst);
}

}  // namespace

void Room_DrawLayers() {
    CRoom* room = Room_Current();
    if (!room) return;
    LayerWalk layers(room);
    while (CLayer* layer = layers.Next()) {
        if (!layer->visible) continue;
        const int32_t layerId = layer->id;
        SetLayerDepth(layer);
        if (OpenBracket(layer, EVENT_DRAW_TYPE, DRAW_EVENT_DRAW)) layer = Layer_Find(room, layerId);
        bool ran = false;
        if (layer) DrawLayerElements(room, layer, &ran);
        CloseBracket(room, layerId, EVENT_DRAW_TYPE, DRAW_EVENT_DRAW);
    }
    VertexBuilder_Flush();
}

void Room_DrawEventPass(VisibleRegion region, int32_t type, int32_t number) {
    EventPass(region, type, number, false, false);
}

bool Room_PreDrawEventPass(VisibleRegion region, int32_t type, int32_t number, bool clearFirst) {
    return EventPass(region, type, number, true, clearFirst);
}

void Layer_RunScript(int32_t layerId, const RValue& script, int32_t type, int32_t number) {
    const bool isMethod = RValue_Kind(&script) == VALUE_OBJECT && ZMObjectBase_IsMethod(script.obj);
    int32_t index = -1;
    if (!isMethod) {
        if (RValue_Kind(&script) == VALUE_OBJECT) return;
        index = RValue_ToInt32(&script);
        if (index == -1) return;
    }
    const EventContext saved = Event_GetContext();
    Event_SetContext(EventContext{layerId, type, number});
    RValue result;
    RValue_InitUndefined(&result);
    if (isMethod) {
        CInstance* self = CameraManager_ScriptInstance();
        if (!self) {
            // No room has started the camera manager yet: the layer-script instance stands in.
            Layer_EnsureScriptInstance();
            self = Layer_GetScriptInstance();
        }
        RValue callee;
        RValue_CopyConstruct(&callee, &script);  // the script may replace the layer's value
        Method_CallValue(self, self, &result, &callee, 0, nullptr);
        RValue_FreeIfNeeded(&callee);
    } else {
        Layer_EnsureScriptInstance();
        CInstance* self = Layer_GetScriptInstance();
        if (self) {
            self->m_instanceFlags |= INSTANCE_FLAG_ON_LAYER;
            self->m_layerId = layerId;
            Script_Perform(index, self, self, 0, &result, nullptr);
            // The script instance may have been dropped by the script.
            if (Layer_GetScriptInstance() == self) {
                self->m_instanceFlags &= ~INSTANCE_FLAG_ON_LAYER;
                self->m_layerId = -1;
            }
        }
    }
    RValue_FreeIfNeeded(&result);
    Event_SetContext(saved);
}

void Layer_CallEffectHook(CLayer* layer, const char* name, int32_t type, int32_t number) {
    if (!layer || RValue_Kind(&layer->effect) != VALUE_OBJECT) return;
    const EventContext saved = Event_GetContext();
    Event_SetContext(EventContext{layer->id, type, number});
    Effect_CallLayerMethod(layer, name, layer->id);
    Event_SetContext(saved);
}

void Layer_ApplyShader(int32_t shaderIndex) {
    if (shaderIndex == -1) return;
    if (CShader* shader = Shader_GetByIndex(shaderIndex)) Shader_Bind(shader);
}
