// The Other-event passes (room edges and views), timelines and the
// asynchronous events.
#include <map>

#include "engine/code/sequence_provider.h"
#include "engine/file/file_state.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_async.h"
#include "engine/file/async_request.h"
#include "engine/code/ds_provider.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/room.h"
#include "tests/object/instance_fixture.h"

namespace {

// One object answers the five room and view subtypes, so an event that fires when it should not
// still reaches the log and fails the comparison. The handler for view 1 is there for that reason:
// no row expects it.
class OtherPassTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        InstanceSpriteInfo info;
        info.frameCount = 1;
        AddSprite(1, info, 15, 15);  // a 16 x 16 box from the origin
        m_object = AddObject();
        for (int32_t subtype : {EVENT_OTHER_OUTSIDE, EVENT_OTHER_BOUNDARY, EVENT_OTHER_OUTSIDE_VIEW0,
                                EVENT_OTHER_OUTSIDE_VIEW0 + 1, EVENT_OTHER_BOUNDARY_VIEW0}) {
            Handle(m_object, EVENT_OTHER, subtype);
        }
        FinishObjects();
    }
    // The log is emptied first, so the result holds what this one pass fired and nothing from
    // creation or earlier steps. Firing order is kept, which makes the comparisons
    // order-sensitive: outside has to come before boundary.
    std::vector<int32_t> SubtypesAfterPass() {
        Log().clear();
        HandleOther();
        std::vector<int32_t> out;
        for (const LoggedEvent& e : Log()) out.push_back(e.subtype);
        return out;
    }
    CObject* m_object = nullptr;
};

TEST_F(OtherPassTest, OutsideRoomFiresOncePerDepartureAndBoundaryWhileCrossing) {
    CInstance* point = Create(m_object, 10, 10);
    // The rows run in order on one instance, because the pass remembers whether it was already
    // outside. At -5 both events fire; at -6 it is still outside, so only boundary repeats. Going
    // back to 640 or 10 re-arms the outside event, which then fires again at 641 and at -1.
    // Reordering rows changes what they expect.
    struct Step {
        float x;
        std::vector<int32_t> expected;
    } steps[] = {
        {10, {}},
        {-5, {EVENT_OTHER_OUTSIDE, EVENT_OTHER_BOUNDARY}},
        {-6, {EVENT_OTHER_BOUNDARY}},
        {640, {}},  // on the edge counts as inside
        {641, {EVENT_OTHER_OUTSIDE, EVENT_OTHER_BOUNDARY}},
        {10, {}},
        {-1, {EVENT_OTHER_OUTSIDE, EVENT_OTHER_BOUNDARY}},
    };
    for (const Step& s : steps) {
        Instance_SetPosition(point, s.x, 10);
        EXPECT_EQ(SubtypesAfterPass(), s.expected) << s.x;
    }
}

TEST_F(OtherPassTest, AnInstanceWithABoxCrossesTheEdgeBeforeItLeaves) {
    CInstance* boxed = Create(m_object, 0, 10);
    // The sprite is what gives the instance a width. Its right edge is x + 16, so at -8 it spans
    // -8 to 8 and straddles the room's left edge, and at 630 it reaches 646, past 640.
    Instance_SetSpriteIndex(boxed, 1);
    struct Step {
        float x;
        std::vector<int32_t> expected;
    } steps[] = {
        {0, {}},
        {-8, {EVENT_OTHER_BOUNDARY}},                       // half out: crosses, not outside
        {-17, {EVENT_OTHER_OUTSIDE, EVENT_OTHER_BOUNDARY}}, // right edge -1: outside
        {630, {EVENT_OTHER_BOUNDARY}},
    };
    for (const Step& s : steps) {
        Instance_SetPosition(boxed, s.x, 10);
        EXPECT_EQ(SubtypesAfterPass(), s.expected) << s.x;
    }
}

