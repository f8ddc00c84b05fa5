// Struct properties of sequences, instances, tracks, keyframes and keys read
// and written through real member access: values, clamps, index rules and
// every message.
#include "engine/core/console.h"
#include "tests/sequence/sequence_fixture.h"

namespace {

// Reads and writes struct members by name, as a script would, and compares the result with the C++
// fields behind them. Get and Set may take an index as a further argument, and ReportOf returns
// the error text that a call raises. Two kinds of refusal are kept apart: some setters raise an
// error, caught by ReportOf, while others write a line to the debug console, caught by
// ConsoleCapture, and carry on. After a refusal the tests often read the property again to show
// that the old value is still there.
class SequencePropertiesTest : public SequenceTest {
protected:
    // Takes its items by value so that a braced list can mix objects, numbers and strings, each
    // converted to a CValue.
    static CValue Array(std::vector<CValue> items) { return ArrayOf(items); }
    static CValue Value(ZMObjectBase* object) { return Object(object); }
};

TEST_F(SequencePropertiesTest, NewSequenceAndInstanceHoldTheirDefaults) {
    CSequence* s = SequenceManager_NewSequence();
    EXPECT_EQ(Real(Get(s, "playbackSpeed")), 30);
    EXPECT_EQ(Real(Get(s, "playbackSpeedType")), 0);
    EXPECT_EQ(Real(Get(s, "volume")), 1);
    EXPECT_EQ(Real(Get(s, "loopmode")), 0);
    EXPECT_EQ(Real(Get(s, "length")), 0);
    EXPECT_EQ(Real(Get(s, "xorigin")), 0);
    EXPECT_EQ(Str(Get(s, "name")), "");
    EXPECT_TRUE(Items(Get(s, "messageEventKeyframes")).empty());
    EXPECT_TRUE(Items(Get(s, "momentKeyframes")).empty());
    EXPECT_TRUE(Items(Get(s, "tracks")).empty());
    for (const char* member : kSequenceEventMembers) {
        // An unset event handler is stored as -1 and not left undefined, so the variable must
        // exist on a new sequence.
        EXPECT_EQ(RValue_ToReal(ZMObjectBase_FindVarByName(s, member)), -1) << member;
    }
    EXPECT_STREQ(s->m_class, "Sequence");
    CSequenceInstance* i = SequenceManager_NewInstance();
    EXPECT_EQ(Real(Get(i, "sequence")), -1);
    EXPECT_EQ(Real(Get(i, "headPosition")), 0);
    EXPECT_EQ(Real(Get(i, "headDirection")), 1);
    EXPECT_EQ(Real(Get(i, "speedScale")), 1);
    EXPECT_EQ(Real(Get(i, "volume")), 1);
    EXPECT_EQ(Real(Get(i, "paused")), 0);
    EXPECT_EQ(Real(Get(i, "finished")), 0);
    EXPECT_EQ(Real(Get(i, "elementID")), -1);  // outside any room
    EXPECT_STREQ(i->m_class, "SequenceInstance");
    // Stamps: construction counts as a change.
    EXPECT_FALSE(s->HasChangedSince(s->m_changeStamp));
    EXPECT_TRUE(s->HasChangedSince(s->m_changeStamp - 1));
}

// Two ways of handling bad values. Loop mode and speed type reject anything outside their range,
// log it and keep the old value; length and volume are silently raised to 0. Playback speed may be
// negative and is stored as given.
TEST_F(SequencePropertiesTest, SequenceSettersClampAndReport) {
    CSequence* s = SequenceManager_NewSequence();
    ConsoleCapture debug{DebugConsole};
    Set(s, "loopmode", 3.0);
    Set(s, "loopmode", -1.0);
    Set(s, "loopmode", 2.0);
    EXPECT_EQ(s->loopMode, 2);
    Set(s, "playbackSpeedType", 5.0);
    EXPECT_EQ(s->playbackSpeedType, 0);
    // The text holds one line for each rejected value, in order; the valid loop mode 2 adds none.
    EXPECT_EQ(debug.Text(),
              "Trying to set loopmode property of sequence to out-of-bounds value 3.000000\n"
              "Trying to set loopmode property of sequence to out-of-bounds value -1.000000\n"
              "Trying to set playbackSpeedType property of sequence to out-of-bounds value 5.000000\n");
    Set(s, "length", -5.0);
    EXPECT_EQ(s->length, 0);
    Set(s, "volume", -1.0);
    EXPECT_EQ(s->volume, 0);
    Set(s, "playbackSpeed", -30.0);
    EXPECT_EQ(s->playbackSpeed, -30);
    Set(s, "name", "intro");
    EXPECT_EQ(Str(Get(s, "name")), "intro");
    // Naming an index on a plain value is an error even for index 0, both for reading and for
    // writing.
    EXPECT_EQ(ReportOf([&] { Get(s, "length", 0); }), "trying to index a property which is not an array");
    EXPECT_EQ(ReportOf([&] { Set(s, "name", "x", 1); }), "trying to index a property which is not an array");
}

// The sequence's own track list comes back reversed: setting a, b, c reads as c, b, a, with the
// first entry ending up last. A new list is checked as a whole before it replaces the old one.
TEST_F(SequencePropertiesTest, TrackListsReadBackInReverseAndRefuseNonTracks) {
    CSequence* s = SequenceManager_NewSequence();
    CSequenceBaseTrack* a = SequenceTrack_Create(1);
    CSequenceBaseTrack* b = SequenceTrack_Create(3);
    CSequenceBaseTrack* c = SequenceTrack_Create(11);
    Set(s, "tracks", Array({Value(a), Value(b), Value(c)}));
    EXPECT_EQ(Objects(Get(s, "tracks")), (std::vector<ZMObjectBase*>{c, b, a}));
    EXPECT_EQ(s->tracks.last, a);
    EXPECT_EQ(Obj(Get(s, "tracks", 1)), b);
    // Entry 0 is valid and entry 1 is not. Nothing of the array is applied, as the unchanged list
    // below shows.
    EXPECT_EQ(ReportOf([&] { Set(s, "tracks", Array({Value(a), 5.0})); }),
              "Entry 1 in array passed to tracks property is not a track");
    EXPECT_EQ(Objects(Get(s, "tracks")), (std::vector<ZMObjectBase*>{c, b, a}));
    EXPECT_EQ(ReportOf([&] { Get(s, "tracks", 5); }), "trying to access index 5 from an array with 3 elements");
    // The index alone is refused, whatever the value: the list can be replaced as a whole but not
    // entry by entry.
    EXPECT_EQ(ReportOf([&] { Set(s, "tracks", Array({}), 0); }),
              "Can't currently set an individual element of the tracks property");
    Set(s, "tracks", 7.0);  // not an array: ignored
    EXPECT_EQ(Items(Get(s, "tracks")).size(), 3u);
}

TEST_F(SequencePropertiesTest, KeyframeArraysAreTakenAsGiven) {
    CSequence* s = SequenceManager_NewSequence();
    auto* k1 = new Keyframe(SEQKEY_MESSAGE);
    auto* k2 = new Keyframe(SEQKEY_MESSAGE);
    k1->frame = 9;
    k2->frame = 3;
    // Frame 9 stands before frame 3 and stays there: assigning an array does not sort the
    // keyframes by frame.
    Set(s, "messageEventKeyframes", Array({Value(k1), Value(k2)}));
    EXPECT_EQ(Objects(Get(s, "messageEventKeyframes")), (std::vector<ZMObjectBase*>{k1, k2}));
    EXPECT_EQ(ReportOf([&] { Set(s, "momentKeyframes", Array({Value(s)})); }),
              "Invalid value found in keyframe array passed to keyframes property");
    EXPECT_EQ(ReportOf([&] { Set(s, "momentKeyframes", Array({}), 2); }),
              "Can't currently set an individual element of the keyframes property");
    // An empty array is a valid value and clears the store.
    Set(s, "messageEventKeyframes", Array({}));
    EXPECT_EQ(s->messageEvents->GetCount(), 0);
}

// The head position is kept between 0 and the length of the sequence, here 120, with both ends
// allowed. The head direction reads back as plain 1 or -1 for positive and negative input.
// Assigning a sequence works by struct or by index, and every accepted assignment logs a line.
TEST_F(SequencePropertiesTest, InstanceHeadDirectionAndSequence) {
    CSequence* s = SequenceManager_NewSequence();
    s->length = 120;
    CSequenceInstance* i = SequenceManager_NewInstance();
    ConsoleCapture debug{DebugConsole};
    Set(i, "sequence", Value(s));
    EXPECT_EQ(Obj(Get(i, "sequence")), s);
    Set(i, "headPosition", 200.0);
    EXPECT_EQ(i->headPosition, 120);
    // Setting the head moves the previous position with it, so the jump from 0 to 120 does not
    // look like playback across those frames.
    EXPECT_EQ(i->previousHeadPosition, 120);
    Set(i, "headPosition", -3.0);
    EXPECT_EQ(i->headPosition, 0);
    Set(i, "headPosition", 120.0);
    EXPECT_EQ(i->headPosition, 120);
    Set(i, "headDirection", 0.5);
    EXPECT_EQ(i->headDirection, 1);
    Set(i, "headDirection", -7.0);
    EXPECT_EQ(i->headDirection, -1);
    // Zero has no sign to take, and the direction is still -1 afterwards.
    Set(i, "headDirection", 0.0);
    EXPECT_EQ(i->headDirection, -1);
    Set(i, "volume", -2.0);
    EXPECT_EQ(i->volume, 0);
    Set(i, "speedScale", -2.0);
    // Unlike the volume, the speed scale keeps a negative value.
    EXPECT_EQ(i->speedScale, -2);
    // Three more assignments follow the accepted one above: an instance instead of a sequence, an
    // index not in use, and the valid index 0. The two refused ones log their reason without the
    // "setting" line.
    Set(i, "sequence", Value(i));
    Set(i, "sequence", 99.0);
    Set(i, "sequence", 0.0);
    // The line shows the assigned value converted to int32 (a struct gives INT_MIN).
    EXPECT_EQ(debug.Text(),
              "setting sequence ID -2147483648!!!\n"
              "sequence property - specified object is not a sequence\n"
              "sequence property - specified sequence does not exist\n"
              "setting sequence ID 0!!!\n");
    // Script can read the paused state but can't assign it.
    EXPECT_EQ(ReportOf([&] { Set(i, "paused", 1.0); }), "Unable to set property");
    SequenceManager_DestroySequence(s);
    EXPECT_EQ(Real(Get(i, "sequence")), 0);  // the old index as a number
}

// Setting a track's name also sets its subtype from a table of known names: "Position" gives 14
// and "IMAGE_ANGLE" gives 8, so names are found in either case style, and an unknown name gives 0.
// The type itself is fixed when the track is made.
TEST_F(SequencePropertiesTest, TrackPropertiesTagsAndLinks) {
    CSequenceBaseTrack* t = SequenceTrack_Create(3);
    EXPECT_STREQ(t->m_class, "SequenceRealTrack");
    Set(t, "name", "Position");
    EXPECT_EQ(Real(Get(t, "subType")), 14);
    Set(t, "name", "IMAGE_ANGLE");
    EXPECT_EQ(Real(Get(t, "subType")), 8);
    Set(t, "name", "other");
    EXPECT_EQ(Real(Get(t, "subType")), 0);
    EXPECT_EQ(Real(Get(t, "type")), 3);
    EXPECT_EQ(ReportOf([&] { Set(t, "type", 1.0); }), "Unable to set property");

    EXPECT_EQ(Real(Get(t, "enabled")), 1);
    Set(t, "enabled", 1.0);  // already: no tag map made
    EXPECT_FALSE(t->tags.has_value());
    // Enabled and visible are stored inverted, as tags that disable or hide the track, and the two
    // tags are independent.
    Set(t, "visible", 0.0);
    EXPECT_TRUE(t->HasTag(TRACK_TAG_INVISIBLE));
    EXPECT_FALSE(t->HasTag(TRACK_TAG_DISABLE));
    Set(t, "enabled", 0.0);
    // Repeating the value must not toggle the tag back.
    Set(t, "enabled", 0.0);
    EXPECT_EQ(Real(Get(t, "enabled")), 0);
    EXPECT_EQ(Real(Get(t, "visible")), 0);

    ConsoleCapture debug{DebugConsole};
    Set(t, "interpolation", 2.0);
    Set(t, "interpolation", -1.0);
    EXPECT_EQ(debug.Text(),
              "Trying to set interpolation property of track to out-of-bounds value 2.000000\n"
              "Trying to set interpolation property of track to out-of-bounds value -1.000000\n");
    // Fractions are cut off and not rounded: 1.9 becomes 1 and 0.7 becomes 0.
    Set(t, "interpolation", 1.9);
    EXPECT_EQ(Real(Get(t, "interpolation")), 1);
    Set(t, "interpolation", 0.7);
    EXPECT_EQ(Real(Get(t, "interpolation")), 0);

    CSequenceBaseTrack* target = SequenceTrack_Create(3);
    AddKeyframe(target->store, 0, 1, false, {RealKey(1)});
    // The link holds the id of the target track. From then on this track shows the target's
    // keyframes in place of its own.
    t->SetTag(TRACK_TAG_LINK, true, target->id);
    EXPECT_EQ(Real(Get(t, "linked")), 1);
    EXPECT_EQ(Obj(Get(t, "linkedTrack")), target);
    EXPECT_EQ(Objects(Get(t, "keyframes")), Objects(Get(target, "keyframes")));
    EXPECT_EQ(Items(Get(t, "keyframes")).size(), 1u);
    EXPECT_EQ(Real(Get(target, "linkedTrack")), -1);
    EXPECT_EQ(Real(Get(target, "enabled")), 1);  // tags stay the track's own
}

// A track has at most one parent, so putting it in a new list removes it from the old one. Unlike
// the list of a sequence, a track's sub-track list reads back in the order given.
TEST_F(SequencePropertiesTest, SubTracksKeyframesAndClipMasks) {
    CSequenceBaseTrack* group = SequenceTrack_Create(11);
    CSequenceBaseTrack* a = SequenceTrack_Create(1);
    CSequenceBaseTrack* b = SequenceTrack_Create(1);
    Set(group, "tracks", Array({Value(a), Value(b)}));
    EXPECT_EQ(Objects(Get(group, "tracks")), (std::vector<ZMObjectBase*>{a, b}));
    EXPECT_EQ(a->parent, group);
    EXPECT_EQ(ReportOf([&] { Get(group, "tracks", 5); }), "trying to access index 5 from an array with 2 elements");
    EXPECT_EQ(ReportOf([&] { Set(group, "tracks", Array({Value(new Keyframe(SEQKEY_REAL))})); }),
              "Entry 0 in array passed to tracks property is not a track");
    EXPECT_EQ(Items(Get(group, "tracks")).size(), 2u);
    // Moving a track to another parent takes it out of the first.
    CSequenceBaseTrack* other = SequenceTrack_Create(11);
    Set(other, "tracks", Array({Value(a)}));
    EXPECT_EQ(Objects(Get(group, "tracks")), (std::vector<ZMObjectBase*>{b}));
    // No loops: an ancestor is refused, a repeated entry counts once.
    Set(a, "tracks", Array({Value(other), Value(b), Value(b)}));
    EXPECT_EQ(Objects(Get(a, "tracks")), (std::vector<ZMObjectBase*>{b}));
    EXPECT_TRUE(Items(Get(group, "tracks")).empty());
    CSequence* s = SequenceManager_NewSequence();
    Set(s, "tracks", Array({Value(b), Value(a), Value(b)}));
    // b is listed twice but kept once, and the sequence list reads back reversed. Both tracks have
    // left their former parents, a and other.
    EXPECT_EQ(Objects(Get(s, "tracks")), (std::vector<ZMObjectBase*>{a, b}));
    EXPECT_TRUE(Items(Get(a, "tracks")).empty());
    EXPECT_TRUE(Items(Get(other, "tracks")).empty());
    // A group track has no keyframes to hold: writing them is an error, and reading gives -1
    // instead of an empty array.
    EXPECT_EQ(ReportOf([&] { Set(group, "keyframes", Array({})); }), "Track data is corrupted");
    EXPECT_EQ(Real(Get(group, "keyframes")), -1);

    auto* clip = static_cast<CSequenceClipMaskTrack*>(SequenceTrack_Create(8));
    EXPECT_STREQ(clip->m_class, "SequenceClipMaskTrack");
    EXPECT_EQ(Real(Get(clip, "mask")), -1);
    CSequenceBaseTrack* mask = SequenceTrack_Create(9);
    // The mask must be a track of type 9, so a, of type 1, is refused; that same type 9 track is
    // refused as the subject below.
    EXPECT_EQ(ReportOf([&] { Set(clip, "mask", Value(a)); }), "Attempting to set mask track to an invalid value");
    EXPECT_EQ(ReportOf([&] { Set(clip, "subject", Value(mask)); }),
              "Attempting to set subject track to an invalid value");
    Set(clip, "mask", Value(mask));
    EXPECT_EQ(Obj(Get(clip, "mask")), mask);
    // The mask has a property of its own and does not show up among the sub-tracks.
    EXPECT_TRUE(Items(Get(clip, "tracks")).empty());
}

TEST_F(SequencePropertiesTest, KeyframeAndKeyProperties) {
    auto* k = new Keyframe(SEQKEY_REAL);
    EXPECT_STREQ(k->m_class, "SequenceKeyframe");
    Set(k, "frame", 4.5);
    Set(k, "stretch", 1.0);
    EXPECT_EQ(Real(Get(k, "frame")), 4.5);
    EXPECT_EQ(Real(Get(k, "stretch")), 1);
    CRealTrackKey* c3 = RealKey(3, 3);
    CRealTrackKey* c0 = RealKey(0, 0);
    CRealTrackKey* c1 = RealKey(1, 1);
    Set(k, "channels", Array({Value(c3), Value(c0), Value(c1)}));
    // Read as a whole, the channels are ordered by channel number. Read with an index, they keep
    // the order they were set in, so index 0 gives the key on channel 3.
    EXPECT_EQ(Objects(Get(k, "channels")), (std::vector<ZMObjectBase*>{c0, c1, c3}));
    EXPECT_EQ(Obj(Get(k, "channels", 0)), c3);  // entry order with an index
    EXPECT_EQ(ReportOf([&] { Set(k, "channels", Array({Value(c0), 2.0})); }),
              "Entry 1 in array passed to channels property is not an keyframe channel");
    EXPECT_EQ(ReportOf([&] { Set(k, "channels", Array({}), 0); }),
              "Can't currently set an individual element of the channels property");

    // Colour keys: [a, r, g, b].
    auto* colour = new CColorTrackKey();
    EXPECT_EQ(colour->colour, 0xFFFFFFFFu);
    EXPECT_EQ(colour->curveIndex, -1);
    colour->colour = 0x80FF0000u;
    // Alpha is the top byte and red the lowest: 0x80FF0000 gives alpha 128 / 255, red 0, green 0
    // and blue 1.
    EXPECT_EQ(Numbers(Get(colour, "colour")), (std::vector<double>{128.0f / 255.0f, 0, 0, 1}));
    Set(colour, "color", Array({1.0, 1.0, 0.0, 0.0}));
    EXPECT_EQ(colour->colour, 0xFF0000FFu);
    Set(colour, "colour", Array({2.0, 0.0, 0.0, 0.0}));
    // Components above 1 are not clamped. An alpha of 2 gives 510, or 0x1FE, and its low byte 0xFE
    // is 254.
    EXPECT_EQ(colour->colour >> 24, 254u);
    EXPECT_EQ(ReportOf([&] { Set(colour, "colour", Array({1.0})); }), "Invalid array passed to color property");
    EXPECT_EQ(ReportOf([&] { Get(colour, "colour", 4); }), "trying to access index 4 from an array with 4 elements");

    // Curves: a table curve by index, a free curve held by the key.
    CAnimCurve* table = AnimCurve_New();
    CRealTrackKey* real = RealKey(1);
    Set(real, "curve", 0.0);
    EXPECT_EQ(Obj(Get(real, "curve")), table);
    auto* own = new CAnimCurve();
    Set(real, "curve", Value(own));
    EXPECT_EQ(Obj(Get(real, "curve")), own);
    EXPECT_EQ(ReportOf([&] { Set(real, "curve", 9.0); }), "Invalid curve passed to curve property of keyframe channel");
    // The failed assignment of index 9 leaves the earlier curve in place.
    EXPECT_EQ(Obj(Get(real, "curve")), own);
    Set(real, "value", 2.0);
    // Setting a plain value drops the curve, so a key has one source for its value.
    EXPECT_EQ(Real(Get(real, "curve")), -1);

    auto* text = new CTextTrackKey();
    EXPECT_EQ(text->fontIndex, -1);
    text->alignment = 0x00030201;
    Set(text, "alignmentV", 511.0);
    // The vertical part is the second byte and the horizontal part the lowest. 511 is cut to 0xFF,
    // the horizontal 0x01 stays, and the bits above the two bytes are cleared.
    EXPECT_EQ(text->alignment, 0xFF01);
    Set(text, "alignmentH", 7.0);
    EXPECT_EQ(text->alignment, 0xFF07);
    EXPECT_EQ(Real(Get(text, "alignmentV")), 255);

    auto* message = new CMessageEventKey();
    Set(message, "events", Array({"a", "b"}));
    EXPECT_EQ(ReportOf([&] { Set(message, "events", Array({"c", 2.0})); }),
              "Entry 1 in array passed to events property is not a string");
    // The rejected list began with a valid "c", yet the old entries remain.
    EXPECT_EQ(Str(Get(message, "events", 1)), "b");
    EXPECT_EQ(ReportOf([&] { Get(message, "events", 2); }), "Trying to access entry 2 in an array with 2 elements");

    auto* moment = new CMomentEventKey();
    EXPECT_STREQ(moment->m_class, "SequenceKeyframeData");
    EXPECT_EQ(RValue_ToReal(ZMObjectBase_FindVarByName(moment, "event")), -1);

    auto* sequenceKey = new CSequenceTrackKey();
    // No sequence has index 3 here, so the number is refused, while the struct of an existing
    // sequence is accepted below.
    EXPECT_EQ(ReportOf([&] { Set(sequenceKey, "sequence", 3.0); }),
              "Invalid sequence passed to sequence property of keyframe channel");
    CSequence* s = SequenceManager_NewSequence();
    Set(sequenceKey, "sequence", Value(s));
    EXPECT_EQ(Obj(Get(sequenceKey, "sequence")), s);

    auto* boolKey = new CBoolTrackKey();
    Set(boolKey, "value", 5.0);
    // Any stored truth value reads back as 0 or 1, so 5 becomes 1.
    EXPECT_EQ(Real(Get(boolKey, "value")), 1);
    auto* stringKey = new CStringTrackKey();
    EXPECT_EQ(Str(Get(stringKey, "value")), "");
    Set(stringKey, "value", "txt");
    EXPECT_EQ(Str(Get(stringKey, "value")), "txt");
    EXPECT_EQ(ReportOf([&] { Get(stringKey, "channel", 0); }), "trying to index a property which is not an array");
}

// A keyframe store is itself a struct with a keyframes property, which follows the same rules for
// whole arrays and indices as the sequence's lists.
TEST_F(SequencePropertiesTest, StoreKeyframesProperty) {
    auto* store = new CKeyFrameStore(SEQKEY_REAL);
    EXPECT_STREQ(store->m_class, "SequenceKeyframeStore");
    EXPECT_TRUE(Items(Get(store, "keyframes")).empty());
    auto* k = new Keyframe(SEQKEY_REAL);
    Set(store, "keyframes", Array({Value(k)}));
    EXPECT_EQ(Obj(Get(store, "keyframes", 0)), k);
    EXPECT_EQ(ReportOf([&] { Get(store, "keyframes", 1); }), "trying to access index 1 from an array with 1 elements");
}

}  // namespace
