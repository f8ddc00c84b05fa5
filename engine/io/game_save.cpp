// Saved games (see game_save.h).
#include "engine/io/game_save.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/game_variables.h"
#include "engine/code/globals.h"
#include "engine/core/console.h"
#include "engine/core/debugger_message.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/core/frame_counters.h"
#include "engine/core/frame_settings.h"
#include "engine/core/room_change.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/camera_save.h"
#include "engine/file/file_bytes.h"
#include "engine/input/virtual_keys.h"
#include "engine/io/globals_save.h"
#include "engine/io/room_save.h"
#include "engine/file/saved_stream.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/io/io_state.h"
#include "engine/room/room_instances.h"
#include "engine/room/view_mapping.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

// Writes the running game into a buffer as one snapshot and rebuilds the game from it. The
// snapshot runs in a fixed order: header, global variables, cameras, rooms, virtual keys; saving
// and loading must follow it step by step, since the items are found by position alone. Saving
// happens at once, to a file or a script buffer. Loading takes two steps: a queue call stores the
// buffer in IoState, and Game_LoadQueued later takes it out and applies it. One load can wait at a
// time.
constexpr int32_t kTag = 852;
// Stands for a null caption, so that null and an empty caption remain distinct after loading.
constexpr char kMissingText[] = "\x04";

using LoadQueue = IoState::LoadQueue;

LoadQueue& Queue() { return Io_State().loadQueue; }

void DebuggerMessage(const char* text) {
    Core_DebuggerMessage(DEBUGGER_MESSAGE_FLOW, "%s", text);
}

void WriteCaption(SavedWriter& w, const RefString* caption) {
    w.Text(caption != nullptr && caption->Text() != nullptr ? caption->Text() : kMissingText);
}

// A saved caption; the missing-text mark comes back as no caption.
RefString* ReadCaption(SavedReader& r) {
    // The text belongs to this function and is freed on both paths; the returned caption belongs
    // to the caller.
    char* text = r.Text();
    RefString* caption = text != nullptr && std::strcmp(text, kMissingText) != 0 ? RefString::Create(text) : nullptr;
    MemoryManager::Free(text);
    return caption;
}

// Takes over the caller's reference and releases the one the slot held, so the caller must not
// release caption afterwards.
void ReplaceCaption(RefString*& slot, RefString* caption) {
    RefString::Release(slot);
    slot = caption;
}

// The indices of the live rooms whose physics world a saved game leaves out.
std::vector<int32_t> PhysicsRooms() {
    std::vector<int32_t> rooms;
    const int32_t slots = Room_Count();
    for (int32_t room = 0; room < slots; ++room) {
        const CRoom* live = Room_GetRunRoom(room);
        if (live != nullptr && Room_HasPhysics(live)) rooms.push_back(room);
    }
    return rooms;
}

// Says what the saved game left out: a debug-console line per room with a
// physics world, then the runtime error. It comes after the save is written,
// so that an error a script catches never costs the save.
void ReportPhysicsNotSaved(const std::vector<int32_t>& rooms) {
    if (rooms.empty()) return;
    for (int32_t room : rooms) {
        DebugConsole->Output("game_save: the physics world of room %s is not saved\n", Room_GetName(room));
    }
    ReportError("ERROR: game_save unavailable for rooms using physics");
}

// ReadHeader takes these items back in the same order and width, so a change here needs the same
// change there. Flags are stored as 0 or 1.
void WriteHeader(SavedWriter& w) {
    const GameVariableState& g = GameVariables_State();
    w.I32(kTag);
    w.I32(g.gameId);
    w.I32(Room_CurrentIndex());
    w.I32(Run_GetNewRoom());
    w.I32(g.transitionKind);
    w.I32(g.score);
    w.I32(g.showScore != 0 ? 1 : 0);
    w.I32(g.showScoreSetByGame ? 1 : 0);
    WriteCaption(w, g.captionScore);
    w.I32(g.lives);
    w.I32(g.showLives != 0 ? 1 : 0);
    WriteCaption(w, g.captionLives);
    w.F64(g.health);
    w.I32(g.showHealth != 0 ? 1 : 0);
    WriteCaption(w, g.captionHealth);
    w.I32(g.cursorSprite);
    w.I32(Run_DrawnFrameCount());
    w.I32(Run_FrameSettings().automaticDrawing ? 1 : 0);
}

