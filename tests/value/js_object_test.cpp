// Object model: structs and the Object prototype, member reads along the
// chain, put/define/delete rules, accessor pairs, property objects and the
// default struct text.
#include <gtest/gtest.h>

#include <string>

#include "engine/value/gc.h"
#include "engine/value/js_call.h"
#include "engine/value/js_convert.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/property.h"
#include "engine/value/runner_provider.h"
#include "engine/value/text.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "tests/support/value_fixture.h"

namespace {

// Exercises the script object model on real collector-managed structs: reading along the prototype
// chain, the rules for putting, defining and deleting members, native getters and setters, and
// pending exceptions. Each test starts with fresh variable tables and a fresh object model, since
// the fixture builds them after the base set-up and resets the value state before the base
// teardown. Tests make structs through one helper, change flags, class or prototype directly on
// the object, and then read the result back through the public calls. The native callbacks have a
// plain function signature without user data, so they report through two file-level globals.
class JSObjectTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Variable_InitTables(0, 8, 0);
        JS_InitObjectModel();
    }
    void TearDown() override {
        Value_ResetState();
        ValueTest::TearDown();
    }
    static ZMObjectBase* NewStruct() {
        RValue v;
        JS_NewObject(&v);
        return v.obj;
    }
    // Reads along the prototype chain, so an inherited member counts as present. A missing or
    // non-real member gives -12345, a number that no test here stores, so the mistake shows as a
    // failed comparison and not as a plausible zero.
    static double RealMember(ZMObjectBase* obj, const char* name) {
        RValue v;
        JS_GetProperty(obj, &v, name);
        return (v.kind & KIND_MASK) == VALUE_REAL ? v.real : -12345;
    }
    // The flags travel inside the value. JS_DefineOwnPropertyStatus takes them as the attributes
    // asked for, while JS_Put creates a member with flags 7 even when the value carries 0.
    static RValue Real(double d, uint32_t flags) {
        RValue v;
        RValue_InitReal(&v, d);
        v.flags = flags;
        return v;
    }
};

TEST_F(JSObjectTest, NewObjectSharesTheObjectPrototype) {
    ZMObjectBase* a = NewStruct();
    ZMObjectBase* b = NewStruct();
    ASSERT_NE(a->m_prototype, nullptr);
    EXPECT_EQ(a->m_prototype, b->m_prototype);
    EXPECT_STREQ(a->m_class, "Object");
    EXPECT_EQ(a->m_prototype->m_kind, OBJECT_KIND_NATIVE_PROTOTYPE);
    // The test never adds toString to the struct, so finding it proves that the lookup reached the
    // shared prototype.
    RValue toString;
    JS_GetProperty(a, &toString, "toString");
    ASSERT_EQ(toString.kind & KIND_MASK, VALUE_OBJECT);
    EXPECT_TRUE(JS_IsCallable(&toString));
    EXPECT_TRUE(JS_HasProperty(a, "toString"));
    EXPECT_FALSE(JS_HasProperty(a, "missing"));
}

TEST_F(JSObjectTest, PrototypeIsRemadeAfterTheCollectorFreedEverything) {
    ZMObjectBase* first = NewStruct()->m_prototype;
    ASSERT_NE(first, nullptr);
    // This frees the prototype as well, so first must not be read afterwards. The new pointer is
    // not compared with the old one either, because an allocator may hand out the same address
    // again.
    GC_FreeAll();
    ZMObjectBase* again = NewStruct()->m_prototype;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_kind, OBJECT_KIND_NATIVE_PROTOTYPE);
}

// A collection that frees the objects below the prototype's slot moves it
// down; it is still the one shared prototype afterwards.
TEST_F(JSObjectTest, PrototypeStaysTheSameWhenCompactionMovesItsSlot) {
    // Starting from an empty heap forces the prototype to be made anew, behind the first struct.
    // That leaves a lower slot which a collection can empty.
    GC_FreeAll();
    ZMObjectBase* proto = NewStruct()->m_prototype;  // made after its first struct
    ASSERT_NE(proto, nullptr);
    // Nothing refers to these eight structs, so they are garbage for the collection below.
    for (int i = 0; i < 8; ++i) NewStruct();
    const int32_t slotBefore = proto->m_slot;
    const int32_t liveBefore = GC_LiveCount();
    GC_CollectAll();
    // Without a move the rest of the test would prove nothing, so an unchanged slot stops it here.
    ASSERT_NE(proto->m_slot, slotBefore) << "the collection did not move the prototype";
    EXPECT_EQ(NewStruct()->m_prototype, proto);
    // The second collection runs with the prototype already in its new slot, and the struct made
    // in between is garbage by now. The live count must end below the one taken before the first
    // collection.
    GC_CollectAll();
    EXPECT_LT(GC_LiveCount(), liveBefore);
}

