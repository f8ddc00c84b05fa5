// Object base: ZMObjectBase, its variable slots and the object family
// (method objects, weak references, array wrappers, object containers).
//  Bodies: object_base.cpp (construction, pools, recycling),
// object_vars.cpp (variable slots and member setters), object_free.cpp
// (FreeVars, PreFree, the thread free), object_mark.cpp (marking),
// weak_ref.cpp, script_ref.cpp.
//
// Layout of ZMObjectBase (in this order, after the virtual table):
//   m_yyvars        direct slots: slot i holds variable id i (usually null)
//   m_pNext         link in a free pool or a freed list
//   m_pPrev         back link in a free pool
//   m_prototype     next object searched for a variable
//   m_class         class name ("Object", "WeakRef", "[[Instance]]" ...)
//   m_getOwnProperty, m_deleteProperty, m_defineOwnProperty   hooks
//   m_yyvarsMap     variable id -> 16-byte RValue slot from the value-slot pool
//   m_pWeakRefs     the weak references that point here (m_numWeakRefs of them)
//   m_nvars         direct slots in use; m_flags (OBJECT_FLAG_*); m_capacity
//   m_visited       cycle in which the object was last marked
//   m_GCgen         collector generation 0..4
//   m_GCcreationframe  cycle counter when the object got its generation
//   m_slot          index in the collector's slot table, -1 for none
//   m_kind          OBJECT_KIND_*
//   m_rvalueInitType   kind given to a newly created variable slot (VALUE_UNSET normally)
//   m_slotBlock, m_slotLayout, m_slotBlockCount   an instance's slot block
//                   and the learned layout it follows (slot_layout.h)
//   m_memberSlotsUsed, m_memberSlots   a plain struct's member block
//   m_placedShape, m_keptMap   the shape its members were placed in and the
//                   map of that shape it keeps while it has no member
//
// Ownership: every object made by ZMObjectBase_Alloc or a subclass
// constructor (with its GC slot) belongs to the collector: it ends through
// ZMObjectBase::Recycle (main thread), the collector thread's batch, or
// GC_FreeAll. Objects built directly on the stack (tests, engine-held
// helpers) have no GC slot and end with their scope.
#pragma once

#include <cstdint>

#include "engine/value/builtin_routine.h"
#include "engine/value/value.h"

template <typename K, typename V, typename KeyKind>
class CHashMap;
struct CHashIntKey;
struct CHashPointerKey;
struct RValueSlotBatch;
struct GCFreeBatch;
class CWeakRef;
class CScriptRef;
struct CScript;
class ZMSlotLayout;

// Object kinds; other subsystems assign further kinds to their subclasses.
enum ObjectKind : int32_t {
    OBJECT_KIND_STRUCT = 0,
    OBJECT_KIND_INSTANCE = 1,
    OBJECT_KIND_ACCESSOR_PAIR = 2,
    OBJECT_KIND_METHOD = 3,
    OBJECT_KIND_PROPERTY = 4,
    OBJECT_KIND_ARRAY = 5,
    OBJECT_KIND_WEAKREF = 6,
    OBJECT_KIND_CONTAINER = 7,
    OBJECT_KIND_SEQUENCE = 8,
    OBJECT_KIND_ANIMCURVE = 11,
    OBJECT_KIND_ANIMCURVE_CHANNEL = 12,
    OBJECT_KIND_ANIMCURVE_POINT = 13,
    OBJECT_KIND_NINESLICE = 20,
    OBJECT_KIND_FILTER_HOST = 21,
    OBJECT_KIND_ZIP = 28,
    OBJECT_KIND_NATIVE_PROTOTYPE = 29,
};
constexpr int32_t OBJECT_KIND_COUNT = 30;  // per-kind free pools 0..29

// Kinds recycled through the per-kind free pools.
inline bool ObjectKind_IsPooled(int32_t kind) {
    return kind == OBJECT_KIND_STRUCT || kind == OBJECT_KIND_ACCESSOR_PAIR || kind == OBJECT_KIND_PROPERTY;
}

