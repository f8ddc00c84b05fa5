// The collector and sequence objects: a sequence in the table keeps its
// tracks, stores, keyframes, keys and curves alive; a destroyed sequence and
// its parts are freed, and freed tracks leave the track-id map.
#include "engine/value/gc.h"
#include "tests/sequence/sequence_fixture.h"
#include "tests/support/gc_probe.h"

namespace {

class SequenceGcTest : public SequenceTest, protected GcProbe {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        m_threaded = GC_GetThreadedRelease();
        GC_SetThreadedRelease(false);
        GC_CreateRoots(0);
    }
    void TearDown() override {
        GC_SetThreadedRelease(m_threaded);
        SequenceTest::TearDown();
    }
    bool m_threaded = false;
};

TEST_F(SequenceGcTest, TableSequencesKeepTheirPartsAndDestroyedOnesGo) {
    CSequence* s = SequenceManager_NewSequence();
    CSequenceBaseTrack* group = SequenceTrack_Create(TRACK_GROUP);
    CSequenceBaseTrack* real = SequenceTrack_Create(TRACK_REAL);
    group->subTracks.PushFront(real);
    real->parent = group;
    s->tracks.PushFront(group);
    GC_WriteBarrier(s, group);
    GC_WriteBarrier(group, real);
    CRealTrackKey* key = RealKey(4);
    auto* own = new CAnimCurve();
    own->AddChannel(Channel(ANIMCURVE_LINEAR, {{0, 0}, {1, 8}}));
    key->SetEmbeddedCurve(own);
    Keyframe* keyframe = AddKeyframe(real->store, 0, 10, false, {key});
    auto* message = new CMessageEventKey();
    message->channel = 0;
    message->messages.emplace_back("hello");
    KeyChannelMap map{{0, message}};
    ASSERT_TRUE(s->messageEvents->AddKeyframe(1, 0, false, false, map));
    CSequenceInstance* instance = SequenceManager_NewInstance();
    instance->sequenceIndex = s->index;
    auto* loose = new Keyframe(SEQKEY_REAL);

    const ZMObjectBase* objects[] = {s, group, real, real->store, keyframe, key, own, message, instance};
    const int32_t realId = real->id;
    Collect();
    for (size_t i = 0; i < std::size(objects); ++i) EXPECT_TRUE(Live(objects[i])) << i;
    EXPECT_FALSE(Live(loose));
    float v = 0;
    static_cast<CSequenceParameterTrack*>(real)->interpolation = 1;
    ASSERT_TRUE(ParameterTrack_ValueAt(static_cast<CSequenceParameterTrack*>(real), 0, 5, 60, &v));
    EXPECT_NEAR(v, 4, 1e-4);  // the embedded curve over the keyframe's 10 frames
    EXPECT_EQ(SequenceTrack_Find(realId), real);

    // A destroyed sequence goes with its parts, even while an instance
    // still names its old slot; the instance stays in its table.
    SequenceManager_DestroySequence(s);
    Collect();
    for (size_t i = 0; i + 1 < std::size(objects); ++i) EXPECT_FALSE(Live(objects[i])) << i;
    EXPECT_EQ(SequenceTrack_Find(realId), nullptr);
    ASSERT_TRUE(Live(instance));
    EXPECT_EQ(Real(Get(instance, "sequence")), 0);
    SequenceManager_DestroyInstance(instance);
    Collect();
    EXPECT_FALSE(Live(instance));
}

TEST_F(SequenceGcTest, ScriptMadePartsLiveWhileHeld) {
    const CValue track = Call("sequence_track_new", {3.0});
    const CValue keyframe = Call("sequence_keyframe_new", {3.0});
    const CValue data = Call("sequence_keyframedata_new", {3.0});
    Set(Obj(keyframe), "channels", ArrayOf({data}));
    Set(Obj(track), "keyframes", ArrayOf({keyframe}));
    ZMObjectBase* dataObject = Obj(data);
    CSequence* s = SequenceManager_NewSequence();
    Set(s, "tracks", ArrayOf({track}));
    Collect();
    EXPECT_TRUE(Live(dataObject));
    EXPECT_EQ(Objects(Get(Obj(track), "keyframes")).size(), 1u);
}

}  // namespace
