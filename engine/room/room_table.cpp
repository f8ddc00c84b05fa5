// The room table, the room names and order, the live rooms and the current
// room, the id counters, and adding, duplicating and assigning rooms.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/calling.h"
#include "engine/core/frame_counters.h"
#include "engine/datafile/general_settings.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/room/room_internal.h"
#include "engine/room/room_state.h"

namespace {

using RoomTables = RoomState::Tables;

// Keeps the data file's rooms and the live rooms as two separate tables inside the shared room
// record. Slots of the first are sized and filled one by one, or appended at the end by Room_Add
// and Room_Duplicate, while the play order is a list of its own that appending does not touch.
// Live rooms are owned by index in the second table. The current room is a pointer held with the
// instance lists plus an index held here, and these must be cleared before the room they describe
// is destroyed.
RoomTables& Tables() { return Room_State().tables; }

// Slot 7 gives "__newroom7". The longest int32_t takes 11 characters, so prefix and terminator
// stay well inside the 32 bytes.
std::string NewRoomName(int32_t index) {
    char text[32];
    std::snprintf(text, sizeof text, "__newroom%d", index);
    return text;
}

// The new slot is the end of names, not of rooms; rooms and named only grow if they are too short
// to hold it. Callers work out the same index beforehand for the room's name, so they must not
// change names in between.
void AppendRoom(std::unique_ptr<CRoom> room, std::string name) {
    RoomTables& t = Tables();
    const size_t index = t.names.size();
    if (t.rooms.size() <= index) t.rooms.resize(index + 1);
    if (t.named.size() <= index) t.named.resize(index + 1);
    t.rooms[index] = std::move(room);
    t.names.push_back(std::move(name));
    t.named[index] = true;
}

}  // namespace


// --- table ---------------------------------------------------------------------------------

void Room_SizeTable(int32_t count) {
    // Names already present survive the resize, but every slot is marked unnamed again until
    // Room_SetTableEntry fills it.
    RoomTables& t = Tables();
    t.rooms.resize(count);
    t.names.resize(count);
    t.named.assign(count, false);
}

// Takes ownership: with an index outside the table the room is destroyed on return. Only rooms is
// checked for range, so names and named must have the same length, as Room_SizeTable leaves them.
void Room_SetTableEntry(int32_t index, std::unique_ptr<CRoom> room, const char* name) {
    RoomTables& t = Tables();
    if (index < 0 || index >= static_cast<int32_t>(t.rooms.size())) return;
    t.rooms[index] = std::move(room);
    t.names[index] = name != nullptr ? name : "";
    t.named[index] = name != nullptr;
}

// Drops the data file's rooms only; the live rooms, the current room and its index stay, unlike in
// Room_FreeAll.
void Room_ResetAll() {
    RoomTables& t = Tables();
    t.rooms.clear();
    t.names.clear();
    t.named.clear();
    t.order.clear();
}

void Room_FreeAll() {
    RoomTables& t = Tables();
    // The instance lists point into the current room, so they are detached before any room is
    // destroyed.
    InstanceLists_SetCurrentRoom({});
    t.currentIndex = -1;
    t.runRooms.clear();
    t.rooms.clear();
    t.names.clear();
    t.named.clear();
    t.order.clear();
    Run_SetDrawnFrameCount(0);
}

// The table keeps ownership. Null means an index out of range or a slot with no room in it.
CRoom* Room_Get(int32_t room) {
    RoomTables& t = Tables();
    if (room < 0 || room >= static_cast<int32_t>(t.rooms.size())) return nullptr;
    return t.rooms[room].get();
}

bool Room_Exists(int32_t room) { return Room_Get(room) != nullptr; }
int32_t Room_Count() { return static_cast<int32_t>(Tables().rooms.size()); }

int32_t Room_CountExisting() {
    int32_t count = 0;
    for (const auto& room : Tables().rooms) count += room != nullptr;
    return count;
}