TEST_F(JSObjectTest, GetPropertyWalksTheChainOwnFirst) {
    ZMObjectBase* base = NewStruct();
    ZMObjectBase* derived = NewStruct();
    derived->m_prototype = base;
    base->AddReal("hp", 10, 7);
    // The derived struct has no hp yet, so the read falls through to the base and gives 10. Once
    // it has its own hp of 3, that one hides the inherited value.
    EXPECT_EQ(RealMember(derived, "hp"), 10);
    derived->AddReal("hp", 3, 7);
    EXPECT_EQ(RealMember(derived, "hp"), 3);
    RValue own;
    JS_GetOwnProperty(base, &own, "nothing");
    // A name that is not there leaves the unset kind, which is distinct from undefined: a member
    // can exist and hold undefined.
    EXPECT_EQ(own.kind, VALUE_UNSET);
}

TEST_F(JSObjectTest, PrototypeCycleDoesNotHang) {
    ZMObjectBase* a = NewStruct();
    ZMObjectBase* b = NewStruct();
    // Each struct is now the other's prototype. A lookup of an absent name never reaches a null
    // prototype, so it has to stop by some other means and report the member as unset.
    a->m_prototype = b;
    b->m_prototype = a;
    RValue v;
    JS_GetProperty(a, &v, "absent");
    EXPECT_EQ(v.kind, VALUE_UNSET);
    // Breaks the cycle, so that teardown meets an ordinary chain that ends in null.
    a->m_prototype = nullptr;
}

TEST_F(JSObjectTest, PutFollowsWritableAndExtensible) {
    ZMObjectBase* obj = NewStruct();
    // The value carries flags 0, yet the member created from it ends up with 7. The attributes of
    // a new member come from the put, not from the value.
    RValue five = Real(5, 0);
    JS_Put(obj, &five, "speed", false);
    EXPECT_EQ(RealMember(obj, "speed"), 5);
    RValue found;
    JS_GetOwnProperty(obj, &found, "speed");
    EXPECT_EQ(found.flags, 7u);  // a new member is enumerable, configurable, writable

    obj->AddReal("fixed", 1, VALUE_FLAG_ENUMERABLE);  // not writable
    RValue two = Real(2, 0);
    // The last argument chooses how a refused write ends. With false the member keeps its 1 and no
    // error is raised; the same write with true goes through ReportOf.
    JS_Put(obj, &two, "fixed", false);
    EXPECT_EQ(RealMember(obj, "fixed"), 1);
    EXPECT_FALSE(ErrorOccurred());
    EXPECT_EQ(ReportOf([&] { JS_Put(obj, &two, "fixed", true); }), "NoMessage");

    // Clearing the flag bars new names. JS_CanPut answers this before any write, and the put that
    // follows must not leave even an empty member behind.
    obj->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    EXPECT_FALSE(JS_CanPut(obj, "fresh"));
    JS_Put(obj, &two, "fresh", false);
    RValue fresh;
    JS_GetOwnProperty(obj, &fresh, "fresh");
    EXPECT_EQ(fresh.kind, VALUE_UNSET);
}

TEST_F(JSObjectTest, InheritedReadOnlyMemberBlocksPut) {
    ZMObjectBase* base = NewStruct();
    // Only the enumerable bit is set, so k is read-only on the base. That alone blocks the put on
    // the derived struct, although the derived struct has no k of its own.
    base->AddReal("k", 1, VALUE_FLAG_ENUMERABLE);
    ZMObjectBase* derived = NewStruct();
    derived->m_prototype = base;
    EXPECT_FALSE(JS_CanPut(derived, "k"));
    base->AddReal("w", 1, 7);
    EXPECT_TRUE(JS_CanPut(derived, "w"));
    RValue nine = Real(9, 0);
    // A writable inherited member allows the put, but the write lands on the derived struct: it
    // reads 9 while the base keeps 1. Writing through to the base would change every struct that
    // shares it.
    JS_Put(derived, &nine, "w", false);
    EXPECT_EQ(RealMember(derived, "w"), 9);
    EXPECT_EQ(RealMember(base, "w"), 1);  // the derived struct got its own member
}

