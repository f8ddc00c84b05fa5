// RValue: the 16-byte script value, its kinds, and the string and array
// records that values share.
//
// Layout (checked below): an 8-byte payload (double, 32-bit or 64-bit
// integer, or pointer), a 32-bit flags word, a 32-bit kind word whose low 24
// bits hold the kind. Kinds 1 (string), 2 (array) and 6 (object) are the only
// ones that are retained, released or pass the collector's write barrier:
// that is the release mask 0x46 tested on the kind word's low five bits.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/value/builtin_routine.h"
#include "engine/value/frame_records.h"  // ArrayOwner_Slot

class ZMObjectBase;
class CInstance;
class GCArrayThing;
struct RefString;
struct RefArray;

enum ValueKind : uint32_t {
    VALUE_REAL = 0,
    VALUE_STRING = 1,
    VALUE_ARRAY = 2,
    VALUE_PTR = 3,
    VALUE_VEC3 = 4,
    VALUE_UNDEFINED = 5,
    VALUE_OBJECT = 6,
    VALUE_INT32 = 7,
    VALUE_VEC4 = 8,
    VALUE_VEC44 = 9,
    VALUE_INT64 = 10,
    VALUE_ACCESSOR = 11,
    VALUE_NULL = 12,
    VALUE_BOOL = 13,
    VALUE_ITERATOR = 14,
    VALUE_REF = 15,
    VALUE_UNSET = 0x00FFFFFF,
};

constexpr uint32_t KIND_MASK = 0x00FFFFFF;
constexpr uint32_t RELEASE_MASK = 0x46;

// Flags word bits.
constexpr uint32_t VALUE_FLAG_ENUMERABLE = 1u << 0;
constexpr uint32_t VALUE_FLAG_CONFIGURABLE = 1u << 1;
constexpr uint32_t VALUE_FLAG_WRITABLE = 1u << 2;
constexpr uint32_t VALUE_FLAG_OWNS_POINTER = 1u << 3;
constexpr uint32_t VALUE_FLAGS_LITERAL_MEMBER = 7;

// Engine objects that a pointer value (kind 3, flags bit 3) owns: releasing
// the value deletes them.
struct IValueOwned {
    virtual ~IValueOwned() = default;
};

// "No index": the variable is read or written whole.
constexpr int32_t ARRAY_INDEX_NONE = INT32_MIN;

struct RValue {
    union {
        double real;
        int32_t v32;
        int64_t v64;
        void* ptr;
        RefString* str;
        RefArray* arr;
        ZMObjectBase* obj;
    };
    uint32_t flags;
    uint32_t kind;
};
static_assert(sizeof(RValue) == 16, "RValue must stay 16 bytes");
static_assert(offsetof(RValue, flags) == 8 && offsetof(RValue, kind) == 12, "RValue field order");

inline uint32_t RValue_Kind(const RValue* v) { return v->kind & KIND_MASK; }
inline bool RValue_NeedsRelease(uint32_t kindWord) { return ((1u << (kindWord & 31)) & RELEASE_MASK) != 0; }

// The calling thread's tag as an owner of texts: 0 until the thread makes
// its first text record, then a number no other thread had (text_owner.h).
extern thread_local constinit uint32_t g_textThreadTag;
// The owner tag of a text any thread may count: every count is a locked one.
constexpr uint32_t TEXT_OWNER_SHARED = 0xFFFFFFFFu;

// Reference-counted text. m_size is the text's length; a negative size
// marks a text the record does not own (script constants), which is never
// freed nor written. An owned text's block has room for m_capacity bytes
// before the terminator (m_capacity >= m_size): spare room that appending in
// place leaves for the next append.
//
// Counting: m_owner is the tag of the thread that made the record. That
// thread counts it with plain adds and subtracts; every other thread counts
// it with locked ones. A record another thread will count while its maker
// (or the maker's shared-text table) still holds it must be marked shared
// (MarkShared) by the maker before it is handed over: from then on every
// thread's counts are locked. A record handed over whole (its maker keeps no
// reference, or has ended) needs no mark. A thread that frees on behalf of
// another (the collector thread) keeps the texts it would release for their
// owner instead (TextOwner_KeepForeignReleases).
struct RefString {
    char* m_text;
    std::atomic<int32_t> m_refCount;
    int32_t m_size;
    int32_t m_capacity;
    std::atomic<uint32_t> m_owner;