const char* Room_GetName(int32_t room) {
    if (!Room_Exists(room)) return "<undefined>";
    const RoomTables& t = Tables();
    return room < static_cast<int32_t>(t.names.size()) ? t.names[room].c_str() : "";
}

// Case-sensitive; slots without a room are skipped, and of equal names the lowest index wins.
int32_t Room_FindByName(const char* name) {
    if (name == nullptr) return -1;
    const RoomTables& t = Tables();
    for (size_t i = 0; i < t.rooms.size() && i < t.names.size(); ++i) {
        if (t.rooms[i] != nullptr && std::strcmp(t.names[i].c_str(), name) == 0) return static_cast<int32_t>(i);
    }
    return -1;
}

// --- order -------------------------------------------------------------------------------------

void Room_SetOrder(const int32_t* rooms, int32_t count) {
    // A count of zero or less empties the order.
    RoomTables& t = Tables();
    t.order.assign(rooms, rooms + (count > 0 ? count : 0));
}

bool Room_LoadOrder(const uint8_t* header, size_t length) {
    if (header == nullptr || length < 2) return false;
    const size_t at = GeneralInfo_RoomOrderOffset(header[1]);
    auto u32 = [&](size_t offset) {
        return uint32_t(header[offset]) | uint32_t(header[offset + 1]) << 8 | uint32_t(header[offset + 2]) << 16 |
               uint32_t(header[offset + 3]) << 24;
    };
    // Must come before the subtraction below, which is unsigned and would wrap if the header ended
    // before the count.
    if (at + 4 > length) return false;
    const uint32_t count = u32(at);
    // Dividing the space left avoids overflow in 4 * count. With length 100 and at 80, 16 bytes
    // remain after the count, so at most 4 rooms are accepted.
    if (count > (length - at - 4) / 4) return false;
    std::vector<int32_t> order;
    for (uint32_t i = 0; i < count; ++i) order.push_back(static_cast<int32_t>(u32(at + 4 + 4 * i)));
    // Stored only once fully read, so a failed load leaves the previous order in place. The
    // entries are not checked against the room table.
    Tables().order = std::move(order);
    return true;
}

int32_t Room_First() {
    const RoomTables& t = Tables();
    return t.order.empty() ? -1 : t.order.front();
}

int32_t Room_Last() {
    const RoomTables& t = Tables();
    return t.order.empty() ? -1 : t.order.back();
}

int32_t Room_Next(int32_t room) {
    const std::vector<int32_t>& order = Tables().order;
    if (order.size() < 2) return -1;
    // Runs from the last entry but one down to 0, as the last has no successor. With a repeated
    // room the latest match wins: in {3, 5, 3, 7} the room after 3 is 7.
    for (size_t i = order.size() - 1; i-- > 0;) {
        if (order[i] == room) return order[i + 1];
    }
    return -1;
}

int32_t Room_Previous(int32_t room) {
    const std::vector<int32_t>& order = Tables().order;
    if (order.size() < 2) return -1;
    // Starts at 1 because the first entry has no predecessor. Here the earliest match wins: in {3,
    // 5, 3, 7} the room before 3 is 5.
    for (size_t i = 1; i < order.size(); ++i) {
        if (order[i] == room) return order[i - 1];
    }
    return -1;
}

// --- adding, duplicating, assigning ------------------------------------------------------------------

int32_t Room_Add() {
    // The room joins the table but not the order, so Room_Next and Room_Previous return -1 for it
    // until the order is set again.
    const int32_t index = static_cast<int32_t>(Tables().names.size());
    auto room = std::make_unique<CRoom>();
    room->CreateOwnRecords();
    room->speed = 30;
    AppendRoom(std::move(room), NewRoomName(index));
    return index;
}