TEST_F(OtherPassTest, LegacyViewsGiveOutsideAndBoundaryEvents) {
    CRoom& room = *m_room;
    room.viewsEnabled = 1;
    room.views[0].visible = 1;
    room.views[0].xview = 0;
    room.views[0].yview = 0;
    // View 0 covers 0 to 100 on both axes. Turned 45 degrees about its centre (50, 50), its
    // corners reach about 70.7 along each axis. The point (2, 2) is 48 + 48 = 96 away by summed
    // axis distance, more than 70.7, so it is outside although the unturned view contains it.
    room.views[0].wview = 100;
    room.views[0].hview = 100;
    CInstance* instance = Create(m_object, 50, 50);
    struct Case {
        bool withBox;
        float x, y, angle;
        bool viewsOn, visible;
        // Unlike the room events, the view's outside event is not limited to one per departure:
        // the second and third rows both stay at x 150 and both expect it. A box wholly outside
        // gets the outside event without a boundary event.
        std::vector<int32_t> expected;
    } cases[] = {
        {false, 50, 50, 0, true, true, {}},
        {false, 150, 50, 0, true, true, {EVENT_OTHER_OUTSIDE_VIEW0}},
        {false, 150, 50, -30, true, true, {EVENT_OTHER_OUTSIDE_VIEW0}},  // negative angles do not rotate
        {false, 150, 50, 0, false, true, {}},
        {false, 150, 50, 0, true, false, {}},
        {true, 40, 40, 0, true, true, {}},
        {true, 90, 40, 0, true, true, {EVENT_OTHER_BOUNDARY_VIEW0}},  // right edge 106 past 100
        {true, 0, 40, 0, true, true, {EVENT_OTHER_BOUNDARY_VIEW0}},   // left edge on the view's edge
        {true, 200, 40, 0, true, true, {EVENT_OTHER_OUTSIDE_VIEW0}},
        // Rotated 45°: the view's corner region near (2, 2) lies outside the turned square.
        {false, 2, 2, 45, true, true, {EVENT_OTHER_OUTSIDE_VIEW0}},
        {false, 50, 50, 45, true, true, {}},
    };
    for (const Case& c : cases) {
        // Each row sets the view switches, angle, sprite and position again, so no setting leaks
        // from the row before. Sprite -1 turns the instance back into a bare point.
        room.viewsEnabled = c.viewsOn;
        room.views[0].visible = c.visible;
        room.views[0].angle = c.angle;
        Instance_SetSpriteIndex(instance, c.withBox ? 1 : -1);
        Instance_SetPosition(instance, c.x, c.y);
        EXPECT_EQ(SubtypesAfterPass(), c.expected)
            << c.withBox << " " << c.x << "," << c.y << " angle " << c.angle << " on " << c.viewsOn;
    }
}

// --- timelines ----------------------------------------------------------------------------------

struct FakeTimeline {
    std::vector<int32_t> times;
} g_timeline;
CEvent* g_momentCode = nullptr;

// Timeline 0 of the sequence player, with g_timeline's moment times.
struct FakeTimelines : CNullSequenceProvider {
    // Any index other than 0 reports no moments, which is how the tests below stand for a missing
    // timeline.
    int32_t TimelineMomentCount(int32_t timeline) override {
        return timeline == 0 ? static_cast<int32_t>(g_timeline.times.size()) : 0;
    }
    // There is no range check here, so the caller must keep the moment below the count.
    int32_t TimelineMomentTime(int32_t, int32_t moment) override {
        return g_timeline.times[static_cast<size_t>(moment)];
    }
    // Returns 1 and fills in code and time for a valid moment, or 0 with the outputs untouched.
    // The unnamed output is never written.
    int32_t TimelineMoment(int32_t timeline, int32_t moment, CEvent** code, int32_t*, int32_t* time) override {
        if (timeline != 0 || moment < 0 || moment >= TimelineMomentCount(0)) return 0;
        *code = g_momentCode;
        *time = g_timeline.times[static_cast<size_t>(moment)];
        return 1;
    }
};