// Header items after the tag; false when cut short.
bool ReadHeader(SavedReader& r, int32_t* currentRoom) {
    GameVariableState& g = GameVariables_State();
    g.gameId = r.I32();
    *currentRoom = r.I32();
    const int32_t roomChange = r.I32();
    const int32_t transition = r.I32();
    const int32_t score = r.I32();
    const bool showScore = r.I32() != 0;
    const bool showScoreSet = r.I32() != 0;
    RefString* captionScore = ReadCaption(r);
    const int32_t lives = r.I32();
    const bool showLives = r.I32() != 0;
    RefString* captionLives = ReadCaption(r);
    const double health = r.F64();
    const bool showHealth = r.I32() != 0;
    RefString* captionHealth = ReadCaption(r);
    const int32_t cursor = r.I32();
    const int32_t drawnFrames = r.I32();
    const bool automaticDrawing = r.I32() != 0;
    // The items held in locals are applied only after the reader proves good. On a short buffer
    // the captions just created must be released, since no slot has taken them over.
    if (!r.ok) {
        for (RefString* caption : {captionScore, captionLives, captionHealth}) RefString::Release(caption);
        return false;
    }
    Run_SetNewRoom(roomChange);
    g.transitionKind = transition;
    g.score = score;
    g.showScore = showScore;
    g.showScoreSetByGame = showScoreSet;
    ReplaceCaption(g.captionScore, captionScore);
    g.lives = lives;
    g.showLives = showLives;
    ReplaceCaption(g.captionLives, captionLives);
    g.health = health;
    g.showHealth = showHealth;
    ReplaceCaption(g.captionHealth, captionHealth);
    g.cursorSprite = cursor;
    Run_SetDrawnFrameCount(drawnFrames);
    Run_FrameSettings().automaticDrawing = automaticDrawing;
    return true;
}

// Takes every instance of the current room out of its layer, the id table and
// the roots; instances left in the table are dropped from it too.
void ReleaseCurrentInstances() {
    if (CRoom* room = Room_Current()) {
        Room_FreeActiveInstances(room);
        Room_FreeInactiveInstances(room);
    }
    Object_ClearAllInstanceLists();
    std::vector<CInstance*> left;
    // Pointers are gathered first and removed afterwards, so the table does not change while it is
    // being walked. Returning true keeps the walk going.
    InstanceHash_ForEach(
        [](CInstance* instance, void* context) {
            static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
            return true;
        },
        &left);
    for (CInstance* instance : left) {
        InstanceHash_Remove(instance);
        GC_RemoveRoot(instance);
    }
}

bool ReadRooms(SavedReader& r, int32_t currentIndex) {
    // The old instances go first, while their room still exists; the loop below deletes the rooms.
    ReleaseCurrentInstances();
    const int32_t slots = r.Count(4);  // a present flag each
    const int32_t lastInstanceId = r.I32();
    const int32_t lastTileId = r.I32();
    if (!r.ok) return false;
    Room_SetLastInstanceId(lastInstanceId);
    Instance_SetLastId(lastInstanceId);
    Room_SetLastTileId(lastTileId);
    Room_SizeRunRooms(slots);
    // The old current room is about to be deleted, so the current pointer is cleared before it
    // could dangle.
    Room_SetCurrent(nullptr, -1);
    for (int32_t slot = 0; slot < slots; ++slot) {
        if (CRoom* live = Room_GetRunRoom(slot); live != nullptr && Layer_SystemOn()) {
            // The saved cameras are already loaded at this point, so the ids in the old views
            // predate them; they are cleared before the room is deleted.
            for (CView& view : live->views) view.cameraId = -1;
        }
        Room_DeleteRunRoom(slot);
        // An unset flag means an empty slot, but a cut-short buffer can look the same, so r.ok
        // decides between skipping and failing.
        if (!r.Flag()) {
            if (!r.ok) return false;
            continue;
        }
        auto room = std::make_unique<CRoom>();
        CRoom* loaded = room.get();
        // The room table takes the room over before loading starts, so a failed load below does
        // not leak it.
        Room_SetRunRoom(slot, room.release());
        // The saved current room is made current before its contents are read, not after.
        if (slot == currentIndex) Room_SetCurrent(loaded, slot);
        if (!Room_LoadFromBuffer(loaded, r.Buffer(), slot == currentIndex)) return false;
    }
    // Looked up again because the saved index may name an empty slot. In that case the load still
    // succeeds, with no current room.
    CRoom* current = Room_GetRunRoom(currentIndex);
    Room_SetCurrent(current, current != nullptr ? currentIndex : -1);
    if (current == nullptr) return true;
    Room_FitRenderSize();
    // Instances of a room that was not loaded as the current one join the
    // table here. The test is by instance, not by id: a snapshot may give two
    // instances one id (or a negative one), and an instance entered twice
    // would keep an entry after leaving the room, pointing at it once freed.
    for (CInstance* i = current->activeInstances.head; i != nullptr; i = i->m_pRoomNext) {
        if (InstanceHash_Contains(i)) continue;
        InstanceHash_Add(i);
        CollisionTree_AddInstance(i);
        Layer_AddInstance(current, i);
    }
    CollisionTree_Rebuild(true);
    return true;
}

