// Timelines running on instances in the frame's timeline pass: moments of
// the data file (code objects) and moments added by scripts run with the
// instance as self and the timeline's event context; position, speed,
// looping and the running flag; editing with the timeline_* builtins while
// instances run them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/code.h"
#include "engine/code/code_state.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/code/script_value.h"
#include "engine/core/room_change.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/variable_access.h"
#include "engine/datafile/datafile_state.h"
#include "engine/host/frame_step.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"
#include "engine/object/object_state.h"
#include "engine/object/room_provider.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/sequence/sequence_install.h"
#include "engine/sequence/sequence_state.h"
#include "engine/sequence/timeline.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/value.h"
#include "tests/sequence/chunk_bytes.h"
#include "tests/sequence/seam_guard.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/timeline_chunk.h"

namespace {

// One run of a moment: who ran it, as what, and through which code.
struct MomentRun {
    int32_t self;     // instance id
    int32_t object;   // event_object: the timeline
    int32_t type;     // event_type
    int32_t number;   // event_number: the moment's step
    char via;         // 's' script, 'e' event code
    // Compares all five fields, so one EXPECT_EQ on a run checks the instance, the whole event
    // context and the kind of code together.
    bool operator==(const MomentRun&) const = default;
};

// A function-local static, built on first use and shared by the recording functions and the tests.
// It keeps its contents between tests, so SetUp and Pass clear it.
std::vector<MomentRun>& Runs() {
    static std::vector<MomentRun> runs;
    return runs;
}

// Reads the event context while the moment is still running, because the context is back to its
// earlier values once the pass returns.
void Record(ZMObjectBase* self, char via) {
    const EventContext context = Event_GetContext();
    // The kind is checked before the cast, as self may be null or another sort of object. Such a
    // run is recorded with id -1, which matches no instance the tests create.
    const int32_t id =
        self && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self)->m_id : -1;
    Runs().push_back(MomentRun{id, context.object, context.type, context.number, via});
}

RValue tsk_Script_scr_moment(ZMObjectBase* self, ZMObjectBase*, int, const RValue*) {
    RValue result;
    // The script has nothing to return, but the caller still receives the RValue, so it is set to
    // undefined instead of being left uninitialised.
    RValue_InitUndefined(&result);
    Record(self, 's');
    return result;
}

void tsk_Object_o_walker_Step_0(ZMObjectBase* self, ZMObjectBase*) { Record(self, 'e'); }