// ZMObjectBase::m_flags bits.
constexpr uint32_t OBJECT_FLAG_EXTENSIBLE = 1u << 0;
constexpr uint32_t OBJECT_FLAG_DISPOSED = 1u << 1;
constexpr uint32_t OBJECT_FLAG_CONSTRUCTOR = 1u << 2;
constexpr uint32_t OBJECT_FLAG_GREY = 1u << 4;        // queued for marking
constexpr uint32_t OBJECT_FLAG_REMEMBERED = 1u << 5;  // in a generation's set
// The object's address went into a value (self or other as a value, a
// method's bound self, a weak reference read) or into another object's field
// (the write barrier): from then on only the collector can tell when nothing
// holds it, so a destroyed instance so marked is left to the collector
// rather than freed at its removal (engine/value/gc_unlinked.h).
constexpr uint32_t OBJECT_FLAG_HELD = 1u << 10;
// Bits 4 to 10: the collector's own bookkeeping of an object (queued,
// remembered, held, and the states of its sweep and compaction). They belong
// to the object that earned them and are never copied to another.
constexpr uint32_t OBJECT_FLAGS_COLLECTOR = 0x7Fu << 4;

// Default kind of new variable slots: unset.
constexpr uint32_t OBJECT_DEFAULT_KIND_UNSET = VALUE_UNSET;

class ZMObjectBase;

// Member hooks.
using ObjectGetOwnPropertyHook = void (*)(ZMObjectBase* obj, RValue* out, const char* name);
using ObjectDeletePropertyHook = void (*)(ZMObjectBase* obj, RValue* out, const char* name, bool strict);
using ObjectDefineOwnPropertyHook = bool (*)(ZMObjectBase* obj, const char* name, RValue* value, bool throwOnError);

// Compiled script function (self, other, argc, args) -> result: the caller
// keeps owning the block of arguments and owns the result (the builtin
// routine is in engine/value/builtin_routine.h).
using CompiledScriptFunction = RValue (*)(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args);
// Has-instance hook of function objects: 1 instance, 0 not, 2 lhs not an object.
using ObjectHasInstanceHook = int (*)(ZMObjectBase* function, RValue* value);

// Variable map: variable id -> value slot.
using CVarMap = CHashMap<int32_t, RValue*, CHashIntKey>;
// Pointer set of containers and generation sets: object -> object.
using CObjectSet = CHashMap<const void*, ZMObjectBase*, CHashPointerKey>;

// Root class: the deleting destructor and two lookups ZMObjectBase implements.
class CInstanceBase {
public:
    CInstanceBase() = default;
    virtual ~CInstanceBase() = default;  // slot 0
    CInstanceBase(const CInstanceBase&) = delete;
    CInstanceBase& operator=(const CInstanceBase&) = delete;

    virtual RValue* GetVarRef(int32_t id) = 0;     // slot 1
    virtual RValue* GetOwnVarRef(int32_t id) = 0;  // slot 2
};

