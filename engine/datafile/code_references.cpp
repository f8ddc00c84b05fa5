// Lists the code a data file image refers to, with the code names the
// references imply, from the chunks that hold code indices.
#include "engine/datafile/code_references.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/code/code_names.h"
#include "engine/datafile/chunk_read.h"

namespace {

// Offset inside the GEN8 chunk's data, not in the file; the game id is a whole word, so the chunk
// must hold at least 24 bytes for it to be read.
constexpr size_t kGameIdOffset = 20;
constexpr size_t kFormatVersionOffset = 1;
// The top bit of a script's index word is a flag and is masked off: 0x80000005 means code index 5.
constexpr uint32_t kScriptConstructorFlag = 0x80000000u;

// Object entry: the event table follows the physics fields, which grew with
// the format version.
constexpr uint32_t kObjectPointCount = 0x44;
constexpr uint32_t kObjectEventsBeforePhysics = 0x24;
constexpr uint32_t kObjectEventsOld = 0x48;  // format 6 to 8, before the points
constexpr uint32_t kObjectEventsNew = 0x54;  // format 9+
constexpr uint32_t kActionCodeIndex = 32;

// Room entry and its placed-instance records.
constexpr uint32_t kRoomEntrySize = 96;
constexpr uint32_t kRoomCreationCode = 32;
constexpr uint32_t kRoomPlacedList = 48;
constexpr uint32_t kPlacedRecordSize = 48;
constexpr uint32_t kPlacedCreationCode = 16;
constexpr uint32_t kPlacedPreCreationCode = 44;

// Timeline record: name, moment count, then (step, action) pairs; the
// action's second word locates the code entry whose word 8 is the index.
constexpr uint32_t kTimelineHeader = 8;
constexpr uint32_t kMomentEntry = 8;

// A view of the bytes, which it does not own. U32 and I32 read without a check, so a caller first
// proves the range with Has or List.
struct Image {
    const uint8_t* file;
    size_t size;

    bool Has(uint64_t offset, uint64_t bytes) const { return Chunk_InFile(offset, bytes, size); }
    uint32_t U32(uint64_t offset) const { return Chunk_ReadU32(file + offset); }
    int32_t I32(uint64_t offset) const { return Chunk_ReadI32(file + offset); }
    // The text at `offset` inside the file ("" when there is none).
    std::string_view Text(uint32_t offset) const {
        const char* text = Chunk_TextAt(file, size, offset);
        return text != nullptr ? std::string_view(text) : std::string_view();
    }
    // A list of `count` words at `offset`, or false when it runs past the file.
    bool List(uint64_t offset, uint32_t* count) const {
        // The count word itself must fit before it is read. The product is then taken in 64 bits:
        // a count of 0x40000000 asks for 4 GB here, where 32 bits would wrap to 0 and let it pass.
        if (!Has(offset, 4)) return false;
        *count = U32(offset);
        return Has(offset + 4, uint64_t(*count) * 4);
    }
};

// Walks the chunks and hands every reference to the visitor; names are built
// in one buffer the walk keeps, and only for the references kept (most placed
// instances and events of a big file have no code).
class ReferenceWalk {
public:
    // Keeps references to the image and the visitor, not copies, so both must outlive the walk.
    ReferenceWalk(const Image& image, int32_t formatVersion, const CodeReferenceVisitor& visit)
        : f_(image), format_(formatVersion), visit_(visit) {}

    bool Stopped() const { return stopped_; }

    // A zero entry is passed over, but an entry outside the file ends this chunk's walk. The
    // remaining chunks are still visited.
    void Scripts(uint64_t chunk) {
        uint32_t count = 0;
        if (!f_.List(chunk, &count)) return;
        for (uint32_t i = 0; i < count && !stopped_; ++i) {
            const uint32_t entry = f_.U32(chunk + 4 + uint64_t(i) * 4);
            if (entry == 0) continue;
            if (!f_.Has(entry, 8)) return;
            const std::string_view name = f_.Text(f_.U32(entry));
            const int32_t index = int32_t(f_.U32(uint64_t(entry) + 4) & ~kScriptConstructorFlag);
            if (index < 0) continue;
            name_.assign("tsk_Script_").append(name);
            Add(CodeUse::Script, index, name_, name);
        }
    }

    // The words are the code indices themselves, with no record behind them, so neither a name nor
    // an owner can be given. Negative words are dropped in Add.
    void Words(uint64_t chunk, CodeUse use) {
        uint32_t count = 0;
        if (!f_.List(chunk, &count)) return;
        for (uint32_t i = 0; i < count && !stopped_; ++i) Add(use, f_.I32(chunk + 4 + uint64_t(i) * 4), {}, {});
    }

    void Objects(uint64_t chunk) {
        uint32_t count = 0;
        if (!f_.List(chunk, &count)) return;
        for (uint32_t i = 0; i < count && !stopped_; ++i) {
            const uint32_t entry = f_.U32(chunk + 4 + uint64_t(i) * 4);
            if (entry != 0 && !ObjectEvents(entry)) return;
        }
    }

