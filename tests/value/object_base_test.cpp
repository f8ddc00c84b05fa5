// Object base: construction, variable slots, setters, pools, weak references
// and method objects.
#include <string>

#include "engine/core/error.h"
#include "engine/memory/hash_map.h"
#include "engine/core/provider.h"
#include "engine/value/gc.h"
#include "engine/value/method_provider.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"
#include "tests/value/gc_fixture.h"

namespace {

// Tests the object base below the script rules: how variable slots are created, found and freed,
// how the typed setters store values, and how objects move between the collector, the recycling
// pools and weak references. Most tests allocate a struct, act on it through one or two calls, and
// then inspect its fields directly. Several finish with the collector's own invariant check, since
// recycling must leave its slot table consistent.
class ObjectBaseTest : public GCTestBase {};

TEST_F(ObjectBaseTest, ConstructorDefaults) {
    // Built on the stack and not through the allocator, so the collector does not know it and its
    // slot stays -1. The three variables are only counted: neither the direct array nor the map
    // exists yet.
    ZMObjectBase obj(3u, OBJECT_DEFAULT_KIND_UNSET);
    EXPECT_EQ(obj.m_yyvars, nullptr);
    EXPECT_EQ(obj.m_yyvarsMap, nullptr);
    EXPECT_EQ(obj.m_prototype, nullptr);
    EXPECT_EQ(obj.m_class, nullptr);
    EXPECT_EQ(obj.m_flags, OBJECT_FLAG_EXTENSIBLE);
    EXPECT_EQ(obj.m_nvars, 3u);
    EXPECT_EQ(obj.m_capacity, 3u);
    EXPECT_EQ(obj.m_slot, -1);
    EXPECT_EQ(obj.m_kind, OBJECT_KIND_STRUCT);
    EXPECT_EQ(obj.m_GCgen, 0);
    EXPECT_EQ(obj.m_visited, 0u);
    EXPECT_EQ(obj.m_GCcreationframe, GC_GetCycleCounter());
    EXPECT_EQ(obj.m_rvalueInitType, static_cast<uint32_t>(VALUE_UNSET));
}

TEST_F(ObjectBaseTest, AllocGivesSlotGenerationAndFlags) {
    // Set before the allocation, because a new object takes the generation that is current at that
    // moment.
    GC_SetCurrentGeneration(4);
    ZMObjectBase* obj = NewStruct();
    EXPECT_GE(obj->m_slot, 0);
    EXPECT_EQ(GC_SlotObject(obj->m_slot), obj);
    EXPECT_EQ(obj->m_GCgen, 4);
    EXPECT_EQ(obj->m_flags, OBJECT_FLAG_EXTENSIBLE);
    int32_t low = 0, high = 0;
    GC_GetSlotRange(4, &low, &high);
    // The range of the generation only has to cover the slot and may be wider, hence the
    // inequalities.
    EXPECT_LE(low, obj->m_slot);
    EXPECT_GE(high, obj->m_slot);
}

TEST_F(ObjectBaseTest, PrototypeSlotFoundByGetVarRefNotByGetOwnVarRef) {
    ZMObjectBase* proto = NewStruct();
    ZMObjectBase* obj = NewStruct();
    obj->m_prototype = proto;
    const int32_t id = Id("shared");
    RValue* protoSlot = proto->GetOwnVarRef(id);
    RValue_InitReal(protoSlot, 7);
    // GetVarRef hands out the prototype's own slot and no copy, so a write through this pointer
    // would change the prototype. It has to be checked before GetOwnVarRef below, which creates a
    // slot on the object itself.
    EXPECT_EQ(obj->GetVarRef(id), protoSlot);
    RValue* own = obj->GetOwnVarRef(id);
    EXPECT_NE(own, protoSlot);
    // The new own slot starts unset; it does not take over the 7 from the prototype.
    EXPECT_EQ(own->kind, static_cast<uint32_t>(VALUE_UNSET));
    EXPECT_EQ(obj->FindOwnVar(id), own);
}

TEST_F(ObjectBaseTest, DefaultKindGivenToNewSlots) {
    // The second argument decides what a freshly created slot holds, here undefined in place of
    // the usual unset.
    ZMObjectBase* obj = ZMObjectBase_Alloc(0, VALUE_UNDEFINED, OBJECT_KIND_STRUCT, false);
    EXPECT_EQ(obj->GetOwnVarRef(Id("a"))->kind, static_cast<uint32_t>(VALUE_UNDEFINED));
}

TEST_F(ObjectBaseTest, DirectSlotsServeGetOrCreateVar) {
    ZMObjectBase* obj = ZMObjectBase_Alloc(4, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, true);
    ASSERT_NE(obj->m_yyvars, nullptr);
    // With the last argument true the four slots lie in a plain array, and an id below four is its
    // index.
    EXPECT_EQ(obj->GetOrCreateVar(2), &obj->m_yyvars[2]);
    EXPECT_EQ(obj->m_yyvars[2].kind, static_cast<uint32_t>(VALUE_UNSET));
    // An id past the direct array falls back to the map.
    RValue* far = obj->GetOrCreateVar(Id("far"));
    EXPECT_NE(far, nullptr);
    // The id of far lies past the four slots, and looking it up again must give the same address.
    EXPECT_EQ(obj->FindOwnVar(Id("far")), far);
}

TEST_F(ObjectBaseTest, HasVar) {
    ZMObjectBase* obj = NewStruct();
    EXPECT_FALSE(obj->HasVar("never_named_anywhere"));
    // Creating the slot is not enough: until it holds something other than unset, HasVar answers
    // as if the member were absent.
    obj->GetOwnVarRef(Id("present_but_unset"));
    EXPECT_FALSE(obj->HasVar("present_but_unset"));
    obj->AddReal("value", 1.5, 0);
    EXPECT_TRUE(obj->HasVar("value"));
}

TEST_F(ObjectBaseTest, SettersStoreKindsAndFlags) {
    ZMObjectBase* obj = NewStruct();
    ZMObjectBase* other = NewStruct();
    int marker = 0;
    obj->AddString("s", "hello", 7);
    obj->AddInt("i", 3, 1);
    obj->AddReal("r", 2.5, 0);
    obj->AddObject("o", other, 0);
    obj->AddPointer("p", &marker, 0);
    // 2^40 does not fit in 32 bits, so reading it back shows that the full width is kept.
    obj->AddInt64("l", int64_t{1} << 40, 0);
    obj->AddBool("b", true, 0);
    RValue* s = ZMObjectBase_FindVarByName(obj, "s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, static_cast<uint32_t>(VALUE_STRING));
    EXPECT_STREQ(RValue_GetStringOrNull(s), "hello");
    EXPECT_EQ(s->flags, 7u);
    // Integers and booleans are stored in the real field: 3 reads back as 3.0 and true as 1.0.
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "i")->real, 3.0);
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "i")->flags, 1u);
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "o")->obj, other);
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "p")->kind, static_cast<uint32_t>(VALUE_PTR));
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "l")->v64, int64_t{1} << 40);
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "b")->kind, static_cast<uint32_t>(VALUE_BOOL));
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "b")->real, 1.0);
    // Replacing the string releases the old one (the sanitizer sees a leak otherwise).
    obj->AddString("s", "again", 0);
    EXPECT_STREQ(RValue_GetStringOrNull(ZMObjectBase_FindVarByName(obj, "s")), "again");
}