// The whole snapshot from the buffer's position, and the debugger's message.
void WriteSnapshot(IBuffer* buffer) {
    SavedWriter w(buffer);
    WriteHeader(w);
    Variable_Global_Save(buffer);
    CameraManager_SaveToBuffer(buffer);
    const int32_t slots = Room_Count();
    w.I32(slots);
    w.I32(Room_GetLastInstanceId());
    w.I32(Room_GetLastTileId());
    for (int32_t room = 0; room < slots; ++room) {
        CRoom* live = Room_GetRunRoom(room);
        w.Flag(live != nullptr);
        if (live != nullptr) Room_SaveToBuffer(live, buffer);
    }
    VirtualKeys_Save(buffer);
    DebuggerMessage("Save game");
}

}  // namespace

// Writes from the buffer's current position, while Game_LoadFromBuffer starts at 0; a snapshot
// meant for loading therefore has to begin at the start of the buffer.
bool Game_SaveToBuffer(IBuffer* buffer) {
    if (buffer == nullptr) return false;
    const std::vector<int32_t> physics = PhysicsRooms();
    WriteSnapshot(buffer);
    ReportPhysicsNotSaved(physics);
    return true;
}

bool Game_Save(const char* name) {
    std::string path;
    if (name == nullptr || !OSFile_MapSave(name, &path)) return false;
    IBuffer buffer(131072, BUFFER_GROW, 1);
    const std::vector<int32_t> physics = PhysicsRooms();
    WriteSnapshot(&buffer);
    // Writes m_position bytes, the part the snapshot filled, rather than the full allocation. The
    // outcome is kept in written because the physics report follows.
    const bool written = File_WriteAtomically(path, buffer.m_data, static_cast<size_t>(buffer.m_position));
    ReportPhysicsNotSaved(physics);
    return written;
}

bool Game_SaveBuffer(int32_t bufferIndex) {
    IBuffer* buffer = Buffer_Get(bufferIndex);
    return buffer != nullptr && Game_SaveToBuffer(buffer);
}

bool Game_IsLoadQueued() { return Queue().buffer != nullptr; }

void Game_QueueLoad(const char* name) {
    if (name == nullptr) {
        DebugConsole->Output("WARNING: Game load failed, null filename passed\n");
        return;
    }
    std::string path;
    // A file in the save area wins over one of the same name in the bundle. If neither exists,
    // path stays empty and the warning below is given.
    if (OSFile_SaveExists(name)) OSFile_MapSave(name, &path);
    else if (OSFile_BundleExists(name)) OSFile_MapBundle(name, &path);
    std::vector<uint8_t> bytes;
    if (path.empty() || !File_ReadBytes(path, &bytes)) {
        DebugConsole->Output("WARNING: Game load failed, %s not found\n", path.c_str());
        return;
    }
    if (Game_IsLoadQueued()) {
        DebugConsole->Output("WARNING: Load game being ignored due to load game already queued\n");
        return;
    }
    auto buffer = std::make_unique<IBuffer>(static_cast<int32_t>(bytes.size()), BUFFER_GROW, 1);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(buffer->m_data, bytes.data(), bytes.size());
    // The copy bypassed the buffer's own write functions, so the used size has to be set by hand.
    buffer->m_usedSize = static_cast<int32_t>(bytes.size());
    // The raw pointer marks a load as queued; owned only keeps the file's buffer alive. It is read
    // before the move, which empties the local pointer.
    Queue().buffer = buffer.get();
    Queue().owned = std::move(buffer);
    DebuggerMessage("Load game");
}

bool Game_QueueLoadBuffer(int32_t bufferIndex) {
    if (Game_IsLoadQueued()) {
        DebugConsole->Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) {
        DebugConsole->Output("WARNING: No buffer available for %d\n", static_cast<int>(bufferIndex));
        return false;
    }
    // The queue merely borrows this buffer and leaves owned empty, so the buffer must still exist
    // when Game_LoadQueued runs.
    Queue().buffer = buffer;
    DebuggerMessage("Load game");
    return true;
}

// The tag is checked before anything changes, so foreign data is turned away with the game intact.
// Later stages apply their data as they go, so false from one of them can leave the game partly
// replaced.
bool Game_LoadFromBuffer(IBuffer* buffer) {
    buffer->Seek(0);
    SavedReader r(buffer);
    if (r.I32() != kTag) return false;
    int32_t currentRoom = -1;
    if (!ReadHeader(r, &currentRoom)) return false;
    if (!Variable_Global_Load(buffer)) return false;
    if (!CameraManager_LoadFromBuffer(buffer)) return false;
    if (!ReadRooms(r, currentRoom)) return false;
    return VirtualKeys_Load(buffer);
}

bool Game_LoadQueued() {
    if (!Game_IsLoadQueued()) return false;
    IBuffer* buffer = Queue().buffer;
    // The queue is emptied before loading, so a failed load is not tried again and a new one can
    // be queued. The local pointer keeps a file's buffer alive until the load returns.
    std::unique_ptr<IBuffer> owned = std::move(Queue().owned);
    Queue().buffer = nullptr;
    return Game_LoadFromBuffer(buffer);
}

// Drops a waiting load. A buffer read from a file is freed, while a borrowed script buffer is only
// forgotten.
void GameSave_Reset() {
    Queue().owned.reset();
    Queue().buffer = nullptr;
}