TEST_F(JSObjectTest, DefineOwnPropertyRules) {
    ZMObjectBase* obj = NewStruct();
    RValue v = Real(1, VALUE_FLAG_ENUMERABLE);  // neither configurable nor writable
    // The status is 1 when the definition holds, 0 when it is refused quietly, and 2 when it is
    // refused with throwOnError set.
    EXPECT_EQ(JS_DefineOwnPropertyStatus(obj, "c", &v, false), 1);
    struct Case {
        double value;
        uint32_t flags;
        bool throwOnError;
        int expected;
    } cases[] = {
        {1, VALUE_FLAG_ENUMERABLE, false, 1},                          // same value and flags
        {2, VALUE_FLAG_ENUMERABLE, false, 0},                          // other value, frozen member
        {1, VALUE_FLAG_ENUMERABLE | VALUE_FLAG_WRITABLE, true, 2},     // making it writable
        {1, VALUE_FLAG_ENUMERABLE | VALUE_FLAG_CONFIGURABLE, false, 0},  // making it configurable
        {1, 0, false, 0},                                              // changing enumerable
    };
    // The cases share one member, which works because the accepted case asks for what is already
    // there and the refused ones must change nothing. The read after the loop confirms that the
    // value is still 1.
    for (const Case& c : cases) {
        RValue nv = Real(c.value, c.flags);
        EXPECT_EQ(JS_DefineOwnPropertyStatus(obj, "c", &nv, c.throwOnError), c.expected) << c.value << " " << c.flags;
    }
    EXPECT_EQ(RealMember(obj, "c"), 1);
    obj->m_flags &= ~OBJECT_FLAG_EXTENSIBLE;
    RValue n = Real(3, 7);
    // Here the refusal comes from the object, not from a member: the name is new and the struct no
    // longer takes new names. With throwOnError set this gives 2, as in the table.
    EXPECT_EQ(JS_DefineOwnPropertyStatus(obj, "new_member", &n, true), 2);
}

TEST_F(JSObjectTest, DeleteMembers) {
    ZMObjectBase* obj = NewStruct();
    obj->AddReal("gone", 1, 7);
    // Without the configurable bit the member cannot be deleted. The quiet delete answers 0 and
    // raises nothing, while the strict one reports the message below.
    obj->AddReal("stays", 1, VALUE_FLAG_ENUMERABLE);
    RValue out;
    RValue_InitUndefined(&out);
    JS_DefaultDeleteProperty(obj, &out, "gone", false);
    EXPECT_EQ(out.real, 1.0);
    RValue v;
    JS_GetOwnProperty(obj, &v, "gone");
    EXPECT_EQ(v.kind, VALUE_UNSET);
    JS_DefaultDeleteProperty(obj, &out, "stays", false);
    EXPECT_EQ(out.real, 0.0);
    EXPECT_FALSE(ErrorOccurred());
    EXPECT_EQ(ReportOf([&] { JS_DefaultDeleteProperty(obj, &out, "stays", true); }),
              "Trying to delete a non-configurable variable in a strict mode script.");
    // Deleting a name that was never there counts as success. The answer says whether the name is
    // absent afterwards, not whether something was removed.
    JS_DefaultDeleteProperty(obj, &out, "never", false);
    EXPECT_EQ(out.real, 1.0);
}

