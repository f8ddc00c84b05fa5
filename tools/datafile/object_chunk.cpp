// Writer of the object chunk (OBJT); every record is placed after the list
// that points at it.
#include "tools/datafile/object_chunk.h"

namespace datafile {

namespace {

// Writes objects as nested lists: slots, then in each object its event types, then handlers, then
// at most one action per handler. Every level emits its count and label offsets first and binds
// each label when the item is placed. WriteObjects settles the layout version once and hands it to
// WriteObject, which uses it to choose the physics fields. ObjectRecord::On fills the event lists
// beforehand.
constexpr uint32_t kActionWords = 14;
constexpr uint32_t kActionCodeWord = 8;  // byte offset 32

void WriteHandler(DataFileWriter& writer, ChunkBuilder& chunk, const ObjectHandler& handler) {
    chunk.I32(handler.subtype);
    // Without a code index the handler is just its subtype and an action count of 0, with no
    // offset after it.
    if (!handler.codeIndex) {
        chunk.U32(0);
        return;
    }
    const Label action = writer.NewLabel();
    chunk.U32(1);
    chunk.OffsetOf(action);
    // Bound right after its own offset, so the action directly follows the handler.
    chunk.Bind(action);
    // All words are zero except word 8, which holds the code index; an index of 0 is still a real
    // action.
    for (uint32_t word = 0; word < kActionWords; ++word) chunk.U32(word == kActionCodeWord ? *handler.codeIndex : 0);
}

void WriteEventTable(DataFileWriter& writer, ChunkBuilder& chunk, const ObjectRecord& object) {
    chunk.U32(static_cast<uint32_t>(object.events.size()));
    std::vector<Label> lists;
    for (size_t t = 0; t < object.events.size(); ++t) {
        lists.push_back(writer.NewLabel());
        chunk.OffsetOf(lists.back());
    }
    for (size_t t = 0; t < object.events.size(); ++t) {
        // A type without handlers still gets a bound list holding only a count of 0, so its table
        // offset stays valid.
        const std::vector<ObjectHandler>& handlers = object.events[t];
        chunk.Bind(lists[t]);
        chunk.U32(static_cast<uint32_t>(handlers.size()));
        std::vector<Label> labels;
        for (size_t h = 0; h < handlers.size(); ++h) {
            labels.push_back(writer.NewLabel());
            chunk.OffsetOf(labels.back());
        }
        for (size_t h = 0; h < handlers.size(); ++h) {
            chunk.Bind(labels[h]);
            WriteHandler(writer, chunk, handlers[h]);
        }
    }
}

void WriteObject(DataFileWriter& writer, ChunkBuilder& chunk, const ObjectRecord& object, int32_t version) {
    chunk.TextRef(object.name);
    chunk.I32(object.sprite);
    // The bools are widened to whole words holding 0 or 1.
    chunk.U32(object.visible);
    chunk.U32(object.managed);
    chunk.U32(object.solid);
    chunk.I32(object.depth);
    chunk.U32(object.persistent);
    chunk.I32(object.parent);
    chunk.I32(object.mask);
    if (version >= 6) {
        chunk.U32(object.usesPhysics);
        chunk.U32(object.sensor);
        chunk.I32(object.shape);
        chunk.F32(object.density);
        chunk.F32(object.restitution);
        chunk.I32(object.group);
        chunk.F32(object.linearDamping);
        chunk.F32(object.angularDamping);
        chunk.I32(static_cast<int32_t>(object.points.size()));
        // These three words come between the point count and the points, so from version 9 the
        // points start 12 bytes later after the count than in versions 6 to 8.
        if (version >= 9) {
            chunk.F32(object.friction);
            chunk.U32(object.awake);
            chunk.U32(object.kinematic);
        }
        for (const ObjectPoint& point : object.points) {
            chunk.F32(point.x);
            chunk.F32(point.y);
        }
    }
    WriteEventTable(writer, chunk, object);
}

}  // namespace

// Grows the table on demand: type 3 on an empty record creates four lists, of which 0 to 2 stay
// empty. A negative type is ignored. Repeated calls with the same type and subtype append further
// handlers in call order. Returning the record allows calls to be chained.
ObjectRecord& ObjectRecord::On(int32_t type, int32_t subtype, uint32_t codeIndex) {
    if (type < 0) return *this;
    if (events.size() <= static_cast<size_t>(type)) events.resize(static_cast<size_t>(type) + 1);
    events[static_cast<size_t>(type)].push_back(ObjectHandler{subtype, codeIndex});
    return *this;
}

void WriteObjects(DataFileWriter& writer, const std::vector<std::optional<ObjectRecord>>& objects,
                  int32_t layoutVersion) {
    // Any negative value selects the writer's version, while 0 counts as an explicit layout.
    const int32_t version = layoutVersion >= 0 ? layoutVersion : writer.FormatVersion();
    ChunkBuilder& chunk = writer.BeginChunk("OBJT");
    chunk.U32(static_cast<uint32_t>(objects.size()));
    std::vector<Label> labels;
    for (const auto& object : objects) {
        if (object) {
            labels.push_back(writer.NewLabel());
            chunk.OffsetOf(labels.back());
        } else {
            chunk.U32(0);
        }
    }
    // Labels exist for filled slots only, so this index advances apart from the slot number and
    // must skip the same empty slots as the loop above.
    size_t next = 0;
    for (const auto& object : objects) {
        if (!object) continue;
        chunk.Bind(labels[next++]);
        WriteObject(writer, chunk, *object, version);
    }
    chunk.Align(4);
}

}  // namespace datafile
