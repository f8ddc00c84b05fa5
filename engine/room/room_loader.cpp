// The ROOM chunk loader: every room entry with its backgrounds, views, placed
// instances, legacy tiles, layers and sequence list, each count and offset
// checked against the file. A fault fails the load with a message naming the
// room.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// Rooms read tile sets and background images from the asset tables (assets and rooms call each other).
#include "engine/assets/background.h"
#include "engine/code/calling.h"
#include "engine/code/code.h"
#include "engine/code/link_record.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/console.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_internal.h"
#include "engine/value/convert.h"
#include "engine/value/physics_provider.h"

namespace {

// Each size is the end of the last field read below, so one bounds check per record covers all its
// fields: the entry's last field is the sequence list offset at 92, four bytes wide, giving 96.
// Reading a further field means raising the size with it.
constexpr uint32_t kEntrySize = 96;
constexpr uint32_t kBackgroundRecordSize = 40;
constexpr uint32_t kViewRecordSize = 56;
constexpr uint32_t kPlacedRecordSize = 48;
constexpr uint32_t kTileRecordSize = 48;

// A view of the whole file that owns nothing, so the bytes must outlive it. Offsets in the ROOM
// data count from the start of the file, not of the chunk; the chunk bounds are only passed on to
// the layer loader.
struct FileView {
    const uint8_t* file;
    size_t size;
    size_t chunkBegin;  // the ROOM chunk's data within the file
    size_t chunkEnd;

