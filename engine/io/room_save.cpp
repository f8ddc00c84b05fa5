// Saved room records (see room_save.h).
#include "engine/io/room_save.h"

#include <cstring>

#include "engine/core/error.h"
#include "engine/io/instance_save.h"
#include "engine/io/layer_save.h"
#include "engine/file/saved_stream.h"
#include "engine/memory/memory_manager.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/gc.h"

namespace {

// A missing text is saved as this one-character text.
constexpr char kMissingText[] = "\x04";
// Smallest saved sizes, for checking counts against the bytes that remain.
constexpr int32_t kTileBytes = 56;
constexpr int32_t kLayerBytes = 40;
constexpr int32_t kInstanceBytes = 184;

// Null is written as the mark rather than as empty text, so ReadText can tell the two apart.
void WriteText(SavedWriter& w, const char* text) { w.Text(text != nullptr ? text : kMissingText); }

// A saved text as a memory-manager text; the missing-text mark comes back as
// no text at all.
char* ReadText(SavedReader& r) {
    char* text = r.Text();
    if (text != nullptr && std::strcmp(text, kMissingText) == 0) {
        // The mark was allocated like any other text, so it is released here; the caller gets just
        // null.
        MemoryManager::Free(text);
        return nullptr;
    }
    return text;
}

// The order of these calls is the format. ReadBackground takes the values back by position, so a
// field added, removed or moved here needs the same change there, or everything after it in the
// record is misread.
void WriteBackground(SavedWriter& w, const CRoomBackground& b) {
    w.Flag(b.visible != 0);
    w.Flag(b.foreground != 0);
    w.I32(b.index);
    w.F32(b.x);
    w.F32(b.y);
    w.Flag(b.htiled != 0);
    w.Flag(b.vtiled != 0);
    w.F32(b.hspeed);
    w.F32(b.vspeed);
    w.F32(b.xscale);
    w.F32(b.yscale);
    w.I32(b.blend);
    w.F32(b.alpha);
}

void ReadBackground(SavedReader& r, CRoomBackground& b) {
    b.visible = r.Flag();
    b.foreground = r.Flag();
    b.index = r.I32();
    b.x = r.F32();
    b.y = r.F32();
    b.htiled = r.Flag();
    b.vtiled = r.Flag();
    b.hspeed = r.F32();
    b.vspeed = r.F32();
    b.xscale = r.F32();
    b.yscale = r.F32();
    b.blend = r.I32();
    b.alpha = r.F32();
}

void WriteView(SavedWriter& w, const CView& v) {
    w.Flag(v.visible != 0);
    // View positions and sizes are floats in memory but are saved as whole numbers, cut towards
    // zero: 10.75 comes back as 10.
    for (float f : {v.xview, v.yview, v.wview, v.hview}) w.I32(static_cast<int32_t>(f));
    for (int32_t i : {v.xport, v.yport, v.wport, v.hport}) w.I32(i);
    w.F32(v.angle);
    for (int32_t i : {v.hborder, v.vborder, v.hspeed, v.vspeed, v.object, v.surfaceId, v.cameraId}) w.I32(i);
}

void ReadView(SavedReader& r, CView& v) {
    v.visible = r.Flag();
    for (float* f : {&v.xview, &v.yview, &v.wview, &v.hview}) *f = static_cast<float>(r.I32());
    for (int32_t* i : {&v.xport, &v.yport, &v.wport, &v.hport}) *i = r.I32();
    v.angle = r.F32();
    for (int32_t* i : {&v.hborder, &v.vborder, &v.hspeed, &v.vspeed, &v.object, &v.surfaceId, &v.cameraId}) {
        *i = r.I32();
    }
}

// Writes fourteen values, which at four bytes each is the 56 of kTileBytes. A change to this list
// must be made in ReadTile and in that constant too.
void WriteTile(SavedWriter& w, const RoomTile& t) {
    w.F32(t.x);
    w.F32(t.y);
    for (int32_t i : {t.background, t.sourceLeft, t.sourceTop, t.width, t.height}) w.I32(i);
    w.F32(t.depth);
    w.I32(t.id);
    w.F32(t.xScale);
    w.F32(t.yScale);
    w.I32(t.blend);
    w.F32(t.alpha);
    w.Flag(t.visible);
}

RoomTile ReadTile(SavedReader& r) {
    RoomTile t;
    t.x = r.F32();
    t.y = r.F32();
    for (int32_t* i : {&t.background, &t.sourceLeft, &t.sourceTop, &t.width, &t.height}) *i = r.I32();
    t.depth = r.F32();
    t.id = r.I32();
    t.xScale = r.F32();
    t.yScale = r.F32();
    t.blend = r.I32();
    t.alpha = r.F32();
    t.visible = r.Flag();
    return t;
}

void WriteInstances(SavedWriter& w, const CInstanceList& list) {
    // The reader loops by this count while the writer follows the links, so count has to equal the
    // number of linked instances or the next list starts at the wrong place.
    w.I32(list.count);
    for (CInstance* i = list.head; i != nullptr; i = i->m_pRoomNext) Instance_SaveToBuffer(i, w.Buffer());
}

// Reads one list of saved instances into the room.
bool ReadInstances(SavedReader& r, CRoom* room, bool active, bool isCurrentRoom) {
    const int32_t count = r.Count(kInstanceBytes);
    for (int32_t n = 0; n < count && r.ok; ++n) {
        // A blank placeholder at 0, 0, which Instance_LoadFromBuffer then fills.
        auto* instance = new CInstance(0.0f, 0.0f, 0, Object_InternalIndex(), false);
        const bool read = Instance_LoadFromBuffer(instance, r.Buffer(), isCurrentRoom);
        // Rooting and linking happen before the read result is tested below, so an instance that
        // was read only in part still belongs to the room and is not lost.
        GC_AddRoot(instance);
        if (active) {
            InstanceList_Append(room->activeInstances, instance);
        } else {
            InstanceList_Append(room->inactiveInstances, instance);
            // Records on the instance itself which of the two lists holds it.
            instance->m_instanceFlags |= INSTANCE_FLAG_ON_INACTIVE_LIST;
        }
        // Instances of other rooms stay out of the id table and off the layers. For the current
        // room the layers must exist by now, which is why the record holds them ahead of the
        // instances.
        if (isCurrentRoom) {
            InstanceHash_Add(instance);
            Layer_AddInstance(room, instance);
        }
        if (!read) return false;
    }
    return r.ok;
}

}  // namespace