class ZMObjectBase : public CInstanceBase {
public:
    // A plain struct object with no slots (the kind 0 default).
    ZMObjectBase() : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) {}
    // Older form: an object of the given kind, no slots, default kind unset.
    explicit ZMObjectBase(ObjectKind kind) : ZMObjectBase(0u, OBJECT_DEFAULT_KIND_UNSET) { m_kind = kind; }
    // constructor: slot count and capacity = slotCount (no array
    // allocated), flags 1, age stamp = current cycle, GC slot -1, kind 0.
    ZMObjectBase(uint32_t slotCount, uint32_t defaultKind);
    ~ZMObjectBase() override;

    // --- Virtual operations (slot order) ---------------------
    RValue* GetVarRef(int32_t id) override;                   // 1
    RValue* GetOwnVarRef(int32_t id) override;                // 2
    virtual bool Mark(uint32_t* bitmap, int32_t bitCount);    // 3
    virtual bool MarkThis(uint32_t* bitmap, int32_t bitCount);  // 4
    virtual void MarkChildren(uint32_t* bitmap, int32_t bitCount);  // 5
    virtual void Free(bool keepMap);                          // 6
    virtual void ThreadFree(bool keepMap, GCFreeBatch* batch);  // 7
    virtual void PreFree();                                   // 8
    virtual RValue* GetDisposeSlot();                         // 9

    // --- Variables ---------------------------------------------------------
    RValue* GetOrCreateVar(int32_t id);
    RValue* FindOwnVar(int32_t id);
    // The own variable `id` made for a store, when FindOwnVar has just found
    // none: as GetOwnVarRef makes it, without looking in the map again.
    RValue* AddOwnVar(int32_t id);
    // The own variable `id` for a store: the one the object has (`*made`
    // false), else one made as AddOwnVar makes it (`*made` true), with a
    // single look in the variable map when the object has no layout (its
    // entry's index then goes to `*entry` when given). Null when it has
    // none and none can be made.
    RValue* FindOrAddOwnVar(int32_t id, bool* made, uint32_t* entry = nullptr);
    // Makes `count` (at most kMemberBlockSlots) new members `ids` of a plain
    // struct that has no variable yet, as that many AddOwnVar calls in order
    // make them: in its member block's slots in order, each listed in its
    // map at entry `at[i]` (of a map of `capacity` entries) with stored hash
    // `hashes[i]`, where inserting the ids in order into an empty map of that
    // capacity places them; member i holds `values[i]` as RValue_Assign
    // stores it over the object's initial kind. False, nothing changed, when
    // the struct cannot take them so (any other object, a variable or a
    // table scan of its own, a map of another capacity, no block to be had).
    bool AddPlacedMembers(int32_t count, const int32_t* ids, int32_t capacity, const uint8_t* at,
                          const uint32_t* hashes, const RValue* values);
    bool HasVar(const char* name);
    // Releases every variable (direct slots and map; batch: the collector
    // thread's form) and clears the prototype.
    void FreeVars(bool keepMap, GCFreeBatch* batch);

    // --- Slot block (instances; see slot_layout.h) --------------------------
    // Takes a reference on `layout` and makes a block of one slot per entry it
    // holds now (none when it is empty). Once per object.
    void AttachSlotLayout(ZMSlotLayout* layout);
    // True when a variable slot lies in this object's slot block.
    bool InSlotBlock(const RValue* slot) const noexcept {
        return slot >= m_slotBlock && slot < m_slotBlock + m_slotBlockCount;
    }
    // Gives back a slot that has left the variable map: a slot-block or
    // member-block slot becomes unset (the block keeps it), any other goes
    // back to the value-slot pool (or onto the batch).
    void ReleaseVarSlot(RValue* slot, RValueSlotBatch* batch);
    // The variable `id` of block index `index` (below m_slotBlockCount, where
    // the layout holds `id`) for a store: its set block slot, the slot the
    // variable map lists for it, or else the block slot, listed now and of
    // the new-variable kind. Null when the map cannot grow.
    RValue* BlockVarForWrite(uint32_t index, int32_t id);
    // Frees the slot block (its map entries already gone) and drops the layout.
    void FreeSlotBlock();

    // --- Member block (plain structs) ---------------------------------------
    // True when a variable slot lies in this object's member block.
    bool InMemberBlock(const RValue* slot) const noexcept {
        return m_memberSlots != nullptr && slot >= m_memberSlots && slot < m_memberSlots + kMemberBlockSlots;
    }
    // True when a slot of the variable map is storage the object holds
    // itself (its slot block or member block), not the value-slot pool's.
    bool OwnsVarSlot(const RValue* slot) const noexcept { return InSlotBlock(slot) || InMemberBlock(slot); }
    // True when every variable the map lists is in the member block (none
    // took a slot from elsewhere).
    bool MemberBlockHoldsAll() const noexcept;
    // Gives the member block back (its variables already released), and the
    // map kept with it.
    void FreeMemberBlock();
    // True when the map lists just the members the placement of the
    // struct's shape made, in the member block (the map is kept aside):
    // read from the struct's own fields, not from the map.
    bool KeepsPlacedMap() const noexcept;
    // The map a struct with no map of its own keeps (m_keptMap), emptied,
    // for a variable made any other way than by its shape's placement; null
    // when it keeps none.
    CVarMap* TakeKeptMapEmptied();

    // --- Member setters (extensible objects only) ---------------------------
    void AddString(const char* name, const char* text, uint32_t flags);
    void AddRValue(const char* name, const RValue* value, uint32_t flags);
    void AddInt(const char* name, int value, uint32_t flags);
    void AddReal(const char* name, double value, uint32_t flags);
    void AddObject(const char* name, ZMObjectBase* value, uint32_t flags);
    void AddPointer(const char* name, void* value, uint32_t flags);
    void AddInt64(const char* name, int64_t value, uint32_t flags);
    void AddBool(const char* name, bool value, uint32_t flags);
    void AddWeakRef(CWeakRef* ref);

    // --- Native classes and recycling ---------------------------------------
    struct NativeProperty {
        const char* name;
        BuiltinRoutine getter;
        BuiltinRoutine setter;
    };
    static void InitNativeClass(ZMObjectBase* obj, ZMObjectBase** prototypeHolder, const char* className,
                                const char* prototypeClassName, const NativeProperty* table, int count);
    // Gives the object back to its pool (or deletes it). A live plain struct
    // gets its "dispose" member called first; one the collector found dead
    // (`foundDead`) does not: the member, and every other object the struct
    // holds, may already have been freed by the same sweep.
    static void Recycle(ZMObjectBase* obj, bool keepMap, bool foundDead = false);

    bool IsExtensible() const { return (m_flags & OBJECT_FLAG_EXTENSIBLE) != 0; }

    // --- Fields (order) ---------------------------------------
    RValue* m_yyvars = nullptr;
    ZMObjectBase* m_pNext = nullptr;
    ZMObjectBase* m_pPrev = nullptr;
    ZMObjectBase* m_prototype = nullptr;
    const char* m_class = nullptr;
    ObjectGetOwnPropertyHook m_getOwnProperty = nullptr;
    ObjectDeletePropertyHook m_deleteProperty = nullptr;
    ObjectDefineOwnPropertyHook m_defineOwnProperty = nullptr;
    CVarMap* m_yyvarsMap = nullptr;
    CWeakRef** m_pWeakRefs = nullptr;
    uint32_t m_numWeakRefs = 0;
    uint32_t m_nvars;
    uint32_t m_flags = OBJECT_FLAG_EXTENSIBLE;
    uint32_t m_capacity;
    uint32_t m_visited = 0;
    int32_t m_GCgen = 0;
    uint32_t m_GCcreationframe;
    int32_t m_slot = -1;
    int32_t m_kind = OBJECT_KIND_STRUCT;
    uint32_t m_rvalueInitType;
    // Slot block: the variables of the layout's first m_slotBlockCount ids,
    // each listed in the variable map too. A block slot that is not in the
    // map is unset, so a set block slot is the variable itself.
    RValue* m_slotBlock = nullptr;
    ZMSlotLayout* m_slotLayout = nullptr;
    uint32_t m_slotBlockCount = 0;
    // Member block: a plain struct's first kMemberBlockSlots own variables
    // take its slots in the order they are made, each listed in the variable
    // map as a pooled slot would be (a block slot a removed variable left is
    // unset and not taken again). m_memberSlotsUsed counts the slots handed
    // out, kMemberBlockOverflow once a variable took a slot from elsewhere.
    // The block stays with the struct through its pool, as its map does.
    static constexpr uint32_t kMemberBlockSlots = 4;
    static constexpr uint32_t kMemberBlockOverflow = kMemberBlockSlots + 1;
    uint32_t m_memberSlotsUsed = 0;
    RValue* m_memberSlots = nullptr;
    // Kept map: a plain struct whose members were all placed at once
    // (AddPlacedMembers) is given the number of their shape (placed_shape.h),
    // which any later change to its map takes away (a variable made or
    // removed). Freed on the main thread while it has the number,
    // it keeps the map aside, its slots released and unset, and has no map
    // (so no member) until either the next placement of the same shape takes
    // the map back as it is, without listing the members again, or its first
    // member made any other way takes it emptied (NewVarMap). The kept map
    // goes with the member block its entries point into.
    uint32_t m_placedShape = 0;
    CVarMap* m_keptMap = nullptr;