    void Rooms(uint64_t chunk) {
        uint32_t count = 0;
        if (!f_.List(chunk, &count)) return;
        for (uint32_t i = 0; i < count && !stopped_; ++i) {
            const uint32_t entry = f_.U32(chunk + 4 + uint64_t(i) * 4);
            if (entry != 0 && !RoomCode(entry)) return;
        }
    }

    void Timelines(uint64_t chunk) {
        uint32_t count = 0;
        if (!f_.List(chunk, &count)) return;
        for (uint32_t i = 0; i < count && !stopped_; ++i) {
            const uint32_t record = f_.U32(chunk + 4 + uint64_t(i) * 4);
            if (record == 0) continue;
            if (!f_.Has(record, kTimelineHeader)) return;
            const std::string_view name = f_.Text(f_.U32(record));
            const std::string owner = name.empty() ? "timeline " + std::to_string(i) : std::string(name);
            const uint32_t moments = f_.U32(uint64_t(record) + 4);
            // Covers all the moment entries at once; the loop can then read each action offset
            // without a check of its own.
            if (!f_.Has(uint64_t(record) + kTimelineHeader, uint64_t(moments) * kMomentEntry)) return;
            for (uint32_t m = 0; m < moments && !stopped_; ++m) {
                // Two hops lead to the index. With the action at 500 and the word at 504 holding
                // 600, the code index is the word at 632; each hop is checked before it is read.
                const uint32_t action = f_.U32(uint64_t(record) + kTimelineHeader + uint64_t(m) * kMomentEntry + 4);
                if (!f_.Has(action, 8)) return;
                const uint32_t code = f_.U32(uint64_t(action) + 4);
                if (!f_.Has(code, kActionCodeIndex + 4)) return;
                Add(CodeUse::TimelineMoment, f_.I32(uint64_t(code) + kActionCodeIndex), {}, owner);
            }
        }
    }

private:
    // The one gate to the visitor. A negative index means no code, so callers may pass such
    // indices unfiltered; once the visitor has returned false nothing more reaches it.
    void Add(CodeUse use, int32_t index, std::string_view name, std::string_view owner) {
        if (index < 0 || stopped_) return;
        if (!visit_(CodeReferenceView{use, index, name, owner})) stopped_ = true;
    }

    bool ObjectEvents(uint32_t entry) {
        if (!f_.Has(entry, kObjectEventsBeforePhysics)) return false;
        const std::string_view object = f_.Text(f_.U32(entry));
        uint64_t events = uint64_t(entry) + kObjectEventsBeforePhysics;
        // Finds where the event table starts. For an entry at 1000 with 2 points, format 9 gives
        // 1000 + 84 + 16 = 1100 and format 8 gives 1000 + 72 + 16 = 1088; format 5 has it at 1036.
        if (format_ >= 6) {
            const uint32_t fixed = format_ >= 9 ? kObjectEventsNew : kObjectEventsOld;
            if (!f_.Has(entry, fixed)) return false;
            const int32_t points = f_.I32(uint64_t(entry) + kObjectPointCount);
            // A negative count would turn into a huge offset when widened to 64 bits below.
            if (points < 0) return false;
            events = uint64_t(entry) + fixed + uint64_t(points) * 8;
        }
        uint32_t types = 0;
        if (!f_.List(events, &types)) return false;
        // The position in the outer list is the event type itself; the subtype comes from the
        // handler record.
        for (uint32_t type = 0; type < types && !stopped_; ++type) {
            const uint32_t list = f_.U32(events + 4 + uint64_t(type) * 4);
            uint32_t handlers = 0;
            if (!f_.List(list, &handlers)) return false;
            for (uint32_t h = 0; h < handlers && !stopped_; ++h) {
                const uint32_t handler = f_.U32(uint64_t(list) + 4 + uint64_t(h) * 4);
                uint32_t actions = 0;
                // A handler is its subtype, an action count and the action offsets. List has
                // checked those offsets, so with at least one action the word at +8 can be read.
                // Only the first action is followed.
                if (!f_.Has(handler, 4) || !f_.List(uint64_t(handler) + 4, &actions)) return false;
                if (actions == 0) continue;
                const int32_t subtype = f_.I32(handler);
                const uint32_t action = f_.U32(uint64_t(handler) + 8);
                if (!f_.Has(action, kActionCodeIndex + 4)) return false;
                const int32_t index = f_.I32(uint64_t(action) + kActionCodeIndex);
                if (index < 0) continue;
                name_.clear();
                Code_AppendEventName(&name_, object, int32_t(type), subtype);
                Add(CodeUse::ObjectEvent, index, name_, object);
            }
        }
        return true;
    }