int32_t Room_Duplicate(int32_t source) {
    CRoom* from = Room_Get(source);
    if (from == nullptr) return -1;
    const int32_t index = Room_Count();
    // Names and rooms grow together from the table length.
    Tables().names.resize(index);
    // Cutting or growing names to the room count makes AppendRoom choose exactly the index
    // returned here.
    Tables().named.resize(index);
    auto room = std::make_unique<CRoom>();
    room->ownsRecords = true;
    room->CopyFrom(*from, false, false);
    AppendRoom(std::move(room), NewRoomName(index));
    return index;
}

// The copy is complete before the old record goes, so assigning a room to itself works. The slot
// keeps its name and place in the order, but pointers to the old CRoom become invalid.
bool Room_Assign(int32_t room, int32_t source) {
    CRoom* from = Room_Get(source);
    if (!Room_Exists(room) || from == nullptr) return false;
    auto copy = std::make_unique<CRoom>();
    copy->CopyFrom(*from, false, true);
    // The replaced record is freed (its live instances went with the copy).
    Tables().rooms[room] = std::move(copy);
    return true;
}

// --- ids -------------------------------------------------------------------------------------------

void Room_SetLastInstanceId(int32_t id) { Instance_SetLastId(id); }
int32_t Room_GetLastInstanceId() { return Instance_GetLastId(); }
int32_t Room_NewInstanceId() { return Instance_NextId(); }
void Room_SetLastTileId(int32_t id) { Tables().lastTileId = id; }
int32_t Room_GetLastTileId() { return Tables().lastTileId; }

// --- live rooms ------------------------------------------------------------------------------------

CRoom* Room_Current() { return InstanceLists_CurrentRoom().room; }
int32_t Room_CurrentIndex() { return Tables().currentIndex; }

void Room_SetCurrent(CRoom* room, int32_t index) {
    if (room != nullptr) {
        // Hands out the addresses of the room's own lists, so the room must stay alive until
        // another room, or none, is made current.
        InstanceLists_SetCurrentRoom({room, room, &room->activeInstances, &room->inactiveInstances});
    } else {
        InstanceLists_SetCurrentRoom({});
    }
    Tables().currentIndex = index;
}

CRoom* Room_GetRunRoom(int32_t room) {
    RoomTables& t = Tables();
    if (room < 0 || room >= static_cast<int32_t>(t.runRooms.size())) return nullptr;
    return t.runRooms[room].get();
}

void Room_SizeRunRooms(int32_t count) {
    RoomTables& t = Tables();
    // Only grows: a smaller count never destroys a live room.
    if (count > static_cast<int32_t>(t.runRooms.size())) t.runRooms.resize(count);
}

// Takes ownership of live in every case, deleting it at once for a negative index. Setting slot 4
// of a two-slot table grows it to five, with slots 2 and 3 null.
void Room_SetRunRoom(int32_t room, CRoom* live) {
    if (room < 0) {
        delete live;
        return;
    }
    Room_SizeRunRooms(room + 1);
    Tables().runRooms[room].reset(live);
}

void Room_DeleteRunRoom(int32_t room) {
    RoomTables& t = Tables();
    if (room < 0 || room >= static_cast<int32_t>(t.runRooms.size())) return;
    // Moving the room out empties its slot first, so Room_GetRunRoom already returns null for it
    // while Free runs.
    std::unique_ptr<CRoom> live = std::move(t.runRooms[room]);
    if (live) live->Free();
    // The room stays current during Free, and is detached before live goes out of scope and
    // destroys it. The current index is left as it was.
    if (live != nullptr && Room_Current() == live.get()) InstanceLists_SetCurrentRoom({});
}

void Room_DeleteAllRunRooms() {
    RoomTables& t = Tables();
    // Goes through Room_DeleteRunRoom so that each live room gets its Free call and the current
    // room is detached; clear alone would skip both.
    for (size_t i = 0; i < t.runRooms.size(); ++i) Room_DeleteRunRoom(static_cast<int32_t>(i));
    t.runRooms.clear();
}
