// Writers and readers of the data-structure text form.
#include "engine/stdlib/ds/ds_text_form.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/memory/memory_manager.h"
#include "engine/memory/memory_stream.h"
#include "engine/stdlib/ds/ds_containers.h"
#include "engine/stdlib/ds/ds_gc_proxy.h"
#include "engine/stdlib/ds/ds_grid.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

// Turns stacks, queues, lists, maps, priority queues and grids into upper-case hex text and back.
// A writer emits a version number, its counts, then each value as a 32-bit kind with its payload.
// A reader decodes the text, checks the version and gathers the whole body in a ValueBatch before
// moving it into the structure, so a damaged text costs only the map its old contents, since that
// one is cleared first. ByteReader carries the failed and short state that the readers test
// through AcceptRead. Arrays nest at most 64 deep, which bounds the recursion on both sides.
constexpr int kMaxArrayDepth = 64;
// Every value holds at least its 32-bit kind.
constexpr int64_t kMinValueBytes = 4;
// Values a text may lack and still be read (each as the real 0), besides one
// for every four bytes it holds; a text that claims more is taken as damaged.
constexpr int64_t kMissingValuesAllowed = 65536;

// --- byte stream ------------------------------------------------------------------------

// The stream a writer fills.
class ByteWriter {
public:
    void U32(uint32_t v) { m_stream.WriteInteger(static_cast<int32_t>(v)); }
    void U64(uint64_t v) { m_stream.WriteInt64(static_cast<int64_t>(v)); }
    void Real(double d) { m_stream.WriteDouble(d); }
    void Text(const char* text) { m_stream.WriteString(text); }
    // Sets `result` to the upper-case hexadecimal text of the bytes written.
    void ToHex(RValue* result) const {
        char* hex = m_stream.ToHex();
        RValue_FreeIfNeeded(result);
        RValue_InitUndefined(result);
        // A null from the stream becomes an empty string, so the caller gets a string value in
        // every case. The buffer is freed only after the string has been set from it.
        RValue_SetString(result, hex != nullptr ? hex : "");
        MemoryManager::Free(hex);
    }

private:
    CStream m_stream;
};