TEST_F(ObjectBaseTest, AddRValueRetainsArraysUnderTheObjectsContext) {
    ZMObjectBase* obj = NewStruct();
    RValue array;
    array.arr = Array_Create();
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    obj->AddRValue("a", &array, 0);
    // One reference belongs to the local value and one to the member. After the local is freed the
    // member alone keeps the array alive, so the count is then read through the member.
    EXPECT_EQ(array.arr->m_refCount, 2);
    RValue_Free(&array);
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "a")->arr->m_refCount, 1);
    // The setter must put the collector context back to null, as later array work would otherwise
    // run under this object.
    EXPECT_EQ(GC_GetContext(), nullptr);
}

TEST_F(ObjectBaseTest, SettersOnNonExtensibleObjectDoNothing) {
    ZMObjectBase* obj = NewStruct();
    obj->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    obj->AddInt("x", 1, 0);
    obj->AddString("y", "t", 0);
    // The setters stop before doing anything, so not even the variable map is created.
    EXPECT_EQ(obj->m_yyvarsMap, nullptr);
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "x"), nullptr);
}

TEST_F(ObjectBaseTest, FindVarByNameNullForUnknownName) {
    ZMObjectBase* obj = NewStruct();
    // Finding by name creates nothing. Getting by name does: it registers the name, whose id is
    // then 100000 or more, and makes the slot.
    EXPECT_EQ(ZMObjectBase_FindVarByName(obj, "no_such_name_here"), nullptr);
    EXPECT_NE(ZMObjectBase_GetVarByName(obj, "made_by_get"), nullptr);
    EXPECT_GE(Variable_FindId("made_by_get"), 100000);
}

