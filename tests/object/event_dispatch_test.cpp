// PerformEvent and its guards, the event context, event_inherited, the
// recursion limit, broadcasts to the room, timeline moments and the event
// and alarm builtins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/code.h"
#include "engine/code/game_variables.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/data_file.h"
#include "engine/memory/profiler_hooks.h"
#include "engine/object/instance_lists.h"
#include "engine/object/room_provider.h"
#include "engine/code/ds_provider.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"
#include "tests/object/object_table_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

using datafile::ObjectRecord;

constexpr int32_t kUser0 = EVENT_OTHER_USER0;

class EventDispatchTest : public ObjectTableTest {
protected:
    // 0 o_base: Animation End h0, User0 h1, Create h4, Alarm 0 h5, Draw h6, Clean Up h7
    // 1 o_mid (of 0): User0 h2
    // 2 o_leaf (of 1)
    // 3 o_loop: Step h3
    void SetUp() override {
        ObjectTableTest::SetUp();
        ObjectRecord base, mid, leaf, loop;
        base.name = std::string("o_base");
        base.On(EVENT_OTHER, kUser0, 1).On(EVENT_CREATE, 0, 4).On(EVENT_ALARM, 0, 5).On(EVENT_DRAW, 0, 6);
        base.On(EVENT_CLEANUP, 0, 7).On(EVENT_OTHER, EVENT_OTHER_ANIMATION_END, 0);
        mid.parent = 0;
        mid.On(EVENT_OTHER, kUser0, 2);
        leaf.parent = 1;
        loop.On(EVENT_STEP, 0, 3);
        ASSERT_TRUE(Load({base, mid, leaf, loop})) << DataFile_Error();
        // Reports are shown (not thrown) so a test sees the handlers go on.
        Variable_FreeTables();
    }
    void TearDown() override {
        Error_ClearAbortLatch();
        ObjectTableTest::TearDown();
    }
    // A report also asks for the game to end; the tests go on in the room.
    std::string Report(const std::function<void()>& fn) {
        std::string text = ReportOf(fn);
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Error_ClearAbortLatch();
        return text;
    }
};

TEST_F(EventDispatchTest, InheritedHandlersRunWithTheirOwnerAndEventInheritedClimbs) {
    CInstance* leaf = NewInstance(2, 100001);
    EventContext insideMid{};
    OnRun(2, [&](ZMObjectBase* self, ZMObjectBase* other) {
        F_EventInherited(self, other);
        insideMid = Event_GetContext();
    });
    Event_Perform(leaf, leaf, EVENT_OTHER, kUser0);
    const std::vector<HandlerRun> expected = {
        {2, 100001, 1, EVENT_OTHER, kUser0},  // nearest defining ancestor: o_mid
        {1, 100001, 0, EVENT_OTHER, kUser0},  // event_inherited reaches o_base's
    };
    EXPECT_EQ(Runs(), expected);
    EXPECT_EQ(insideMid.object, 1) << "the context is back after the inherited handler";
    const EventContext after = Event_GetContext();
    EXPECT_EQ(after.object, -1);
    EXPECT_EQ(after.type, 0);
    EXPECT_EQ(after.number, 0);

    Runs().clear();
    CallBuiltinByName("event_user", {0}, leaf, leaf);
    EXPECT_EQ(Runs(), expected) << "event_user n runs Other 10 + n";
    Runs().clear();
    CallBuiltinByName("event_perform_object", {3, EVENT_STEP, 0}, leaf, leaf);
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0], (HandlerRun{3, 100001, 3, EVENT_STEP, 0})) << "another object's handler on self";
}

TEST_F(EventDispatchTest, EventInheritedOutsideAnyHandlerReportsAndRunsNothing) {
    CInstance* leaf = NewInstance(2, 100001);
    EXPECT_EQ(Report([&] { CallBuiltinByName("event_inherited", {}, leaf, leaf); }),
              "Attempt to dispatch event on non-instance object");
    // From o_base's own handler the parent is -1: nothing runs, silently.
    OnRun(1, [](ZMObjectBase* self, ZMObjectBase* other) { F_EventInherited(self, other); });
    EXPECT_EQ(Report([&] { PerformEvent(leaf, leaf, 0, EVENT_OTHER, kUser0); }), "");
    EXPECT_EQ(Runs().size(), 1u);
}