// Code index 0 is the script, 1 the event code the data file's moments run.
CodeTableEntry g_codeTable[] = {
    {"tsk_Script_scr_moment", CodeKind::Script, tsk_Script_scr_moment, nullptr, nullptr},
    {"tsk_Object_o_walker_Step_0", CodeKind::ObjectEvent, nullptr, tsk_Object_o_walker_Step_0, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
StackTraceFrame* g_traceHead = nullptr;
const CodeLinkTable g_linkSource = {nullptr, 0, 0, 0, 2, g_noSlots, g_noSlots, g_codeTable, &g_traceHead};

// Reads the head again on each turn, so unlinking from the list is what moves the loop on. Each
// instance also leaves the id hash and the collector's roots. It is not deleted here: without a
// root it is left to the collector.
void TakeOut(CInstanceList& list) {
    while (CInstance* instance = list.head) {
        InstanceList_Unlink(instance);
        InstanceHash_Remove(instance);
        Instance_Unlink(instance);
        GC_RemoveRoot(instance);
    }
}


class TimelinePassTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        JS_InitObjectModel();
        // The link source has to be in place before Code_InitLinkTable runs, and the script is
        // added by the name it has in that table.
        Code_SetLinkSource(&g_linkSource);
        ASSERT_EQ(0, Code_InitLinkTable(&m_record));
        Script_Add("tsk_Script_scr_moment", 0);
        ASSERT_TRUE(Script_Prepare(nullptr, 0));
        Object_ResetState();
        // Gives each test the same starting point for ids. Instances made one after the other then
        // have neighbouring ids, which the tests use to tell them apart.
        Instance_SetLastId(100000);
        Instance_Install();
        m_instances.emplace(InstanceSide::kProgram);
        Sequence_Install();
        Sequence_RegisterBuiltins();
        m_object = Object_GetByIndex(Object_AddInternal());
        Object_LinkHierarchy();
        ObjectLists_Build();
        m_room = new CRoom();
        Room_SetCurrent(m_room, 0);
        // A pending room change would hold the moments back, so each test starts with none.
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Runs().clear();
    }
    void TearDown() override {
        // Both lists are emptied while the room still exists, and the room stops being the current
        // one before it is deleted, so nothing is left pointing into freed memory.
        TakeOut(m_room->activeInstances);
        TakeOut(m_room->inactiveInstances);
        Room_SetCurrent(nullptr, -1);
        delete m_room;
        Object_ResetState();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Sequence_ResetState();
        Code_ResetState();
        DataFile_ResetState();
        m_instances.reset();
        // Puts back the hook lists as they were when the fixture was constructed, which was before
        // SetUp installed anything.
        DataFile_HookLists() = m_dataLists;
        ValueTest::TearDown();
        Value_ResetState();
    }

    // An instance running timeline `index` from `position` at `speed`.
    CInstance* Runner(int32_t index, float position = 0, float speed = 1, bool loop = false) {
        CInstance* instance = Room_CreateInstance(m_room, 0, 0, m_object->m_index);
        CPathAndTimeline* state = Instance_PathState(instance);
        state->timelineIndex = index;
        state->timelinePosition = position;
        state->timelineSpeed = speed;
        // The pass needs this flag as well as a valid timeline index. It is added with |= so that
        // the instance's other flags stay as they are.
        instance->m_instanceFlags |= INSTANCE_FLAG_TIMELINE_RUNNING;
        if (loop) instance->m_instanceFlags |= INSTANCE_FLAG_TIMELINE_LOOP;
        return instance;
    }
    // One timeline pass; the steps of the moments it ran.
    std::vector<int32_t> Pass() {
        // Cleared first, so the result covers this pass alone. It covers all instances in the
        // pass, however, so a leftover runner would add its steps too.
        Runs().clear();
        HandleTimelines();
        std::vector<int32_t> steps;
        for (const MomentRun& run : Runs()) steps.push_back(run.number);
        return steps;
    }
    // Reads the state block directly, without a null check. Use it on instances from Runner, which
    // sets that block up.
    static float Position(CInstance* instance) { return instance->m_pPathAndTimeline->timelinePosition; }
    // The timeline table of a data file: timeline 0 "tl_walk" with moments
    // at 0, 2 and 4 running the event code.
    static void LoadWalk() {
        datafile::DataFileWriter writer;
        writer.WriteStrings();
        // Each pair is a step and a code index. The steps are given as 4, 0, 2 on purpose, so the
        // tests also depend on moments being put in step order.
        datafile::WriteTimelines(writer, {datafile::TimelineRecord{"tl_walk", {{4, 1}, {0, 1}, {2, 1}}}});
        ASSERT_TRUE(LoadChunk(writer.Finish(), "TMLN", TimeLine_LoadChunk));
    }

    SequenceSeamGuard m_seams;
    ProviderScope<IRoomProvider> m_rooms{Room_SetProvider, &Room_EngineProvider()};
    // The program's instances while the test runs.
    std::optional<InstanceProvidersScope> m_instances;
    // Initialised with the fixture, ahead of SetUp, so it holds the lists without this test's
    // additions.
    DataFileHookLists m_dataLists = DataFile_HookLists();
    CodeLinkTable m_record{};
    CObject* m_object = nullptr;
    CRoom* m_room = nullptr;
};

TEST_F(TimelinePassTest, DataFileMomentsRunOnTheInstanceWithTheTimelineContext) {
    LoadWalk();
    CInstance* walker = Runner(0);
    const EventContext before = Event_GetContext();
    std::vector<std::vector<int32_t>> frames;
    for (int frame = 0; frame < 6; ++frame) frames.push_back(Pass());
    // At speed 1 the first pass goes from 0 to 1 and runs the moment at 0. A moment runs in the
    // pass that leaves its step, not in the one that arrives there, so 2 comes in the third pass.
    EXPECT_EQ(frames, (std::vector<std::vector<int32_t>>{{0}, {}, {2}, {}, {4}, {}}));
    // Without looping the position carries on past the last moment at 4.
    EXPECT_FLOAT_EQ(Position(walker), 6);
    Runs().clear();
    // The walker is now at 6, beyond the last moment, so the single run recorded next belongs to
    // this second instance. It was created right after the walker, hence the id one higher.
    Runner(0, 2, 1);
    HandleTimelines();
    // An ASSERT, since the next line would index an empty vector if nothing had run.
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0], (MomentRun{walker->m_id + 1, 0, EVENT_TYPE_TIMELINE, 2, 'e'}));
    EXPECT_EQ(Event_GetContext().type, before.type);
    EXPECT_EQ(Event_GetContext().object, before.object);
}

