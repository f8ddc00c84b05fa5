// The instance builtins that create, copy, change, destroy, find and count
// instances, and their workers that compiled code calls directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/code/method.h"
#include "engine/core/console.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/instance_builtins.h"
#include "engine/object/object.h"
#include "engine/object/object_builtins.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// Exercises the builtins that create, copy, change, destroy, find and count instances, mostly by
// name through the function table that SetUp fills. Results come back as values: IdOf unpacks
// instance references and Number reads plain reals. Events land in the fixture's log and error
// texts are caught by ReportOf. Changes to an instance show at once, but the per-object and room
// lists follow only when a flush runs, and several tests check results on both sides of that
// point.
constexpr int32_t kBlock = 0;  // 16 x 16

class InstanceBuiltinsTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        Instance_RegisterBuiltins();
        AddSprite(kBlock, InstanceSpriteInfo{1, 1.0f, 0, 0, false, false});
    }
    void TearDown() override {
        Function_FreeTable();
        InstanceTest::TearDown();
    }

    // Self and other default to null, so a test that depends on the caller has to pass it.
    static CValue Call(const char* name, std::vector<CValue> args, ZMObjectBase* self = nullptr,
                       ZMObjectBase* other = nullptr) {
        return CallBuiltinByName(name, std::move(args), self, other);
    }
    // The id an instance reference names; -4 for the number noone; -99 otherwise.
    static int32_t IdOf(const CValue& value) {
        const RValue* v = value.raw();
        // Only -4 is accepted as a plain number; any other number ends up as -99. An expected -1
        // can therefore only be met by a reference that holds -1.
        if (RValue_Kind(v) == VALUE_REAL && v->real == -4) return -4;
        if (RValue_Kind(v) != VALUE_REF) return -99;
        // The upper 32 bits of a reference carry its type and the lower 32 bits the id.
        EXPECT_EQ(kRefTypeInstance, static_cast<int32_t>(static_cast<uint64_t>(v->v64) >> 32));
        return static_cast<int32_t>(v->v64 & 0xFFFFFFFF);
    }
    // Reads the real field without looking at the kind, so use it only where the builtin returns a
    // number.
    static double Number(const CValue& value) { return value.raw()->real; }
};

TEST_F(InstanceBuiltinsTest, CreateAtDepthRunsPreCreateThenCreate) {
    CObject* a = AddObject();
    Handle(a, EVENT_PRE_CREATE, 0);
    Handle(a, EVENT_CREATE, 0);
    FinishObjects();
    // The depth loses its fraction: 10.7 becomes 10.
    const CValue made = Call("instance_create_depth", {5, 6, 10.7, a->m_index});
    CInstance* instance = Instance_Find(IdOf(made));
    ASSERT_NE(nullptr, instance);
    EXPECT_FLOAT_EQ(10.0f, instance->m_depth);
    EXPECT_FLOAT_EQ(5.0f, instance->m_x);
    EXPECT_TRUE(instance->m_instanceFlags & INSTANCE_FLAG_CREATED);
    // The exact log shows that Pre-Create comes first and that neither event runs twice.
    const std::vector<LoggedEvent> expected{{instance->m_id, EVENT_PRE_CREATE, 0, a->m_index},
                                            {instance->m_id, EVENT_CREATE, 0, a->m_index}};
    EXPECT_EQ(expected, Log());
}

