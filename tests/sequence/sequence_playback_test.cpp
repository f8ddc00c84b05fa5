// Sequence instance playback: head advance by speed, speed type, scale and
// direction; wrapping by loop mode; pausing; the element change flags; and
// the event members called on instances.
#include <optional>

#include "engine/code/method.h"
#include "engine/code/sequence_provider.h"
#include "engine/room/layer/layer_types.h"
#include "engine/sequence/sequence_install.h"
#include "engine/sequence/sequence_services.h"
#include "tests/sequence/entry_map_hook.h"
#include "tests/sequence/seam_guard.h"
#include "engine/room/sequence_element.h"
#include "tests/sequence/sequence_fixture.h"

namespace {

// Plays one sequence through one layer element without a room and checks where the playback head
// goes and what it triggers. Play makes a sequence and an instance and ties them together by
// index: the element names the instance, and the instance names the sequence. Update then advances
// whatever instance the element names, so a test sets its state on the returned pointers before
// each Update and reads it back afterwards. The element lives in the fixture, so it keeps its id,
// change flags and instance index from one update to the next.
class SequencePlaybackTest : public SequenceTest {
protected:
    struct Played {
        CSequence* sequence;
        CSequenceInstance* instance;
    };
    // With the defaults, speed 30 and speed type 0, an Update at 60 fps moves the head by 30 / 60
    // = 0.5 frames.
    Played Play(int32_t loopMode, float length, float speed = 30, int32_t speedType = 0) {
        CSequence* s = SequenceManager_NewSequence();
        s->loopMode = loopMode;
        s->length = length;
        s->playbackSpeed = speed;
        s->playbackSpeedType = speedType;
        CSequenceInstance* i = SequenceManager_NewInstance();
        i->sequenceIndex = s->index;
        m_element.sequenceInstance = i->index;
        return {s, i};
    }
    void Update(bool draw = false, double fps = 60) { SequenceManager_UpdateInstance(&m_element, draw, fps); }