TEST_F(TimelinePassTest, SpeedDirectionLoopAndRunningFlag) {
    LoadWalk();
    struct Case {
        const char* name;
        float position, speed;
        bool loop;
        int frames;
        std::vector<int32_t> steps;  // every moment run, in order
        float positionAfter;
    };
    // Half speed goes 1, 1.5, 2, 2.5 and runs moment 2 in the third pass, on leaving it. The
    // forward loop goes 3 to 4, then 4 to 5, running 4 and restarting at 0, then 0 to 1, running
    // 0, and ends at 2. The backward loop goes 0 to -1, running 0 and jumping to 4, then 4 to 3,
    // running 4. At speed 0 moment 0 runs in one pass of the three, and moment 2, where the
    // instance stands, does not run.
    const Case cases[] = {
        {"double speed takes the moments a step apart", 0, 2, false, 3, {0, 2, 4}, 6},
        {"half speed", 1, 0.5f, false, 3, {2}, 2.5f},
        {"backwards runs them in descending order", 4, -1, false, 5, {4, 2, 0}, -1},
        {"looping starts again after the last moment", 3, 1, true, 4, {4, 0}, 2},
        {"looping backwards goes to the last moment", 0, -1, true, 2, {0, 4}, 3},
        {"speed 0 runs the moments passed since the previous position", 2, 0, false, 3, {0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* instance = Runner(0, c.position, c.speed, c.loop);
        std::vector<int32_t> all;
        for (int i = 0; i < c.frames; ++i) {
            for (int32_t step : Pass()) all.push_back(step);
        }
        EXPECT_EQ(all, c.steps);
        EXPECT_FLOAT_EQ(Position(instance), c.positionAfter);
        // Takes this case's runner away, or its moments would be mixed into the next case's steps.
        TakeOut(m_room->activeInstances);
    }
    // Stopped: nothing runs and the position stays.
    CInstance* stopped = Runner(0, 0);
    stopped->m_instanceFlags &= ~INSTANCE_FLAG_TIMELINE_RUNNING;
    EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(Position(stopped), 0);
    // A timeline index naming no timeline runs nothing.
    stopped->m_instanceFlags |= INSTANCE_FLAG_TIMELINE_RUNNING;
    stopped->m_pPathAndTimeline->timelineIndex = 3;
    EXPECT_TRUE(Pass().empty());
}

TEST_F(TimelinePassTest, ScriptMomentsAddedByBuiltinsRunAndEditsShowAtOnce) {
    const CValue timeline = CallBuiltinByName("timeline_add", {});
    // timeline_add answers with a reference, while the instance state holds a plain index.
    const int32_t index = Ref_Index(timeline.raw()->v64);
    // A script index, and a method of the same script.
    CallBuiltinByName("timeline_moment_add_script", {timeline, 1.0, 100000.0});
    CValue method;
    Method_CreateFromIndex(method.raw(), 100000);
    // Makes sure the next moment really is given as a method object and not as a number like the
    // first.
    ASSERT_EQ(RValue_Kind(method.raw()), VALUE_OBJECT);
    CallBuiltinByName("timeline_moment_add_script", {timeline, 3.0, method});
    CInstance* instance = Runner(index, 0, 1);
    // The position goes from 0 to 1. The moment at 1 runs in the following pass, which takes the
    // position to 2.
    EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(Pass(), std::vector<int32_t>{1});
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_EQ(Runs()[0], (MomentRun{instance->m_id, index, EVENT_TYPE_TIMELINE, 1, 's'}));
    // The moment at 3 is cleared before the instance reaches it.
    CallBuiltinByName("timeline_moment_clear", {timeline, 3.0});
    // These two passes go from 2 to 4, over the step whose moment was just cleared.
    EXPECT_TRUE(Pass().empty());
    EXPECT_TRUE(Pass().empty());
    CallBuiltinByName("timeline_moment_add_script", {timeline, 5.0, method});
    // From 4 to 5, so the new moment is reached but not yet left; the next pass runs it. This is
    // also the run that goes through the method.
    EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(Pass(), std::vector<int32_t>{5});
    // A deleted timeline stops running.
    CallBuiltinByName("timeline_delete", {timeline});
    // The instance still has its running flag and its old index, so the pass has to cope with an
    // index whose timeline is gone.
    EXPECT_TRUE(Pass().empty());
    EXPECT_FALSE(ErrorOccurred()) << LastError();
}

TEST_F(TimelinePassTest, MomentsWaitWhileARoomChangeIsPending) {
    LoadWalk();
    CInstance* walker = Runner(0);
    Run_SetNewRoom(3);
    // The moment at 0 lies in this pass and would run if no change were pending. It is skipped,
    // not postponed, as the position moves on to 1.
    EXPECT_TRUE(Pass().empty());
    EXPECT_FLOAT_EQ(Position(walker), 1);  // the position still moves
    Run_SetNewRoom(ROOM_CHANGE_NONE);
}

TEST_F(TimelinePassTest, FramePassRunsTimelinesOnlyWhileOneIsRunning) {
    LoadWalk();
    CInstance* walker = Runner(0);
    walker->m_instanceFlags &= ~INSTANCE_FLAG_TIMELINE_RUNNING;
    // FramePass_AnyTimelineRunning is asked after this call both times: the flag is changed first,
    // then the instances are gone through again, then the answer is checked.
    FramePass_RememberPositions();
    EXPECT_FALSE(FramePass_AnyTimelineRunning());
    walker->m_instanceFlags |= INSTANCE_FLAG_TIMELINE_RUNNING;
    FramePass_RememberPositions();
    EXPECT_TRUE(FramePass_AnyTimelineRunning());
}

}  // namespace
