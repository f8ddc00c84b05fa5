// The value stream of saved games and the typed datum of bytecode operands.
#include "engine/io/value_serialise.h"

#include <cstring>
#include <vector>

#include "engine/file/buffer.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Arrays on the path from the outermost value to the one being written.
struct WritePath {
    // Borrowed pointers, pushed and popped by WriteArray. The length of the vector is also the
    // current nesting depth.
    std::vector<const RefArray*> arrays;

    // Looks at the enclosing arrays alone, so an array that appears twice side by side is not
    // taken for a cycle and is written out twice.
    bool Contains(const RefArray* array) const {
        for (const RefArray* a : arrays)
            if (a == array) return true;
        return false;
    }
};

bool WriteField(IBuffer* buffer, int32_t type, const RValue& field) { return buffer->Write(type, &field) == BUFFER_OK; }

// The value travels as a 64-bit integer and the type argument picks the stored field.
bool WriteInteger(IBuffer* buffer, int32_t type, int64_t value) {
    RValue field;
    RValue_InitInt64(&field, value);
    return WriteField(buffer, type, field);
}

bool WriteReal(IBuffer* buffer, double value) {
    RValue field;
    RValue_InitReal(&field, value);
    return WriteField(buffer, BUFFER_F64, field);
}

// Outcome of writing one value: written whole, written with an inner array
// replaced by undefined (the stream stays readable), or refused by the buffer.
enum class WriteResult { Ok, Lossy, Failed };

// Relies on the enumerators running from best to worst; reordering WriteResult would break it.
WriteResult Worse(WriteResult a, WriteResult b) { return a > b ? a : b; }

WriteResult WriteValue(const RValue* v, IBuffer* buffer, WritePath* path);

WriteResult WriteArray(const RefArray* array, IBuffer* buffer, WritePath* path) {
    // A null array, or one without element storage, is written as length 0 and is read back as an
    // empty array.
    int32_t count = array && array->m_elements ? array->m_length : 0;
    if (!WriteInteger(buffer, BUFFER_S32, count)) return WriteResult::Failed;
    WriteResult result = WriteResult::Ok;
    // Pushed before the elements are written, so an element that refers back to this array is
    // recognised. The loop ends without returning, so the pop below also runs after a failure.
    path->arrays.push_back(array);
    // A lossy element does not stop the loop, because the count is already in the stream and the
    // reader expects that many values.
    for (int32_t i = 0; i < count && result != WriteResult::Failed; ++i)
        result = Worse(result, WriteValue(&array->m_elements[i], buffer, path));
    path->arrays.pop_back();
    return result;
}

WriteResult WriteValue(const RValue* v, IBuffer* buffer, WritePath* path) {
    uint32_t kind = v->kind;
    // An array that contains itself, or nests past what the reader accepts,
    // is written as undefined and the write reports the loss.
    if (kind == VALUE_ARRAY &&
        (path->arrays.size() >= VALUE_STREAM_DEPTH_MAX || (v->arr && path->Contains(v->arr)))) {
        // The kind word alone makes a complete undefined value, so the stream stays in step with
        // the element count.
        return WriteInteger(buffer, BUFFER_U32, VALUE_UNDEFINED) ? WriteResult::Lossy : WriteResult::Failed;
    }
    if (!WriteInteger(buffer, BUFFER_U32, kind)) return WriteResult::Failed;
    bool ok = true;
    switch (kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
            ok = WriteReal(buffer, v->real);
            break;
        case VALUE_STRING:
            ok = buffer->WriteString(v->str ? v->str->Text() : nullptr) == BUFFER_OK;
            break;
        case VALUE_ARRAY:
            return WriteArray(v->arr, buffer, path);
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            ok = WriteInteger(buffer, BUFFER_U64, v->v64);
            break;
        case VALUE_INT32:
            ok = WriteInteger(buffer, BUFFER_S32, v->v32);
            break;
        // Kinds not listed, undefined among them, consist of their kind word alone. The default
        // case in ReadKindAndPayload matches this by reading no payload.
        default:
            break;
    }
    return ok ? WriteResult::Ok : WriteResult::Failed;
}

bool ReadValue(RValue* v, IBuffer* buffer, int depth);

// Reads a field and moves only its payload into `v`, whose kind word stays.
bool ReadPayload(RValue* v, IBuffer* buffer, int32_t type) {
    RValue field;
    RValue_InitUndefined(&field);
    if (buffer->Read(type, &field) != BUFFER_OK) return false;
    // The 64-bit copy carries a double's bits and a string's pointer alike. The local field is not
    // released afterwards, because v now holds what it pointed to.
    v->v64 = field.v64;
    return true;
}

bool ReadArray(RValue* v, IBuffer* buffer, int depth) {
    // The outermost array is read at depth 0, the same starting point as the empty path in
    // WriteValue, so both sides stop at the same nesting.
    if (depth >= VALUE_STREAM_DEPTH_MAX) return false;
    RValue field;
    RValue_InitUndefined(&field);
    if (buffer->Read(BUFFER_S32, &field) != BUFFER_OK) return false;
    int32_t count = RValue_ToInt32(&field);
    // Every element takes at least its 4-byte kind field: a count the rest of
    // the stream cannot hold is damage, not a reason to allocate.
    if (count < 0 || count > buffer->Remaining() / 4) return false;
    RefArray* array = Array_Create();
    // Attached before any element is read, so when a later step fails ReadValue finds the partly
    // built array in v and lets it go.
    v->arr = array;
    if (count == 0) return true;
    Array_Resize(array, count);
    // The resize is checked by its effect: the loop below writes to count slots and needs them all
    // to exist.
    if (!array->m_elements || array->m_length != count) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!ReadValue(&array->m_elements[i], buffer, depth + 1)) return false;
    }
    return true;
}