class TimelinePassTest : public InstanceTest {
protected:
    void SetUp() override {
        InstanceTest::SetUp();
        g_timeline.times = {0, 5, 10, 20};
        // All moments share this one code record, so the tests tell them apart by time, not by
        // code.
        g_momentCode = Event_NewRecord(-1, 0);
        m_object = AddObject();
        FinishObjects();
    }
    void TearDown() override {
        g_momentCode = nullptr;  // owned by the object table
        InstanceTest::TearDown();
    }
    // The moment times run by one timeline step.
    std::vector<int32_t> Step() {
        Log().clear();
        HandleTimelines();
        std::vector<int32_t> out;
        for (const LoggedEvent& e : Log()) {
            // For timeline events the logged subtype is the moment's time, which is why the result
            // can be compared with the times set in the fixture.
            EXPECT_EQ(e.type, EVENT_TYPE_TIMELINE);
            out.push_back(e.subtype);
        }
        return out;
    }
    CObject* m_object = nullptr;
    FakeTimelines m_timelines;
    // Declared after the fake it points to, so the fake is constructed first and destroyed last.
    // Swapping the two members would break that.
    ProviderScope<ISequenceProvider> m_installed{Sequence_SetProvider, &m_timelines};
};

TEST_F(TimelinePassTest, MomentsRunBySpeedAndDirection) {
    struct Case {
        // Moving forwards, the starting position counts too: 0 at speed 1 runs moment 0 and ends
        // at 1. From 4 at speed 2 the step passes 5 and ends at 6. Without looping, the position
        // simply runs on past the last moment, as 21 + 5 = 26 shows.
        float position, speed, previous;
        bool loop;
        std::vector<int32_t> moments;
        float positionAfter;
    } cases[] = {
        {0, 1, 0, false, {0}, 1},
        {4, 2, 0, false, {5}, 6},
        {10, -1, 0, false, {10}, 9},             // backwards includes the start
        {12, -8, 0, false, {10, 5}, 4},          // descending order
        {12, 0, 3, false, {5, 10}, 12},          // speed 0: from the previous position up to it
        {3, 0, 12, false, {}, 3},                // moved backward: nothing
        {20, 5, 0, true, {20}, 0},               // past the last moment: back to 0
        {0, -1, 0, true, {0}, 20},               // below 0: back to the last moment
        {21, 5, 0, false, {}, 26},
    };
    for (const Case& c : cases) {
        CInstance* instance = Create(m_object);
        instance->m_instanceFlags |= INSTANCE_FLAG_TIMELINE_RUNNING;
        if (c.loop) instance->m_instanceFlags |= INSTANCE_FLAG_TIMELINE_LOOP;
        CPathAndTimeline* state = Instance_PathState(instance);
        state->timelineIndex = 0;
        state->timelinePosition = c.position;
        state->timelineSpeed = c.speed;
        state->timelinePrevious = c.previous;
        EXPECT_EQ(Step(), c.moments) << c.position << " " << c.speed;
        EXPECT_FLOAT_EQ(state->timelinePosition, c.positionAfter) << c.position << " " << c.speed;
        // The position from before the step becomes the previous one, even when the step wraps or
        // the speed is 0.
        EXPECT_EQ(state->timelinePrevious, c.position);
        // Destroyed before the next row, since a running instance left behind would add its own
        // moments to that row's log.
        Instance_DestroyOne(instance);
    }
}

TEST_F(TimelinePassTest, StoppedMissingOrEmptyTimelinesRunNothing) {
    CInstance* instance = Create(m_object);
    CPathAndTimeline* state = Instance_PathState(instance);
    state->timelineIndex = 0;
    EXPECT_TRUE(Step().empty());  // not running
    // The flag stays set from here on, so the two checks that follow depend on the timeline index
    // alone.
    instance->m_instanceFlags |= INSTANCE_FLAG_TIMELINE_RUNNING;
    state->timelineIndex = 3;
    EXPECT_TRUE(Step().empty());  // no such timeline
    state->timelineIndex = -1;
    EXPECT_TRUE(Step().empty());
    EXPECT_EQ(state->timelinePosition, 0.0f);
}