protected:
    // Subclass constructors: a GC slot, the current generation, age stamp.
    void TakeGCSlot();
    // Member slot by name (Variable_GetId) when extensible, old value released.
    RValue* SetterSlot(const char* name);
};

inline bool ZMObjectBase_IsMethod(const ZMObjectBase* obj) { return obj && obj->m_kind == OBJECT_KIND_METHOD; }

// Marks an object about to be given out as a value or stored in another
// object (OBJECT_FLAG_HELD); nothing for null.
inline void ZMObjectBase_NoteHeld(ZMObjectBase* obj) {
    if (obj != nullptr) obj->m_flags |= OBJECT_FLAG_HELD;
}

// Most slot-block slots ZMObjectBase_PrefetchSlotBlock asks for (1 KB).
constexpr uint32_t kSlotBlockPrefetchSlots = 64;
// Asks the processor to start loading the object's slot block (its first
// kSlotBlockPrefetchSlots slots) all at once: an event about to run reads a
// few variables spread over the block, and their cache misses then overlap
// instead of following one another. Reads nothing but the block's address.
inline void ZMObjectBase_PrefetchSlotBlock(const ZMObjectBase* obj) {
    const char* block = reinterpret_cast<const char*>(obj->m_slotBlock);
    if (block == nullptr) return;
    const uint32_t slots = obj->m_slotBlockCount < kSlotBlockPrefetchSlots ? obj->m_slotBlockCount
                                                                             : kSlotBlockPrefetchSlots;
    // Four lines a round: a prefetch past the block's end is harmless (it
    // never faults), and the loop costs a few instructions when the block is
    // already in the cache.
    const char* end = block + slots * sizeof(RValue);
    for (const char* line = block; line < end; line += 256) {
        __builtin_prefetch(line);
        __builtin_prefetch(line + 64);
        __builtin_prefetch(line + 128);
        __builtin_prefetch(line + 192);
    }
}