    static RefString* Create(const char* text);  // copies the text, count 1
    // Copies `length` bytes of `text` (no terminator inside them), count 1.
    // Null when the length does not fit a record or memory ran out.
    static RefString* CreateWithLength(const char* text, size_t length);
    // A record of `length` bytes for the caller to write (m_text) before the
    // record is shared; the terminator is in place. Null as CreateWithLength.
    static RefString* CreateForWriting(size_t length);
    // A new record holding a's text followed by b's (null pointers read as
    // empty texts), count 1; null as CreateWithLength.
    static RefString* Join(const char* a, size_t aLength, const char* b, size_t bLength);
    static void Release(RefString* record);
    void AddRef() {
        if (OwnedHere())
            m_refCount.store(m_refCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        else
            m_refCount.fetch_add(1, std::memory_order_relaxed);
    }
    // True when the calling thread made the record and it is not shared.
    bool OwnedHere() const { return m_owner.load(std::memory_order_acquire) == g_textThreadTag; }
    // Makes every later count of the record a locked one, on every thread.
    // Called by the thread that made it, before another thread can see it.
    void MarkShared() { m_owner.store(TEXT_OWNER_SHARED, std::memory_order_release); }
    const char* Text() const { return m_text; }
    // The length of the text: the recorded one while the text still ends
    // there (outside code handed the bytes may have cut it short), else
    // counted. 0 for a record without text.
    size_t Length() const;
    // Appends `length` bytes of `text` to this record's own text, growing
    // its block with spare room. Only for a record whose one reference is
    // the caller's and that owns its text: every other holder keeps seeing
    // the text it took. False (nothing changed) when that does not hold or
    // memory ran out; the caller then makes a new record as usual.
    bool AppendInPlace(const char* text, size_t length);
};
static_assert(sizeof(RefString) == 24, "the owner tag sits in what was the record's padding");

// The element store of an array. It belongs to its GCArrayThing; the count and
// owner only decide when a write must copy it first.
struct RefArray {
    GCArrayThing* m_wrapper;
    RValue* m_elements;
    int64_t m_owner;
    int32_t m_refCount;
    int32_t m_flags;  // bit 0: immutable
    int32_t m_length;
    int32_t m_capacity;  // elements the block has room for (at least m_length)
};
constexpr int32_t ARRAY_FLAG_IMMUTABLE = 1;

// --- Process-wide value state -------------------------------------------

struct PendingIndexError {
    bool set;
    int32_t index;
    int32_t index2;
    int32_t length;
    int32_t extra;
};

// The whole run-time state of the value area (the collector's own state
// aside, which lives with the collector); Value_ResetState() brings it back to
// its start-up values. It is declared here, not in an internal header, because
// compiled code and every area above read the first group inline. Main thread
// only. Two pieces stay in their files, as their types are private there: the
// variable-name tables (variable_names.cpp) and the slot-layout registry with
// its count of live layouts (slot_layout.cpp); the reset empties them too.
// The table of placed members' shapes (placed_shape.h) is never emptied: a
// pooled struct may hold a shape's number through the reset.
struct ValueState {
    // Read on every call and comparison: copy-on-write (from the options),
    // the comparison epsilon (math builtins), the pending out-of-range access
    // and the array a write reference points into. The current array owner
    // is kept by the running script frames (frame_records.h).
    bool copyOnWrite = true;         // options flag bit 29 clears it
    double epsilon = 0.00001;        // comparison epsilon
    PendingIndexError indexError{};  // out-of-range engine access
    // Wrapper of the array whose element a write reference (Array_GetElement
    // with write) points into: the collector context of the coming store.
    GCArrayThing* pendingWriteContext = nullptr;

    // A collector root held by the value area, trusted while the collector's
    // root epoch is the one it was made in (GC_FreeAll frees every root).
    struct Root {
        ZMObjectBase* object = nullptr;
        uint32_t epoch = 0;
    };
    // The object model (js_object.cpp, instance.cpp): switched on by
    // JS_InitObjectModel, the shared prototypes made on first use.
    struct ObjectModel {
        bool on = false;
        Root objectPrototype;
        Root functionPrototype;
        Root instancePrototype;
    } objectModel;

    // The script exception thrown and not yet caught (js_call.cpp).
    struct Exception {
        RValue value{{0}, 0, VALUE_UNSET};
        bool pending = false;
    } exception;

    // The instance iteration list of with-blocks (instance.cpp).
    struct WithList {
        CInstance* head = nullptr;
        CInstance* tail = nullptr;
        int32_t count = 0;
    } withList;