bool Room_HasPhysics(const CRoom* room) { return room->hasPhysicsWorld || room->physicsWorld != nullptr; }

void Room_SaveToBuffer(CRoom* room, IBuffer* buffer) {
    SavedWriter w(buffer);
    WriteText(w, room->caption);
    w.I32(room->width);
    w.I32(room->height);
    w.I32(room->speed);
    w.Flag(room->persistent != 0);
    w.U32(room->colour);
    w.Flag(room->showColour != 0);
    WriteText(w, room->creationCodeText);
    // Backgrounds and views are written without a count. The reader loops over the arrays of its
    // own room, so their lengths are part of the format.
    for (const CRoomBackground& b : room->backgrounds) WriteBackground(w, b);
    w.Flag(room->viewsEnabled != 0);
    for (const CView& v : room->views) WriteView(w, v);
    w.I32(static_cast<int32_t>(room->tiles.size()));
    for (const RoomTile& t : room->tiles) WriteTile(w, t);
    // A room without a layer list is saved as zero layers, so the reader needs no separate case
    // for it.
    w.I32(room->layers != nullptr ? room->layers->count : 0);
    if (room->layers != nullptr) {
        for (CLayer* layer = room->layers->head; layer != nullptr; layer = layer->next) {
            // Layers write straight to the buffer that w also uses, so both continue from the same
            // position and the calls must stay in this order.
            Layer_WriteToBuffer(layer, buffer);
        }
    }
    // Active first, then inactive: nothing in the stream names the lists, and the loader tells
    // them apart by order alone.
    WriteInstances(w, room->activeInstances);
    WriteInstances(w, room->inactiveInstances);
}

bool Room_LoadFromBuffer(CRoom* room, IBuffer* buffer, bool isCurrentRoom) {
    SavedReader r(buffer);
    // The old text is released before its pointer is replaced, as with the creation code below.
    MemoryManager::Free(room->caption);
    room->caption = ReadText(r);
    room->width = r.I32();
    room->height = r.I32();
    room->speed = r.I32();
    room->persistent = r.Flag();
    room->colour = r.U32();
    room->showColour = r.Flag();
    MemoryManager::Free(room->creationCodeText);
    room->creationCodeText = ReadText(r);
    for (CRoomBackground& b : room->backgrounds) ReadBackground(r, b);
    room->viewsEnabled = r.Flag();
    for (CView& v : room->views) ReadView(r, v);
    const int32_t tiles = r.Count(kTileBytes);
    for (int32_t n = 0; n < tiles && r.ok; ++n) {
        // Grows ten tiles at a time as they are read instead of reserving the saved count up
        // front: a full vector of 20 gets room for 30.
        if (room->tiles.size() == room->tiles.capacity()) room->tiles.reserve(room->tiles.size() + 10);
        room->tiles.push_back(ReadTile(r));
    }
    // Set before any of the early returns below, so it agrees with the vector even when the rest
    // of the load fails.
    room->tileCount = static_cast<int32_t>(room->tiles.size());
    const int32_t layers = r.Count(kLayerBytes);
    for (int32_t n = 0; n < layers && r.ok; ++n) {
        if (!Layer_ReadFromBuffer(room, buffer)) return false;
    }
    // Catches a failure in any earlier field or count before instances are created.
    if (!r.ok) return false;
    // The short circuit leaves the inactive list alone when the active one failed, since the
    // position in the stream can no longer be relied on.
    return ReadInstances(r, room, true, isCurrentRoom) && ReadInstances(r, room, false, isCurrentRoom);
}