// A pooled object (kinds 0, 2, 4) or a new one, with a GC slot and the
// current allocation generation; direct slots allocated when asked for.
ZMObjectBase* ZMObjectBase_Alloc(uint32_t slotCount, uint32_t defaultKind, int32_t objectKind, bool withDirectSlots);
// Slot 6 overrides of subclasses: FreeVars then delete; PreFree, FreeVars, delete.
void ZMObjectBase_FreeAndDelete(ZMObjectBase* obj, bool keepMap);
void ZMObjectBase_PreFreeAndDelete(ZMObjectBase* obj, bool keepMap);
// Slot 7 override of subclasses: FreeVars with the batch, delete.
void ZMObjectBase_ThreadFreeAndDelete(ZMObjectBase* obj, bool keepMap, GCFreeBatch* batch);
// Collector thread: frees a dead object into the batch.
void ZMObjectBase_FreeOnGCThread(ZMObjectBase* obj, bool keepMap, GCFreeBatch* batch);
// The sweep's free of a dead plain struct with nothing to release on the
// main thread: every variable in its member block, none holding a text or
// an array (which the batch queues for the main thread's reclaim). Frees it
// as the collector thread's batch would (map and member block kept for its
// reuse) and links it in front of the list
// `*head`..`*tail` (through m_pNext, as the batch's lists); false, with
// nothing done, for any other object.
bool ZMObjectBase_FreeWithNothingToRelease(ZMObjectBase* obj, ZMObjectBase** head, ZMObjectBase** tail);
// Deletes every pooled object and empties the pools.
void ZMObjectBase_FreePools();
// Head of a kind's free pool (tests, the main loop's trimming); null when empty.
ZMObjectBase* ZMObjectBase_PoolHead(int32_t kind);
// Splices a list (head..tail through m_pNext) in front of a kind's pool.
void ZMObjectBase_PoolSplice(int32_t kind, ZMObjectBase* head, ZMObjectBase* tail);
// Deletes up to `count` objects from the pools' heads (main loop's frame wait).
int ZMObjectBase_TrimPools(int count);