TEST_F(ObjectBaseTest, RecycledStructComesBackClean) {
    ZMObjectBase* obj = NewStruct();
    obj->m_class = "Thing";
    obj->m_prototype = NewStruct();
    obj->AddString("name", "x", 0);
    const int32_t oldSlot = obj->m_slot;
    ZMObjectBase::Recycle(obj, true);
    // A recycled struct goes to the head of the pool for its kind, so the next allocation of that
    // kind returns the very same memory. Whatever the first owner left behind would turn up in the
    // second.
    EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), obj);
    ZMObjectBase* again = NewStruct();
    EXPECT_EQ(again, obj);
    EXPECT_EQ(again->m_class, nullptr);
    EXPECT_EQ(again->m_prototype, nullptr);
    EXPECT_EQ(again->m_flags, OBJECT_FLAG_EXTENSIBLE);
    EXPECT_GE(again->m_slot, 0);
    // The slot number itself may differ from the old one; what counts is that the table points
    // back at the object.
    EXPECT_EQ(GC_SlotObject(again->m_slot), again);
    (void)oldSlot;
    EXPECT_EQ(again->FindOwnVar(Id("name")), nullptr);
    EXPECT_EQ(GC_CheckInvariants(), "");
}

// Counts the dispose calls the object base asks for.
class ObjectBaseTestDisposeCount : public CNullMethodProvider {
public:
    void Dispose(ZMObjectBase*) override { ++calls; }
    int calls = 0;
};

TEST_F(ObjectBaseTest, RecycleCallsTheDisposeHookForPlainStructs) {
    ObjectBaseTestDisposeCount dispose;
    // Declared after dispose, so the registration ends before the counter is destroyed.
    const ProviderScope<IMethodProvider> methods{Method_SetProvider, &dispose};
    ZMObjectBase::Recycle(NewStruct(), true);
    ZMObjectBase::Recycle(ZMObjectBase_Alloc(2, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, true), true);
    EXPECT_EQ(dispose.calls, 1);  // not for an object with direct slots
}

TEST_F(ObjectBaseTest, WeakRefClearsWhenTargetIsFreed) {
    ZMObjectBase* target = NewStruct();
    CWeakRef* ref = CWeakRef_Create(target);
    EXPECT_EQ(ref->m_kind, OBJECT_KIND_WEAKREF);
    EXPECT_STREQ(ref->m_class, "WeakRef");
    ASSERT_EQ(target->m_numWeakRefs, 1u);
    RValue out;
    CWeakRef_GetRef(&out, ref, nullptr, 0, nullptr);
    EXPECT_EQ(out.kind, static_cast<uint32_t>(VALUE_OBJECT));
    // The weak reference hands out its target as an ordinary object value while the target lives.
    EXPECT_EQ(out.obj, target);
    ZMObjectBase::Recycle(target, true);
    // Freeing the target has to clear the pointer in each weak reference to it, or the next read
    // would use freed memory. The read then gives undefined.
    EXPECT_EQ(ref->m_pWeakRef, nullptr);
    CWeakRef_GetRef(&out, ref, nullptr, 0, nullptr);
    EXPECT_EQ(out.kind, static_cast<uint32_t>(VALUE_UNDEFINED));
}

TEST_F(ObjectBaseTest, WeakRefLeavesItsTargetsListWhenFreedFirst) {
    ZMObjectBase* target = NewStruct();
    CWeakRef* a = CWeakRef_Create(target);
    CWeakRef* b = CWeakRef_Create(target);
    ASSERT_EQ(target->m_numWeakRefs, 2u);
    ZMObjectBase::Recycle(a, false);
    ASSERT_EQ(target->m_numWeakRefs, 1u);
    // Freeing the first entry closes the gap, so the remaining reference moves to index 0. A stale
    // entry would be written to when the target dies.
    EXPECT_EQ(target->m_pWeakRefs[0], b);
}

