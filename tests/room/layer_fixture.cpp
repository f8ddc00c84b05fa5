/*
 * Stands in for the instance and room side of the engine, so layer code can be tested with plain
 * maps and vectors. SetUp resets the layer globals, then points the layer services at free
 * functions that find the running test through `g_test`; only one test can be active at a time.
 * Instances and rooms made by the helpers are what those services return. The two text helpers
 * turn layer and element lists into strings, so a test can compare a whole order at once.
 */
#include "tests/room/layer_fixture.h"

#include <sstream>

namespace {

LayerTest* g_test = nullptr;

CInstance* FindInstance(int32_t id) {
    auto it = g_test->instances.find(id);
    return it == g_test->instances.end() ? nullptr : it->second;
}

void ForEachInstance(bool (*visit)(CInstance*, void*), void* context) {
    // A copy: the visit may not change the map, but keep the walk safe anyway.
    std::map<int32_t, CInstance*> copy = g_test->instances;
    for (auto& [id, instance] : copy)
        if (!visit(instance, context)) return;
}

// Only logs the id and calls the hook; the instance stays in the map and can still be found.
void DestroyInstance(CInstance* instance) {
    g_test->destroyed.push_back(instance->m_id);
    if (g_test->onDestroy) g_test->onDestroy(instance);
}

CRoom* CurrentRoom() { return g_test->m_current; }

}  // namespace

void LayerTest::SetUp() {
    ValueTest::SetUp();
    g_test = this;
    Layer_ResetGlobals();
    Layer_SetSystemOn(true);
    Layer_InitPools();
    LayerServices& s = Layer_Services();
    s.findInstance = FindInstance;
    s.forEachInstance = ForEachInstance;
    s.destroyInstance = DestroyInstance;
    s.currentRoom = CurrentRoom;
    s.roomTableRecord = nullptr;
}

void LayerTest::TearDown() {
    // Rooms go first, while the services and `g_test` still answer whatever their destruction
    // calls.
    m_rooms.clear();
    Layer_ResetGlobals();
    LayerServices_Reset();
    instances.clear();
    g_test = nullptr;
    ValueTest::TearDown();
}

CInstance* LayerTest::MakeInstance(int32_t id, float depth, int32_t layerId) {
    auto* instance = new CInstance(0.0f, 0.0f, id, 0, false);
    instance->m_depth = depth;
    instance->m_layerId = layerId;
    instances[id] = instance;
    return instance;
}

CRoom* LayerTest::MakeRoom() {
    m_rooms.push_back(std::make_unique<CRoom>());
    return m_rooms.back().get();
}

// Lists depth and id in list order, with a "d" after dynamic layers: "0:1 10:2d".
std::string LayerTest::Layers(CRoom* room) {
    std::ostringstream out;
    if (!room->layers) return "";
    for (CLayer* l = Room_LayerState(room).head; l; l = l->next) {
        if (l != Room_LayerState(room).head) out << ' ';
        out << l->depth << ':' << l->id << (l->dynamic ? "d" : "");
    }
    return out.str();
}

// Instances show their instance id, other elements their element id, as in "i100001 s7".
std::string LayerTest::Elements(const CLayer* layer) {
    std::ostringstream out;
    for (const CLayerElement* e = layer->elementsHead; e; e = e->next) {
        if (e != layer->elementsHead) out << ' ';
        switch (e->type) {
            case LAYER_ELEMENT_INSTANCE: out << 'i' << static_cast<const CLayerInstanceElement*>(e)->instanceId; break;
            case LAYER_ELEMENT_SPRITE: out << 's' << e->id; break;
            case LAYER_ELEMENT_TILE: out << 't' << e->id; break;
            default: out << 'k' << e->type << ':' << e->id; break;
        }
    }
    return out.str();
}