    bool RoomCode(uint32_t entry) {
        if (!f_.Has(entry, kRoomEntrySize)) return false;
        const std::string_view room = f_.Text(f_.U32(entry));
        if (const int32_t index = f_.I32(uint64_t(entry) + kRoomCreationCode); index >= 0) {
            name_.assign("tsk_Room_").append(room).append("_Create");
            Add(CodeUse::RoomCreation, index, name_, room);
        }
        // Offset 0 stands for a room without placed instances, which is no damage.
        const uint32_t list = f_.U32(uint64_t(entry) + kRoomPlacedList);
        if (list == 0) return true;
        uint32_t placed = 0;
        if (!f_.List(list, &placed)) return false;
        for (uint32_t i = 0; i < placed && !stopped_; ++i) {
            const uint32_t record = f_.U32(uint64_t(list) + 4 + uint64_t(i) * 4);
            if (!f_.Has(record, kPlacedRecordSize)) return false;
            Add(CodeUse::InstanceCreation, f_.I32(uint64_t(record) + kPlacedCreationCode), {}, room);
            Add(CodeUse::InstancePreCreation, f_.I32(uint64_t(record) + kPlacedPreCreationCode), {}, room);
        }
        return true;
    }

    const Image& f_;
    int32_t format_;
    const CodeReferenceVisitor& visit_;
    std::string name_;
    bool stopped_ = false;
};

// Reads the literal's bytes the way the image's are read, so the two compare equal exactly when
// the four characters match.
uint32_t Tag(const char (&text)[5]) { return Chunk_ReadU32(reinterpret_cast<const uint8_t*>(text)); }

}  // namespace

bool DataFile_WalkCodeReferences(const uint8_t* image, size_t size, DataFileCodeNeeds* header,
                                 const CodeReferenceVisitor& visit) {
    *header = DataFileCodeNeeds{};
    if (image == nullptr || size < 8 || std::memcmp(image, "FORM", 4) != 0) return false;
    // First the header and the chunks that hold code indices, then the walk
    // over those (the object layout depends on the header's format version).
    struct Found {
        uint32_t tag;
        size_t at;
    };
    std::vector<Found> chunks;
    int32_t formatVersion = 0;
    // The loop condition guarantees 8 bytes for the header, which also keeps size - at - 8 from
    // going below zero. Fewer than 8 bytes at the end are ignored.
    for (size_t at = 8; at + 8 <= size;) {
        const uint32_t length = Chunk_ReadU32(image + at + 4);
        if (length > size - at - 8) return false;
        const uint8_t* data = image + at + 8;
        const uint32_t tag = Chunk_ReadU32(image + at);
        if (tag == Tag("CODE") && length >= 4) header->hasBytecode = Chunk_ReadU32(data) > 0;
        if (tag == Tag("GEN8")) {
            if (length > kFormatVersionOffset) formatVersion = data[kFormatVersionOffset];
            if (length >= kGameIdOffset + 4) header->gameId = Chunk_ReadU32(data + kGameIdOffset);
        }
        // A chunk under 4 bytes has no room for a count and is left out of the walk.
        if (length >= 4) chunks.push_back(Found{tag, at + 8});
        at += 8 + size_t(length);
    }
    const Image file{image, size};
    ReferenceWalk walk(file, formatVersion, visit);
    // Runs after the whole image was scanned, so a GEN8 chunk behind OBJT still sets the object
    // layout, and the visitor finds the header filled in from its first call.
    for (const Found& chunk : chunks) {
        if (walk.Stopped()) break;
        if (chunk.tag == Tag("SCPT")) walk.Scripts(chunk.at);
        else if (chunk.tag == Tag("GLOB")) walk.Words(chunk.at, CodeUse::GlobalScript);
        else if (chunk.tag == Tag("QXEN")) walk.Words(chunk.at, CodeUse::GameEnd);
        else if (chunk.tag == Tag("OBJT")) walk.Objects(chunk.at);
        else if (chunk.tag == Tag("ROOM")) walk.Rooms(chunk.at);
        else if (chunk.tag == Tag("TMLN")) walk.Timelines(chunk.at);
    }
    // Also true when the visitor ended the walk or a damaged record cut a chunk short.
    return true;
}

// Collects into a list of its own, because the walk resets *needs at its start, and moves it in at
// the end. When the walk fails no reference has been visited yet, so the list is empty.
bool DataFile_ReadCodeNeeds(const uint8_t* image, size_t size, DataFileCodeNeeds* needs) {
    std::vector<CodeReference> references;
    const bool read = DataFile_WalkCodeReferences(image, size, needs, [&references](const CodeReferenceView& view) {
        references.push_back(CodeReference_FromView(view));
        return true;
    });
    needs->references = std::move(references);
    return read;
}

// Copies both texts out of the view, whose name buffer is reused for the next reference.
CodeReference CodeReference_FromView(const CodeReferenceView& view) {
    return CodeReference{view.use, view.index, std::string(view.name), std::string(view.owner)};
}

std::string CodeReference_Describe(const CodeReference& reference) {
    if (!reference.name.empty()) return reference.name;
    const std::string index = std::to_string(reference.index);
    switch (reference.use) {
        case CodeUse::GlobalScript: return "script-file initialiser code " + index;
        case CodeUse::GameEnd: return "game-end code " + index;
        case CodeUse::InstanceCreation: return "instance creation code " + index + " of room " + reference.owner;
        case CodeUse::InstancePreCreation:
            return "instance pre-creation code " + index + " of room " + reference.owner;
        case CodeUse::TimelineMoment: return "moment code " + index + " of " + reference.owner;
        default: return "code " + index;
    }
}
