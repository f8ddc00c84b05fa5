// Writers and readers of the data-structure text form.
#include "engine/stdlib/ds_text_form.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/stdlib/ds_containers.h"
#include "engine/stdlib/ds_gc_proxy.h"
#include "engine/stdlib/ds_grid.h"
#include "engine/stdlib/ds_list.h"
#include "engine/stdlib/ds_map.h"
#include "engine/stdlib/ds_registry.h"
#include "engine/value/gc.h"
#include "engine/value/value.h"

namespace {

// Bounds the recursion on both sides. The writer gives an array at depth 64 as empty, so it never
// emits a value deeper than the reader accepts, and an array that contains itself still ends.
constexpr int kMaxArrayDepth = 64;
// Every value holds at least its 32-bit kind.
constexpr int64_t kMinValueBytes = 4;

// --- byte stream ------------------------------------------------------------------------

class ByteWriter {
public:
    // Least significant byte first, whatever the platform: 403 is 0x193 and becomes the bytes 93
    // 01 00 00.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // The bit pattern is written, so the value is restored exactly, with no rounding through
    // decimal text.
    void Real(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        U64(bits);
    }
    // The length goes first and no terminator follows. A null text is written as length 0 and
    // therefore reads back as an empty text.
    void Text(const char* text) {
        const size_t length = text ? std::strlen(text) : 0;
        U32(static_cast<uint32_t>(length));
        m_bytes.insert(m_bytes.end(), text, text + length);
    }
    // Sets `result` to the upper-case hexadecimal text of the bytes.
    void ToHex(RValue* result) const {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string hex;
        hex.reserve(m_bytes.size() * 2);
        for (uint8_t b : m_bytes) {
            hex.push_back(kDigits[b >> 4]);
            hex.push_back(kDigits[b & 15]);
        }
        // The old content of result is released first, so the caller must pass an initialised
        // value.
        RValue_FreeIfNeeded(result);
        RValue_InitUndefined(result);
        RValue_SetString(result, hex.c_str());
    }

private:
    std::vector<uint8_t> m_bytes;
};

// Accepts both cases, although ToHex writes upper case only. Returns -1 for any other character,
// which callers test before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads the bytes decoded from a text; any read past the end fails the
// whole read (the reader stays failed).
class ByteReader {
public:
    explicit ByteReader(const char* text) {
        // Decoding stops quietly at the first pair that is not hexadecimal, and a single last
        // digit is dropped. The bytes before that are kept, so a damaged text shows up later as a
        // read past the end.
        for (const char* p = text; p[0] != '\0' && p[1] != '\0'; p += 2) {
            const int high = HexDigit(p[0]), low = HexDigit(p[1]);
            if (high < 0 || low < 0) break;
            m_bytes.push_back(static_cast<uint8_t>(high * 16 + low));
        }
    }
    bool Failed() const { return m_failed; }
    int64_t Left() const { return static_cast<int64_t>(m_bytes.size() - m_at); }
    // Copies n bytes or none. On failure the output is zeroed, so the number readers return 0
    // instead of stray memory, and a caller may read several fields before testing Failed once.
    bool Take(void* out, size_t n) {
        if (m_failed || m_bytes.size() - m_at < n) {
            m_failed = true;
            std::memset(out, 0, n);
            return false;
        }
        std::memcpy(out, m_bytes.data() + m_at, n);
        m_at += n;
        return true;
    }
    uint32_t U32() {
        uint8_t b[4];
        Take(b, 4);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    uint64_t U64() {
        // The two halves are read in separate statements because the order matters: the low half
        // comes first in the stream.
        const uint64_t low = U32();
        return low | uint64_t(U32()) << 32;
    }
    double Real() {
        const uint64_t bits = U64();
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    // A length-prefixed text into `out` (a string value).
    bool Text(RValue* out) {
        const uint32_t length = U32();
        // The length is compared with the bytes left before anything is allocated, so a damaged
        // length cannot ask for more memory than the text could fill.
        if (m_failed || length > static_cast<uint64_t>(Left())) {
            m_failed = true;
            return false;
        }
        RefString* record =
            RefString::CreateWithLength(reinterpret_cast<const char*>(m_bytes.data() + m_at), length);
        m_at += length;
        RValue_FreeIfNeeded(out);
        out->str = record;
        out->flags = 0;
        // Without a record the value becomes undefined, so releasing it later is harmless.
        out->kind = record ? VALUE_STRING : VALUE_UNDEFINED;
        return record != nullptr;
    }
    // A count that must leave room for that many values of `bytesEach`.
    bool Count(int32_t* count, int64_t bytesEach) {
        *count = I32();
        // The product is computed in 64 bits so that a large count cannot wrap past the test. With
        // 10 bytes left, a count of 3 at 4 bytes each needs 12 and fails. This also bounds the
        // loops and allocations that use the count.
        if (m_failed || *count < 0 || static_cast<int64_t>(*count) * bytesEach > Left()) {
            m_failed = true;
            return false;
        }
        return true;
    }
    void Fail() { m_failed = true; }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_at = 0;
    bool m_failed = false;
};

// --- values ----------------------------------------------------------------------------

void WriteValue(ByteWriter& out, const RValue* value, int depth = 0) {
    const uint32_t kind = RValue_Kind(value);
    switch (kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
            out.U32(kind);
            out.Real(value->real);
            return;
        case VALUE_STRING:
            out.U32(kind);
            out.Text(RValue_GetStringOrNull(value));
            return;
        case VALUE_ARRAY: {
            out.U32(kind);
            RefArray* array = value->arr;
            if (array == nullptr || depth >= kMaxArrayDepth) {
                out.U32(0);
                return;
            }
            // A flat element count followed by the elements, which is the V3 array layout.
            out.U32(static_cast<uint32_t>(array->m_length));
            for (int32_t i = 0; i < array->m_length; ++i) WriteValue(out, &array->m_elements[i], depth + 1);
            return;
        }
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            out.U32(kind);
            out.U64(static_cast<uint64_t>(value->v64));
            return;
        case VALUE_UNDEFINED: out.U32(kind); return;
        case VALUE_INT32:
            out.U32(kind);
            out.U32(static_cast<uint32_t>(value->v32));
            return;
        default:
            // An unsupported kind is written without a payload, and the reader likewise takes none
            // for it. The values after it therefore stay aligned, and it reads back as undefined.
            out.U32(kind);
            DebugConsole->Output("Attempting to WriteValue for unsupported type %d\n", static_cast<int>(value->kind));
            return;
    }
}

// The layouts differ in their arrays. V1 gives a row count and then each row with its own count.
// V2 does the same, except that a row count of 1 means a plain array. V3 gives the elements
// directly. Legacy is chosen by the caller, not by the version number.
enum class ReadMode { Legacy, V1, V2, V3 };

// Values read so far, released unless handed over.
class ValueBatch {
public:
    // Lets the readers return at any point of a damaged text without leaking what they had read.
    ~ValueBatch() {
        for (RValue& v : m_values) RValue_FreeIfNeeded(&v);
    }
    std::vector<RValue>& Values() { return m_values; }
    // Has to be asked before MoveInto, which empties the batch.
    bool Collectable() const {
        for (const RValue& v : m_values)
            if (DS_Collectable(&v)) return true;
        return false;
    }
    // Moves the values into slots (released first); the batch is emptied.
    void MoveInto(RValue* slots) {
        for (size_t i = 0; i < m_values.size(); ++i) {
            // The target slots must hold initialised values, at least as many as the batch, since
            // each is released before it is overwritten. Ownership passes with the plain copy, and
            // clearing the vector afterwards releases nothing.
            RValue_FreeIfNeeded(&slots[i]);
            slots[i] = m_values[i];
        }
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
        // The element is stored before the result is tested, so even a partly read one is released
        // by the batch.
        batch.Values().push_back(element);
        if (!ok) return false;
    }
    RValue_InitUndefined(out);
    // The array is created only once every element has been read, so a failure leaves out
    // undefined. The elements are then assigned, and the batch still releases its own values at
    // the end.
    RefArray* array = RValue_SetNewArray(out, count);
    GCContextScope context(array->m_wrapper);
    for (int32_t i = 0; i < count; ++i) RValue_Assign(&array->m_elements[i], &batch.Values()[static_cast<size_t>(i)]);
    return true;
}

// Rows given by their element count and values, each row an array.
bool ReadRows(ByteReader& in, ReadMode mode, int32_t rows, RValue* out, int depth) {
    ValueBatch batch;
    for (int32_t r = 0; r < rows; ++r) {
        int32_t count;
        if (!in.Count(&count, kMinValueBytes)) return false;
        RValue row;
        RValue_InitUndefined(&row);
        // Rows count as a level of nesting, so their elements are read two levels below the outer
        // array.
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
    // Set before anything can fail, so callers may release the value or put it in a batch whatever
    // the outcome.
    RValue_InitUndefined(out);
    const uint32_t kind = in.U32();
    if (in.Failed()) return false;
    // Limits how deep a nested text can drive the recursion; the whole read fails, not just this
    // value.
    if (depth > kMaxArrayDepth) {
        in.Fail();
        return false;
    }
    if (mode == ReadMode::Legacy) {
        in.Real();
        return in.Text(out);
    }
    switch (kind) {
        case VALUE_REAL: RValue_InitReal(out, in.Real()); return !in.Failed();
        case VALUE_STRING: return in.Text(out);
        case VALUE_ARRAY: {
            int32_t count;
            if (!in.Count(&count, 4)) return false;
            // In V1 even a single row stays nested: row count 1, count 3 and a, b, c read as an
            // array holding one array of three.
            if (mode == ReadMode::V1) return ReadRows(in, mode, count, out, depth);
            if (mode == ReadMode::V2) {
                // In V2 the counts 1 and 3 followed by a, b, c give the plain array a, b, c. A row
                // count of 2, then 2 with a, b and 1 with c, gives two arrays, one of two elements
                // and one of one. For a single row, count is read again as the element count.
                if (count != 1) return ReadRows(in, mode, count, out, depth);
                if (!in.Count(&count, kMinValueBytes)) return false;
            }
            if (count > 0 && static_cast<int64_t>(count) * kMinValueBytes > in.Left()) {
                in.Fail();
                return false;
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
        // InitBool sets the kind, then the stored double replaces its value, as the writer saves a
        // boolean as a full double.
        case VALUE_BOOL: RValue_InitBool(out, 0); out->real = in.Real(); return !in.Failed();
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            out->v64 = static_cast<int64_t>(in.U64());
            out->kind = kind;
            return !in.Failed();
        case VALUE_UNDEFINED: return true;
        case VALUE_INT32: RValue_InitInt32(out, in.I32()); return !in.Failed();
        // Nothing beyond the kind is consumed, matching the writer, and the read goes on with an
        // undefined value in this place.
        default:
            DebugConsole->Output("Attempting to ReadValue for unsupported type %d\n", static_cast<int>(kind));
            return true;
    }
}

// The version and mode of a text of the kind whose versions are base+1..base+3.
bool ReadVersion(ByteReader& in, int32_t base, bool legacy, ReadMode* mode) {
    const int32_t version = in.I32();
    // Each structure has its own range of versions: base 400 accepts 401 to 403, so a list text
    // starting with 303 is refused for a map. The readers return false for this without reporting
    // an error.
    if (in.Failed() || version <= base || version > base + 3) return false;
    if (legacy) {
        *mode = ReadMode::Legacy;
    } else {
        *mode = version == base + 1 ? ReadMode::V1 : version == base + 2 ? ReadMode::V2 : ReadMode::V3;
    }
    return true;
}

// `count` values into the batch; false once the text ran out.
bool ReadValues(ByteReader& in, ReadMode mode, int64_t count, ValueBatch* batch) {
    for (int64_t i = 0; i < count; ++i) {
        RValue value;
        // The value needs no setup here because ReadValue initialises it first, which makes it fit
        // for the batch even on failure.
        const bool ok = ReadValue(in, mode, &value);
        batch->Values().push_back(value);
        if (!ok) return false;
    }
    return true;
}

void ReportShort(const char* builtin) { ReportError("%s :: data ends early", builtin); }

}  // namespace

// --- writers ---------------------------------------------------------------------------

void DsText_WriteStack(RValue* result, const CDS_Stack* stack) {
    ByteWriter out;
    // Base 100 plus 3, which ReadVersion maps to V3. The other writers follow the same pattern
    // with their own base.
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
    // The whole slot array is written, including slots outside the range from head to end, because
    // both positions are saved as they are and must still fit after reading.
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
    out.U32(static_cast<uint32_t>(map->Size()));
    // The count must equal the number of pairs that follow. Pairs come in walk order, and repeated
    // keys are written too.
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
    // All priorities come before all values; the reader fills two batches in that order.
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
        // Column by column, y running fastest: a grid 2 wide and 3 high is written as (0,0),
        // (0,1), (0,2), (1,0) and so on. A grid without cells writes only its sizes.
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
    if (!in.Count(&size, kMinValueBytes) || !ReadValues(in, mode, size, &batch)) {
        ReportShort("ds_stack_read");
        return false;
    }
    // The old content is dropped only after the whole text has been read, so a damaged text leaves
    // the stack as it was. The queue, list, priority and grid readers keep the same order.
    stack->Clear();
    if (!stack->m_slots.Resize(size)) return false;
    // The proxy is made before the values move in, and only if one of them is collectable.
    if (batch.Collectable()) DS_EnsureProxy(&stack->m_proxy, DS_KIND_STACK, stack);
    batch.MoveInto(stack->m_slots.data);
    stack->m_size = size;
    return true;
}

bool DsText_ReadQueue(CDS_Queue* queue, const char* text, bool legacy) {
    ByteReader in(text);
    ReadMode mode;
    if (!ReadVersion(in, 200, legacy, &mode)) return false;
    // End comes before head, as in the writer.
    const int32_t end = in.I32(), head = in.I32();
    int32_t slots;
    ValueBatch batch;
    // Requires 0 <= head <= end <= slots, so that the restored positions cannot point outside the
    // slot array.
    if (!in.Count(&slots, kMinValueBytes) || head < 0 || head > end || end > slots ||
        !ReadValues(in, mode, slots, &batch)) {
        ReportShort("ds_queue_read");
        return false;
    }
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
    if (!in.Count(&size, kMinValueBytes) || !ReadValues(in, mode, size, &batch)) {
        ReportShort("ds_list_read");
        return false;
    }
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
    // Each entry needs a priority and a value, so at least 8 bytes per entry must be left: a count
    // of 5 needs 40.
    if (!in.Count(&size, 2 * kMinValueBytes) || !ReadValues(in, mode, size, &priorities) ||
        !ReadValues(in, mode, size, &values)) {
        ReportShort("ds_priority_read");
        return false;
    }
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
    // The product is taken in 64 bits, as two large sizes would overflow 32. A size of zero or
    // less on either side means no cells to read.
    const int64_t cells = width > 0 && height > 0 ? static_cast<int64_t>(width) * height : 0;
    ValueBatch batch;
    // The cell limit is tested before the multiplication by the value size, which keeps that
    // product within 64 bits. The byte test then rejects sizes the text cannot fill before any
    // value is read.
    if (in.Failed() || cells > DS_GRID_MAX_CELLS || cells * kMinValueBytes > in.Left() ||
        !ReadValues(in, mode, cells, &batch)) {
        ReportShort("ds_grid_read");
        return false;
    }
    if (!grid->ResizeAll(width, height)) return false;
    if (batch.Collectable()) DS_EnsureProxy(&grid->m_proxy, DS_KIND_GRID, grid);
    // The body runs x outer, y inner.
    std::vector<RValue>& values = batch.Values();
    size_t at = 0;
    for (int32_t x = 0; x < width && cells > 0; ++x)
        for (int32_t y = 0; y < height; ++y) {
            *grid->Cell(x, y) = values[at];
            // The cell now owns the value, so the batch's copy is made undefined to keep it from
            // being released a second time.
            RValue_InitUndefined(&values[at++]);
        }
    return true;
}

namespace {

// A compact-layout field as bytes; false unless it is an even run of hex digits.
bool HexField(const char* begin, const char* end, std::string* bytes) {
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
        // The text is set from a zero-terminated pointer, so one with a zero byte inside would be
        // cut short; the field is refused instead.
        if (bytes.find('\0') != std::string::npos) return false;
        RValue_InitUndefined(out);
        RValue_SetString(out, bytes.c_str());
        return true;
    }
    if (bytes.size() != 8) return false;
    uint64_t bits = 0;
    // Shifting left puts the first byte on top: 3FF0000000000000 gives 1.0. The versioned form
    // stores the same number the other way round, as 000000000000F03F.
    for (char c : bytes) bits = bits << 8 | static_cast<uint8_t>(c);
    double d;
    std::memcpy(&d, &bits, 8);
    RValue_InitReal(out, d);
    return true;
}

void ReadCompactMap(CDS_Map* map, const char* text) {
    const char* p = text;
    while (*p != '\0') {
        // The flag is a digit whose low bits choose the types: bit 0 for a text key, bit 1 for a
        // text value. These bits of the characters 0 to 3 match the digits, so 1 means a text key
        // with a number and 3 means both are texts.
        const char flag = *p++;
        if (*p == '\0') break;
        ++p;  // the separator
        const char* keyEnd = std::strchr(p, ':');
        if (keyEnd == nullptr) break;
        const char* valueBegin = keyEnd + 1;
        const char* valueEnd = std::strchr(valueBegin, ',');
        // The last entry has no comma and runs to the end of the text.
        if (valueEnd == nullptr) valueEnd = valueBegin + std::strlen(valueBegin);
        RValue key, value;
        RValue_InitUndefined(&key);
        RValue_InitUndefined(&value);
        // An entry whose key or value does not decode is skipped and reading goes on with the
        // next. Repeated keys are kept as separate entries, unlike in the versioned form.
        if (CompactValue(p, keyEnd, (flag & 1) != 0, &key) && CompactValue(valueBegin, valueEnd, (flag & 2) != 0, &value))
            map->AddDuplicate(&key, &value);
        RValue_FreeIfNeeded(&key);
        RValue_FreeIfNeeded(&value);
        p = *valueEnd == ',' ? valueEnd + 1 : valueEnd;
    }
}

}  // namespace

bool DsText_ReadMap(CDS_Map* map, const char* text) {
    // Here the map is cleared before anything is checked, so any failure leaves it empty, unlike
    // the other readers.
    map->Clear();
    if (text == nullptr || std::strlen(text) < 2) return false;
    // A colon in second place marks the compact layout, since a hexadecimal text has a digit
    // there. For example, 1:61:3FF0000000000000 is the key a with the number 1.0.
    if (text[1] == ':') {
        ReadCompactMap(map, text);
        return true;
    }
    ByteReader in(text);
    ReadMode mode;
    if (!ReadVersion(in, 400, false, &mode)) return false;
    int32_t count;
    ValueBatch batch;
    // The count is of pairs, so twice as many values are read, computed in 64 bits to avoid
    // overflow.
    if (!in.Count(&count, 2 * kMinValueBytes) || !ReadValues(in, mode, int64_t(count) * 2, &batch)) {
        ReportShort("ds_map_read");
        return false;
    }
    std::vector<RValue>& values = batch.Values();
    // Add keeps the first of equal keys, so a repeated key in the text loses its later values. The
    // batch keeps ownership of what it read and releases it on return.
    for (size_t i = 0; i + 1 < values.size(); i += 2) map->Add(&values[i], &values[i + 1]);
    return true;
}