bool ReadKindAndPayload(RValue* v, IBuffer* buffer, int depth) {
    RValue field;
    RValue_InitUndefined(&field);
    if (buffer->Read(BUFFER_S32, &field) != BUFFER_OK) return false;
    // Stored before the payload is read, so that cleanup after a failure knows what kind of value
    // it is releasing.
    v->kind = static_cast<uint32_t>(RValue_ToInt32(&field));
    switch (v->kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
            return ReadPayload(v, buffer, BUFFER_F64);
        case VALUE_STRING:
            return ReadPayload(v, buffer, BUFFER_STRING);
        case VALUE_ARRAY:
            return ReadArray(v, buffer, depth);
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            return ReadPayload(v, buffer, BUFFER_U64);
        case VALUE_INT32: {
            RValue number;
            RValue_InitUndefined(&number);
            if (buffer->Read(BUFFER_S32, &number) != BUFFER_OK) return false;
            v->v32 = RValue_ToInt32(&number);
            return true;
        }
        default:
            return true;
    }
}

bool ReadValue(RValue* v, IBuffer* buffer, int depth) {
    // Cleared before the kind is known: if a string's payload then fails to read, the cleanup
    // finds a null pointer and not whatever the slot held before.
    v->v64 = 0;
    v->kind = VALUE_UNDEFINED;
    if (ReadKindAndPayload(v, buffer, depth)) return true;
    // Whatever was made so far (a string, a partly read array that the
    // collector owns) is let go; the slot must stay a valid value.
    RValue_FreeIfNeeded(v);
    v->v64 = 0;
    v->kind = VALUE_UNDEFINED;
    return false;
}

}  // namespace

bool RValue_WriteToBuffer(const RValue* v, IBuffer* buffer) {
    if (!v || !buffer) return false;
    WritePath path;
    // A lossy write also answers false, although the stream it leaves is complete and can be read
    // back.
    return WriteValue(v, buffer, &path) == WriteResult::Ok;
}

bool RValue_ReadFromBuffer(RValue* v, IBuffer* buffer) {
    if (!v || !buffer) return false;
    // The slot is overwritten without releasing its old content, so v must not own anything on
    // entry.
    return ReadValue(v, buffer, 0);
}

// The sizes have to agree with how far RValue_FromTypedData advances for the same type. Type 9
// takes no bytes in either, and unlisted types count as 0.
int TypedData_Size(int type) {
    switch (type) {
        case 0:
        case 3:
            return 8;
        case 1:
        case 2:
        case 4:
            return 4;
        case 5:
            return static_cast<int>(sizeof(RValue));
        case 6:
            return static_cast<int>(sizeof(RefString*));
        default:
            return 0;
    }
}

// Decodes one operand and returns the position just after it, so a caller can walk through
// consecutive operands. A type without a case leaves v untouched and the position unmoved.
const uint8_t* RValue_FromTypedData(RValue* v, int type, const uint8_t* bytes) {
    switch (type) {
        case 0: {
            double d;
            // Copied bytewise because the operand may not be aligned for a double; the other cases
            // do the same.
            std::memcpy(&d, bytes, sizeof d);
            v->real = d;
            v->kind = VALUE_REAL;
            return bytes + 8;
        }
        case 1: {
            float f;
            std::memcpy(&f, bytes, sizeof f);
            v->real = f;
            v->kind = VALUE_REAL;
            return bytes + 4;
        }
        case 2:
        case 4: {
            int32_t i;
            std::memcpy(&i, bytes, sizeof i);
            v->real = i;
            // Both types hold a 32-bit integer and differ in the resulting kind. A boolean keeps
            // its number in real as well, so a stored 1 becomes 1.0.
            v->kind = type == 2 ? VALUE_REAL : VALUE_BOOL;
            return bytes + 4;
        }
        case 3: {
            int64_t i;
            std::memcpy(&i, bytes, sizeof i);
            // A double is exact for integers up to 2^53; beyond that low digits are rounded, so
            // 9007199254740993 becomes 9007199254740992.
            v->real = static_cast<double>(i);
            v->kind = VALUE_REAL;
            return bytes + 8;
        }
        case 5:
            // Takes the value's whole image, kind word included. Any pointer inside is shared with
            // the source, as no reference is added here.
            std::memcpy(static_cast<void*>(v), bytes, sizeof(RValue));
            return bytes + sizeof(RValue);
        case 6: {
            RefString* record;
            std::memcpy(&record, bytes, sizeof record);
            // The operand bytes hold the pointer itself, not text, so the record must outlive v;
            // no reference is added here either.
            v->str = record;
            v->kind = VALUE_STRING;
            return bytes + sizeof record;
        }
        case 9:
            v->v64 = 0;
            v->kind = VALUE_UNDEFINED;
            return bytes;
        default:
            return bytes;
    }
}
