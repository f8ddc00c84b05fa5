// CRoom: construction, clearing, the record lists, backgrounds scrolling, the
// effect-layer and sequence-element id lists, and copying a room.
#include "engine/room/room.h"

#include <algorithm>
#include <cstring>

#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_internal.h"
#include "engine/value/gc.h"
#include "engine/value/physics_provider.h"

namespace {

// Builds, empties and copies rooms. Construction and destruction both run through Clear, which
// restores the defaults and frees instances, tiles and layers. CopyFrom works in a fixed order:
// settings, layers, record lists, placed instances and tiles, then the source's live instances.
// Edits to the placed instances build a new record block and swap it in, so rooms that still share
// the old block see no change.
CRoomBackground DefaultBackground() {
    CRoomBackground b;
    b.visible = 0;
    b.foreground = 0;
    b.index = -1;
    b.x = b.y = 0.0f;
    b.htiled = b.vtiled = 1;
    b.hspeed = b.vspeed = 0.0f;
    b.xscale = b.yscale = 1.0f;
    b.blend = 0xFFFFFF;
    b.alpha = 1.0f;
    return b;
}

// Clear passes Layer_SystemOn() as the flag, so without the layer system a view keeps its camera
// id through a Clear. The surface id is kept in both cases.
void ResetView(CView& v, bool resetCamera) {
    v.visible = 0;
    v.xview = v.yview = 0.0f;
    v.wview = 640.0f;
    v.hview = 480.0f;
    v.xport = v.yport = 0;
    v.wport = 640;
    v.hport = 480;
    v.angle = 0.0f;
    v.hborder = v.vborder = 32;
    v.hspeed = v.vspeed = -1;
    v.object = -1;
    if (resetCamera) v.cameraId = -1;
}

// The old text is freed before the new one is duplicated, so `text` must not point into `field`. A
// null text leaves the field null, not empty.
void ReplaceText(char*& field, const char* text) {
    MemoryManager::Free(field);
    field = text != nullptr ? Code_StrDup(text) : nullptr;
}

RoomTile TileFromRecord(const RoomTileRecord& r) {
    RoomTile t;
    t.x = static_cast<float>(r.x);
    t.y = static_cast<float>(r.y);
    t.background = r.background;
    t.sourceLeft = r.sourceLeft;
    t.sourceTop = r.sourceTop;
    t.width = r.width;
    t.height = r.height;
    t.depth = static_cast<float>(r.depth);
    t.id = r.id;
    t.xScale = r.xScale;
    t.yScale = r.yScale;
    // The colour word splits in two: 0x80FF0000 gives blend 0xFF0000 and alpha 128 / 255, about
    // 0.5.
    t.blend = static_cast<int32_t>(r.colour & 0xFFFFFF);
    t.alpha = static_cast<float>(r.colour >> 24) / 255.0f;
    t.visible = true;
    return t;
}

}  // namespace

CRoom::CRoom() {
    for (CView& v : views) {
        v = CView{};
        // Clear does not set the surface id, and sets the camera id only with the layer system on,
        // so both get their -1 here.
        v.surfaceId = -1;
        v.cameraId = -1;
    }
    Clear();
}

CRoom::~CRoom() {
    // Clear already frees the caption, the creation code and its text and leaves them null; the
    // name and the physics world are outside its reach and are released below.
    Clear();
    MemoryManager::Free(caption);
    caption = nullptr;
    MemoryManager::Free(creationCodeText);
    creationCodeText = nullptr;
    MemoryManager::Free(name);
    name = nullptr;
    if (ownsCreationCode) delete creationCode;
    creationCode = nullptr;
    // Every room owns its physics world (a live room holds its own copy), so
    // a table room read from the file frees the one it was given.
    if (physicsWorld != nullptr) Physics_Provider().FreeWorld(physicsWorld);
    physicsWorld = nullptr;
}