TEST_F(EventDispatchTest, RecursionStopsAfter32NestedHandlersAndTheCountersStayBalanced) {
    CInstance* loop = NewInstance(3, 100001);
    int32_t deepest = 0;
    OnRun(3, [&](ZMObjectBase* self, ZMObjectBase*) {
        deepest = std::max(deepest, Event_DispatchDepth());
        PerformEvent(self, self, 3, EVENT_STEP, 0);
    });
    const std::string error = Report([&] { PerformEvent(loop, loop, 3, EVENT_STEP, 0); });
    EXPECT_EQ(error, "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
    EXPECT_EQ(Runs().size(), 32u);
    EXPECT_EQ(deepest, 32);
    EXPECT_EQ(Event_DispatchDepth(), 0);
    EXPECT_EQ(Event_GetContext().object, -1);
}

TEST_F(EventDispatchTest, GuardsOfRoomChangesPersistenceAndHeldBackErrors) {
    struct Case {
        const char* what;
        bool roomChangePending, instancePersistent, roomPersistent, errorHeld;
        int32_t type, subtype;
        bool runs;
    };
    const Case cases[] = {
        {"plain draw", false, false, false, false, EVENT_DRAW, 0, true},
        {"pending: create", true, false, false, false, EVENT_CREATE, 0, false},
        {"pending: clean up", true, false, false, false, EVENT_CLEANUP, 0, true},
        {"pending, persistent instance: create", true, true, false, false, EVENT_CREATE, 0, true},
        {"pending, persistent instance: alarm", true, true, false, false, EVENT_ALARM, 0, true},
        {"pending, persistent instance: other", true, true, false, false, EVENT_OTHER, kUser0, true},
        {"pending, persistent instance: draw", true, true, false, false, EVENT_DRAW, 0, false},
        {"pending, persistent room: create", true, false, true, false, EVENT_CREATE, 0, true},
        {"pending, persistent room: draw", true, false, true, false, EVENT_DRAW, 0, false},
        {"held error: clean up", false, false, false, true, EVENT_CLEANUP, 0, false},
        {"held error: draw", false, false, false, true, EVENT_DRAW, 0, true},
    };
    CInstance* base = NewInstance(0, 100001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runs().clear();
        Run_SetNewRoom(c.roomChangePending ? 4 : ROOM_CHANGE_NONE);
        base->m_instanceFlags = c.instancePersistent ? (base->m_instanceFlags | INSTANCE_FLAG_PERSISTENT)
                                                     : (base->m_instanceFlags & ~INSTANCE_FLAG_PERSISTENT);
        Room().persistent = c.roomPersistent;
        // PerformEvent and Event_Perform (self's own object) guard alike.
        Error_State().raised = c.errorHeld;
        PerformEvent(base, base, 0, c.type, c.subtype);
        Error_State().raised = c.errorHeld;
        Event_Perform(base, base, c.type, c.subtype);
        Error_State().raised = false;
        EXPECT_EQ(Runs().size(), c.runs ? 2u : 0u);
    }
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    Runs().clear();
    Room().exists = false;
    PerformEvent(base, base, 0, EVENT_DRAW, 0);
    Event_Perform(base, base, EVENT_DRAW, 0);
    EXPECT_TRUE(Runs().empty()) << "no room, no events";
    Room().exists = true;
    PerformEvent(base, base, 77, EVENT_DRAW, 0);
    PerformEvent(base, base, 0, EVENT_DRAW, 99);
    EXPECT_TRUE(Runs().empty()) << "a missing object or handler is silent";

    ZMObjectBase* plain = ZMObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    EXPECT_EQ(Report([&] { PerformEvent(plain, plain, 0, EVENT_DRAW, 0); }),
              "Attempt to dispatch event on non-instance object");
    EXPECT_TRUE(Runs().empty());
}

// A provider that hands out the record of the room being played is read in
// place: the dispatch follows the record's room as it comes and goes. A
// provider installed after it that hands out no record is asked again, and
// the one before it is read again once it is back.
TEST_F(EventDispatchTest, TheRoomBeingPlayedIsReadInPlaceOnlyWhileItsProviderIsInstalled) {
    struct ListsRooms : CNullRoomProvider {
        const CurrentRoomRecord* RoomBeingPlayed() override { return &InstanceLists_CurrentRoom(); }
    } lists;
    CInstance* base = NewInstance(0, 100001);
    const CurrentRoomRecord saved = InstanceLists_CurrentRoom();
    alignas(8) unsigned char standIn[8] = {};
    CurrentRoomRecord played;
    played.room = reinterpret_cast<CRoom*>(standIn);
    auto runs = [&] {
        Runs().clear();
        Event_Perform(base, base, EVENT_DRAW, 0);
        return Runs().size();
    };
    {
        ProviderScope<IRoomProvider> scope(Room_SetProvider, &lists);
        InstanceLists_SetCurrentRoom(CurrentRoomRecord{});
        EXPECT_EQ(runs(), 0u) << "no room being played";
        InstanceLists_SetCurrentRoom(played);
        EXPECT_EQ(runs(), 1u) << "a room being played";
        {
            // The stand-in answers Exists() from its own flag, not the record.
            ProviderScope<IRoomProvider> standIns(Room_SetProvider, StandInRooms());
            Room().exists = false;
            EXPECT_EQ(runs(), 0u) << "asked, though the record has a room";
            Room().exists = true;
            InstanceLists_SetCurrentRoom(CurrentRoomRecord{});
            EXPECT_EQ(runs(), 1u) << "asked, though the record has none";
        }
        EXPECT_EQ(runs(), 0u) << "the record read again";
    }
    InstanceLists_SetCurrentRoom(saved);
    EXPECT_EQ(runs(), 1u) << "the fixture's stand-in answers again";
}

// A dispatch on a room handed out in place whose object's cache holds a
// compiled handler runs it a shorter way; a handler sees there what it sees
// on the general way (which the fixture's stand-in, handing out no record,
// always takes), and leaves the same behind: runs, contexts in both records,
// error flag, depth, reports and profiler marks, case by case.
TEST_F(EventDispatchTest, HandlersOnARoomHandedOutInPlaceRunAsOnTheGeneralWay) {
    struct PlayedRoom : CNullRoomProvider {
        CurrentRoomRecord record;
        const CurrentRoomRecord* RoomBeingPlayed() override { return &record; }
    } played;
    alignas(8) unsigned char standIn[8] = {};
    played.record.room = reinterpret_cast<CRoom*>(standIn);
    struct Marks final : CNullDebugProvider {
        std::string* trace = nullptr;
        void ProfileMarkerBegin(int32_t kind, int32_t id) override {
            *trace += " B" + std::to_string(kind) + ":" + std::to_string(id);
        }
        void ProfileMarkerEnd() override { *trace += " E"; }
    } marks;
    std::string trace;
    marks.trace = &trace;
    auto note = [&](const char* where) {
        const EventContext c = Event_GetContext();
        const GameVariableState& game = GameVariables_State();
        trace += std::string(" ") + where + "(" + std::to_string(c.object) + "," + std::to_string(c.type) + "," +
                 std::to_string(c.number) + "|" + std::to_string(game.eventObject) + "," +
                 std::to_string(game.eventType) + "," + std::to_string(game.eventNumber) +
                 " depth " + std::to_string(Event_DispatchDepth()) +
                 (Error_State().raised ? " raised" : "") + ")";
    };
    CInstance* base = NewInstance(0, 100001);
    CInstance* leaf = NewInstance(2, 100002);
    CInstance* loop = NewInstance(3, 100003);
    for (int32_t h = 0; h < 8; ++h)
        if (h != 2 && h != 3) OnRun(h, [&, h](ZMObjectBase*, ZMObjectBase*) { note(("h" + std::to_string(h)).c_str()); });
    OnRun(2, [&](ZMObjectBase* self, ZMObjectBase* other) {
        note("h2");
        F_EventInherited(self, other);
    });
    struct Case {
        const char* what;
        std::function<void()> dispatch;
        size_t runs;
    };
    const Case cases[] = {
        {"draw", [&] { Event_Perform(base, base, EVENT_DRAW, 0); }, 1},
        {"inherited draw", [&] { Event_Perform(leaf, leaf, EVENT_DRAW, 0); }, 1},
        {"alarm", [&] { Event_Perform(base, base, EVENT_ALARM, 0); }, 1},
        {"user event and event_inherited", [&] { Event_Perform(leaf, leaf, EVENT_OTHER, kUser0); }, 2},
        {"animation end", [&] { Event_Perform(base, base, EVENT_OTHER, EVENT_OTHER_ANIMATION_END); }, 1},
        {"inherited animation end", [&] { Event_Perform(leaf, leaf, EVENT_OTHER, EVENT_OTHER_ANIMATION_END); }, 1},
        {"no animation end handler", [&] { Event_Perform(loop, loop, EVENT_OTHER, EVENT_OTHER_ANIMATION_END); }, 0},
        {"animation end while a room change is pending",
         [&] {
             Run_SetNewRoom(4);
             Event_Perform(base, base, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
             base->m_instanceFlags |= INSTANCE_FLAG_PERSISTENT;
             Event_Perform(base, base, EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
             base->m_instanceFlags &= ~INSTANCE_FLAG_PERSISTENT;
             Run_SetNewRoom(ROOM_CHANGE_NONE);
         },
         1},
        {"by the parent's index", [&] { PerformEvent(leaf, base, 0, EVENT_DRAW, 0); }, 1},
        {"no handler", [&] { Event_Perform(base, base, EVENT_STEP, 0); }, 0},
        {"an earlier error's flag", [&] { Error_State().raised = true; Event_Perform(base, base, EVENT_DRAW, 0); }, 1},
        {"clean up after an error",
         [&] {
             Error_State().raised = true;
             Event_Perform(base, base, EVENT_CLEANUP, 0);
             Error_State().raised = false;
         },
         0},
        {"code execution off",
         [&] {
             Process_Settings().codeExecutionEnabled = false;
             Event_Perform(base, base, EVENT_DRAW, 0);
             Process_Settings().codeExecutionEnabled = true;
         },
         0},
        {"room change pending",
         [&] {
             Run_SetNewRoom(4);
             Event_Perform(base, base, EVENT_DRAW, 0);
             base->m_instanceFlags |= INSTANCE_FLAG_PERSISTENT;
             Event_Perform(base, base, EVENT_ALARM, 0);
             base->m_instanceFlags &= ~INSTANCE_FLAG_PERSISTENT;
             Run_SetNewRoom(ROOM_CHANGE_NONE);
         },
         1},
        {"profiler on",
         [&] {
             ProviderScope<IDebugProvider> debug(Debug_SetProvider, &marks);
             Profiler_SetActive(true);
             Event_Perform(base, base, EVENT_DRAW, 0);
             Profiler_SetActive(false);
         },
         1},
        {"recursion to the limit",
         [&] {
             // PerformEvent: the report passes out of it to Report (Event_Perform
             // would take it for a script exception nothing handled).
             OnRun(3, [&](ZMObjectBase* self, ZMObjectBase*) { PerformEvent(self, self, 3, EVENT_STEP, 0); });
             trace += " report: " + Report([&] { PerformEvent(loop, loop, 3, EVENT_STEP, 0); });
             OnRun(3, {});
         },
         32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string ways[2];
        for (int way = 0; way < 2; ++way) {
            // Twice each way: the first general dispatch fills the cache.
            ProviderScope<IRoomProvider> rooms(Room_SetProvider, way == 0 ? StandInRooms() : &played);
            for (int twice = 0; twice < 2; ++twice) {
                Runs().clear();
                trace.clear();
                Event_SetContext(EventContext{-7, 5, -3});
                c.dispatch();
                note("after");
                EXPECT_EQ(Runs().size(), c.runs) << (way == 0 ? "general way" : "room handed out");
            }
            ways[way] = trace;
        }
        EXPECT_EQ(ways[1], ways[0]);
    }
    Event_SetContext(EventContext{-1, 0, 0});
}

// A compiled handler is called as code execution runs it: with the error
// flag of an earlier report cleared, and not at all while code execution is
// switched off.
TEST_F(EventDispatchTest, CompiledHandlersRunAsCodeExecutionRunsThem) {
    CInstance* base = NewInstance(0, 100001);
    bool raisedInside = true;
    EventContext inside{};
    int32_t gameTypeInside = -1;
    OnRun(6, [&](ZMObjectBase*, ZMObjectBase*) {
        raisedInside = Error_State().raised;
        inside = Event_GetContext();
        gameTypeInside = GameVariables_State().eventType;
    });
    Error_State().raised = true;
    PerformEvent(base, base, 0, EVENT_DRAW, 0);
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_FALSE(raisedInside) << "the flag is cleared before the handler runs";
    EXPECT_EQ(inside.object, 0);
    EXPECT_EQ(inside.type, EVENT_DRAW);
    EXPECT_EQ(gameTypeInside, EVENT_DRAW) << "the game-wide event variables were set as well";
    EXPECT_EQ(Event_GetContext().object, -1) << "and put back after it";
    EXPECT_EQ(GameVariables_State().eventObject, -1);

    Runs().clear();
    Process_Settings().codeExecutionEnabled = false;
    PerformEvent(base, base, 0, EVENT_DRAW, 0);
    Process_Settings().codeExecutionEnabled = true;
    EXPECT_TRUE(Runs().empty()) << "code execution switched off";
    PerformEvent(base, base, 0, EVENT_DRAW, 0);
    EXPECT_EQ(Runs().size(), 1u);
}

// A handler record keeps the answer "call this compiled function straight"
// for the code object it holds; a code object put in its place afterwards
// (another handler, one that only runs through code execution, or none) is
// run as that object, not as the one the answer was found for.
TEST_F(EventDispatchTest, AHandlersCodeObjectPutInPlaceLaterRunsAsItself) {
    CInstance* base = NewInstance(0, 100001);
    CEvent* draw = Object_GetByIndex(0)->FindEvent(EVENT_DRAW, 0);
    ASSERT_NE(draw, nullptr);
    PerformEvent(base, base, 0, EVENT_DRAW, 0);
    ASSERT_EQ(Runs().size(), 1u);
    ASSERT_EQ(Runs()[0].handler, 6);

    constexpr uint8_t kRun = 0, kConstant = CODE_KIND_CONSTANT - 1;
    struct Case {
        const char* what;
        int32_t codeIndex;  // -1: no code object
        uint8_t kindByte;
        std::vector<int32_t> handlers;
    };
    const Case cases[] = {
        {"another compiled handler", 3, kRun, {3}},
        {"a constant of the same entry", 6, kConstant, {}},
        {"no code object", -1, kRun, {}},
        {"the handler's own entry again", 6, kRun, {6}},
        {"a constant of another entry", 3, kConstant, {}},
    };
    // Each code object replaced stays allocated to the end, so no later one
    // takes its place: the handler knows its own code object by identity.
    std::vector<std::unique_ptr<CCode>> replaced;
    for (const Case& c : cases) {
        replaced.emplace_back(draw->m_code);
        draw->m_code = c.codeIndex >= 0 ? new CCode(c.codeIndex, c.kindByte) : nullptr;
        Runs().clear();
        PerformEvent(base, base, 0, EVENT_DRAW, 0);
        std::vector<int32_t> handlers;
        for (const HandlerRun& run : Runs()) handlers.push_back(run.handler);
        EXPECT_EQ(handlers, c.handlers) << c.what;
        EXPECT_EQ(Event_GetContext().object, -1) << c.what;
    }
}

// The running event lives in two records (the error context and the game's
// event variables); a nested handler's context is set in both and the outer
// one comes back whole in both, whatever the sign of each word.
TEST_F(EventDispatchTest, NestedHandlersPutTheOuterContextBackInBothRecords) {
    auto both = [] {
        const GameVariableState& game = GameVariables_State();
        const EventContext error = Event_GetContext();
        EXPECT_EQ(game.eventObject, error.object);
        EXPECT_EQ(game.eventType, error.type);
        EXPECT_EQ(game.eventNumber, error.number);
        return error;
    };
    auto expectContext = [](const EventContext& got, const EventContext& want) {
        EXPECT_EQ(got.object, want.object);
        EXPECT_EQ(got.type, want.type);
        EXPECT_EQ(got.number, want.number);
    };
    CInstance* base = NewInstance(0, 100001);
    EventContext inAlarm{}, inUserAfter{};
    OnRun(5, [&](ZMObjectBase*, ZMObjectBase*) { inAlarm = both(); });
    OnRun(1, [&](ZMObjectBase* self, ZMObjectBase* other) {
        Event_Perform(self, other, EVENT_ALARM, 0);
        inUserAfter = both();
    });
    for (const EventContext outer : {EventContext{-1, 0, 0}, EventContext{-5, 7, -9}, EventContext{3, -2, 40000},
                                     EventContext{INT32_MIN, INT32_MAX, INT32_MIN}}) {
        SCOPED_TRACE(outer.number);
        Event_SetContext(outer);
        expectContext(both(), outer);
        Event_Perform(base, base, EVENT_OTHER, kUser0);
        expectContext(inAlarm, EventContext{0, EVENT_ALARM, 0});
        expectContext(inUserAfter, EventContext{0, EVENT_OTHER, kUser0});
        expectContext(both(), outer);
    }
    Event_SetContext(EventContext{-1, 0, 0});
}

TEST_F(EventDispatchTest, BroadcastReachesLiveInstancesInListOrder) {
    NewInstance(0, 100001);
    CInstance* destroyed = NewInstance(1, 100002);
    CInstance* deactivated = NewInstance(2, 100003);
    CInstance* deferred = NewInstance(2, 100004);
    NewInstance(3, 100005);  // no handler
    NewInstance(2, 100006);
    destroyed->m_instanceFlags |= 0x1;
    deactivated->m_instanceFlags |= 0x2;
    deferred->m_instanceFlags |= 0x100000;
    Event_PerformAll(EVENT_OTHER, kUser0);
    std::vector<int32_t> ids;
    for (const HandlerRun& run : Runs()) ids.push_back(run.self);
    EXPECT_EQ(ids, (std::vector<int32_t>{100001, 100006}));

    Runs().clear();
    Run_SetNewRoom(2);
    Event_PerformAll(EVENT_OTHER, kUser0);
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    EXPECT_TRUE(Runs().empty()) << "nothing while a room change is pending";
}

// A walk over a room list whose handlers take later instances out of it and
// free them: a dispatch reads the links after its instance afresh when it
// starts, so it never follows a link to an instance freed since (the
// sanitizer build would see the read) and the walk goes on over the rest.
TEST_F(EventDispatchTest, HandlersFreeingLaterInstancesOfTheRoomListLeaveTheWalkSound) {
    CInstanceList list;
    std::vector<CInstance*> members;
    for (int32_t id = 100001; id <= 100005; ++id) {
        auto* instance = new CInstance(0, 0, id, 3, false);
        instance->m_pObject = Object_GetByIndex(3);
        InstanceList_Append(list, instance);
        members.push_back(instance);
    }
    auto release = [&](CInstance* instance) {
        InstanceList_Unlink(instance);
        delete instance;
    };
    // The first frees the one after its successor, the second its successor.
    OnRun(3, [&](ZMObjectBase* self, ZMObjectBase*) {
        if (self == members[0]) release(members[2]);
        if (self == members[1]) release(members[3]);
    });
    for (int pass = 0; pass < 2; ++pass) {
        Runs().clear();
        for (CInstance* instance = list.head; instance != nullptr; instance = instance->m_pRoomNext)
            Event_Perform(instance, instance, EVENT_STEP, 0);
        std::vector<int32_t> ids;
        for (const HandlerRun& run : Runs()) ids.push_back(run.self);
        EXPECT_EQ(ids, (std::vector<int32_t>{100001, 100002, 100005})) << "pass " << pass;
        OnRun(3, nullptr);
    }
    for (CInstance* instance : {members[0], members[1], members[4]}) release(instance);
}

TEST_F(EventDispatchTest, TimelineMomentRunsWithItsOwnContext) {
    CInstance* base = NewInstance(0, 100001);
    struct OneMoment : CNullSequenceProvider {
        CEvent* moment = Event_NewRecord(-1, 4);
        int32_t TimelineMoment(int32_t timeline, int32_t index, CEvent** code, int32_t*, int32_t* time) override {
            if (timeline != 3 || index != 1) return 0;
            *code = moment;
            *time = 25;
            return 1;
        }
    } timelines;
    ProviderScope<ISequenceProvider> installed(Sequence_SetProvider, &timelines);
    const EventContext outer{2, EVENT_STEP, 1};
    Event_SetContext(outer);
    Timeline_PerformMoment(base, base, 3, 1);
    Timeline_PerformMoment(base, base, 3, 2);  // no code: nothing
    Timeline_PerformMoment(base, base, 9, 1);  // no timeline: nothing
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0], (HandlerRun{4, 100001, 3, EVENT_TYPE_TIMELINE, 25}));
    EXPECT_EQ(Event_GetContext().object, outer.object);
    EXPECT_EQ(Event_GetContext().type, outer.type);
    EXPECT_EQ(Event_GetContext().number, outer.number);
    EXPECT_EQ(Event_DispatchDepth(), 0) << "moments do not count toward the depth";
}

TEST_F(EventDispatchTest, AlarmBuiltinsIgnoreNumbersOutsideTheTwelveAlarms) {
    CInstance* base = NewInstance(0, 100001);
    struct Case {
        int32_t alarm;
        double set;
        double read;
    };
    const Case cases[] = {{0, 30, 30}, {11, 2.7, 2}, {12, 5, -1}, {-1, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alarm);
        CallBuiltinByName("alarm_set", {c.alarm, c.set}, base);
        EXPECT_EQ(CallBuiltinByName("alarm_get", {c.alarm}, base).real(), c.read);
    }
    EXPECT_EQ(base->m_alarm[0], 30);
    EXPECT_EQ(base->m_alarm[11], 2);
}

TEST_F(EventDispatchTest, EventPerformAsyncHandsTheMapToTheQueue) {
    struct PostedMaps final : CNullDataStructureProvider {
        void PostMapEvent(int32_t map, int32_t subtype) override { posted.emplace_back(map, subtype); }
        std::vector<std::pair<int32_t, int32_t>> posted;
    } maps;
    ProviderScope<IDataStructureProvider> scope(DS_SetProvider, &maps);
    CallBuiltinByName("event_perform_async", {EVENT_OTHER_ASYNC_SYSTEM, 8});
    CallBuiltinByName("event_perform_async", {EVENT_OTHER_ASYNC_SYSTEM + 1, 9});
    EXPECT_EQ(maps.posted,
              (std::vector<std::pair<int32_t, int32_t>>{{8, EVENT_OTHER_ASYNC_SYSTEM}, {9, EVENT_OTHER_ASYNC_SYSTEM + 1}}));
}

}  // namespace
