// Fixture of the object table, event dispatch and with-iteration tests:
// objects loaded from writer-made files through the real chunk pass, event
// handlers that are native functions bound through the link table (each run
// is logged with its event context; a test may attach an action), and a
// small stand-in room (active and deactivated lists, id table, this frame's
// object and activation changes) behind the world seam.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/code/link_record.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/object.h"
#include "engine/object/room_provider.h"
#include "engine/value/instance.h"
#include "tests/support/instance_providers.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/object_chunk.h"

// Code indexes of the logging handlers (0 .. kObjectTestHandlers-1).
constexpr int32_t kObjectTestHandlers = 8;

struct HandlerRun {
    int32_t handler;  // code index that ran
    int32_t self;     // self's instance id (-1 for no instance)
    int32_t owner;    // event_object while it ran
    int32_t type;     // event_type
    int32_t number;   // event_number
    bool operator==(const HandlerRun&) const = default;
};

struct StandInRoom {
    bool exists = true;
    bool persistent = false;
    std::vector<CInstance*> active;
    std::vector<CInstance*> inactive;
    std::vector<CInstance*> activationChanges;
};

class ObjectTableTest : public ValueTest {
public:
    using Action = std::function<void(ZMObjectBase* self, ZMObjectBase* other)>;
    using Objects = std::vector<std::optional<datafile::ObjectRecord>>;

    static std::vector<HandlerRun>& Runs();
    static std::vector<Action>& Actions();
    static StandInRoom& Room();
    // The rooms' provider answering from Room().
    static IRoomProvider* StandInRooms();

protected:

    void SetUp() override;
    void TearDown() override;

    // Writes a file (general header of `version`, strings, OBJT) and runs the
    // pre-scan and the main pass over it. False when a pass fails.
    bool Load(const Objects& objects, uint8_t version = datafile::kCurrentFormatVersion);
    // The finished bytes of such a file.
    static std::vector<uint8_t> FileBytes(const Objects& objects, uint8_t version = datafile::kCurrentFormatVersion);
    // Runs both passes over given bytes.
    bool LoadBytes(const std::vector<uint8_t>& bytes);

    // An instance of the object joined to the object's lists, the id table
    // and the room's active list.
    CInstance* NewInstance(int32_t objectIndex, int32_t id);
    // Runs after the handler logs its run.
    void OnRun(int32_t handler, Action action) { Actions()[handler] = std::move(action); }

private:
    CodeLinkTable m_record{};
    // No instance code answers the records: the tests watch the tables alone.
    InstanceProvidersScope m_instances{InstanceSide::kNone};
    ProviderScope<IRoomProvider> m_rooms{Room_SetProvider, StandInRooms()};
};