// The update runs the timeline pass only when some instance had a timeline
// running as the frame began: a timeline started in the begin step waits for
// the next frame.
TEST_F(TimelinePassTest, TheUpdateRunsTimelinesOnlyWhenOneRanAsTheFrameBegan) {
    CObject* starter = AddObject();
    Handle(starter, EVENT_STEP, EVENT_STEP_BEGIN,
           [](CInstance* self) { self->m_instanceFlags |= INSTANCE_FLAG_TIMELINE_RUNNING; });
    FinishObjects();
    CInstance* instance = Create(starter);
    Instance_PathState(instance)->timelineIndex = 0;
    Instance_PathState(instance)->timelineSpeed = 1;
    // The handler sets the running flag during this update, too late for its timeline pass, so the
    // position is still 0 when the next update starts.
    Run_Update();
    EXPECT_TRUE(LoggedOfType(EVENT_TYPE_TIMELINE).empty());
    Log().clear();
    Run_Update();
    // The second update moves from 0 to 1 and passes only the moment at 0. The log also holds
    // begin step events, hence the filter by type.
    EXPECT_EQ(LoggedOfType(EVENT_TYPE_TIMELINE).size(), 1u);
}

// --- asynchronous events ---------------------------------------------------------------------

std::map<int32_t, std::string> g_maps;
int32_t g_nextMap = 0;
std::vector<int32_t> g_seenLoad;

// Keeps just the "tag" text under a fresh id, or an empty string if there is no tag. The pointer
// is untyped, so it must really point to an AsyncEventMap.
int32_t MakeMap(const void* pairs) {
    const auto& map = *static_cast<const AsyncEventMap*>(pairs);
    const AsyncEventEntry* tag = AsyncEventMap_Find(map, "tag");
    g_maps[g_nextMap] = tag ? tag->text : "";
    return g_nextMap++;
}
void DestroyMap(int32_t map) { g_maps.erase(map); }

TEST_F(InstanceTest, AsyncEventsArriveInPostingOrderWithTheirOwnMap) {
    g_maps.clear();
    // Starting at 5 makes the two maps 5 and 6, which cannot be mistaken for the -1 that means no
    // map is loaded.
    g_nextMap = 5;
    g_seenLoad.clear();
    struct TaggedMaps final : CNullDataStructureProvider {
        int32_t MapFromAsyncEvent(const void* pairs) override { return MakeMap(pairs); }
        void MapDestroy(int32_t map) override { DestroyMap(map); }
    } maps;
    ProviderScope<IDataStructureProvider> scope(DS_SetProvider, &maps);
    CObject* object = AddObject();
    std::vector<std::string> tags;
    Handle(object, EVENT_OTHER, 62, [&](CInstance*) {
        g_seenLoad.push_back(FramePass_AsyncLoad());
        // The lookup has to happen inside the handler, while the map still exists. Indexing with
        // an unknown id would insert an empty entry, and the final check for leftover maps would
        // then fail.
        tags.push_back(g_maps[FramePass_AsyncLoad()]);
    });
    // This handler exists so that a wrongly delivered 65 would be logged and push the count below
    // past two.
    Handle(object, EVENT_OTHER, 65);
    FinishObjects();
    Create(object);
    for (const char* tag : {"first", "second"}) {
        AsyncEventMap map;
        AsyncEventMap_AddText(&map, "tag", tag);
        Async_PostEvent(map, 62);
    }
    Async_PostEvent(AsyncEventMap{}, 65);  // delivered by its producer, not by this pass
    // Posting only queues the event; the load id is set during delivery and is back to -1
    // afterwards.
    EXPECT_EQ(FramePass_AsyncLoad(), -1);
    HandleAsyncQueue();
    EXPECT_EQ(tags, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(g_seenLoad, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(LoggedOfType(EVENT_OTHER).size(), 2u);
    EXPECT_TRUE(g_maps.empty());  // every map destroyed after delivery
    EXPECT_EQ(FramePass_AsyncLoad(), -1);
    File_ResetState();
}

}  // namespace
