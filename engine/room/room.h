// Rooms: the room record CRoom, the room table (rooms as the data file and
// the game code define them, never played), the live rooms being played
// (one live copy per room index), the room order, the id counters, and the
// ROOM chunk loader.
//
// A room is named by its index everywhere. Entering a room plays a live copy
// of the table room in the run-room table at the same index; a persistent
// room keeps its live copy between visits (room_lifecycle.h).
//
// Placed-instance and legacy tile records are copied out of the data file at
// load (code indices resolved to room-code slots once) and shared between a
// table room and the live copies made from it; a room that owns its records
// (room_duplicate) has copies of its own. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/code/game_variables.h"
#include "engine/object/instance_lists.h"

class CCode;
class CInstance;
class CPhysicsWorld;
class IRoomProvider;
struct RoomLayerState;

// A legacy background slot and a view slot are the records the room
// variables read and write.
using CRoomBackground = LegacyBackground;
using CView = LegacyView;

constexpr int32_t ROOM_BACKGROUND_COUNT = 8;
constexpr int32_t ROOM_VIEW_COUNT = 8;

// One instance placed by the designer (48 bytes, the data file's layout).
// The two code fields hold room-code slots (Code_GetByIndex), -1 for none.
struct RoomPlacedInstance {
    int32_t x = 0;
    int32_t y = 0;
    int32_t objectIndex = -1;  // negative: makes no instance
    int32_t id = 0;
    int32_t creationCode = -1;
    float xScale = 1.0f;
    float yScale = 1.0f;
    float imageSpeed = 1.0f;
    int32_t imageIndex = 0;
    uint32_t colour = 0xFFFFFFFFu;  // low 24 bits blend, high 8 bits alpha
    float angle = 0.0f;
    int32_t preCreateCode = -1;
};
static_assert(sizeof(RoomPlacedInstance) == 48);

// A legacy tile record (48 bytes, the data file's layout).
struct RoomTileRecord {
    int32_t x = 0, y = 0;
    int32_t background = -1;
    int32_t sourceLeft = 0, sourceTop = 0, width = 0, height = 0;
    int32_t depth = 0;
    int32_t id = 0;
    float xScale = 1.0f, yScale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
};
static_assert(sizeof(RoomTileRecord) == 48);

// A legacy tile of a room.
struct RoomTile {
    float x = 0, y = 0;
    int32_t background = -1;
    int32_t sourceLeft = 0, sourceTop = 0, width = 0, height = 0;
    float depth = 0;
    int32_t id = 0;
    float xScale = 1, yScale = 1;
    int32_t blend = 0xFFFFFF;
    float alpha = 1;
    bool visible = true;
};

// The record lists a room refers to. Shared between a room and the copies
// that do not own their records.
struct RoomRecords {
    std::vector<RoomPlacedInstance> placed;
    std::vector<RoomTileRecord> tiles;
    bool hasPlacedList = false;  // false: the room has no placed-instance list
};

// The room record. Its caption, size, persistence, colour, views switch and
// the eight background and view slots are the LegacyRoomFields the room
// variables work on.
class CRoom : public LegacyRoomFields {
public:
    CRoom();
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    // Back to the defaults: frees the instances, tiles, the creation list,
    // the layers and elements.
    void Clear();
    // Makes this room a copy of `source` (room_lifecycle: entering a room;
    // room_assign; room_duplicate). `instantiate` creates the placed
    // instances (no event runs).
    void CopyFrom(const CRoom& source, bool clearFirst, bool instantiate);
    // A room made at run time: a record list of its own, empty lists.
    void CreateOwnRecords();
    // Appends a placed instance; returns its new id.
    int32_t AddPlacedInstance(float x, float y, int32_t object);
    void ClearPlacedInstances();
    // Frees everything the room owns (with the layer system: Clean Up
    // events for the instances that are not carried on).
    void Free();
    // Moves the eight backgrounds by their speeds.
    void ScrollBackgrounds();