int HexDigit(char c) {
    // Both letter cases are accepted, so 'B' and 'b' both give 11. Anything else, a terminator or
    // separator included, gives -1.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads the stream decoded from a text. Past its end every number reads 0
// and every text empty (the text is then short); the values that start past
// the end are counted. A count that cannot be right (negative, or met only
// with more missing values than allowed) marks the text damaged, and the
// reader stays failed.
class ByteReader {
public:
    explicit ByteReader(const char* text) {
        m_stream.FromHex(text);
        // The allowance grows with the text: 400 decoded bytes permit 65536 + 100 = 65636 missing
        // values. It must be set after FromHex, when the size is known.
        m_allowed = kMissingValuesAllowed + m_stream.Size() / kMinValueBytes;
    }
    bool Failed() const { return m_failed; }
    bool Short() const { return m_short; }
    int64_t Left() const {
        const int64_t left = m_stream.Size() - m_stream.Position();
        // Clamped at 0 so that a position beyond the end cannot turn into a negative byte count in
        // the limit checks.
        return left > 0 ? left : 0;
    }
    uint32_t U32() { return static_cast<uint32_t>(I32()); }
    int32_t I32() {
        Need(4);
        return m_stream.ReadInteger();
    }
    uint64_t U64() {
        Need(8);
        return static_cast<uint64_t>(m_stream.ReadInt64());
    }
    double Real() {
        Need(8);
        return m_stream.ReadDouble();
    }
    // A length-prefixed text into `out`: a string value, cut to the bytes
    // there (empty for length 0 or past the end).
    void Text(RValue* out) {
        const int64_t left = Left();
        // Fewer than 4 bytes cannot hold the length, so that test comes first and keeps PeekU32
        // inside the data. With 10 bytes left, a length of 7 exceeds the 6 that follow the prefix
        // and marks the text short; a length of 6 does not.
        if (left < 4 || PeekU32() > static_cast<uint64_t>(left - 4)) m_short = true;
        char* text = m_stream.ReadString();
        RValue_FreeIfNeeded(out);
        RValue_InitUndefined(out);
        RValue_SetString(out, text != nullptr ? text : "");
        MemoryManager::Free(text);
    }
    // Notes the start of a value; false once the text is damaged.
    bool StartValue() {
        // Only a value starting exactly at or past the end counts as missing; one cut off midway
        // just sets the short flag. The tally runs over the whole text, nested arrays included, so
        // many small missing arrays still reach the limit.
        if (!m_failed && Left() == 0 && ++m_missing > m_allowed) m_failed = true;
        return !m_failed;
    }
    // A count of values of at least `bytesEach` bytes each.
    bool Count(int32_t* count, int64_t bytesEach) {
        *count = I32();
        // Left() is taken after the count itself was consumed. With 392 bytes left and 4 bytes per
        // value, a count of 1,000,000 lacks 999,902 values, far above an allowance of 65,636, and
        // fails here before any loop starts.
        if (*count < 0 || *count - Left() / bytesEach > m_allowed - m_missing) m_failed = true;
        // A failed reader yields count 0, also when the failure came earlier, so a caller looping
        // on the count does nothing.
        if (m_failed) *count = 0;
        return !m_failed;
    }
    // Whether `count` values could be read without more missing ones than allowed.
    bool Allows(int64_t count) const { return count - Left() / kMinValueBytes <= m_allowed - m_missing; }
    void Fail() { m_failed = true; }

private:
    void Need(int64_t width) {
        // Only notes the shortage; the read still goes ahead, which lets a truncated text be used
        // with zeros for its missing part.
        if (Left() < width) m_short = true;
    }
    uint64_t PeekU32() const {
        // Precondition: at least 4 bytes are left. The lowest byte comes first, and the position
        // does not move.
        const uint8_t* at = m_stream.Data() + m_stream.Position();
        return uint64_t(at[0]) | uint64_t(at[1]) << 8 | uint64_t(at[2]) << 16 | uint64_t(at[3]) << 24;
    }

    CStream m_stream;
    int64_t m_allowed = 0;
    int64_t m_missing = 0;
    bool m_short = false;
    bool m_failed = false;
};

// --- values ----------------------------------------------------------------------------

void WriteValue(ByteWriter& out, const RValue* value, int depth = 0) {
    const uint32_t kind = RValue_Kind(value);
    switch (kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
            out.U32(kind);
            // A bool's payload is written as the full double, the same 8 bytes as a real, and
            // ReadValue takes it back the same way.
            out.Real(value->real);
            return;
        case VALUE_STRING:
            out.U32(kind);
            out.Text(RValue_GetStringOrNull(value));
            return;
        case VALUE_ARRAY: {
            out.U32(kind);
            RefArray* array = value->arr;
            // A null array, or one at depth 64, is written as an array of length 0. This ends the
            // recursion for an array that contains itself, and the reader still accepts the result
            // because it refuses only depths above 64.
            if (array == nullptr || depth >= kMaxArrayDepth) {
                out.U32(0);
                return;
            }
            out.U32(static_cast<uint32_t>(array->m_length));
            for (int32_t i = 0; i < array->m_length; ++i) WriteValue(out, &array->m_elements[i], depth + 1);
            return;
        }
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            out.U32(kind);
            // The raw 64 bits are stored, so a reference is saved as its tag and index and not as
            // the contents of what it names.
            out.U64(static_cast<uint64_t>(value->v64));
            return;
        case VALUE_UNDEFINED: out.U32(kind); return;
        case VALUE_INT32:
            out.U32(kind);
            out.U32(static_cast<uint32_t>(value->v32));
            return;
        default:
            // Just the kind goes out, with no payload. ReadValue likewise consumes nothing after
            // an unsupported kind, so the values that follow stay in step.
            out.U32(kind);
            DebugConsole->Output("Attempting to WriteValue for unsupported type %d\n", static_cast<int>(value->kind));
            return;
    }
}

// Layouts a value can have. V1 to V3 differ in how arrays are nested and in which kinds carry a
// payload; Legacy is picked by the caller's flag and not by the version number.
enum class ReadMode { Legacy, V1, V2, V3 };

// Values read so far, released unless handed over.
class ValueBatch {
public:
    ~ValueBatch() {
        // Covers every early return of the readers: values read before a failure, or before a
        // failed resize, are released here.
        for (RValue& v : m_values) RValue_FreeIfNeeded(&v);
    }
    std::vector<RValue>& Values() { return m_values; }
    bool Collectable() const {
        for (const RValue& v : m_values)
            if (DS_Collectable(&v)) return true;
        return false;
    }
    // Moves the values into slots (released first); the batch is emptied.
    void MoveInto(RValue* slots) {
        // The target needs room for the whole batch. The readers ensure this by resizing to the
        // count they read, since an accepted text has delivered exactly that many values.
        for (size_t i = 0; i < m_values.size(); ++i) {
            RValue_FreeIfNeeded(&slots[i]);
            slots[i] = m_values[i];
        }
        // Ownership has passed to the slots; without the clear, the destructor would release the
        // same values again. Collectable() sees nothing from here on, so it has to be asked before
        // the move.
        m_values.clear();
    }

private:
    std::vector<RValue> m_values;
};

bool ReadValue(ByteReader& in, ReadMode mode, RValue* out, int depth = 0);

// `count` elements read into a new array value.
bool ReadArrayElements(ByteReader& in, ReadMode mode, int32_t count, RValue* out, int depth) {
    ValueBatch batch;
    for (int32_t i = 0; i < count; ++i) {
        RValue element;
        RValue_InitUndefined(&element);
        const bool ok = ReadValue(in, mode, &element, depth + 1);
        // Pushed even when the read failed: ReadValue sets its output to undefined first, so the
        // element can be released with the others.
        batch.Values().push_back(element);
        if (!ok) return false;
    }
    RValue_InitUndefined(out);
    // The array is created only once all its elements were read, so a damaged text leaves no
    // half-filled array and `out` stays as the caller set it.
    RefArray* array = RValue_SetNewArray(out, count);
    GCContextScope context(array->m_wrapper);
    // Assigned and not moved: the batch keeps its own hold on the elements and gives it up when it
    // goes out of scope.
    for (int32_t i = 0; i < count; ++i) RValue_Assign(&array->m_elements[i], &batch.Values()[static_cast<size_t>(i)]);
    return true;
}

// Rows given by their element count and values, each row an array.
bool ReadRows(ByteReader& in, ReadMode mode, int32_t rows, RValue* out, int depth) {
    ValueBatch batch;
    for (int32_t r = 0; r < rows; ++r) {
        int32_t count;
        // A row takes at least the 4 bytes of its own element count, which is why the row count is
        // checked against the same minimum as values.
        if (!in.Count(&count, kMinValueBytes)) return false;
        RValue row;
        RValue_InitUndefined(&row);
        // Rows use up a depth level of their own: for an array at depth 0 the rows are read at 1
        // and their elements at 2.
        const bool ok = ReadArrayElements(in, mode, count, &row, depth + 1);
        batch.Values().push_back(row);
        if (!ok) return false;
    }
    RValue_InitUndefined(out);
    RefArray* array = RValue_SetNewArray(out, rows);
    GCContextScope context(array->m_wrapper);
    for (int32_t r = 0; r < rows; ++r) RValue_Assign(&array->m_elements[r], &batch.Values()[static_cast<size_t>(r)]);
    return true;
}

bool ReadValue(ByteReader& in, ReadMode mode, RValue* out, int depth) {
    RValue_InitUndefined(out);
    if (!in.StartValue()) return false;
    const uint32_t kind = in.U32();
    // Fails the whole text, not just this value, because the unread nested elements would
    // otherwise be taken for the values that follow.
    if (depth > kMaxArrayDepth) {
        in.Fail();
        return false;
    }
    if (mode == ReadMode::Legacy) {
        in.Real();
        in.Text(out);
        return true;
    }
    // These three kinds have a payload in V1, V2 and V3 alike. Past the end the kind reads as 0
    // and the payload as 0, which gives the real 0 for a missing value.
    switch (kind) {
        case VALUE_REAL: RValue_InitReal(out, in.Real()); return true;
        case VALUE_STRING: in.Text(out); return true;
        case VALUE_ARRAY: {
            int32_t count;
            if (!in.Count(&count, 4)) return false;
            if (mode == ReadMode::V1) return ReadRows(in, mode, count, out, depth);
            if (mode == ReadMode::V2) {
                // In V2 an outer count of 1 means a flat array: the next count is its length and
                // the elements follow directly. A different count gives rows, so 1, 3 yields an
                // array of three elements while 2, 3, ... yields an array of two arrays, the first
                // with three elements.
                if (count != 1) return ReadRows(in, mode, count, out, depth);
                if (!in.Count(&count, kMinValueBytes)) return false;
            }
            return ReadArrayElements(in, mode, count, out, depth);
        }
        default: break;
    }
    if (mode == ReadMode::V1) {
        // Other kinds carry nothing: the scalar kinds keep their kind with a
        // zero payload, the rest read as undefined.
        if (kind == VALUE_PTR || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL || kind == VALUE_REF) {
            out->v64 = 0;
            out->kind = kind;
        }
        return true;
    }
    switch (kind) {
        // InitBool sets the kind; the stored double then replaces the payload unchanged, without
        // being reduced to 0 or 1.
        case VALUE_BOOL: RValue_InitBool(out, 0); out->real = in.Real(); return true;
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            out->v64 = static_cast<int64_t>(in.U64());
            out->kind = kind;
            return true;
        case VALUE_UNDEFINED: return true;
        case VALUE_INT32: RValue_InitInt32(out, in.I32()); return true;
        default:
            DebugConsole->Output("Attempting to ReadValue for unsupported type %d\n", static_cast<int>(kind));
            return true;
    }
}

// The version and mode of a text of the kind whose versions are base+1..base+3.
bool ReadVersion(ByteReader& in, int32_t base, bool legacy, ReadMode* mode) {
    const int32_t version = in.I32();
    // For lists, with base 300, versions 301, 302 and 303 select V1, V2 and V3. Anything else is
    // refused without a console message, including the 0 that an empty stream gives and the
    // version of another structure kind. The legacy flag does not lift this range check.
    if (version <= base || version > base + 3) return false;
    if (legacy) {
        *mode = ReadMode::Legacy;
    } else {
        *mode = version == base + 1 ? ReadMode::V1 : version == base + 2 ? ReadMode::V2 : ReadMode::V3;
    }
    return true;
}

// `count` values into the batch; false once the text is damaged.
bool ReadValues(ByteReader& in, ReadMode mode, int64_t count, ValueBatch* batch) {
    // A false result always goes with a failed reader, so callers may ignore it and rely on
    // AcceptRead. The 64-bit count leaves room for grid cells and for a map's doubled count.
    for (int64_t i = 0; i < count; ++i) {
        RValue value;
        const bool ok = ReadValue(in, mode, &value);
        batch->Values().push_back(value);
        if (!ok) return false;
    }
    return true;
}

// Whether the body read may be used: a damaged text is reported and read as
// nothing; a short one is reported and read with its missing part as 0.
bool AcceptRead(const ByteReader& in, const char* builtin, const char* kind) {
    // Failure is tested before shortness because a damaged text is often short as well and must
    // not be accepted on that account.
    if (in.Failed()) {
        DebugConsole->Output("%s: the %s text is damaged; nothing read\n", builtin, kind);
        return false;
    }
    if (in.Short()) DebugConsole->Output("%s: the %s text ends early; its missing part reads as 0\n", builtin, kind);
    return true;
}

}  // namespace