RValue* ZMObjectBase_GetVarByName(ZMObjectBase* obj, const char* name);
RValue* ZMObjectBase_FindVarByName(ZMObjectBase* obj, const char* name);

// Variable-map primitives.
RValue** VarMap_Find(CVarMap* map, int32_t id);
void VarMap_Insert(CVarMap* map, int32_t id, RValue* slot);

// A plain struct recycled while alive gets its dispose call through
// Method_Provider().Dispose (engine/value/method_provider.h).
// The code layer's routines the object base calls come through
// Runner_Provider() (engine/value/runner_provider.h): the method prototype;
// builtin-variable names through BuiltinVariable_Provider(). The object model's members (prototypes,
// property objects, default hooks) are the object model's own
// (engine/value/js_object.h, once JS_InitObjectModel has run);
// GetDisposeSlot answers only while the game runs (Process_State().running).

// Method object (kind 3) (later fields: ).
class CScriptRef : public ZMObjectBase {
public:
    CScriptRef(uint32_t slotCount, uint32_t defaultKind);
    ~CScriptRef() override;
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;

    CScript* m_callScript = nullptr;
    // The method's serial: each method made takes the next, never given to
    // another in the process (a 64-bit count does not wrap), so whoever kept
    // a method's address tells it from a method made later at that address.
    const uint64_t m_serial;
    BuiltinRoutine m_callCpp = nullptr;
    CompiledScriptFunction m_callYYC = nullptr;
    RValue m_scope;
    RValue m_boundThis;
    ZMObjectBase* m_pStaticObject = nullptr;
    const char* m_tag = nullptr;
    // function-object fields.
    ObjectHasInstanceHook m_hasInstance = nullptr;
    BuiltinRoutine m_construct = nullptr;
    ZMObjectBase* m_constructPrototype = nullptr;
    ZMObjectBase* m_lastConstructed = nullptr;
};
CScriptRef* CScriptRef_Create(uint32_t slotCount = 0, uint32_t defaultKind = OBJECT_DEFAULT_KIND_UNSET);

// Weak reference (kind 6): the target or null once the target is freed.
class CWeakRef : public ZMObjectBase {
public:
    CWeakRef();
    explicit CWeakRef(ZMObjectBase* target);
    ~CWeakRef() override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;
    void PreFree() override;

    ZMObjectBase* m_pWeakRef = nullptr;
};
// A new weak reference to `target` (registered in its weak list).
CWeakRef* CWeakRef_Create(ZMObjectBase* target);
// Property getter of "ref": the target as an object value or undefined.
BUILTIN(CWeakRef_GetRef);

// The collector's handle on an array: owns exactly one RefArray for its whole life.
class GCArrayThing : public ZMObjectBase {
public:
    GCArrayThing();
    ~GCArrayThing() override;
    // Wrappers come from a pool of freed ones (object_containers.cpp).
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;

    RefArray* m_array;
};

// Keeps the objects of its set alive (the root container; layer, camera and
// sprite proxies).
class GCObjectContainer : public ZMObjectBase {
public:
    explicit GCObjectContainer(uint32_t slotCount = 0);
    ~GCObjectContainer() override;
    bool Mark(uint32_t* bitmap, int32_t bitCount) override;
    void Free(bool keepMap) override;
    void ThreadFree(bool keepMap, GCFreeBatch* batch) override;

    void Add(ZMObjectBase* obj);
    bool Remove(ZMObjectBase* obj);
    bool Contains(const ZMObjectBase* obj) const;
    int32_t Count() const;

    CObjectSet* m_objects;
};

inline int32_t Array_GetLength(const RefArray* array) { return array->m_length; }
inline RValue* Array_GetItem(RefArray* array, int32_t i) { return &array->m_elements[i]; }
