/*
 * Sets up and tears down the state that layer tests share, and turns layer and element lists into
 * short strings that one expectation can compare. SetUp resets the room globals, switches the
 * layer system on, makes the pools and installs a Destroy handler that records ids before it calls
 * the test's own hook. Instances made here go into the test's map and the instance-id map, so that
 * teardown can find them and take them out of the latter.
 */
#include "tests/room/layer/layer_fixture.h"

#include <sstream>

#include "engine/code/script_events.h"
#include "engine/object/instance.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_state.h"

void LayerTest::SetUp() {
    ValueTest::SetUp();
    Room_ResetState();
    Layer_SetSystemOn(true);
    Layer_InitPools();
    m_destroyEvents.emplace(std::initializer_list<std::pair<int32_t, int32_t>>{{EVENT_DESTROY, 0}});
    m_destroyEvents->onEvent = [this](CInstance* instance, int32_t, int32_t) {
        destroyed.push_back(instance->m_id);
        if (onDestroy) onDestroy(instance);
    };
}

void LayerTest::TearDown() {
    // The current room may be one that m_rooms owns, so it is unset before the rooms are deleted.
    SetCurrent(nullptr);
    m_rooms.clear();
    Room_ResetState();
    ForgetInstances();
    RoomInstances_Reset();
    m_destroyEvents.reset();
    ValueTest::TearDown();
}

CInstance* LayerTest::MakeInstance(int32_t id, float depth, int32_t layerId) {
    auto* instance = new CInstance(0.0f, 0.0f, id, 0, false);
    instance->m_depth = depth;
    instance->m_layerId = layerId;
    // Looking up a new id inserts a null entry, which skips the removal. For a repeated id the
    // older instance leaves the id map first, so that the id names one instance.
    if (CInstance* before = instances[id]) InstanceHash_Remove(before);
    instances[id] = instance;
    InstanceHash_Add(instance);
    return instance;
}

void LayerTest::ForgetInstances() {
    for (auto& [id, instance] : instances) InstanceHash_Remove(instance);
    instances.clear();
}

int32_t LayerTest::AddStoredRoom(CRoom** out) {
    const int32_t index = Room_Add();
    *out = Room_Get(index);
    return index;
}

CRoom* LayerTest::MakeRoom() {
    m_rooms.push_back(std::make_unique<CRoom>());
    return m_rooms.back().get();
}

std::string LayerTest::Layers(CRoom* room) {
    std::ostringstream out;
    if (!room->layers) return "";
    for (CLayer* l = Room_LayerState(room).head; l; l = l->next) {
        if (l != Room_LayerState(room).head) out << ' ';
        out << l->depth << ':' << l->id << (l->dynamic ? "d" : "");
    }
    return out.str();
}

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
