// Keyframe stores (insertion order, refusals), the keyframe search at and
// between keys, spans, and the values of real, colour and sprite-frames
// tracks.
#include <cmath>
#include <limits>

#include "engine/core/console.h"
#include "tests/sequence/sequence_fixture.h"

namespace {

// Tests build keyframe stores by hand and question them at three levels: the order and refusals of
// insertion, the search for the keyframe at a position, and the values tracks derive from their
// keys. Value tests go through ParameterTrack_ValueAt, which fills a point cache on the track, so
// several of them change a key, curve or setting between two reads and expect the new result. The
// last test covers track creation, type names and links between tracks.
class SequenceKeysTest : public SequenceTest {
protected:
    static std::vector<float> Frames(const CKeyFrameStore* store) {
        std::vector<float> frames;
        for (const Keyframe* k : store->keyframes) frames.push_back(k->frame);
        return frames;
    }
    static bool Insert(CKeyFrameStore* store, float frame, float length = 1, bool stretch = false) {
        // An empty map makes a keyframe without keys, enough for order and search tests. It is a
        // named variable because AddKeyframe also changes the map it is given.
        KeyChannelMap map;
        return store->AddKeyframe(frame, length, stretch, false, map);
    }
};

TEST_F(SequenceKeysTest, InsertionKeepsFrameOrderAndRefusesDuplicates) {
    auto* store = new CKeyFrameStore(SEQKEY_REAL);
    // The list grows as 10, then 5 10, then 5 10 20, and 7 lands between 5 and 10.
    for (float f : {10.0f, 5.0f, 20.0f, 7.0f}) EXPECT_TRUE(Insert(store, f));
    EXPECT_EQ(Frames(store), (std::vector<float>{5, 7, 10, 20}));
    EXPECT_FALSE(Insert(store, 10));
    EXPECT_EQ(store->GetCount(), 4);
    EXPECT_TRUE(Insert(store, 0));
    // Negative zero compares equal to zero, so it is a duplicate of the frame inserted just
    // before.
    EXPECT_FALSE(Insert(store, -0.0f));
    // A frame that is not a number goes to the end and is never refused.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Insert(store, nan));
    EXPECT_TRUE(Insert(store, nan));
    EXPECT_TRUE(Insert(store, 30));
    EXPECT_EQ(store->GetCount(), 8);
    EXPECT_TRUE(std::isnan(store->keyframes[5]->frame));
    EXPECT_TRUE(std::isnan(store->keyframes[6]->frame));
    EXPECT_EQ(store->keyframes[7]->frame, 30);  // nothing present is greater: the end
}

TEST_F(SequenceKeysTest, InsertionTakesTheChannelMapAndMarksChanges) {
    auto* store = new CKeyFrameStore(SEQKEY_REAL);
    const int32_t before = store->m_changeStamp;
    CRealTrackKey* key = RealKey(2, 1);
    KeyChannelMap map{{1, key}};
    ASSERT_TRUE(store->AddKeyframe(3, 2, true, true, map));
    // On success the keys move into the keyframe and the caller's map is left empty. On a refusal,
    // as below, the map keeps them.
    EXPECT_TRUE(map.empty());
    const Keyframe* k = store->keyframes[0];
    EXPECT_EQ(k->Find(1), key);
    EXPECT_TRUE(k->stretch);
    EXPECT_TRUE(k->disabled);
    EXPECT_GT(store->m_changeStamp, before);
    KeyChannelMap again{{1, key}};
    EXPECT_FALSE(store->AddKeyframe(3, 2, false, false, again));
    EXPECT_EQ(again.size(), 1u);  // stays with the caller
}

TEST_F(SequenceKeysTest, FindAtCoversSpansStretchAndTheSequenceEnd) {
    auto* stretched = new CKeyFrameStore(SEQKEY_GRAPHIC);
    // Length is 1 throughout, but a stretched keyframe reaches to the next one, so position 5
    // belongs to keyframe 0 and 15 to keyframe 1. The last has no successor and covers whatever
    // follows, even 1000. A position before the first keyframe finds nothing.
    for (float f : {0.0f, 10.0f, 20.0f}) Insert(stretched, f, 1, true);
    struct Probe {
        float p, end;
        int32_t expected;
    };
    for (const Probe& probe : {Probe{5, 30, 0}, Probe{15, 30, 1}, Probe{25, 30, 2}, Probe{1000, 30, 2},
                               Probe{-1, 30, -1}}) {
        EXPECT_EQ(Keyframe_FindAt(stretched, probe.p, probe.end), probe.expected) << probe.p;
    }
    auto* plain = new CKeyFrameStore(SEQKEY_GRAPHIC);
    Insert(plain, 0, 10);
    Insert(plain, 10, 10);
    // Spans leave out their end, so 20 lies outside 10 to 20. The exception is the end of the
    // sequence: with end 20 the last keyframe still counts, with end 30 it does not.
    EXPECT_EQ(Keyframe_FindAt(plain, 20, 20), 1);
    EXPECT_EQ(Keyframe_FindAt(plain, 20, 30), -1);
    EXPECT_EQ(Keyframe_FindAt(plain, 9.5f, 20), 0);
    // On the border between two keyframes the later one wins.
    EXPECT_EQ(Keyframe_FindAt(plain, 10, 20), 1);
    EXPECT_EQ(Keyframe_FindAt(new CKeyFrameStore(SEQKEY_GRAPHIC), 0, 0), -1);

    EXPECT_EQ(Keyframe_GetSpan(plain, 0, 20), 10);
    // A stretched span runs to the next keyframe, or to the sequence end, less one frame: 10 - 0 -
    // 1 = 9, and for the last one 30 - 20 - 1 = 9. An index beyond the store gives 0.
    EXPECT_EQ(Keyframe_GetSpan(stretched, 0, 30), 9);
    EXPECT_EQ(Keyframe_GetSpan(stretched, 2, 30), 9);
    EXPECT_EQ(Keyframe_GetSpan(stretched, 3, 30), 0);
}

TEST_F(SequenceKeysTest, RealTrackValuesInterpolateOrStep) {
    auto* track = static_cast<CSequenceParameterTrack*>(SequenceTrack_Create(TRACK_REAL));
    AddKeyframe(track->store, 0, 1, false, {RealKey(1)});
    AddKeyframe(track->store, 10, 1, false, {RealKey(5)});
    track->interpolation = 1;
    float v = 0;
    struct Probe {
        float p, expected;
    };
    // Halfway between value 1 at frame 0 and 5 at frame 10 lies 3. Outside the keyframes the
    // nearest value holds, 1 before and 5 after.
    for (const Probe& probe : {Probe{5, 3}, Probe{-2, 1}, Probe{99, 5}}) {
        ASSERT_TRUE(ParameterTrack_ValueAt(track, 0, probe.p, 60, &v));
        EXPECT_FLOAT_EQ(v, probe.expected) << probe.p;
    }
    // Without interpolation the track steps, so frame 5 still has the first key's value.
    track->interpolation = 0;
    ASSERT_TRUE(ParameterTrack_ValueAt(track, 0, 5, 60, &v));
    EXPECT_EQ(v, 1);

    // A longer first keyframe holds its value; a change of it is noticed.
    track->interpolation = 1;
    Set(track->store->keyframes[0], "length", 4.0);
    ASSERT_TRUE(ParameterTrack_ValueAt(track, 0, 7, 60, &v));
    // The value 1 now holds until frame 4 and then rises to 5 at frame 10. Frame 7 is half of that
    // way: 1 + 4 * 3 / 6 = 3. The cache needs three points for it, at 0, 4 and 10.
    EXPECT_FLOAT_EQ(v, 3);
    ASSERT_EQ(track->cache[0].points.size(), 3u);

    // Integration of one point and the disabled tag.
    auto* single = static_cast<CSequenceParameterTrack*>(SequenceTrack_Create(TRACK_REAL));
    AddKeyframe(single->store, 0, 1, false, {RealKey(2)});
    ASSERT_TRUE(ParameterTrack_ValueAt(single, 0, 0, 60, &v));
    ASSERT_TRUE(RealTrack_Integrate(single, 0, 3, 5, &v));
    // A constant 2 from 3 to 5 adds up to 2 * (5 - 3) = 4.
    EXPECT_EQ(v, 4);
    single->SetTag(TRACK_TAG_DISABLE, true);
    // A disabled track reports failure instead of giving 0, so callers must look at the result
    // before using v.
    EXPECT_FALSE(RealTrack_Integrate(single, 0, 3, 5, &v));
    EXPECT_FALSE(SequenceTrack_Evaluate(single, 0, 1, 60, &v, nullptr));
}

TEST_F(SequenceKeysTest, StretchedRealKeyHoldsToTheEndAndMissingCurvesAreReported) {
    auto* track = static_cast<CSequenceParameterTrack*>(SequenceTrack_Create(TRACK_REAL));
    AddKeyframe(track->store, 0, 1, true, {RealKey(7)});
    float v = 0;
    ASSERT_TRUE(ParameterTrack_ValueAt(track, 0, 30, 60, &v));
    ASSERT_EQ(track->cache[0].points.size(), 2u);
    // The closing point lies one frame past the sequence end of 60, so a read at 60 still falls
    // between the two points.
    EXPECT_EQ(track->cache[0].points[1].x, 61);

    auto* curved = static_cast<CSequenceParameterTrack*>(SequenceTrack_Create(TRACK_REAL));
    CRealTrackKey* key = RealKey(0);
    // No curve has been made, so index 99 finds nothing. The read fails and says so on the debug
    // console.
    key->curveIndex = 99;
    AddKeyframe(curved->store, 0, 10, false, {key});
    ConsoleCapture debug{DebugConsole};
    EXPECT_FALSE(ParameterTrack_ValueAt(curved, 0, 5, 60, &v));
    EXPECT_EQ(debug.Text(), "Could not find anim curve.\n");
}

TEST_F(SequenceKeysTest, CurveKeysSampleTheirCurveOverTheSpan) {
    CAnimCurve* curve = AnimCurve_New();
    curve->AddChannel(Channel(ANIMCURVE_LINEAR, {{0, 0}, {1, 10}}));
    auto* track = static_cast<CSequenceParameterTrack*>(SequenceTrack_Create(TRACK_REAL));
    track->interpolation = 1;
    CRealTrackKey* key = RealKey(0);
    key->curveIndex = curve->index;
    AddKeyframe(track->store, 0, 20, false, {key});
    float v = 0;
    // Frame 10 of a 20-frame span samples the curve at 0.5, where a line from 0 to 10 gives 5. The
    // key's own value of 0 plays no part.
    ASSERT_TRUE(ParameterTrack_ValueAt(track, 0, 10, 60, &v));
    EXPECT_NEAR(v, 5, 1e-4);
    // Editing a curve point is seen through the change stamps.
    curve->channels[0]->points[1]->value = 20;
    // Writing the native field directly takes no stamp, so the change has to be marked by hand.
    // The same frame then reads 20 * 0.5 = 10.
    curve->channels[0]->points[1]->MarkChanged();
    ASSERT_TRUE(ParameterTrack_ValueAt(track, 0, 10, 60, &v));
    EXPECT_NEAR(v, 10, 1e-4);
}

TEST_F(SequenceKeysTest, ColourTracksPackTheirChannels) {
    auto* track = static_cast<CSequenceParameterTrack*>(SequenceTrack_Create(TRACK_COLOUR));
    auto* key = new CColorTrackKey();
    key->channel = 0;
    key->colour = 0x80FF0000u;  // alpha 128, blue 255
    AddKeyframe(track->store, 0, 1, false, {key});
    // Both start at -1, so a 0 or 1 below must have been written by the call.
    float red = -1, blue = -1;
    ASSERT_TRUE(ParameterTrack_ValueAt(track, 1, 0, 60, &red));
    // Channel 0 is alpha and 1 to 3 are red, green and blue, although the packed value holds red
    // in its lowest byte. A byte of 255 reads as 1.
    ASSERT_TRUE(ParameterTrack_ValueAt(track, 3, 0, 60, &blue));
    EXPECT_EQ(red, 0);
    EXPECT_EQ(blue, 1);
    uint32_t packed = 0;
    // Colour results come out through the last pointer, so the one for real values can be null
    // here.
    ASSERT_TRUE(SequenceTrack_Evaluate(track, 0, 0, 60, nullptr, &packed));
    EXPECT_EQ(packed, 0x80FF0000u);
}

TEST_F(SequenceKeysTest, SpriteFramesInterpolateBetweenKeys) {
    CSequenceBaseTrack* track = SequenceTrack_Create(TRACK_SPRITE_FRAMES);
    auto frame = [](int32_t image) {
        auto* key = new CSpriteFramesTrackKey();
        key->channel = 0;
        key->imageIndex = image;
        return key;
    };
    // No keyframe at the position gives -1, both for an empty store and past the last span, as at
    // 20 below.
    EXPECT_EQ(Sequence_SpriteFrameAt(track, 0), -1);
    AddKeyframe(track->store, 0, 10, true, {frame(0)});
    AddKeyframe(track->store, 10, 4, false, {frame(4)});
    // Between two keyframes the image moves from 0 to 4 over 10 frames, so frame 5 gives 2.
    EXPECT_FLOAT_EQ(Sequence_SpriteFrameAt(track, 5), 2);
    // The last keyframe has no next image to go to and advances by one over its length: two of
    // four frames in, 4 + 2 / 4 = 4.5.
    EXPECT_FLOAT_EQ(Sequence_SpriteFrameAt(track, 12), 4.5f);
    EXPECT_EQ(Sequence_SpriteFrameAt(track, 20), -1);
}

TEST_F(SequenceKeysTest, TrackFactoryAndLinkChains) {
    // These numbers have no track class behind them, and the factory answers with null.
    for (int32_t type : {12, 15, 16, 0, 19}) EXPECT_EQ(SequenceTrack_Create(type), nullptr) << type;
    CSequenceBaseTrack* a = SequenceTrack_Create(1);
    CSequenceBaseTrack* b = SequenceTrack_Create(1);
    EXPECT_EQ(b->id, a->id + 1);
    EXPECT_EQ(SequenceTrack_Find(a->id), a);
    EXPECT_EQ(SequenceTrack_TypeFromName("GMRealTrack"), 3);
    EXPECT_EQ(SequenceTrack_TypeFromName("xxClipMask_Subject"), 10);
    // Names are matched in full, so the prefix is required.
    EXPECT_EQ(SequenceTrack_TypeFromName("RealTrack"), -1);
    EXPECT_EQ(SequenceTrack_TypeFromName(""), -1);
    // A chain that loops ends at the last track before the loop.
    a->SetTag(TRACK_TAG_LINK, true, b->id);
    b->SetTag(TRACK_TAG_LINK, true, a->id);
    // From a the walk goes to b, whose link leads back to a, already visited, so it stops at b.
    // The keyframe store is looked up through the same chain, so a gives b's store.
    EXPECT_EQ(SequenceTrack_EndOfLinks(a), b);
    EXPECT_EQ(SequenceTrack_GetKeyframeStore(a), b->store);
}

}  // namespace
