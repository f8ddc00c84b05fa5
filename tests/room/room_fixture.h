// Fixture of the room tests: game data files made with the writer and read
// through the real pre-scan and main pass (general header, objects, rooms
// with their layers), sprites of 0 or more with a 16 x 16 mask, objects whose handlers and creation codes are native
// functions bound through the link table, and one log of everything they ran.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/code/link_record.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"

class CInstance;
class CRoom;

// Code indices of the fixture's code table.
constexpr uint32_t kLogEventCode = 0;       // every object handler
constexpr uint32_t kRoomCreationCode = 1;   // room creation code
constexpr uint32_t kCreationCode = 2;       // instance creation code
constexpr uint32_t kPreCreateCode = 3;      // instance pre-create code

class RoomTest : public ValueTest {
public:
    using Action = std::function<void(CInstance* self)>;

protected:
    void SetUp() override;
    void TearDown() override;

    // A game file: the general header (instance ids from 100000, or from
    // the highest placed id; layer system on), the objects and the rooms, in
    // the room order given.
    struct Game {
        datafile::GeneralInfo general;
        std::vector<std::optional<datafile::ObjectRecord>> objects;
        std::vector<std::optional<datafile::RoomRecord>> rooms;
    };
    static Game NewGame();
    // Writes the game and runs the pre-scan and main pass; false with
    // DataFile_Error() set when the load failed.
    bool Load(const Game& game);
    // Loads a finished image (tests that damage the bytes).
    bool LoadBytes(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> Write(const Game& game);

    // Starts the game's first room the way the host does.
    void StartGame();
    // One frame step and the room change after it.
    void Frame();

    // An action run after the handler that `object` defined for (type,
    // subtype) logged itself (also when a descendant's instance runs it).
    void OnEvent(int32_t object, int32_t type, int32_t subtype, Action action);
    // An action of the room creation code / instance creation code.
    void OnRoomCode(std::function<void()> action);
    void OnCreationCode(Action action);

    // Log lines: "<event> <id>" for handlers (with "@<object>" when the
    // handler is an ancestor's) ("create", "precreate",
    // "gamestart", "roomstart", "roomend", "gameend", "cleanup", "step",
    // "destroy", or "ev<type>.<sub>"), "cc <id>" and "pcc <id>" for the
    // creation and pre-create codes, "room code" for the room's code.
    static std::vector<std::string>& Log();
    static std::string LogText();  // lines joined by ", "

    // Ids of the current room's active instances in list order.
    static std::vector<int32_t> ActiveIds();
    static std::vector<int32_t> ActiveIds(const CRoom* room);

private:
    CodeLinkTable m_record{};
};

// A placed instance record.
datafile::RoomInstanceRecord Placed(int32_t object, int32_t id, int32_t x = 0, int32_t y = 0);
// An object whose handlers all run the logging code.
datafile::ObjectRecord LoggingObject(const char* name, std::vector<std::pair<int32_t, int32_t>> events,
                                     int32_t parent = -1, bool persistent = false);
// A format-2 room whose one instance layer ("Instances", id 10) lists the
// placed instances.
datafile::RoomRecord NamedRoom(const char* name, std::vector<datafile::RoomInstanceRecord> instances,
                              bool persistent = false);
// An instance layer listing the given instance ids.
datafile::RoomLayerRecord InstanceLayer(const char* name, int32_t id, int32_t depth, std::vector<int32_t> ids);