// --- writers ---------------------------------------------------------------------------

void DsText_WriteStack(RValue* result, const CDS_Stack* stack) {
    ByteWriter out;
    // Base 100 plus 3, the V3 layout that ReadVersion recognises. The other writers follow the
    // same scheme with their own base, and the number must change together with the layout.
    out.U32(103);
    out.U32(static_cast<uint32_t>(stack->m_size));
    for (int32_t i = 0; i < stack->m_size; ++i) WriteValue(out, &stack->m_slots.data[i]);
    out.ToHex(result);
}

void DsText_WriteQueue(RValue* result, const CDS_Queue* queue) {
    ByteWriter out;
    out.U32(203);
    out.U32(static_cast<uint32_t>(queue->m_end));
    out.U32(static_cast<uint32_t>(queue->m_head));
    out.U32(static_cast<uint32_t>(queue->m_slots.capacity));
    // Every slot up to the capacity is written, not only those between head and end, so that both
    // indices remain valid in the text without shifting.
    for (int32_t i = 0; i < queue->m_slots.capacity; ++i) WriteValue(out, &queue->m_slots.data[i]);
    out.ToHex(result);
}

void DsText_WriteList(RValue* result, const CDS_List* list) {
    ByteWriter out;
    out.U32(303);
    out.U32(static_cast<uint32_t>(list->Size()));
    for (int32_t i = 0; i < list->Size(); ++i) WriteValue(out, &list->Slots()[i]);
    out.ToHex(result);
}