    // The per-kind free pools of recycled objects (object_base.cpp), linked
    // through m_pNext; one head per object kind (OBJECT_KIND_COUNT).
    struct Pools {
        ZMObjectBase* head[30] = {};
        // Whether a struct freed on this thread keeps the map its placed
        // members are listed in (object_base.h, m_keptMap); tests switch it
        // off to run the same steps the way that empties every map.
        bool keepPlacedMaps = true;
    } pools;

    // The frame's scratch storage (scratch_alloc.cpp): the main block, the
    // bump cursor, the size the next frame's block takes and the overflow
    // blocks of this frame. Reset every frame by the tick.
    struct Scratch {
        struct OverflowBlock;
        char* mainBlock = nullptr;
        size_t mainSize = 0;
        char* cursor = nullptr;
        size_t remaining = 0;
        size_t wantedSize = 0;
        OverflowBlock* overflow = nullptr;
    } scratch;

    // The value-to-text rendering (text.cpp): how many renders are active,
    // how many containers enclose the current value (strings are quoted
    // inside one), and the containers on the path from the outermost value,
    // in ascending address order.
    struct ToText {
        int callDepth = 0;
        int quoteDepth = 0;
        const void** visited = nullptr;
        int visitedCount = 0;
        int visitedCapacity = 0;
    } toText;
};
// The one process-wide value state; compiled code reads its first group
// inline, so it is a plain global rather than a function-local static.
inline ValueState g_valueState;
inline ValueState& Value_State() { return g_valueState; }
// Brings the whole value area (the collector aside) back to its start-up
// state: the pending exception is dropped, the with-list emptied, the frame
// scratch, the to-text visited set, the name tables, the slot layouts and
// the object pools freed, the object model switched off and its prototypes
// forgotten, the array owner 0 (tests, restart).
void Value_ResetState();

// The current array owner token: the innermost running script frame's
// (each frame starts with its self), or the process-wide one outside them. A
// frame's owner goes with the frame, so whatever sets it inside a script is
// undone when the script returns.
inline int64_t ArrayOwner_Save() { return ArrayOwner_Slot(); }
inline void ArrayOwner_Set(int64_t owner) { ArrayOwner_Slot() = owner; }

// Makes `owner` the current array owner and restores the previous one on
// every way out of the scope, exceptions included.
class ArrayOwnerScope {
public:
    explicit ArrayOwnerScope(int64_t owner) : m_saved(ArrayOwner_Save()) { ArrayOwner_Set(owner); }
    ~ArrayOwnerScope() { ArrayOwner_Set(m_saved); }
    ArrayOwnerScope(const ArrayOwnerScope&) = delete;
    ArrayOwnerScope& operator=(const ArrayOwnerScope&) = delete;

private:
    int64_t m_saved;
};

// --- Construction, copy, assignment, release ----------------------------

inline void RValue_InitUnset(RValue* v) { v->v64 = 0; v->flags = 0; v->kind = VALUE_UNSET; }
inline void RValue_InitUndefined(RValue* v) { v->v64 = 0; v->flags = 0; v->kind = VALUE_UNDEFINED; }
// An undefined value, as a function's result.
inline RValue RValue_Undefined() {
    RValue v;
    RValue_InitUndefined(&v);
    return v;
}
inline void RValue_InitReal(RValue* v, double d) { v->real = d; v->flags = 0; v->kind = VALUE_REAL; }
inline void RValue_InitInt(RValue* v, int i) { RValue_InitReal(v, static_cast<double>(i)); }
inline void RValue_InitBool(RValue* v, uint8_t b) { v->real = b ? 1.0 : 0.0; v->flags = 0; v->kind = VALUE_BOOL; }
inline void RValue_InitInt32(RValue* v, int32_t i) { v->v64 = 0; v->v32 = i; v->flags = 0; v->kind = VALUE_INT32; }
inline void RValue_InitInt64(RValue* v, int64_t i) { v->v64 = i; v->flags = 0; v->kind = VALUE_INT64; }
inline void RValue_InitPtr(RValue* v, void* p) { v->ptr = p; v->flags = 0; v->kind = VALUE_PTR; }
void RValue_InitRef(RValue* v, uint32_t packedId);

void RValue_Free(RValue* v);
inline void RValue_FreeIfNeeded(RValue* v) {
    if (RValue_NeedsRelease(v->kind)) RValue_Free(v);
}

void RValue_AssignInt(RValue* v, int i);
void RValue_AssignReal(RValue* v, double d);
void RValue_AssignFloat(RValue* v, float f);
void RValue_AssignBool(RValue* v, uint8_t b);

// Retain after the kind word and flags were copied: compiled-code form (counts
// arrays and gives them an owner) and engine form (barrier only for arrays).
void RValue_Retain(RValue* dst, const RValue* src);
void RValue_RetainPlain(RValue* dst, const RValue* src);

void RValue_Copy(RValue* dst, const RValue* src);
RValue* RValue_CopyConstruct(RValue* dst, const RValue* src);
void RValue_CopyAssign(RValue* dst, const RValue* src);  // compiled code's assignment
void RValue_Assign(RValue* dst, const RValue* src);      // the engine's assignment

// --- Accessors ----------------------------------------------------------

extern const char String_Empty[];
const char* RValue_GetStringOrNull(const RValue* v);
const char* RValue_GetStringOrEmpty(const RValue* v);
const char* RValue_KindName(const RValue* v);
const char* RValue_KindNameOf(uint32_t kind);
uint32_t RValue_Hash(const RValue* v);
const char* DsType_Name(int32_t type);

// --- Strings ------------------------------------------------------------

void RValue_InitConstString(RValue* v, const char* text);
void RValue_SetString(RValue* v, const char* text);
inline void RValue_NewString(RValue* v, const char* text) { RValue_SetString(v, text); }
void RValue_AssignStringRecord(RValue* v, const RefString* record);
// New memory-manager text a+b; a copy of the other when one is null.
char* Code_StrConcat(const char* a, const char* b);
void RValue_RepeatString(RValue* number, const RValue* text);

// --- Arrays -------------------------------------------------------------

RefArray* Array_Create();
// Array wrappers kept for the next arrays; Array_ReserveRecords makes them
// until `count` arrays can be made (or copied on write) from kept ones.
size_t Array_KeptRecordCount();
void Array_ReserveRecords(size_t count);
RefArray* Array_Duplicate(RefArray* source, int64_t owner, int32_t start, int32_t count);
// Resizes the element block to `length` elements; new elements are the number 0.
void Array_Resize(RefArray* array, int32_t length);
RValue* Array_PrepareWrite(RValue* v, int32_t index);
RValue* Array_ElementForWrite(RValue* v, int32_t index);
RValue* Array_ElementForRead(RValue* v, int32_t index);
RValue* Array_ElementAddress(RValue* v, int32_t index);
bool Array_GetElement(RValue* out, RValue* container, ZMObjectBase* self, int32_t index, bool write, bool grow);
int32_t Array_SetIndexed(RValue* container, RValue* source, ZMObjectBase* self, int32_t index);
int32_t Array_SetElement(RValue* container, RValue* source, ZMObjectBase* self, int32_t index);
void Array_StoreElement(RValue* slot, RValue* source, ZMObjectBase* self, int32_t index);
// True when a write through an array value must copy the array first (the
// copy-on-write rule of Array_SetIndexed: shared, under another owner).
inline bool Array_WriteSeparates(const RefArray* a) {
    return Value_State().copyOnWrite && a->m_owner != ArrayOwner_Save() && a->m_refCount != 1;
}
// Array_SetElement's store of a plain value (a number, bool, undefined or
// pointer) over a plain element inside a writable array, made here: the
// array takes the current owner when it has none. False, with nothing
// changed, for every other store (which then goes the long way).
inline bool Array_SetPlainElement(RValue* container, const RValue* source, int32_t index) {
    if (RValue_Kind(container) != VALUE_ARRAY || RValue_NeedsRelease(source->kind)) return false;
    RefArray* a = container->arr;
    if (a == nullptr || index < 0 || index >= a->m_length || (a->m_flags & ARRAY_FLAG_IMMUTABLE) != 0) return false;
    RValue* slot = &a->m_elements[index];
    if (RValue_NeedsRelease(slot->kind)) return false;
    if (a->m_owner == 0) a->m_owner = ArrayOwner_Save();
    slot->kind = source->kind;
    slot->flags = source->flags;
    slot->v64 = source->v64;
    return true;
}
// `v` (its old value released) becomes a new array of `length` zeros, returned
// for filling.
RefArray* RValue_SetNewArray(RValue* v, int32_t length);
// The array literal builtin "@@NewTSKArray@@".
BUILTIN(F_NewTSKArray);

// --- Argument arrays ----------------------------------------------------

struct ArgArray {
    int32_t count;
    void* block;  // count pointers, then count values
    RValue** Pointers() const { return static_cast<RValue**>(block); }
};
void ArgArray_Init(ArgArray* array, int32_t given, int32_t declared, RValue** source);
void ArgArray_Free(ArgArray* array);