// The name, the records with their two flags, and the physics world stay as they are. Keeping
// ownsRecords matters to CopyFrom, which tests it after clearing.
void CRoom::Clear() {
    MemoryManager::Free(caption);
    caption = nullptr;
    speed = 30;
    width = 640;
    height = 480;
    persistent = 0;
    colour = 0xC0C0C0;
    showColour = 1;
    for (CRoomBackground& b : backgrounds) b = DefaultBackground();
    viewsEnabled = 0;
    clearViewBackground = false;
    clearDisplayBuffer = false;
    for (CView& v : views) ResetView(v, Layer_SystemOn());
    MemoryManager::Free(creationCodeText);
    creationCodeText = nullptr;
    // Only the owner deletes the code; a copy just drops its pointer, which is why the flag is
    // tested before it is reset.
    if (ownsCreationCode) delete creationCode;
    creationCode = nullptr;
    ownsCreationCode = false;
    hasPhysicsWorld = false;
    Room_FreeActiveInstances(this);
    Room_FreeInactiveInstances(this);
    tiles.clear();
    tileCount = 0;
    instancesToCreate.clear();
    Room_DeleteLayerState(this);
    sequenceElementIds.clear();
    effectLayerIds.clear();
    // The tree is rebuilt from the current room with the queried marks cleared.
    CollisionTree_Reset();
    CollisionTree_Rebuild(true);
    CollisionTree_SetHoldsAll(false);
}

void CRoom::CreateOwnRecords() {
    records = std::make_shared<RoomRecords>();
    records->hasPlacedList = true;
    hasDataRecord = true;
    // From now on CopyFrom into this room duplicates the source's lists instead of sharing them.
    ownsRecords = true;
}

// A missing block, a missing list and an empty list all give null and a count of 0. The pointer
// reaches into the record block, so it is good only while some room still holds that block.
const RoomPlacedInstance* CRoom::PlacedInstances(int32_t* count) const {
    if (!records || !records->hasPlacedList || records->placed.empty()) {
        *count = 0;
        return nullptr;
    }
    *count = static_cast<int32_t>(records->placed.size());
    return records->placed.data();
}

int32_t CRoom::AddPlacedInstance(float x, float y, int32_t object) {
    // One new block of its own: the old records are copied into it.
    auto block = std::make_shared<RoomRecords>();
    if (records) *block = *records;
    block->hasPlacedList = true;
    RoomPlacedInstance record;
    // Positions are stored as whole numbers, cut towards zero: 12.9 becomes 12 and -3.7 becomes
    // -3.
    record.x = static_cast<int32_t>(x);
    record.y = static_cast<int32_t>(y);
    record.objectIndex = object;
    record.id = Room_NewInstanceId();
    block->placed.push_back(record);
    records = std::move(block);
    hasDataRecord = true;
    return record.id;
}

// The new block carries over the legacy tiles only; its hasPlacedList stays false, so
// PlacedInstances then reports none.
void CRoom::ClearPlacedInstances() {
    if (!records) return;
    auto block = std::make_shared<RoomRecords>();
    block->tiles = records->tiles;
    records = std::move(block);
}

// Hidden slots move too, and positions are not wrapped here: x = 10 with hspeed -4 gives 6, then
// 2, then -2.
void CRoom::ScrollBackgrounds() {
    for (CRoomBackground& b : backgrounds) {
        b.x += b.hspeed;
        b.y += b.vspeed;
    }
}

void CRoom::AddEffectLayer(int32_t layerId) {
    // An id is listed at most once, so a single RemoveEffectLayer is enough to take it out.
    if (std::find(effectLayerIds.begin(), effectLayerIds.end(), layerId) == effectLayerIds.end())
        effectLayerIds.push_back(layerId);
}

// The last id fills the gap, which avoids shifting but changes the order: removing 4 from 4, 7, 9
// leaves 9, 7.
void CRoom::RemoveEffectLayer(int32_t layerId) {
    auto it = std::find(effectLayerIds.begin(), effectLayerIds.end(), layerId);
    if (it == effectLayerIds.end()) return;
    *it = effectLayerIds.back();
    effectLayerIds.pop_back();
}

// Uses the same swap with the last id. AddSequenceElementId does not check for duplicates, and one
// call here removes one entry, so an id added twice must be removed twice.
void CRoom::RemoveSequenceElementId(int32_t id) {
    auto it = std::find(sequenceElementIds.begin(), sequenceElementIds.end(), id);
    if (it == sequenceElementIds.end()) return;
    *it = sequenceElementIds.back();
    sequenceElementIds.pop_back();
}

// --- copying -------------------------------------------------------------------------