void DsText_WriteMap(RValue* result, const CDS_Map* map) {
    ByteWriter out;
    out.U32(403);
    // Counts entries, not values: two values follow for each, the key first.
    out.U32(static_cast<uint32_t>(map->Size()));
    for (DsMapNode* n = map->First(); n != nullptr; n = map->Next(n)) {
        WriteValue(out, &n->key);
        WriteValue(out, &n->value);
    }
    out.ToHex(result);
}

void DsText_WritePriority(RValue* result, const CDS_Priority* priority) {
    ByteWriter out;
    out.U32(503);
    out.U32(static_cast<uint32_t>(priority->m_size));
    // All priorities come first, then all values in the same order; the two runs are paired by
    // index, not interleaved.
    for (int32_t i = 0; i < priority->m_size; ++i) WriteValue(out, &priority->m_priorities.data[i]);
    for (int32_t i = 0; i < priority->m_size; ++i) WriteValue(out, &priority->m_values.data[i]);
    out.ToHex(result);
}

void DsText_WriteGrid(RValue* result, const CDS_Grid* grid) {
    ByteWriter out;
    out.U32(603);
    out.U32(static_cast<uint32_t>(grid->m_width));
    out.U32(static_cast<uint32_t>(grid->m_height));
    if (grid->m_cells != nullptr) {
        // Column by column: a grid 2 wide and 3 high gives (0,0), (0,1), (0,2), (1,0), (1,1),
        // (1,2). The reader relies on this order.
        for (int32_t x = 0; x < grid->m_width; ++x)
            for (int32_t y = 0; y < grid->m_height; ++y) WriteValue(out, grid->Cell(x, y));
    }
    out.ToHex(result);
}