TEST_F(JSObjectTest, ArrayClassElementsThroughSlotOne) {
    ZMObjectBase* obj = NewStruct();
    // The class name alone makes the struct behave as an array here; it was created like the
    // others. JS_ArrayPut takes the index as text, whereas JS_ArrayLikeGet below takes it as a
    // number.
    obj->m_class = "Array";
    RValue two = Real(2, 7), three = Real(3, 7);
    JS_ArrayPut(obj, &two, "0");
    JS_ArrayPut(obj, &three, "1");
    RValue container{};
    container.obj = obj;
    container.flags = 0;
    container.kind = VALUE_OBJECT;
    RValue key = Real(1, 0), out;
    RValue_InitUndefined(&out);
    // The return value says whether the container is array-like, not whether the element exists.
    // Index 7 of a length-2 array therefore still returns true and hands back undefined, while a
    // plain number as container returns false.
    ASSERT_TRUE(JS_ArrayLikeGet(&container, &key, &out));
    EXPECT_EQ(out.real, 3);
    key = Real(7, 0);
    ASSERT_TRUE(JS_ArrayLikeGet(&container, &key, &out));
    EXPECT_EQ(out.kind, VALUE_UNDEFINED);
    // Deleting element 3 of a length-2 array gives false and changes nothing.
    RValue answer;
    RValue_InitUndefined(&answer);
    JS_DefaultDeleteProperty(obj, &answer, "3", false);
    EXPECT_EQ(answer.real, 0.0);
    // Index 0 lies inside the array, so the delete answers 1 and the element then reads as
    // undefined.
    JS_DefaultDeleteProperty(obj, &answer, "0", false);
    EXPECT_EQ(answer.real, 1.0);
    key = Real(0, 0);
    JS_ArrayLikeGet(&container, &key, &out);
    EXPECT_EQ(out.kind, VALUE_UNDEFINED);
    RValue number = Real(1, 0);
    EXPECT_FALSE(JS_ArrayLikeGet(&number, &key, &out));
}

// Ignores its arguments, so it can stand in for an accessor getter, a valueOf method and a
// property getter alike.
void Getter42(RValue* result, ZMObjectBase*, ZMObjectBase*, int, RValue*) { RValue_InitReal(result, 42); }
// Keeps its value from one test to the next. The tests that read it expect 7 and 1, which differ
// from each other and from the initial 0, so a leftover cannot pass for a fresh call.
double g_setterGot = 0;
void SetterRecord(RValue*, ZMObjectBase*, ZMObjectBase*, int argc, RValue* args) {
    if (argc > 0) g_setterGot = args[0].real;
}

TEST_F(JSObjectTest, AccessorPairGetterAndSetter) {
    RValue getter, setter;
    getter.obj = JS_CreateNativeFunction(Getter42, 0, false), getter.flags = 0, getter.kind = VALUE_OBJECT;
    setter.obj = JS_CreateNativeFunction(SetterRecord, 1, false), setter.flags = 0, setter.kind = VALUE_OBJECT;
    ZMObjectBase* obj = NewStruct();
    RValue pair;
    pair.obj = JS_NewAccessorPair(&getter, &setter), pair.flags = 7, pair.kind = VALUE_OBJECT;
    ASSERT_EQ(JS_DefineOwnPropertyStatus(obj, "p", &pair, false), 1);
    RValue read;
    // The dereferencing read runs the getter and gives its 42, not the pair object stored under
    // the name.
    JS_GetValueDeref(obj, &read, "p");
    EXPECT_EQ(read.real, 42);
    RValue seven = Real(7, 0);
    EXPECT_TRUE(JS_CanPut(obj, "p"));
    JS_Put(obj, &seven, "p", false);
    EXPECT_EQ(g_setterGot, 7);
    // Without a setter the assignment does nothing.
    RValue getterOnly;
    getterOnly.obj = JS_NewAccessorPair(&getter, nullptr), getterOnly.flags = 7, getterOnly.kind = VALUE_OBJECT;
    JS_DefineOwnPropertyStatus(obj, "ro", &getterOnly, false);
    // The pair carries flags 7, writable bit included, and still cannot be put. For an accessor
    // the presence of a setter decides, not the flag.
    EXPECT_FALSE(JS_CanPut(obj, "ro"));
}

TEST_F(JSObjectTest, ValueOfDrivesToNumber) {
    ZMObjectBase* obj = NewStruct();
    RValue v;
    v.obj = obj, v.flags = 0, v.kind = VALUE_OBJECT;
    RValue out;
    RValue_InitUndefined(&out);
    // A struct without valueOf converts successfully to NaN; that is an answer and not an error
    // status. NaN is the one value unequal to itself, which the next check relies on.
    ASSERT_EQ(JS_ToNumber(&out, &v, false), JS_STATUS_OK);
    EXPECT_TRUE(out.real != out.real);  // no valueOf: NaN
    // The value v is not rebuilt. It refers to the same struct, so valueOf is found at the time of
    // the conversion.
    obj->AddObject("valueOf", JS_CreateNativeFunction(Getter42, 0, false), 7);
    ASSERT_EQ(JS_ToNumber(&out, &v, false), JS_STATUS_OK);
    EXPECT_EQ(out.real, 42);
}