TEST_F(ObjectBaseTest, WeakRefIndexedReadReportsAnError) {
    ZMObjectBase* target = NewStruct();
    CWeakRef* ref = CWeakRef_Create(target);
    RValue index;
    RValue_InitInt64(&index, 2);
    RValue out;
    // Starts as unset so that the check below can show that the refused read wrote nothing.
    RValue_InitUnset(&out);
    Error_State().capture = true;  // a report only sets the flag
    CWeakRef_GetRef(&out, ref, nullptr, 1, &index);
    EXPECT_TRUE(Error_State().raised);
    Error_State().capture = false;
    EXPECT_EQ(out.kind, static_cast<uint32_t>(VALUE_UNSET));
    // No index (0x80000000) reads the target.
    RValue_InitInt64(&index, ARRAY_INDEX_NONE);
    CWeakRef_GetRef(&out, ref, nullptr, 1, &index);
    EXPECT_EQ(out.obj, target);
}

TEST_F(ObjectBaseTest, MethodObjectFields) {
    CScriptRef* method = CScriptRef_Create();
    EXPECT_EQ(method->m_kind, OBJECT_KIND_METHOD);
    // Both values start unset, so a new method object is tied to neither a scope nor an instance.
    EXPECT_EQ(method->m_scope.kind, static_cast<uint32_t>(VALUE_UNSET));
    EXPECT_EQ(method->m_boundThis.kind, static_cast<uint32_t>(VALUE_UNSET));
    EXPECT_GE(method->m_slot, 0);
    EXPECT_TRUE(ZMObjectBase_IsMethod(method));
    // Recycling a method object deletes it (the sanitizer checks the rest).
    ZMObjectBase::Recycle(method, true);
    EXPECT_EQ(GC_CheckInvariants(), "");
}

TEST_F(ObjectBaseTest, AddWeakRefGrowsByOne) {
    ZMObjectBase* obj = NewStruct();
    for (uint32_t i = 1; i <= 5; ++i) {
        // Creating a weak reference registers it with the target, so the count follows the loop
        // counter exactly.
        CWeakRef_Create(obj);
        EXPECT_EQ(obj->m_numWeakRefs, i);
    }
}

TEST_F(ObjectBaseTest, FreeVarsKeepsASmallMapForReuse) {
    ZMObjectBase* obj = NewStruct();
    obj->AddReal("a", 1, 0);
    // With true the variables go but the emptied map stays for the next owner; with false the map
    // goes too. The member is added again in between, so the second call also starts from a filled
    // map.
    obj->FreeVars(true, nullptr);
    ASSERT_NE(obj->m_yyvarsMap, nullptr);
    EXPECT_EQ(obj->m_yyvarsMap->Count(), 0);
    obj->AddReal("a", 1, 0);
    obj->FreeVars(false, nullptr);
    EXPECT_EQ(obj->m_yyvarsMap, nullptr);
}

TEST_F(ObjectBaseTest, ContainerKeepsMembers) {
    auto* container = new GCObjectContainer(0);
    ZMObjectBase* member = NewStruct();
    container->Add(member);
    EXPECT_TRUE(container->Contains(member));
    EXPECT_EQ(container->Count(), 1);
    // Remove answers true because the member was present, and the count follows at once.
    EXPECT_TRUE(container->Remove(member));
    EXPECT_EQ(container->Count(), 0);
}

TEST_F(ObjectBaseTest, FreePoolsEmptiesEveryPool) {
    ZMObjectBase::Recycle(NewStruct(), true);
    ZMObjectBase::Recycle(ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_PROPERTY, false), true);
    // Checked first, so that the null heads after the call mean the pools were emptied and not
    // that they never held anything. Structs and properties have separate pools.
    EXPECT_NE(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), nullptr);
    EXPECT_NE(ZMObjectBase_PoolHead(OBJECT_KIND_PROPERTY), nullptr);
    ZMObjectBase_FreePools();
    EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_STRUCT), nullptr);
    EXPECT_EQ(ZMObjectBase_PoolHead(OBJECT_KIND_PROPERTY), nullptr);
}

}  // namespace