// --- readers ---------------------------------------------------------------------------

bool DsText_ReadStack(CDS_Stack* stack, const char* text, bool legacy) {
    ByteReader in(text);
    ReadMode mode;
    if (!ReadVersion(in, 100, legacy, &mode)) return false;
    int32_t size;
    ValueBatch batch;
    if (in.Count(&size, kMinValueBytes)) ReadValues(in, mode, size, &batch);
    if (!AcceptRead(in, "ds_stack_read", "stack")) return false;
    // The old contents go only now that the text is accepted. The proxy has to be ensured after
    // this, since clearing detaches it. If the resize fails, the stack stays cleared and the batch
    // releases what was read.
    stack->Clear();
    if (!stack->m_slots.Resize(size)) return false;
    if (batch.Collectable()) DS_EnsureProxy(&stack->m_proxy, DS_KIND_STACK, stack);
    batch.MoveInto(stack->m_slots.data);
    // Set last, once the slots hold their values.
    stack->m_size = size;
    return true;
}

bool DsText_ReadQueue(CDS_Queue* queue, const char* text, bool legacy) {
    ByteReader in(text);
    ReadMode mode;
    if (!ReadVersion(in, 200, legacy, &mode)) return false;
    // Stored as end, then head, the order of the writer; each declarator is fully evaluated before
    // the next.
    const int32_t end = in.I32(), head = in.I32();
    int32_t slots;
    ValueBatch batch;
    // Requires 0 <= head <= end <= slots, so neither index can point outside the storage. Head 2,
    // end 5 with 8 slots passes; end 9 with 8 slots marks the text damaged.
    if (in.Count(&slots, kMinValueBytes) && (head < 0 || head > end || end > slots)) in.Fail();
    if (!in.Failed()) ReadValues(in, mode, slots, &batch);
    if (!AcceptRead(in, "ds_queue_read", "queue")) return false;
    queue->Clear();
    if (!queue->m_slots.Resize(slots)) return false;
    if (batch.Collectable()) DS_EnsureProxy(&queue->m_proxy, DS_KIND_QUEUE, queue);
    batch.MoveInto(queue->m_slots.data);
    queue->m_end = end;
    queue->m_head = head;
    return true;
}