TEST_F(JSObjectTest, FunctionHasInstance) {
    ZMObjectBase* fn = JS_CreateNativeFunction(Getter42, 0, true);
    ZMObjectBase* proto = NewStruct();
    RValue plain;
    RValue_InitReal(&plain, 1);
    // A non-object answers 0 even though the function has no prototype member yet. With an object
    // the same function answers 2, so the kind of the value is checked first.
    EXPECT_EQ(JS_FunctionHasInstance(fn, &plain), 0);
    RValue instance;
    instance.obj = NewStruct(), instance.flags = 0, instance.kind = VALUE_OBJECT;
    EXPECT_EQ(JS_FunctionHasInstance(fn, &instance), 2);  // no prototype member yet
    // Variable id 0 is where the check finds the function's prototype object: filling it turns the
    // answer from 2 into a plain no. Only linking the instance to that same object gives 1.
    RValue* slot0 = fn->GetOwnVarRef(0);
    slot0->obj = proto, slot0->flags = 0, slot0->kind = VALUE_OBJECT;
    EXPECT_EQ(JS_FunctionHasInstance(fn, &instance), 0);
    instance.obj->m_prototype = proto;
    EXPECT_EQ(JS_FunctionHasInstance(fn, &instance), 1);
}

// --- property objects --------------------------------------------------------

ZMObjectBase* g_getterSelf = nullptr;
// Gives back the index when called with exactly one 64-bit integer and -1 otherwise, so a wrong
// argument list shows in the result. Index 5 comes back as 5.0.
void GetterSelf(RValue* result, ZMObjectBase* self, ZMObjectBase*, int argc, RValue* args) {
    g_getterSelf = self;
    RValue_InitReal(result, argc == 1 && args[0].kind == VALUE_INT64 ? static_cast<double>(args[0].v64) : -1);
}

TEST_F(JSObjectTest, PropertyCalls) {
    ZMObjectBase* self = NewStruct();
    ZMObjectBase* bound = NewStruct();
    // A null first argument leaves the property dynamically bound: the getter then runs on
    // whatever self the caller passes. That is why a null self is refused further down.
    ZMObjectBase* dynamic = Property_Create(nullptr, GetterSelf, nullptr);
    EXPECT_TRUE(Property_Is(dynamic));
    EXPECT_STREQ(dynamic->m_class, "Property");
    RValue out;
    RValue_InitUndefined(&out);
    ASSERT_TRUE(Property_CallGetter(dynamic, self, 5, &out));
    EXPECT_EQ(out.real, 5);
    EXPECT_EQ(g_getterSelf, self);

    // With an object bound at creation, the caller's self is ignored and the getter sees the bound
    // one.
    ZMObjectBase* boundProperty = Property_Create(bound, GetterSelf, nullptr);
    ASSERT_TRUE(Property_CallGetter(boundProperty, self, 0, &out));
    EXPECT_EQ(g_getterSelf, bound);

    RValue value;
    RValue_InitReal(&value, 1);
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(Property_CallSetter(dynamic, self, 0, &value)); }),
              "Unable to set property");
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(Property_CallGetter(dynamic, nullptr, 0, &out)); }),
              "Dynamically bound property called with NULL self");
    ZMObjectBase* noGetter = Property_Create(nullptr, nullptr, SetterRecord);
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(Property_CallGetter(noGetter, self, 0, &out)); }),
              "Unable to get property");
    // The failed read leaves undefined, so a caller cannot mistake the 0 from the earlier bound
    // call for a result.
    EXPECT_EQ(out.kind, VALUE_UNDEFINED);
    ASSERT_TRUE(Property_CallSetter(noGetter, self, 0, &value));
    // The call passed index 0 and value 1, so recording 1 shows that the value is the setter's
    // first argument.
    EXPECT_EQ(g_setterGot, 1);
    // A native prototype as self is not called.
    g_getterSelf = nullptr;
    self->m_kind = OBJECT_KIND_NATIVE_PROTOTYPE;
    EXPECT_FALSE(Property_CallGetter(dynamic, self, 0, &out));
    EXPECT_EQ(g_getterSelf, nullptr);
    // The kind is restored because it tells the engine what sort of object this is, and teardown
    // should meet the struct that was allocated.
    self->m_kind = OBJECT_KIND_STRUCT;
}