    // Subtracting after the first test keeps the sum from wrapping. With size 100, offset 98 and 4
    // bytes, 4 <= 2 fails.
    bool Has(uint64_t offset, uint64_t bytes) const { return offset <= size && bytes <= size - offset; }
    // Reads little-endian byte by byte, so the offset needs no alignment. There is no bounds check
    // here: callers pass the range through Has first.
    uint32_t U32(uint32_t offset) const {
        const uint8_t* p = file + offset;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t I32(uint32_t offset) const { return static_cast<int32_t>(U32(offset)); }
    float F32(uint32_t offset) const {
        const uint32_t bits = U32(offset);
        float value;
        // Copies the bit pattern; a cast would convert the number instead.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // A zero-terminated text at `offset`, or null when it does not end inside the file.
    const char* Text(uint32_t offset) const {
        // Offset 0 stands for "no text", which Load accepts for a caption but not for a name.
        if (offset == 0 || offset >= size) return nullptr;
        const void* end = std::memchr(file + offset, 0, size - offset);
        return end != nullptr ? reinterpret_cast<const char*>(file + offset) : nullptr;
    }
};

// Reads one room entry. Load checks the entry and its four lists first, and the Read methods then
// fetch fields without further checks, so they must run only on lists that List has accepted.
class RoomReader {
public:
    RoomReader(const FileView& view, int32_t index) : f_(view), index_(index) {}

    // The format must take exactly one unsigned 32-bit value. A reason longer than the buffer is
    // cut, not overrun.
    bool Fail(const char* name, const char* format, uint32_t value) {
        char reason[160];
        std::snprintf(reason, sizeof reason, format, value);
        return FailText(name, reason);
    }

    // Reports on the console and to DataFile_LoadFailure, and hands back the latter's result so
    // that callers can return it directly.
    bool FailText(const char* name, const char* reason) {
        char text[480];
        std::snprintf(text, sizeof text, "ROOM chunk: room %d (%s): %s", index_, name != nullptr ? name : "?",
                      reason);
        ReleaseConsole->Output("%s\n", text);
        return DataFile_LoadFailure(text);
    }

    // A pointer list at `offset`: its count and the place of its first offset.
    bool List(const char* name, const char* what, uint32_t offset, uint32_t recordSize, uint32_t* count) {
        // An absent list is valid and counts as empty.
        if (offset == 0) {
            *count = 0;
            return true;
        }
        if (!f_.Has(offset, 4)) return Fail(name, what, offset);
        const uint32_t n = f_.U32(offset);
        // The product is taken in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32
        // bits and pass.
        if (!f_.Has(uint64_t(offset) + 4, uint64_t(n) * 4)) return Fail(name, "list count %u runs past the file", n);
        // Every record is checked here, including those past the fixed background and view slots
        // that the Read methods later skip.
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t record = f_.U32(offset + 4 + 4 * i);
            if (!f_.Has(record, recordSize)) return Fail(name, "record offset %u lies outside the file", record);
        }
        *count = n;
        return true;
    }

    // Valid only for a list that passed List and for i below its count.
    uint32_t Record(uint32_t listOffset, uint32_t i) const { return f_.U32(listOffset + 4 + 4 * i); }

    bool Load(CRoom& room, uint32_t entry);

private:
    void ReadBackgrounds(CRoom& room, uint32_t list, uint32_t count);
    void ReadViews(CRoom& room, uint32_t list, uint32_t count);
    void ReadPlaced(CRoom& room, uint32_t list, uint32_t count);
    void ReadTiles(CRoom& room, uint32_t list, uint32_t count);

    // A reference, so the view has to outlive the reader; Room_LoadChunk keeps it for the whole
    // loop.
    const FileView& f_;
    int32_t index_;
};

void RoomReader::ReadBackgrounds(CRoom& room, uint32_t list, uint32_t count) {
    // The room has a fixed number of slots; surplus records in the file are ignored.
    for (uint32_t i = 0; i < count && i < ROOM_BACKGROUND_COUNT; ++i) {
        const uint32_t r = Record(list, i);
        CRoomBackground& b = room.backgrounds[i];
        b.visible = f_.U32(r) != 0;
        b.foreground = f_.U32(r + 4) != 0;
        b.index = f_.I32(r + 8);
        b.x = static_cast<float>(f_.I32(r + 12));
        b.y = static_cast<float>(f_.I32(r + 16));
        b.htiled = f_.U32(r + 20) != 0;
        b.vtiled = f_.U32(r + 24) != 0;
        b.hspeed = static_cast<float>(f_.I32(r + 28));
        b.vspeed = static_cast<float>(f_.I32(r + 32));
        // The record holds no blend or alpha, so each background starts white and opaque.
        b.blend = 0xFFFFFF;
        b.alpha = 1.0f;
        // The field at 36 asks for the image to be stretched over the room. A 256 wide image in a
        // 1024 wide room gets xscale 4. Without the flag, the image or a positive size, the scale
        // stays as it was.
        const CBackground* image = f_.U32(r + 36) != 0 ? Background_Data(b.index) : nullptr;
        if (image != nullptr) {
            const int32_t w = image->GetWidth(), h = image->GetHeight();
            if (w > 0) b.xscale = static_cast<float>(room.width) / static_cast<float>(w);
            if (h > 0) b.yscale = static_cast<float>(room.height) / static_cast<float>(h);
        }
    }
}

void RoomReader::ReadViews(CRoom& room, uint32_t list, uint32_t count) {
    for (uint32_t i = 0; i < count && i < ROOM_VIEW_COUNT; ++i) {
        const uint32_t r = Record(list, i);
        CView& v = room.views[i];
        v.visible = f_.U32(r) != 0;
        v.xview = static_cast<float>(f_.I32(r + 4));
        v.yview = static_cast<float>(f_.I32(r + 8));
        v.wview = static_cast<float>(f_.I32(r + 12));
        v.hview = static_cast<float>(f_.I32(r + 16));
        v.xport = f_.I32(r + 20);
        v.yport = f_.I32(r + 24);
        v.wport = f_.I32(r + 28);
        v.hport = f_.I32(r + 32);
        v.hborder = f_.I32(r + 36);
        v.vborder = f_.I32(r + 40);
        v.hspeed = f_.I32(r + 44);
        v.vspeed = f_.I32(r + 48);
        v.object = f_.I32(r + 52);
        v.angle = 0.0f;
        // With the layer system on, each view read gets a camera, whether or not it is visible.
        // Otherwise cameraId is left alone.
        if (Layer_SystemOn()) {
            v.cameraId = Camera_FromRoomView(v.xview, v.yview, v.wview, v.hview, v.hborder, v.vborder, v.hspeed,
                                             v.vspeed, v.object);
        }
    }
}

void RoomReader::ReadPlaced(CRoom& room, uint32_t list, uint32_t count) {
    // A list that is present but has no records ends here too, so hasPlacedList stays unset for
    // it.
    if (count == 0) return;  // no placed-instance list
    room.records->hasPlacedList = true;
    // List has already tied the count to the file's size, so a corrupt count cannot ask for a huge
    // reservation.
    room.records->placed.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t r = Record(list, i);
        RoomPlacedInstance p;
        p.x = f_.I32(r);
        p.y = f_.I32(r + 4);
        p.objectIndex = f_.I32(r + 8);
        p.id = f_.I32(r + 12);
        // Code indices become room-code slots once, here.
        p.creationCode = Code_Add(f_.I32(r + 16), 0);
        p.xScale = f_.F32(r + 20);
        p.yScale = f_.F32(r + 24);
        p.imageSpeed = f_.F32(r + 28);
        p.imageIndex = f_.I32(r + 32);
        // Stays packed, with blend in the low 24 bits and alpha in the top byte;
        // Room_PlacePlacedInstance splits it.
        p.colour = f_.U32(r + 36);
        p.angle = f_.F32(r + 40);
        p.preCreateCode = Code_Add(f_.I32(r + 44), 0);
        room.records->placed.push_back(p);
    }
}

void RoomReader::ReadTiles(CRoom& room, uint32_t list, uint32_t count) {
    room.tileCount = static_cast<int32_t>(count);
    room.records->tiles.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t r = Record(list, i);
        RoomTileRecord t;
        t.x = f_.I32(r);
        t.y = f_.I32(r + 4);
        t.background = f_.I32(r + 8);
        t.sourceLeft = f_.I32(r + 12);
        t.sourceTop = f_.I32(r + 16);
        t.width = f_.I32(r + 20);
        t.height = f_.I32(r + 24);
        t.depth = f_.I32(r + 28);
        t.id = f_.I32(r + 32);
        t.xScale = f_.F32(r + 36);
        t.yScale = f_.F32(r + 40);
        t.colour = f_.U32(r + 44);
        room.records->tiles.push_back(t);
    }
}