bool DsText_ReadList(CDS_List* list, const char* text, bool legacy) {
    ByteReader in(text);
    ReadMode mode;
    if (!ReadVersion(in, 300, legacy, &mode)) return false;
    int32_t size;
    ValueBatch batch;
    if (in.Count(&size, kMinValueBytes)) ReadValues(in, mode, size, &batch);
    if (!AcceptRead(in, "ds_list_read", "list")) return false;
    // Takes the place of the separate clear and resize of the other readers, and sets the list's
    // size as well.
    if (!list->ResetTo(size)) return false;
    if (batch.Collectable()) DS_EnsureProxy(&list->m_proxy, DS_KIND_LIST, list);
    batch.MoveInto(list->Slots());
    return true;
}

bool DsText_ReadPriority(CDS_Priority* priority, const char* text, bool legacy) {
    ByteReader in(text);
    ReadMode mode;
    if (!ReadVersion(in, 500, legacy, &mode)) return false;
    int32_t size;
    ValueBatch priorities, values;
    // Each entry needs two values, hence 8 bytes as the minimum. The values are read only if the
    // priorities came through, as they start where that run ends.
    if (in.Count(&size, 2 * kMinValueBytes) && ReadValues(in, mode, size, &priorities))
        ReadValues(in, mode, size, &values);
    if (!AcceptRead(in, "ds_priority_read", "priority queue")) return false;
    priority->Clear();
    if (!priority->m_values.Resize(size) || !priority->m_priorities.Resize(size)) return false;
    if (priorities.Collectable() || values.Collectable())
        DS_EnsureProxy(&priority->m_proxy, DS_KIND_PRIORITY, priority);
    priorities.MoveInto(priority->m_priorities.data);
    values.MoveInto(priority->m_values.data);
    priority->m_size = size;
    return true;
}

bool DsText_ReadGrid(CDS_Grid* grid, const char* text, bool legacy) {
    ByteReader in(text);
    ReadMode mode;
    if (!ReadVersion(in, 600, legacy, &mode)) return false;
    const int32_t width = in.I32(), height = in.I32();
    // Widened before multiplying, so that large sides cannot overflow 32 bits. A zero or negative
    // side gives no cells.
    const int64_t cells = width > 0 && height > 0 ? static_cast<int64_t>(width) * height : 0;
    ValueBatch batch;
    // The cell count is computed and not read from the stream, so Count cannot check it; Allows
    // applies the same limit on missing values, on top of the grid's own maximum.
    if (cells > DS_GRID_MAX_CELLS || !in.Allows(cells)) in.Fail();
    if (!in.Failed()) ReadValues(in, mode, cells, &batch);
    if (!AcceptRead(in, "ds_grid_read", "grid")) return false;
    if (!grid->ResizeAll(width, height)) return false;
    if (batch.Collectable()) DS_EnsureProxy(&grid->m_proxy, DS_KIND_GRID, grid);
    // The body runs x outer, y inner.
    std::vector<RValue>& values = batch.Values();
    size_t at = 0;
    for (int32_t x = 0; x < width && cells > 0; ++x)
        for (int32_t y = 0; y < height; ++y) {
            *grid->Cell(x, y) = values[at];
            // The cell owns the value now; making the batch's entry undefined keeps the destructor
            // from releasing it a second time.
            RValue_InitUndefined(&values[at++]);
        }
    return true;
}