TEST_F(InstanceBuiltinsTest, CreationFailuresReportAndGiveTheirMissingReference) {
    CObject* a = AddObject();
    FinishObjects();
    ConsoleCapture debug(DebugConsole);
    struct Case {
        const char* name;
        const char* builtin;
        std::vector<CValue> args;
        std::string error;
        int32_t id;
        std::string debugText;
    };
    // The two builtins differ in what they return on failure: a reference to -1 at a depth, -4 on
    // a layer. An unknown layer name is reported as an error, while an unknown layer id only
    // writes a line to the debug console.
    const Case cases[] = {
        {"no object at depth", "instance_create_depth", {0, 0, 0, 57}, "Creating instance for non-existing object: 57",
         -1, ""},
        {"no object on a layer", "instance_create_layer", {0, 0, "Instances", 57},
         "Creating instance for non-existing object: 57", -4, ""},
        {"no layer of that name", "instance_create_layer", {0, 0, "Nowhere", a->m_index},
         "instance_create_layer :: specified layer \"Nowhere\" does not exist", -4, ""},
        {"no layer of that id", "instance_create_layer", {0, 0, 12345, a->m_index}, "", -4,
         "Specified layer does not exist\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture collects text across cases, so it is emptied before each one.
        debug.Clear();
        CValue made;
        EXPECT_EQ(c.error, ReportOf([&] { made = Call(c.builtin, c.args); }));
        EXPECT_EQ(c.id, IdOf(made));
        EXPECT_EQ(c.debugText, debug.Text());
    }
    // None of the failed calls may leave an instance behind in the room.
    EXPECT_EQ(0, m_room->activeInstances.count);
}

TEST_F(InstanceBuiltinsTest, CreateOnLayerFindsTheLayerByNameWhateverTheCaseOrById) {
    CObject* a = AddObject();
    FinishObjects();
    // The layer's depth of 300 is what the instance must take on, since the call itself passes no
    // depth.
    CLayer* layer = Layer_Create(m_room, 300, "Instances");
    ASSERT_NE(nullptr, layer);
    CInstance* byName = Instance_Find(IdOf(Call("instance_create_layer", {1, 2, "INSTANCES", a->m_index})));
    ASSERT_NE(nullptr, byName);
    EXPECT_FLOAT_EQ(300.0f, byName->m_depth);
    EXPECT_EQ(layer->id, byName->m_layerId);
    // A number in the layer argument is taken as a layer id, a string as a name.
    CInstance* byId = Instance_Find(IdOf(Call("instance_create_layer", {1, 2, layer->id, a->m_index})));
    ASSERT_NE(nullptr, byId);
    EXPECT_EQ(layer->id, byId->m_layerId);
}

// Native body for the method placed in the struct. The cast to CInstance holds only once the
// method is bound to an instance, not while it is still bound to the struct.
RValue ReturnSelfId(ZMObjectBase* self, ZMObjectBase*, int, const RValue*) {
    RValue result;
    RValue_InitReal(&result, static_cast<CInstance*>(self)->m_id);
    return result;
}

// The struct's variables are set before Create runs; a method bound to the
// struct ends up bound to the instance.
TEST_F(InstanceBuiltinsTest, CreateTakesTheVariablesOfAStruct) {
    constexpr int32_t kHp = 7, kGreet = 8;
    CObject* a = AddObject();
    double hpAtCreate = 0;
    // Copies the value during Create itself. If the struct's variables were set only afterwards,
    // the lookup would find nothing and hpAtCreate would stay 0.
    Handle(a, EVENT_CREATE, 0, [&](CInstance* self) {
        if (RValue* hp = self->FindOwnVar(kHp)) hpAtCreate = hp->real;
    });
    FinishObjects();
    CValue variables;
    JS_NewObject(variables.raw());
    ZMObjectBase* st = variables.raw()->obj;
    // GetOwnVarRef supplies the slot to write to, whereas FindOwnVar, used for reading, gives null
    // for a variable that is not there.
    RValue_InitReal(st->GetOwnVarRef(kHp), 42);
    Method_Create(st->GetOwnVarRef(kGreet), ReturnSelfId, st);
    // Kept from before the creation, so that the instance's method can be told apart from the
    // struct's.
    auto* structMethod = static_cast<CScriptRef*>(st->FindOwnVar(kGreet)->obj);

    CInstance* made = Instance_Find(IdOf(Call("instance_create_depth", {0, 0, 0, a->m_index, variables})));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(42.0, hpAtCreate);
    RValue* greet = made->FindOwnVar(kGreet);
    ASSERT_NE(nullptr, greet);
    ASSERT_TRUE(ZMObjectBase_IsMethod(greet->obj));
    auto* own = static_cast<CScriptRef*>(greet->obj);
    EXPECT_NE(structMethod, own) << "the instance gets a method of its own";
    EXPECT_EQ(made, own->m_boundThis.obj);
    // The struct's own method is rebound as well, so after the call both methods point at the new
    // instance.
    EXPECT_EQ(made, structMethod->m_boundThis.obj);

    // Anything but a struct in the fifth place is reported, but the call does not return the
    // missing reference -1.
    EXPECT_EQ("argument 5 needs to be a struct",
              ReportOf([&] { EXPECT_NE(-1, IdOf(Call("instance_create_depth", {0, 0, 0, a->m_index, 3}))); }));
}

TEST_F(InstanceBuiltinsTest, CopyMakesANewInstanceWithTheSameStateAndOptionalEvents) {
    CObject* a = AddObject();
    Handle(a, EVENT_CREATE, 0);
    FinishObjects();
    CInstance* source = Create(a, 30, 40);
    Instance_SetHSpeed(source, 3);
    // Set directly to a value that a fresh instance would not have, so that finding 9 in the copy
    // proves the alarms came across.
    source->m_alarm[2] = 9;
    for (bool runEvents : {false, true}) {
        SCOPED_TRACE(runEvents);
        // Drops the Create events of the source and of the previous round, leaving only those of
        // this copy.
        Log().clear();
        // The instance to copy is the caller; the single argument says whether the copy runs its
        // events.
        CInstance* copy = Instance_Find(IdOf(Call("instance_copy", {runEvents}, source)));
        ASSERT_NE(nullptr, copy);
        EXPECT_NE(source->m_id, copy->m_id);
        EXPECT_FLOAT_EQ(30.0f, copy->m_x);
        EXPECT_FLOAT_EQ(3.0f, copy->m_hspeed);
        EXPECT_EQ(9, copy->m_alarm[2]);
        EXPECT_EQ(runEvents ? 1u : 0u, LoggedOfType(EVENT_CREATE).size());
    }
    // Without a caller there is nothing to copy, and the result is the plain number -1 instead of
    // a reference.
    EXPECT_EQ(-1.0, Number(Call("instance_copy", {true}, nullptr)));
}

TEST_F(InstanceBuiltinsTest, CountsFollowChangesAndDeactivationWithinTheStep) {
    CObject* parent = AddObject();
    CObject* child = AddObject(parent->m_index);
    CObject* other = AddObject();
    FinishObjects();
    CInstance* p = Create(parent);
    CInstance* c = Create(child);
    CInstance* o = Create(other);
    struct Expect {
        int32_t parent, child, other, all;
    };
    // Asks for all four counts each time, because one change can move several of them.
    auto check = [&](const Expect& e) {
        EXPECT_EQ(e.parent, Number(Call("instance_number", {parent->m_index})));
        EXPECT_EQ(e.child, Number(Call("instance_number", {child->m_index})));
        EXPECT_EQ(e.other, Number(Call("instance_number", {other->m_index})));
        EXPECT_EQ(e.all, Number(Call("instance_number", {-3})));
    };
    // The parent's count includes its child's instance: 1 + 1 = 2.
    check({2, 1, 1, 3});
    // The count moves at once, though the lists do not: child goes from 1 to 2, parent from 2 to 3
    // and other from 1 to 0.
    Call("instance_change", {child->m_index, false}, o);  // other -> child, lists follow later
    check({3, 2, 0, 3});
    // The changed instance now counts as a child: it is deactivated too.
    Call("instance_deactivate_object", {parent->m_index});
    check({0, 0, 0, 0});
    // Created after the mass deactivation, so it is the only active instance left.
    CInstance* extra = Create(other);
    check({0, 0, 1, 1});
    // For an instance id the count is 1 while that instance is active and 0 while it sleeps, as c
    // does.
    EXPECT_EQ(1.0, Number(Call("instance_number", {extra->m_id})));
    EXPECT_EQ(0.0, Number(Call("instance_number", {c->m_id})));
    // Target -1 stands for the caller p, which is deactivated; -2 stands for the other instance,
    // extra, which is active. An unknown number counts 0.
    EXPECT_EQ(0.0, Number(Call("instance_number", {-1}, p, extra)));
    EXPECT_EQ(1.0, Number(Call("instance_number", {-2}, p, extra)));
    EXPECT_EQ(0.0, Number(Call("instance_number", {999})));
}

// The counts are kept as instances come and go rather than walked: each
// kind of change must leave them where a walk of the lists would.
TEST_F(InstanceBuiltinsTest, KeptCountsFollowRemovalFlushReparentingAndReactivation) {
    CObject* parent = AddObject();
    CObject* child = AddObject(parent->m_index);
    CObject* other = AddObject();
    FinishObjects();
    Create(parent);
    CInstance* c1 = Create(child);
    Create(child);
    CInstance* o1 = Create(other);
    // Returns the counts in the order parent, child, other; every expectation below uses that
    // order.
    auto counts = [&] {
        return std::vector<double>{Number(Call("instance_number", {parent->m_index})),
                                   Number(Call("instance_number", {child->m_index})),
                                   Number(Call("instance_number", {other->m_index}))};
    };
    using V = std::vector<double>;
    EXPECT_EQ(V({3, 2, 1}), counts());
    Call("instance_destroy", {c1->m_id});
    EXPECT_EQ(V({2, 1, 1}), counts());
    // The count already dropped when the instance was destroyed, so removing it from the lists
    // must not take off a second one.
    Room_RemoveDestroyedInstances(Room_Current(), false);
    EXPECT_EQ(V({2, 1, 1}), counts());
    Call("instance_change", {child->m_index, false}, o1);
    // Relinks o1 to its new object. It was counted there from the moment of the change and must
    // not be counted twice: parent has 1 of its own plus 2 from child, 3 in all.
    Instance_ApplyObjectChanges();
    EXPECT_EQ(V({3, 2, 0}), counts());
    // The parent falls from 3 to its own 1, and other rises from 0 to 2.
    Object_SetParent(child->m_index, other->m_index);  // the child's two move under the other object
    EXPECT_EQ(V({1, 2, 2}), counts());
    Call("instance_deactivate_object", {child->m_index});
    // The counts must come out the same once the sleeping instances have moved between the room's
    // lists.
    Room_ApplyActivation(Room_Current());
    EXPECT_EQ(V({1, 0, 0}), counts());
    Call("instance_activate_object", {child->m_index});
    Room_ApplyActivation(Room_Current());
    EXPECT_EQ(V({1, 2, 2}), counts());
    // With no parent the child keeps its own 2, and other loses both.
    Object_SetParent(child->m_index, -1);
    EXPECT_EQ(V({1, 2, 0}), counts());
}

TEST_F(InstanceBuiltinsTest, FindAndExistsWalkTheLiveTargets) {
    CObject* a = AddObject();
    CObject* b = AddObject();
    FinishObjects();
    CInstance* first = Create(a);
    CInstance* gone = Create(a);
    CInstance* third = Create(a);
    Instance_DestroyOne(gone);
    // Positions count only live instances, so the destroyed one leaves no gap and index 1 gives
    // the third. Past the last one the result is noone, -4.
    EXPECT_EQ(first->m_id, IdOf(Call("instance_find", {a->m_index, 0})));
    EXPECT_EQ(third->m_id, IdOf(Call("instance_find", {a->m_index, 1})));
    EXPECT_EQ(-4, IdOf(Call("instance_find", {a->m_index, 2})));
    EXPECT_EQ(-4, IdOf(Call("instance_find", {b->m_index, 0})));

    struct Case {
        const char* name;
        CValue target;
        double exists;
    };
    CValue array;
    F_NewTSKArray(array.raw(), nullptr, nullptr, 0, nullptr);
    // Values that cannot name an instance, such as undefined or an array, give 0 and must not
    // report an error.
    const Case cases[] = {
        {"object with live instances", a->m_index, 1},  {"object without", b->m_index, 0},
        {"live instance id", third->m_id, 1},           {"destroyed instance id", gone->m_id, 0},
        {"undefined", CValue(), 0},                     {"an array", array, 0},
        {"all", -3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ("", ReportOf([&] { EXPECT_EQ(c.exists, Number(Call("instance_exists", {c.target}))); }));
    }
    // The worker resolves -1 to the self it is given and -2 to other, which is null here, so the
    // second check is false. Objects and ids need neither of them.
    EXPECT_TRUE(F_InstanceExists(first, nullptr, -1));
    EXPECT_FALSE(F_InstanceExists(first, nullptr, -2));
    EXPECT_TRUE(F_InstanceExists(nullptr, nullptr, a->m_index));
    EXPECT_FALSE(F_InstanceExists(nullptr, nullptr, gone->m_id));
}

TEST_F(InstanceBuiltinsTest, NearestAndFurthestKeepTheFirstOfEqualDistances) {
    CObject* a = AddObject();
    CObject* b = AddObject();
    FinishObjects();
    // Left and right both lie 10 from the origin and left is created first, so left wins nearest
    // and also furthest among this object's instances.
    CInstance* left = Create(a, -10, 0);
    CInstance* right = Create(a, 10, 0);
    CInstance* far = Create(b, 100, 0);
    CInstance* hidden = Create(a, 1, 0);
    // At distance 1 this would be the nearest, but a deactivated instance is passed over.
    Instance_Deactivate(hidden);
    struct Case {
        const char* builtin;
        int32_t target;
        int32_t want;
    };
    // These builtins take an object or -3 for all. An instance id, -1 for self or an unknown index
    // gives noone, -4, even though right is alive and is the caller.
    const Case cases[] = {
        {"instance_nearest", a->m_index, left->m_id}, {"instance_furthest", a->m_index, left->m_id},
        {"instance_nearest", -3, left->m_id},         {"instance_furthest", -3, far->m_id},
        {"instance_nearest", right->m_id, -4},        {"instance_nearest", -1, -4},
        {"instance_furthest", 77, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.builtin) + " " + std::to_string(c.target));
        EXPECT_EQ(c.want, IdOf(Call(c.builtin, {0, 0, c.target}, right)));
    }
}

TEST_F(InstanceBuiltinsTest, IdGetCountsEveryInstanceTheRoomStillHolds) {
    CObject* a = AddObject();
    FinishObjects();
    CInstance* first = Create(a);
    CInstance* second = Create(a);
    Instance_DestroyOne(first);
    // Unlike instance_find, this index still covers a destroyed instance until the room removes
    // it, so the first stays at 0 and the second at 1.
    EXPECT_EQ(first->m_id, Number(Call("instance_id_get", {0})));
    EXPECT_EQ(second->m_id, Number(Call("instance_id_get", {1})));
    // Outside the range, on either side, the result is the plain number -4.
    EXPECT_EQ(-4, Number(Call("instance_id_get", {2})));
    EXPECT_EQ(-4, Number(Call("instance_id_get", {-1})));
}

TEST_F(InstanceBuiltinsTest, DestroyTakesTargetAndEventsOptionally) {
    CObject* a = AddObject();
    CObject* b = AddObject();
    Handle(a, EVENT_DESTROY, 0);
    Handle(b, EVENT_DESTROY, 0);
    FinishObjects();
    CInstance* self = Create(a);
    CInstance* quiet = Create(b);
    CInstance* loud = Create(b);
    // The second argument turns the Destroy event off; left out, as in the next call, it defaults
    // to on. With no arguments at all the caller itself is destroyed.
    Call("instance_destroy", {quiet->m_id, false}, self);
    Call("instance_destroy", {loud->m_id}, self);
    Call("instance_destroy", {}, self);
    const std::vector<LoggedEvent> expected{{loud->m_id, EVENT_DESTROY, 0, b->m_index},
                                            {self->m_id, EVENT_DESTROY, 0, a->m_index}};
    // The quiet instance is missing from this list but must still carry the destroyed flag, which
    // the loop below checks.
    EXPECT_EQ(expected, LoggedOfType(EVENT_DESTROY));
    for (CInstance* i : {self, quiet, loud}) EXPECT_TRUE(i->m_instanceFlags & INSTANCE_FLAG_DESTROYED);

    CInstance* direct = Create(b);
    CValue args[2] = {CValue(direct->m_id), CValue(false)};
    // The worker takes a count and a pointer to the first value, so it can be called with no self
    // at all when an id is given.
    F_InstanceDestroy(nullptr, nullptr, 2, args[0].raw());
    EXPECT_TRUE(direct->m_instanceFlags & INSTANCE_FLAG_DESTROYED);
    // Still 2, because the direct call also asked for no event.
    EXPECT_EQ(2u, LoggedOfType(EVENT_DESTROY).size());
}

// position_change and position_destroy act on every instance whose mask
// holds the point.
TEST_F(InstanceBuiltinsTest, PositionBuiltinsActOnTheInstancesAtThePoint) {
    CObject* a = AddObject();
    CObject* b = AddObject();
    Handle(b, EVENT_CREATE, 0);
    FinishObjects();
    // Each block spans 16 from its x, so at x = 10 the point falls in the blocks at 0 and 8 and
    // misses the one at 40.
    auto block = [&](float x) {
        CInstance* instance = Create(a, x, 0);
        Instance_SetSpriteIndex(instance, kBlock);
        return instance;
    };
    CInstance* hit1 = block(0);
    CInstance* hit2 = block(8);
    CInstance* miss = block(40);
    Call("position_change", {10, 5, b->m_index, true});
    // The object index changes at once, without waiting for the lists to be relinked.
    EXPECT_EQ(b->m_index, hit1->m_objectIndex);
    EXPECT_EQ(b->m_index, hit2->m_objectIndex);
    EXPECT_EQ(a->m_index, miss->m_objectIndex);
    // The last argument of position_change asks for events, so each of the two changed instances
    // runs the new object's Create.
    EXPECT_EQ(2u, LoggedOfType(EVENT_CREATE).size());
    EXPECT_EQ("Asking to change into non-existing object: 99",
              ReportOf([&] { Call("position_change", {10, 5, 99, true}); }));

    // At x = 45 the point lies only in the block from 40 to 56, which the earlier change left
    // alone.
    Call("position_destroy", {45, 5});
    EXPECT_TRUE(miss->m_instanceFlags & INSTANCE_FLAG_DESTROYED);
    EXPECT_FALSE(hit1->m_instanceFlags & INSTANCE_FLAG_DESTROYED);
    // The transition builtins are registered as well, and both answer -1 for these arguments.
    EXPECT_EQ(-1.0, Number(Call("transition_define", {1, 2})));
    EXPECT_EQ(-1.0, Number(Call("transition_exists", {1})));
}

}  // namespace
