// Fixture of the layer tests: the layer system on, fresh pools and ids, the
// test's instances (of an object whose Destroy event records them) in the
// instance-id map, and helpers that describe a room's layers and a layer's
// elements compactly.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/value/instance.h"
#include "tests/support/event_object.h"
#include "tests/support/value_fixture.h"

class LayerTest : public ValueTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new instance in the instance-id map (freed by the collector at the end).
    CInstance* MakeInstance(int32_t id, float depth = 0.0f, int32_t layerId = -1);
    // Takes the test's instances out of the instance-id map.
    void ForgetInstances();
    // A room of the room table (index returned, record in *out); the table is
    // emptied at the end.
    static int32_t AddStoredRoom(CRoom** out);
    // A room the fixture deletes at the end.
    CRoom* MakeRoom();
    // Makes `room` the current room.
    void SetCurrent(CRoom* room) {
        m_current = room;
        Room_SetCurrent(room, room != nullptr ? 0 : -1);
    }

    // "depth:id[d]" per layer in list order, d marking dynamic layers.
    static std::string Layers(CRoom* room);
    // Per element: "i<instance id>" for instance elements, "s<id>" sprites,
    // "t<id>" legacy tiles, "k<kind>:<id>" for other kinds.
    static std::string Elements(const CLayer* layer);

public:
    std::vector<int32_t> destroyed;          // ids whose Destroy event ran, in order
    std::function<void(CInstance*)> onDestroy;  // runs inside the Destroy event
    std::map<int32_t, CInstance*> instances;  // also in the instance-id map
    CRoom* m_current = nullptr;

private:
    std::vector<std::unique_ptr<CRoom>> m_rooms;
    std::optional<TestEventObject> m_destroyEvents;
};
