// The frame's event passes: visiting order, creation stamps, skip rules,
// alarms, the frame order through the host's update, and room changes.
#include "engine/core/room_change.h"
#include "engine/host/frame_step.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "tests/object/instance_fixture.h"

namespace {

using FramePassTest = InstanceTest;

// Runs the step, alarm and whole-update passes over real instances and compares the events they
// log with hand-worked expectations. Each test adds objects, attaches handlers, calls
// FinishObjects and only then creates instances. A handler logs its event even when it has no
// callback, so the log shows both who was visited and in what order. Single passes are called
// directly, while Run_Update is used where the order between passes matters.
std::vector<int32_t> IdsOf(const std::vector<LoggedEvent>& events) {
    std::vector<int32_t> ids;
    for (const LoggedEvent& e : events) ids.push_back(e.id);
    return ids;
}

TEST_F(FramePassTest, StepVisitsObjectsInIndexOrderThenEachObjectsOwnList) {
    CObject* a = AddObject();
    CObject* b = AddObject();
    // Added last, so its index is the highest of the three that respond, and its instance must
    // come last although it is created first.
    CObject* child = AddObject(a->m_index);  // inherits A's handler
    AddObject();                            // no handler: never visited
    Handle(a, EVENT_STEP, EVENT_STEP_NORMAL);
    Handle(b, EVENT_STEP, EVENT_STEP_NORMAL);
    FinishObjects();
    // Creation order is c1, b1, a1, b2, a2, on purpose unlike the expected a1, a2, b1, b2, c1.
    // Creation order decides only between instances of the same object.
    CInstance* c1 = Create(child);
    CInstance* b1 = Create(b);
    CInstance* a1 = Create(a);
    CInstance* b2 = Create(b);
    CInstance* a2 = Create(a);
    HandleStep(EVENT_STEP_NORMAL);
    EXPECT_EQ(IdsOf(Log()), (std::vector<int32_t>{a1->m_id, a2->m_id, b1->m_id, b2->m_id, c1->m_id}));
    // The last visit is c1's. The logged owner is the object that holds the handler, the parent A,
    // not the child's own index.
    EXPECT_EQ(Log().back().owner, a->m_index);
}

TEST_F(FramePassTest, InstancesMadeDuringAPassWaitForTheNextPass) {
    CObject* spawner = AddObject();
    CObject* spawned = AddObject();
    std::vector<CInstance*> made;
    // The spawned object has a higher index than the spawner, so this same pass still has to come
    // to it. Its begin step must nevertheless stay out of the log.
    Handle(spawner, EVENT_STEP, EVENT_STEP_BEGIN, [&](CInstance*) { made.push_back(Create(spawned)); });
    // This one grows the very list being walked. If the walk took in new entries, each copy would
    // run this handler and make another.
    Handle(spawner, EVENT_STEP, EVENT_STEP_NORMAL, [&](CInstance*) { made.push_back(Create(spawner)); });
    Handle(spawned, EVENT_STEP, EVENT_STEP_BEGIN);
    Handle(spawned, EVENT_STEP, EVENT_STEP_NORMAL);
    FinishObjects();
    CInstance* first = Create(spawner);
    HandleStep(EVENT_STEP_BEGIN);
    HandleStep(EVENT_STEP_NORMAL);
    // Must stop the test on failure, because the expected list reads made[0].
    ASSERT_EQ(made.size(), 2u);
    const std::vector<LoggedEvent> expected = {
        {first->m_id, EVENT_STEP, EVENT_STEP_BEGIN, spawner->m_index},
        {first->m_id, EVENT_STEP, EVENT_STEP_NORMAL, spawner->m_index},    // its own copy made here waits
        {made[0]->m_id, EVENT_STEP, EVENT_STEP_NORMAL, spawned->m_index},  // made in begin step: gets step
    };
    EXPECT_EQ(Log(), expected);
}

// A pass lowers the alarm by one and fires when that brings it to 0; the next pass takes it to -1,
// where it rests. Set to 3 it reads 2, 1, 0, -1 and fires in pass 3. Set to 0 it goes straight to
// -1 without firing.
TEST_F(FramePassTest, AlarmsCountDownAndFireWhenTheyReachZero) {
    CObject* object = AddObject();
    CObject* without = AddObject();
    Handle(object, EVENT_ALARM, 0);
    FinishObjects();
    struct Case {
        int32_t set;
        int32_t firesInPass;  // 0: never
        std::vector<int32_t> values;  // alarm[0] after passes 1, 2, 3, 4
    } cases[] = {
        {1, 1, {0, -1, -1, -1}},
        {0, 0, {-1, -1, -1, -1}},
        {3, 3, {2, 1, 0, -1}},
        {-1, 0, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        Log().clear();
        CInstance* instance = Create(object);
        CInstance* idle = Create(without);
        Instance_SetAlarm(instance, 0, c.set);
        Instance_SetAlarm(idle, 0, c.set);
        int32_t firedIn = 0;
        for (int pass = 1; pass <= 4; ++pass) {
            HandleAlarm();
            // Keeps only the first pass that logged something; the size check after the loop rules
            // out a second firing.
            if (!Log().empty() && firedIn == 0) firedIn = pass;
            EXPECT_EQ(Instance_GetAlarm(instance, 0), c.values[pass - 1]) << c.set << " pass " << pass;
        }
        EXPECT_EQ(firedIn, c.firesInPass) << c.set;
        EXPECT_LE(Log().size(), 1u);
        EXPECT_EQ(Instance_GetAlarm(idle, 0), c.set);  // only objects with the alarm's handler count down
        Instance_DestroyOne(instance);
    }
}

TEST_F(FramePassTest, AnInstanceDestroyedMidPassRunsNoLaterEventThatFrame) {
    CObject* object = AddObject();
    // The handler captures this by reference, because the instance does not exist yet when the
    // handler is attached. It is filled in before Run_Update, so the handler never reads it as
    // null.
    CInstance* victim = nullptr;
    Handle(object, EVENT_STEP, EVENT_STEP_NORMAL, [&](CInstance* self) {
        // Both instances share this handler. The killer is created first and so is reached first;
        // the victim's Destroy event runs inside the killer's step.
        if (self != victim) Instance_Destroy(self, self, victim->m_id, true, false);
    });
    Handle(object, EVENT_STEP, EVENT_STEP_END);
    Handle(object, EVENT_DESTROY, 0);
    FinishObjects();
    CInstance* killer = Create(object);
    victim = Create(object);
    // A whole frame is needed here: the victim must miss the rest of the normal step and also the
    // later end step.
    Run_Update();
    const std::vector<LoggedEvent> expected = {
        {killer->m_id, EVENT_STEP, EVENT_STEP_NORMAL, object->m_index},
        {victim->m_id, EVENT_DESTROY, 0, object->m_index},
        {killer->m_id, EVENT_STEP, EVENT_STEP_END, object->m_index},
    };
    EXPECT_EQ(Log(), expected);
}

TEST_F(FramePassTest, TheUpdateRunsThePassesInFrameOrderAndStopsAtARoomChange) {
    CObject* object = AddObject();
    bool changeRoom = false;
    Handle(object, EVENT_STEP, EVENT_STEP_BEGIN);
    Handle(object, EVENT_ALARM, 0);
    // The callback reads the outer flag by reference, so one set of handlers serves both cases.
    // The request made here lets the current pass finish but keeps the outside and end step passes
    // from running.
    Handle(object, EVENT_STEP, EVENT_STEP_NORMAL, [&](CInstance*) {
        if (changeRoom) Run_SetNewRoom(3);
    });
    Handle(object, EVENT_OTHER, EVENT_OTHER_OUTSIDE);
    Handle(object, EVENT_STEP, EVENT_STEP_END);
    FinishObjects();
    struct Case {
        bool changeRoom;
        std::vector<std::pair<int32_t, int32_t>> expected;
    } cases[] = {
        {false,
         {{EVENT_STEP, EVENT_STEP_BEGIN},
          {EVENT_ALARM, 0},
          {EVENT_STEP, EVENT_STEP_NORMAL},
          {EVENT_OTHER, EVENT_OTHER_OUTSIDE},
          {EVENT_STEP, EVENT_STEP_END}}},
        {true, {{EVENT_STEP, EVENT_STEP_BEGIN}, {EVENT_ALARM, 0}, {EVENT_STEP, EVENT_STEP_NORMAL}}},
    };
    for (const Case& c : cases) {
        Log().clear();
        changeRoom = c.changeRoom;
        CInstance* instance = Create(object, -50, 10);  // outside the room
        // An alarm of 1 reaches 0 in the first alarm pass, so one frame is enough to see its
        // event.
        Instance_SetAlarm(instance, 0, 1);
        Run_Update();
        std::vector<std::pair<int32_t, int32_t>> seen;
        // Ids and owners are dropped, because only the order of the passes is compared.
        for (const LoggedEvent& e : Log()) seen.emplace_back(e.type, e.subtype);
        EXPECT_EQ(seen, c.expected) << c.changeRoom;
        // Withdraws the pending request, which would otherwise outlive this case and stop later
        // updates early.
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Instance_DestroyOne(instance);
    }
}

TEST_F(FramePassTest, ObjectChangesAreRelinkedAfterThePass) {
    CObject* from = AddObject();
    CObject* to = AddObject();
    // The change happens in begin step, so the normal step of the same frame must already treat
    // the instance as the new object.
    Handle(from, EVENT_STEP, EVENT_STEP_BEGIN, [&](CInstance* self) { Instance_Change(self, to->m_index, false); });
    Handle(to, EVENT_STEP, EVENT_STEP_NORMAL);
    FinishObjects();
    CInstance* instance = Create(from);
    Run_Update();
    // The per-object lists are checked only after the update, since they catch up once the pass
    // has ended.
    EXPECT_EQ(from->m_instances.count, 0);
    EXPECT_EQ(to->m_instances.count, 1);
    // Guards the index 1 below: one begin step under the old object, then one normal step under
    // the new.
    ASSERT_EQ(LoggedOfType(EVENT_STEP).size(), 2u);
    EXPECT_EQ(LoggedOfType(EVENT_STEP)[1], (LoggedEvent{instance->m_id, EVENT_STEP, EVENT_STEP_NORMAL, to->m_index}));
}

TEST_F(FramePassTest, PreviousPositionsAnimationAndMotionRunEachFrame) {
    CObject* object = AddObject();
    FinishObjects();
    CInstance* instance = Create(object, 10, 20);
    Instance_SetHSpeed(instance, 3);
    instance->m_imageSpeed = 0.5f;
    Run_Update();
    // The previous position is taken before motion is applied: the first frame stores 10 and moves
    // to 13, the second stores 13 and moves to 16.
    EXPECT_EQ(instance->m_xprevious, 10.0f);
    EXPECT_EQ(instance->m_x, 13.0f);
    Run_Update();
    EXPECT_EQ(instance->m_xprevious, 13.0f);
    EXPECT_EQ(instance->m_x, 16.0f);
    EXPECT_EQ(instance->m_y, 20.0f);
}

}  // namespace