bool RoomReader::Load(CRoom& room, uint32_t entry) {
    // The name is looked up before the full size check, so that even a truncated entry can be
    // reported by name; hence the separate check of its first four bytes.
    const char* nameText = f_.Has(entry, 4) ? f_.Text(f_.U32(entry)) : nullptr;
    if (!f_.Has(entry, kEntrySize)) return Fail(nameText, "entry at offset %u runs past the file", entry);
    if (nameText == nullptr) return Fail(nullptr, "name offset %u is not a text inside the file", f_.U32(entry));
    const uint32_t captionOffset = f_.U32(entry + 4);
    const char* caption = f_.Text(captionOffset);
    if (captionOffset != 0 && caption == nullptr)
        return Fail(nameText, "caption offset %u is not a text inside the file", captionOffset);

    uint32_t backgrounds = 0, views = 0, placed = 0, tiles = 0;
    const uint32_t backgroundList = f_.U32(entry + 40), viewList = f_.U32(entry + 44),
                   placedList = f_.U32(entry + 48), tileList = f_.U32(entry + 52);
    // All four lists are checked before the room is touched, stopping at the first fault.
    if (!List(nameText, "background list offset %u lies outside the file", backgroundList, kBackgroundRecordSize,
              &backgrounds) ||
        !List(nameText, "view list offset %u lies outside the file", viewList, kViewRecordSize, &views) ||
        !List(nameText, "instance list offset %u lies outside the file", placedList, kPlacedRecordSize, &placed) ||
        !List(nameText, "tile list offset %u lies outside the file", tileList, kTileRecordSize, &tiles))
        return false;

    room.Clear();
    // ReadPlaced and ReadTiles write through records, so it must exist before they run.
    room.records = std::make_shared<RoomRecords>();
    room.hasDataRecord = true;
    // nameText points into the file's bytes, so the room is given a duplicate instead of that
    // pointer.
    room.name = Code_StrDup(nameText);
    room.caption = caption != nullptr ? Code_StrDup(caption) : nullptr;
    room.width = f_.I32(entry + 8);
    room.height = f_.I32(entry + 12);
    room.speed = f_.I32(entry + 16);
    room.persistent = f_.U32(entry + 20) != 0;
    room.colour = f_.U32(entry + 24);
    room.showColour = f_.U32(entry + 28) != 0;
    room.creationCodeText = Code_StrDup("");
    const int32_t codeIndex = f_.I32(entry + 32);
    // Index -1 means no creation code. A CCode is made only when the game has code in one of the
    // two forms, and the flag records that the room owns it.
    if (codeIndex != -1 && (Code_HasCodeChunk() || Code_HasCompiledCode())) {
        room.creationCode = new CCode(codeIndex, 0);
        room.ownsCreationCode = true;
    }
    // The low bits are switches and the upper half is the format level. 0x00020003 turns on views
    // and view clearing, gives level 2, and leaves clearDisplayBuffer true because bit 2 works
    // inverted.
    const uint32_t flags = f_.U32(entry + 36);
    room.viewsEnabled = (flags & 1) != 0;
    room.clearViewBackground = (flags & 2) != 0;
    room.clearDisplayBuffer = (flags & 4) == 0;
    room.formatLevel = static_cast<int16_t>(flags >> 16);

    // Older formats skip the physics fields, and the room keeps what Clear left there.
    if (DataFile_FormatVersion() >= 6) {
        room.hasPhysicsWorld = f_.U32(entry + 56) != 0;
        // Gravity from the file is truncated as the processor does, also when
        // it lies outside the int range (or is not a number).
        room.gravityX = Double_TruncToInt32(f_.F32(entry + 76));
        room.gravityY = Double_TruncToInt32(f_.F32(entry + 80));
        room.pixelsToMetres = f_.F32(entry + 84);
        if (room.hasPhysicsWorld) {
            const GeneralHeader& header = GeneralInfo_State();
            // The world steps at the game's speed from the general header when the layer system is
            // on, otherwise at the room's own speed.
            const int32_t rate = Layer_SystemOn() ? static_cast<int32_t>(header.gameSpeed) : room.speed;
            room.physicsWorld = Physics_Provider().CreateWorld(room.pixelsToMetres, rate,
                                                               static_cast<float>(room.gravityX),
                                                               static_cast<float>(room.gravityY));
        }
    }

    // Runs after width and height are set, since stretched backgrounds divide by the image size
    // into them.
    ReadBackgrounds(room, backgroundList, backgrounds);
    ReadViews(room, viewList, views);
    ReadPlaced(room, placedList, placed);
    ReadTiles(room, tileList, tiles);

    // The entry's layer offset is used from level 2 and its sequence offset from level 3; lower
    // levels ignore them.
    if (room.formatLevel >= 2) {
        char error[200] = "";
        if (!Layer_LoadRoomLayers(&room, f_.file, f_.size, f_.U32(entry + 88), error, sizeof error, f_.chunkBegin,
                                  f_.chunkEnd)) {
            // The buffer starts empty, so a loader that fails without a message still yields a
            // readable reason.
            const std::string reason = std::string("layers: ") + (error[0] != '\0' ? error : "cannot be read");
            return FailText(nameText, reason.c_str());
        }
    }
    if (room.formatLevel >= 3) {
        const uint32_t sequences = f_.U32(entry + 92);
        if (!Sequence_Provider().LoadRoomSequences(&room, f_.file, f_.size, sequences))
            return Fail(nameText, "sequence list at offset %u cannot be read", sequences);
    }
    return true;
}

}  // namespace