// --- default struct text ---------------------------------------------------------

TEST_F(JSObjectTest, DefaultStructText) {
    ZMObjectBase* obj = NewStruct();
    RValue text;
    RValue_InitUndefined(&text);
    F_JS_Object_ToString(&text, obj);
    EXPECT_STREQ(RValue_GetStringOrEmpty(&text), "{  }");
    obj->AddInt("a", 1, 7);
    obj->AddString("b", "x", 7);
    // GetOwnVarRef creates the member. It must be set to undefined explicitly, since an undefined
    // member is listed and an unset one counts as absent.
    RValue* c = obj->GetOwnVarRef(Variable_GetId(obj, "c"));
    RValue_InitUndefined(c);
    F_JS_Object_ToString(&text, obj);
    const std::string s = RValue_GetStringOrEmpty(&text);
    // The parts are searched for one at a time, so the test does not depend on the order in which
    // members are listed.
    EXPECT_NE(s.find("a : 1"), std::string::npos) << s;
    EXPECT_NE(s.find("b : x"), std::string::npos) << s;
    EXPECT_NE(s.find("c : undefined"), std::string::npos) << s;
    // A property on the prototype is listed through its getter.
    ZMObjectBase* proto = NewStruct();
    // The flags are 0, so the member is not enumerable, and it is still expected in the text.
    proto->AddObject("size", Property_Create(nullptr, Getter42, nullptr), 0);
    obj->m_prototype = proto;
    F_JS_Object_ToString(&text, obj);
    EXPECT_NE(std::string(RValue_GetStringOrEmpty(&text)).find("size : 42"), std::string::npos);
    RValue_FreeIfNeeded(&text);
}

TEST_F(JSObjectTest, ReferenceErrorBecomesPendingException) {
    JS_ThrowReferenceError("boom");
    ASSERT_TRUE(JS_ExceptionPending());
    const RValue* pending = JS_PendingException();
    ASSERT_EQ(pending->kind & KIND_MASK, VALUE_OBJECT);
    RValue message;
    JS_GetProperty(pending->obj, &message, "message");
    EXPECT_STREQ(RValue_GetStringOrEmpty(&message), "boom");
    JS_ClearException();
    EXPECT_FALSE(JS_ExceptionPending());
}

// Thrown errors are made by the runner, which then searches for a handler;
// a value made pending without a throw starts no search.
TEST_F(JSObjectTest, ThrownErrorsComeFromTheRunnerAndStartOneHandlerSearch) {
    // Records each call and then leaves the real work to the null provider, so the thrown error is
    // still a usable object with a name member.
    struct RecordingRunner : CNullRunnerProvider {
        int searches = 0;
        std::string made;
        void FindExceptionHandler() override { ++searches; }
        ZMObjectBase* CreateError(const char* name, const char* message) override {
            made += std::string(name) + ":" + message + ";";
            return CNullRunnerProvider::CreateError(name, message);
        }
    } runner;
    // Declared after runner and so destroyed before it, which means the installed provider
    // outlives its registration.
    ProviderScope<IRunnerProvider> scope(Runner_SetProvider, &runner);
    JS_ThrowTypeError("bad operand");
    EXPECT_EQ(runner.made, "TypeError:bad operand;");
    EXPECT_EQ(runner.searches, 1);
    ASSERT_TRUE(JS_ExceptionPending());
    RValue name;
    JS_GetProperty(JS_PendingException()->obj, &name, "name");
    EXPECT_STREQ(RValue_GetStringOrEmpty(&name), "TypeError");

    RValue value;
    RValue_InitReal(&value, 7);
    // Replaces the pending TypeError with the plain number 7 and leaves the search count at 1.
    // Throwing the same value afterwards raises it to 2.
    JS_SetPendingException(&value);
    EXPECT_EQ(runner.searches, 1);
    EXPECT_EQ(JS_PendingException()->real, 7.0);
    JS_Throw(&value);
    EXPECT_EQ(runner.searches, 2);
    JS_ClearException();
    // Throwing an existing value makes no new error object, so the list still holds just the first
    // one.
    EXPECT_EQ(runner.made, "TypeError:bad operand;");
}

}  // namespace