namespace {

// A compact-layout field as bytes; false unless it is an even run of hex digits.
bool HexField(const char* begin, const char* end, std::string* bytes) {
    // Two digits make one byte: "4A" gives 4 * 16 + 10 = 74. An empty field passes and yields no
    // bytes.
    if ((end - begin) % 2 != 0) return false;
    bytes->clear();
    for (const char* p = begin; p < end; p += 2) {
        const int high = HexDigit(p[0]), low = HexDigit(p[1]);
        if (high < 0 || low < 0) return false;
        bytes->push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

// A compact field into a value: 16 digits of a double (most significant
// byte first) or the bytes of a text.
bool CompactValue(const char* begin, const char* end, bool isText, RValue* out) {
    std::string bytes;
    if (!HexField(begin, end, &bytes)) return false;
    if (isText) {
        // The string is set from a C string and would end at an embedded zero byte, so such a
        // field is rejected rather than cut.
        if (bytes.find('\0') != std::string::npos) return false;
        RValue_InitUndefined(out);
        RValue_SetString(out, bytes.c_str());
        return true;
    }
    if (bytes.size() != 8) return false;
    uint64_t bits = 0;
    // The first byte ends up highest: "3FF0000000000000" becomes the bits 0x3FF0000000000000, the
    // double 1.0. The cast to uint8_t stops sign extension of bytes from 0x80 up.
    for (char c : bytes) bits = bits << 8 | static_cast<uint8_t>(c);
    double d;
    std::memcpy(&d, &bits, 8);
    RValue_InitReal(out, d);
    return true;
}

void ReadCompactMap(CDS_Map* map, const char* text) {
    const char* p = text;
    while (*p != '\0') {
        // Entries look like "1:6B6579:3FF0000000000000,". Bit 0 of the flag character marks a text
        // key and bit 1 a text value; '1' is 0x31, so this is the key "key" with the real 1.0.
        const char flag = *p++;
        if (*p == '\0') break;
        ++p;  // the separator
        const char* keyEnd = std::strchr(p, ':');
        if (keyEnd == nullptr) break;
        const char* valueBegin = keyEnd + 1;
        const char* valueEnd = std::strchr(valueBegin, ',');
        if (valueEnd == nullptr) valueEnd = valueBegin + std::strlen(valueBegin);
        RValue key, value;
        RValue_InitUndefined(&key);
        RValue_InitUndefined(&value);
        // An entry with a malformed field is skipped and reading goes on after its comma.
        // CompactValue leaves its output untouched on failure, so both locals can be released
        // below either way.
        if (CompactValue(p, keyEnd, (flag & 1) != 0, &key) && CompactValue(valueBegin, valueEnd, (flag & 2) != 0, &value))
            map->AddDuplicate(&key, &value);
        RValue_FreeIfNeeded(&key);
        RValue_FreeIfNeeded(&value);
        p = *valueEnd == ',' ? valueEnd + 1 : valueEnd;
    }
}

}  // namespace

bool DsText_ReadMap(CDS_Map* map, const char* text) {
    // Cleared before any check, unlike the other readers: a null, too short or damaged text leaves
    // the map empty.
    map->Clear();
    if (text == nullptr || std::strlen(text) < 2) return false;
    // Hex text has a digit in second place, so a colon there identifies the compact layout. The
    // length check above makes this index valid.
    if (text[1] == ':') {
        ReadCompactMap(map, text);
        return true;
    }
    ByteReader in(text);
    ReadMode mode;
    if (!ReadVersion(in, 400, false, &mode)) return false;
    int32_t count;
    ValueBatch batch;
    // The count is of entries, each a key and a value, so it is doubled in 64 bits to avoid
    // overflow.
    if (in.Count(&count, 2 * kMinValueBytes)) ReadValues(in, mode, int64_t(count) * 2, &batch);
    if (!AcceptRead(in, "ds_map_read", "map")) return false;
    std::vector<RValue>& values = batch.Values();
    for (size_t i = 0; i + 1 < values.size(); i += 2) map->Add(&values[i], &values[i + 1]);
    return true;
}