    CLayerSequenceElement m_element;
};

TEST_F(SequencePlaybackTest, HeadAdvancesBySpeedTypeScaleAndDirection) {
    Played p = Play(SEQUENCE_LOOP, 100);
    Update();
    EXPECT_FLOAT_EQ(p.instance->headPosition, 0.5f);  // 30 fps in a 60 fps game
    EXPECT_EQ(p.instance->previousHeadPosition, 0);
    // Speed type 1 counts sequence frames per game frame, so the 30 fps passed below must not
    // matter: 0.5 + 2 = 2.5.
    p.sequence->playbackSpeedType = 1;
    p.sequence->playbackSpeed = 2;
    Update(false, 30);
    EXPECT_FLOAT_EQ(p.instance->headPosition, 2.5f);  // per game frame, whatever the speed
    p.instance->speedScale = 2;
    p.instance->headDirection = -1;
    Update();
    // The raw position is -1.5, and adding the length of 100 gives 98.5.
    EXPECT_FLOAT_EQ(p.instance->headPosition, 98.5f);  // 2.5 - 2 x 2, wrapped
    EXPECT_TRUE(p.instance->wrapped);
}

// Calls the wrap function directly with a length of 10, so each row gives the head after the move
// but before wrapping. Looping carries the overshoot to the other end (10.3 becomes 0.3), while
// ping-pong reflects it and flips the direction (10.4 becomes 9.6 with direction -1). Play-once
// clamps to the end it ran past. With direction 0 the head is still clamped, from 12 to 10, but
// neither flag is set.
TEST_F(SequencePlaybackTest, WrapByLoopMode) {
    struct Case {
        const char* name;
        int32_t mode;
        float head, direction;
        float expectedHead, expectedDirection;
        bool finished, wrapped;
    };
    const Case cases[] = {
        {"once, past the end forwards", SEQUENCE_PLAY_ONCE, 10.1f, 1, 10, 1, true, true},
        {"once, before the start backwards", SEQUENCE_PLAY_ONCE, -0.5f, -1, 0, -1, true, true},
        {"once, direction 0 never finishes", SEQUENCE_PLAY_ONCE, 12, 0, 10, 0, false, false},
        {"once, inside", SEQUENCE_PLAY_ONCE, 5, 1, 5, 1, false, false},
        {"loop past the end", SEQUENCE_LOOP, 10.3f, 1, 0.3f, 1, false, true},
        {"loop before the start", SEQUENCE_LOOP, -0.2f, -1, 9.8f, -1, false, true},
        {"ping-pong past the end", SEQUENCE_PINGPONG, 10.4f, 1, 9.6f, -1, false, true},
        {"ping-pong before the start", SEQUENCE_PINGPONG, -0.4f, -1, 0.4f, 1, false, true},
        {"unknown mode leaves the head", 7, 50, 1, 50, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSequence* s = SequenceManager_NewSequence();
        s->loopMode = c.mode;
        s->length = 10;
        float head = c.head, direction = c.direction;
        // Finished starts as true so that the rows expecting false prove the function writes it
        // and does not merely leave it alone.
        bool finished = true, wrapped = false;
        Sequence_WrapHeadPosition(s, &head, &direction, &finished, &wrapped);
        // Values such as 10.3f have no exact float form, so the wrapped head is compared with a
        // tolerance.
        EXPECT_NEAR(head, c.expectedHead, 1e-4);
        EXPECT_EQ(direction, c.expectedDirection);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(wrapped, c.wrapped);
    }
}

TEST_F(SequencePlaybackTest, PlayOnceFinishesAndThenStops) {
    Played p = Play(SEQUENCE_PLAY_ONCE, 10);
    // 9.6 + 0.5 = 10.1 runs past the length of 10, so the head is clamped to 10 and the instance
    // finishes.
    p.instance->headPosition = 9.6f;
    Update();
    EXPECT_EQ(p.instance->headPosition, 10);
    EXPECT_TRUE(p.instance->finished);
    EXPECT_TRUE(p.instance->wrapped);
    Update();
    EXPECT_EQ(p.instance->headPosition, 10);
    // A finished instance is skipped before the previous position is stored; otherwise this would
    // now read 10.
    EXPECT_EQ(p.instance->previousHeadPosition, 9.6f);  // not touched again
}

// A paused instance still gets its bindings prepared by an update, but its head stays put. A head
// position set from outside is announced through the element's change flags, which the next update
// uses up. After Resume, playback goes on from the position that was set: 40 + 0.5 = 40.5.
TEST_F(SequencePlaybackTest, PausedInstancesPrepareOnceAndFollowScriptChanges) {
    Played p = Play(SEQUENCE_LOOP, 100);
    p.instance->Pause();
    Update();
    EXPECT_TRUE(p.instance->bindingsPrepared);
    EXPECT_EQ(p.instance->headPosition, 0);
    p.instance->headPosition = 40;
    m_element.changeFlags = SEQUENCE_CHANGED_HEAD;
    Update(true);  // the draw pass re-evaluates without moving the head
    EXPECT_EQ(p.instance->headPosition, 40);
    EXPECT_EQ(m_element.changeFlags, 0u);
    // A second draw update, now with no change flags, must not move the head either.
    Update(true);
    p.instance->Resume();
    Update();
    EXPECT_FLOAT_EQ(p.instance->headPosition, 40.5f);
}

// Shared by the tests that count calls, because CountCall is a plain function and can't reach the
// fixture. The counter is not reset between tests, so each one sets it to 0 before the part it
// measures.
int g_calls = 0;
ZMObjectBase* g_self = nullptr;
void CountCall(RValue*, ZMObjectBase* self, ZMObjectBase*, int, RValue*) {
    ++g_calls;
    g_self = self;
}

TEST_F(SequencePlaybackTest, EventMembersRunOnTheInstance) {
    RegisterBuiltins({{"seq_test_event", CountCall, 0}});
    Played p = Play(SEQUENCE_LOOP, 100);
    CValue method;
    Method_CreateFromIndex(method.raw(), Function_IndexOf("seq_test_event"));
    ASSERT_TRUE(ZMObjectBase_IsMethod(method.raw()->obj));
    // The handler is an ordinary variable on the sequence, found by its member name, and not
    // something stored on the instance.
    p.sequence->AddRValue("event_clean_up", method.raw(), 0);
    g_calls = 0;
    SequenceManager_PerformInstanceEvent(p.instance, 12, 0);
    EXPECT_EQ(g_calls, 1);
    // Self is the instance being played, although the method belongs to the sequence.
    EXPECT_EQ(g_self, p.instance);
    SequenceManager_PerformInstanceEvent(p.instance, 0, 0);  // -1: no handler
    SequenceManager_PerformInstanceEvent(p.instance, 7, 75);  // not an instance event
    EXPECT_EQ(g_calls, 1);
}

std::vector<std::string> g_delivered;

// Records every delivered message as text in g_delivered. The hook replaces the making and
// destroying of the event data map: making one writes its entries as "key=value" joined by spaces,
// and destroying one writes "destroy" and the handle. One message therefore adds two entries,
// which is why the tests expect sizes such as 2 and 8.
class SequenceEventsTest : public SequencePlaybackTest {
protected:
    void SetUp() override {
        SequencePlaybackTest::SetUp();
        g_delivered.clear();
        m_maps.emplace(
            [](const SequenceMapEntry* e, int32_t count) {
                std::string text;
                for (int32_t i = 0; i < count; ++i) {
                    text += std::string(e[i].key) + "=" +
                            (e[i].isText ? e[i].text : std::to_string(int(e[i].number))) + (i + 1 < count ? " " : "");
                }
                g_delivered.push_back(text);
                // A fixed handle, so that "destroy 7" shows the same map was released after its
                // message.
                return int32_t(7);
            },
            [](int32_t map) { g_delivered.push_back("destroy " + std::to_string(map)); });
    }
    void TearDown() override {
        // Ends the hook before the base fixture is torn down, the reverse of the order in SetUp.
        m_maps.reset();
        SequencePlaybackTest::TearDown();
    }
    std::optional<CEntryMapHook> m_maps;
    // Puts all texts in a single key on channel 0, so they share one keyframe. The function
    // returns void because ASSERT_TRUE needs that; a failure there leaves this helper but does not
    // stop the calling test.
    static void Message(CSequence* s, float frame, std::vector<std::string> texts, float length = 0) {
        auto* key = new CMessageEventKey();
        key->channel = 0;
        for (auto& t : texts) key->messages.emplace_back(t);
        KeyChannelMap map{{0, key}};
        ASSERT_TRUE(s->messageEvents->AddKeyframe(frame, length, false, false, map));
    }
    // One update of the element's instance and the delivery of what it passed.
    std::vector<std::string> Step(double fps = 60) {
        g_delivered.clear();
        Sequence_ClearPendingEvents();
        Update(false, fps);
        Sequence_PostSequenceEvents();
        Sequence_CallMoments();
        return g_delivered;
    }
};

TEST_F(SequenceEventsTest, MessagesPassedByTheHeadAreDeliveredOnce) {
    Played p = Play(SEQUENCE_LOOP, 60, 1, 1);  // one frame per update
    m_element.id = 3;
    Message(p.sequence, 0, {"start"});
    Message(p.sequence, 2, {"a", "b"});
    // 59.5 + 1 wraps to 0.5, so the first step passes frame 0 after the loop point and delivers
    // "start".
    p.instance->headPosition = 59.5f;
    EXPECT_EQ(Step(), (std::vector<std::string>{"event_type=sequence event element_id=3 message=start", "destroy 7"}));
    EXPECT_TRUE(Step().empty());  // 0.5 -> 1.5
    // The head goes from 1.5 to 2.5. The two texts of one keyframe are delivered separately, each
    // with its own map.
    EXPECT_EQ(Step(), (std::vector<std::string>{"event_type=sequence event element_id=3 message=a", "destroy 7",
                                                "event_type=sequence event element_id=3 message=b", "destroy 7"}));
    // Outside a delivery there is no current map, which reads as -1.
    EXPECT_EQ(Sequence_EventDataMap(), -1);
}

TEST_F(SequenceEventsTest, EndOfPlayOnceAndBackwardsMovement) {
    Played p = Play(SEQUENCE_PLAY_ONCE, 60, 1, 1);
    Message(p.sequence, 60, {"end"});
    Message(p.sequence, 10, {"ten"});
    Message(p.sequence, 9.5f, {"nine"});
    p.instance->headPosition = 59.5f;
    // The head is clamped to 60, and the keyframe exactly on the last frame still counts as
    // passed. It must not be delivered again while the finished instance rests there.
    EXPECT_EQ(Step().size(), 2u);
    EXPECT_TRUE(p.instance->finished);
    EXPECT_TRUE(Step().empty());

    p.instance->finished = false;
    p.instance->headDirection = -1;
    p.instance->headPosition = 10.5f;
    const std::vector<std::string> back = Step();
    // The head moves from 10.5 to 9.5 and lands on "nine" without delivering it. That message
    // comes with the next step, which starts at 9.5, so a keyframe belongs to one step and not to
    // two.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], "event_type=sequence event element_id=-1 message=ten");
    EXPECT_EQ(Step()[0], "event_type=sequence event element_id=-1 message=nine");
}

TEST_F(SequenceEventsTest, KeyframesWithALengthAreDeliveredWhileOverlapped) {
    Played p = Play(SEQUENCE_LOOP, 60, 1, 1);
    // The keyframe spans frames 10 to 15, so the steps 11 to 12 and 12 to 13 both deliver it,
    // while 20 to 21 lies outside.
    Message(p.sequence, 10, {"span"}, 5);
    p.instance->headPosition = 11;
    EXPECT_EQ(Step().size(), 2u);
    EXPECT_EQ(Step().size(), 2u);
    p.instance->headPosition = 20;
    EXPECT_TRUE(Step().empty());
}

TEST_F(SequenceEventsTest, PingPongBounceDeliversBothWays) {
    Played p = Play(SEQUENCE_PINGPONG, 10, 2, 1);
    Message(p.sequence, 9.5f, {"before"});
    Message(p.sequence, 9.8f, {"after"});
    p.instance->headPosition = 9.4f;  // 11.4 bounces to 8.6
    const std::vector<std::string> out = Step();
    ASSERT_EQ(out.size(), 8u);  // 9.5 and 9.8 on the way up, 9.8 and 9.5 on the way back
    // Entries 0 to 3 are the two messages on the way up; entry 4 starts the way back, where 9.8 is
    // met before 9.5.
    EXPECT_EQ(out[4], "event_type=sequence event element_id=-1 message=after");
    EXPECT_EQ(p.instance->headDirection, -1);
}

TEST_F(SequenceEventsTest, MomentsCallTheirMethodOnTheInstance) {
    RegisterBuiltins({{"seq_test_event", CountCall, 0}});
    Played p = Play(SEQUENCE_LOOP, 60, 1, 1);
    auto* key = new CMomentEventKey();
    key->channel = 0;
    CValue method;
    Method_CreateFromIndex(method.raw(), Function_IndexOf("seq_test_event"));
    key->AddRValue("event", method.raw(), 0);
    KeyChannelMap map{{0, key}};
    // The first step goes from 0 to 1 and only reaches the keyframe; the second leaves frame 1 and
    // calls the method.
    ASSERT_TRUE(p.sequence->moments->AddKeyframe(1, 0, false, false, map));
    g_calls = 0;
    Step();
    EXPECT_EQ(g_calls, 0);
    Step();
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_self, p.instance);
    p.instance->Pause();
    // An unpaused step from here would reach 1.5 and pass the moment at frame 1, so the unchanged
    // count is due to the pause.
    p.instance->headPosition = 0.5f;
    Step();
    EXPECT_EQ(g_calls, 1);  // paused instances collect nothing
}

// Goes through the provider interface that room code uses instead of calling the sequence manager.
// CreateInstance takes the sequence, head position and speed scale from the element and runs the
// create handler; FreeInstance runs the clean-up handler and takes the instance out of the table.
TEST_F(SequencePlaybackTest, RoomSeamsMakeFreeAndDriveInstances) {
    SequenceSeamGuard seams;
    Sequence_Install();
    RegisterBuiltins({{"seq_test_event", CountCall, 0}});
    CSequence* s = SequenceManager_NewSequence();
    s->length = 50;
    CValue method;
    Method_CreateFromIndex(method.raw(), Function_IndexOf("seq_test_event"));
    s->AddRValue("event_create", method.raw(), 0);
    s->AddRValue("event_clean_up", method.raw(), 0);
    CLayerSequenceElement element;
    element.sequenceIndex = s->index;
    element.headPosition = 12;
    element.speedScale = 0.5f;
    g_calls = 0;
    const int32_t index = Sequence_Provider().CreateInstance(&element);
    ASSERT_GE(index, 0);
    EXPECT_EQ(g_calls, 1);  // event_create
    CSequenceInstance* instance = SequenceManager_GetInstance(index);
    EXPECT_EQ(instance->sequenceIndex, s->index);
    EXPECT_EQ(instance->headPosition, 12);
    EXPECT_EQ(instance->speedScale, 0.5f);

    // The layer builtins see the same playback state.
    ISequenceProvider& elements = Sequence_Provider();
    SequenceInstanceState* state = elements.InstanceState(index);
    // The cast matters: the state is a base part of the instance, and the pointers are compared as
    // that base type.
    ASSERT_EQ(state, static_cast<SequenceInstanceState*>(instance));
    elements.Pause(index);
    EXPECT_TRUE(instance->paused);
    elements.Resume(index);
    EXPECT_FALSE(instance->paused);
    float length = 0, ox = 1, oy = 1;
    ASSERT_TRUE(elements.SequenceFacts(s->index, &length, &ox, &oy));
    EXPECT_EQ(length, 50);
    CValue name("x");
    s->name = "x";
    EXPECT_EQ(elements.Resolve(name.raw()), s->index);

    Sequence_Provider().FreeInstance(index);
    EXPECT_EQ(g_calls, 2);  // event_clean_up
    EXPECT_EQ(SequenceManager_GetInstance(index), nullptr);
}

}  // namespace