namespace {

void CopySettings(CRoom& dst, const CRoom& src) {
    ReplaceText(dst.caption, src.caption);
    ReplaceText(dst.creationCodeText, src.creationCodeText);
    dst.width = src.width;
    dst.height = src.height;
    dst.speed = src.speed;
    dst.persistent = src.persistent;
    dst.colour = src.colour;
    dst.showColour = src.showColour;
    dst.hasPhysicsWorld = src.hasPhysicsWorld;
    dst.gravityX = src.gravityX;
    dst.gravityY = src.gravityY;
    dst.pixelsToMetres = src.pixelsToMetres;
    // Code this room owned must go before the pointer is replaced. The copy then only borrows the
    // source's code, so the owner has to outlive the copy's use of it.
    if (dst.ownsCreationCode) delete dst.creationCode;
    dst.creationCode = src.creationCode;  // shared
    dst.ownsCreationCode = false;
    dst.formatLevel = src.formatLevel;
    for (int32_t i = 0; i < ROOM_BACKGROUND_COUNT; ++i) dst.backgrounds[i] = src.backgrounds[i];
    dst.viewsEnabled = src.viewsEnabled;
    dst.clearViewBackground = src.clearViewBackground;
    dst.clearDisplayBuffer = src.clearDisplayBuffer;
    for (int32_t i = 0; i < ROOM_VIEW_COUNT; ++i) {
        // The whole view is overwritten below, so the target's own surface and camera ids are set
        // aside and put back.
        const int32_t surface = dst.views[i].surfaceId;
        const int32_t camera = dst.views[i].cameraId;
        dst.views[i] = src.views[i];
        dst.views[i].surfaceId = surface;
        dst.views[i].cameraId = camera;
        if (Layer_SystemOn()) {
            // With the layer system on, each room gets its own copy of the source view's camera,
            // so moving one does not move the other; a negative id means no camera.
            dst.views[i].cameraId = src.views[i].cameraId >= 0 ? Camera_CopyForRoom(src.views[i].cameraId) : -1;
        }
    }
    if (src.physicsWorld != nullptr) dst.physicsWorld = Physics_Provider().CopyWorld(src.physicsWorld);
}

// Creates the source's placed instances in `dst` (no event runs).
void Instantiate(CRoom& dst, const CRoom& src) {
    // The records must not be null here; CopyFrom checks that before calling.
    const RoomRecords* records = src.records.get();
    dst.tileCount = static_cast<int32_t>(records->tiles.size());
    int32_t count = 0;
    const RoomPlacedInstance* placed = src.PlacedInstances(&count);
    dst.instancesToCreate.clear();
    dst.instancesToCreate.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        const RoomPlacedInstance& r = placed[i];
        // Records without an object make nothing, and an id that is already carried is skipped so
        // that it is not placed a second time.
        if (r.objectIndex < 0 || Room_IsIdCarried(r.id)) continue;
        CInstance* instance = Room_PlacePlacedInstance(&dst, r);
        // Only ids that really produced an instance are listed, in record order, so the list can
        // be shorter than the placed list.
        if (instance != nullptr) dst.instancesToCreate.push_back(r.id);
    }
    dst.tiles.clear();
    dst.tiles.reserve(records->tiles.size());
    // Tiles are made afresh from the records, so changes made to the source's own tile list do not
    // reach this copy.
    for (const RoomTileRecord& t : records->tiles) dst.tiles.push_back(TileFromRecord(t));
}

}  // namespace

void CRoom::CopyFrom(const CRoom& source, bool clearFirst, bool instantiate) {
    if (clearFirst) Clear();
    CopySettings(*this, source);
    CRoom_CopyLayers(this, const_cast<CRoom*>(&source));
    // This tests the target's flag, not the source's: an owning room gets separate lists that can
    // differ from the source later, while any other room shares the source's block.
    if (ownsRecords) {
        records = std::make_shared<RoomRecords>();
        records->hasPlacedList = true;
        if (source.records) {
            records->placed = source.records->placed;
            records->tiles = source.records->tiles;
        }
        hasDataRecord = true;
        tileCount = static_cast<int32_t>(records->tiles.size());
    } else {
        records = source.records;
        hasDataRecord = source.hasDataRecord;
    }
    if (instantiate && source.hasDataRecord && source.records) {
        Instantiate(*this, source);
    } else if (!ownsRecords) {
        tiles = source.tiles;
    }
    // Live instances of the source are copied as well.
    for (CInstance* i = source.activeInstances.head; i != nullptr; i = i->m_pRoomNext)
        Room_CopyLiveInstance(this, i, true);
    // The last argument keeps the two kinds apart: true for the active list, false for the
    // inactive one.
    for (CInstance* i = source.inactiveInstances.head; i != nullptr; i = i->m_pRoomNext)
        Room_CopyLiveInstance(this, i, false);
}