// The chunk must lie inside the file buffer, because its position is found by subtracting the two
// pointers.
bool Room_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (length < 4) return DataFile_LoadFailure("ROOM chunk has no room count");
    const uint32_t count = uint32_t(chunk[0]) | uint32_t(chunk[1]) << 8 | uint32_t(chunk[2]) << 16 |
                           uint32_t(chunk[3]) << 24;
    // Dividing avoids overflow in count * 4, and the length test above keeps length - 4 from
    // wrapping. A 20 byte chunk has space for at most 4 rooms.
    if (count > (length - 4) / 4) {
        char text[120];
        std::snprintf(text, sizeof text, "ROOM chunk: room count %u runs past the chunk (%u bytes)", count, length);
        return DataFile_LoadFailure(text);
    }
    const size_t begin = static_cast<size_t>(chunk - file);
    const FileView view{file, fileSize, begin, begin + length};
    Room_SizeTable(static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* p = chunk + 4 + 4 * i;
        const uint32_t entry = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        // A zero offset leaves a gap in the table, so later rooms keep their indices.
        if (entry == 0) continue;
        auto room = std::make_unique<CRoom>();
        RoomReader reader(view, static_cast<int32_t>(i));
        // The first bad room ends the load. Its half-filled object is freed here, while rooms
        // already stored stay in the table.
        if (!reader.Load(*room, entry)) return false;
        // Copied first, because the call below moves the room away and its arguments have no fixed
        // order.
        const std::string name = room->name;
        Room_SetTableEntry(static_cast<int32_t>(i), std::move(room), name.c_str());
    }
    CameraManager_AfterRoomChunk();
    return true;
}