    void AddEffectLayer(int32_t layerId);
    void RemoveEffectLayer(int32_t layerId);
    void ClearEffectLayers() { effectLayerIds.clear(); }
    void AddSequenceElementId(int32_t id) { sequenceElementIds.push_back(id); }
    void RemoveSequenceElementId(int32_t id);

    const RoomPlacedInstance* PlacedInstances(int32_t* count) const;

    int32_t speed = 30;
    bool clearViewBackground = false;
    bool clearDisplayBuffer = false;
    char* creationCodeText = nullptr;  // memory-manager text or null
    CCode* creationCode = nullptr;     // shared by all copies; owned by the table room loaded from the file
    bool ownsCreationCode = false;
    bool hasPhysicsWorld = false;
    int32_t gravityX = 0, gravityY = 0;
    float pixelsToMetres = 0.0f;
    CInstanceList activeInstances;
    CInstanceList inactiveInstances;
    std::vector<int32_t> instancesToCreate;
    bool hasDataRecord = false;        // from the data file or made at run time
    std::shared_ptr<RoomRecords> records;
    CPhysicsWorld* physicsWorld = nullptr;
    int32_t tileCount = 0;
    std::vector<RoomTile> tiles;
    char* name = nullptr;              // memory-manager text
    bool ownsRecords = false;
    // The layers and elements; made, copied and freed by the layer code.
    RoomLayerState* layers = nullptr;
    std::vector<int32_t> sequenceElementIds;
    std::vector<int32_t> effectLayerIds;
    // Format level of the data record (flags word >> 16): 2 layers, 3 sequences.
    int32_t formatLevel = 0;
};

// --- room table ---------------------------------------------------------------------
// ROOM chunk (main pass). False with a message naming the room on bad data.
bool Room_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
// Room order from the general header body (by format version).
bool Room_LoadOrder(const uint8_t* header, size_t length);
void Room_SetOrder(const int32_t* rooms, int32_t count);
// Start of a data-file load: every table room deleted, names and order emptied.
void Room_ResetAll();
// Shut-down: live rooms and table rooms deleted, order freed, frame counter 0.
void Room_FreeAll();

CRoom* Room_Get(int32_t room);            // table room; null when none
bool Room_Exists(int32_t room);
int32_t Room_Count();
int32_t Room_CountExisting();
const char* Room_GetName(int32_t room);   // "<undefined>" when none
int32_t Room_FindByName(const char* name);
int32_t Room_First();
int32_t Room_Last();
int32_t Room_Next(int32_t room);
int32_t Room_Previous(int32_t room);
int32_t Room_Add();
int32_t Room_Duplicate(int32_t room);
bool Room_Assign(int32_t room, int32_t source);

// Id counters: a new instance id is the last id plus one.
void Room_SetLastInstanceId(int32_t id);
int32_t Room_GetLastInstanceId();
int32_t Room_NewInstanceId();
void Room_SetLastTileId(int32_t id);
int32_t Room_GetLastTileId();

// --- live rooms ---------------------------------------------------------------------
CRoom* Room_Current();                     // null when no room is being played
int32_t Room_CurrentIndex();               // -1 when none
void Room_SetCurrent(CRoom* room, int32_t index);
CRoom* Room_GetRunRoom(int32_t room);      // live copy or null
// Grows the run-room table to cover `count` rooms.
void Room_SizeRunRooms(int32_t count);
void Room_SetRunRoom(int32_t room, CRoom* live);  // takes ownership
void Room_DeleteRunRoom(int32_t room);
void Room_DeleteAllRunRooms();

// Registers the ROOM loader, the room builtins and the frame and lifecycle
// hooks of the host (room start, end, removal, scrolling, variables).
void Room_Install();
// The rooms' own provider (what Room_Install installs).
IRoomProvider& Room_EngineProvider();

// Builtins of this file (room_add ... room_set_width).
void Room_RegisterBuiltins();
