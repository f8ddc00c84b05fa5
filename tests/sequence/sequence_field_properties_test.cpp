// Every property that reads and writes one native field, over every struct
// class that has one: the value set reaches the field, reads back, and the
// change mark is taken where the struct keeps one.
#include <functional>
#include <type_traits>

#include "engine/sequence/anim_curve.h"
#include "engine/sequence/sequence_eval.h"
#include "tests/sequence/sequence_fixture.h"

namespace {

// One table-driven test makes a fresh object per row, writes a property by name with Set, then
// compares the native field, the value Get returns and the change stamp with the row. Field turns
// a member pointer into a reader and Make turns a type into a factory, so a row holds the whole
// case. Two more tests cover side effects that a row cannot express: a dropped sample cache,
// override bits and a rebuilt matrix. The last test runs the other way and reads through
// properties what was put into native fields.
struct FieldRow {
    const char* property;
    std::function<CSequenceBaseClass*()> make;
    double set;                                        // the value written
    std::function<double(CSequenceBaseClass*)> field;  // the native field afterwards
    double stored;                                     // expected field value
    double got;                                        // expected read-back
    bool marksChanged;
};

// The field as a number; `Object` names the struct class when the field is
// declared in a base that is not a struct class itself.
template <class Object = void, class T, class M>
std::function<double(CSequenceBaseClass*)> Field(M T::*member) {
    using Cast = std::conditional_t<std::is_void_v<Object>, T, Object>;
    // The outer cast to double lets bool, integer and float fields share one row type. The inner
    // static_cast is unchecked, so a row has to pair the member with a factory that makes that
    // struct class or one derived from it.
    return [member](CSequenceBaseClass* o) { return static_cast<double>(static_cast<Cast*>(o)->*member); };
}

// Gives back a factory instead of an object, so nothing is built until the loop reaches the row
// and no two rows share state.
template <class T>
std::function<CSequenceBaseClass*()> Make() {
    return [] { return new T(); };
}

class SequenceFieldPropertiesTest : public SequenceTest {};

TEST_F(SequenceFieldPropertiesTest, EachFieldPropertyStoresReadsBackAndMarksTheChange) {
    // The casts give the four lambdas the base pointer as return type, whatever the call inside
    // returns.
    const auto sequence = [] { return static_cast<CSequenceBaseClass*>(SequenceManager_NewSequence()); };
    const auto instance = [] { return static_cast<CSequenceBaseClass*>(SequenceManager_NewInstance()); };
    const auto keyframe = [] { return static_cast<CSequenceBaseClass*>(new Keyframe(SEQKEY_REAL)); };
    const auto realTrack = [] { return static_cast<CSequenceBaseClass*>(SequenceTrack_Create(TRACK_REAL)); };
    // Inputs are chosen to expose the conversion. A fraction is dropped for whole-number fields
    // (loopmode 2.9 gives 2, channel 6.7 gives 6), a flag stores 1 for any of the nonzero inputs
    // used (stretch 3 gives 1), and headDirection keeps the sign alone (-7 gives -1). The
    // fractions meant for float fields, such as 40.5 or 0.25, are exact in binary, which is why
    // plain equality works below.
    const FieldRow rows[] = {
        {"playbackSpeed", sequence, -12.5, Field(&CSequence::playbackSpeed), -12.5, -12.5, false},
        {"length", sequence, 40.5, Field(&CSequence::length), 40.5, 40.5, false},
        {"xorigin", sequence, -3.5, Field(&CSequence::xOrigin), -3.5, -3.5, false},
        {"yorigin", sequence, 7.25, Field(&CSequence::yOrigin), 7.25, 7.25, false},
        {"volume", sequence, 0.5, Field(&CSequence::volume), 0.5, 0.5, false},
        {"loopmode", sequence, 2.9, Field(&CSequence::loopMode), 2, 2, false},
        {"playbackSpeedType", sequence, 1, Field(&CSequence::playbackSpeedType), 1, 1, false},
        {"speedScale", instance, -2.5, Field<CSequenceInstance>(&CSequenceInstance::speedScale), -2.5, -2.5, false},
        {"volume", instance, 0.25, Field<CSequenceInstance>(&CSequenceInstance::volume), 0.25, 0.25, false},
        {"headDirection", instance, -7, Field<CSequenceInstance>(&CSequenceInstance::headDirection), -1, -1, false},
        {"frame", keyframe, 4.5, Field(&Keyframe::frame), 4.5, 4.5, true},
        {"length", keyframe, 2.25, Field(&Keyframe::length), 2.25, 2.25, true},
        {"stretch", keyframe, 3, Field(&Keyframe::stretch), 1, 1, true},
        {"disabled", keyframe, 1, Field(&Keyframe::disabled), 1, 1, true},
        {"channel", Make<CRealTrackKey>(), 6.7, Field(&CTrackKeyBase::channel), 6, 6, true},
        {"value", Make<CRealTrackKey>(), 1.5, Field(&CRealTrackKey::value), 1.5, 1.5, true},
        {"soundIndex", Make<CAudioTrackKey>(), 3, Field(&CAudioTrackKey::soundIndex), 3, 3, true},
        {"emitterIndex", Make<CAudioTrackKey>(), 4, Field(&CAudioTrackKey::emitterIndex), 4, 4, true},
        {"playbackMode", Make<CAudioTrackKey>(), 2, Field(&CAudioTrackKey::playbackMode), 2, 2, true},
        {"value", Make<CBoolTrackKey>(), 2, Field(&CBoolTrackKey::value), 1, 1, true},
        {"spriteIndex", Make<CGraphicTrackKey>(), 8, Field(&CGraphicTrackKey::spriteIndex), 8, 8, true},
        {"objectIndex", Make<CInstanceTrackKey>(), 9, Field(&CInstanceTrackKey::objectIndex), 9, 9, true},
        {"particleSystemIndex", Make<CParticleTrackKey>(), 10, Field(&CParticleTrackKey::particleSystemIndex),
         10, 10, true},
        {"imageIndex", Make<CSpriteFramesTrackKey>(), 11, Field(&CSpriteFramesTrackKey::imageIndex), 11, 11, true},
        {"fontIndex", Make<CTextTrackKey>(), 12, Field(&CTextTrackKey::fontIndex), 12, 12, true},
        {"wrap", Make<CTextTrackKey>(), 1, Field(&CTextTrackKey::wrap), 1, 1, true},
        {"traits", realTrack, 5, Field(&CSequenceBaseTrack::traits), 5, 5, false},
        {"interpolation", realTrack, 1, Field(&CSequenceParameterTrack::interpolation), 1, 1, false},
        {"posx", Make<CCurvePoint>(), 0.75, Field(&CCurvePoint::posx), 0.75, 0.75, true},
        {"value", Make<CCurvePoint>(), -4.5, Field(&CCurvePoint::value), -4.5, -4.5, true},
        {"type", Make<CAnimCurveChannel>(), 1.5, Field(&CAnimCurveChannel::type), 1, 1, true},
        {"iterations", Make<CAnimCurveChannel>(), 8, Field(&CAnimCurveChannel::iterations), 8, 8, true},
    };
    for (const FieldRow& row : rows) {
        // Names such as "value", "length" and "volume" occur in several rows, so a failure message
        // may need the expected numbers as well to tell which row it was.
        SCOPED_TRACE(row.property);
        CSequenceBaseClass* object = row.make();
        // Has to be read after make() and before Set. A stamp taken by the write is then at least
        // this number, while one left over from construction lies below it and counts as unmarked.
        const int32_t before = SequenceStamp_Counter();
        Set(object, row.property, row.set);
        EXPECT_EQ(row.field(object), row.stored);
        EXPECT_EQ(Real(Get(object, row.property)), row.got);
        EXPECT_EQ(object->m_changeStamp >= before, row.marksChanged);
        // Even index 0 is refused, on reading and on writing: a single value does not pass for an
        // array of one element.
        EXPECT_EQ(ReportOf([&] { Get(object, row.property, 0); }), "trying to index a property which is not an array");
        EXPECT_EQ(ReportOf([&] { Set(object, row.property, row.set, 0); }),
                  "trying to index a property which is not an array");
    }
}

TEST_F(SequenceFieldPropertiesTest, CurveChannelFieldsEmptyTheSampleCache) {
    for (const char* property : {"type", "iterations"}) {
        auto* channel = new CAnimCurveChannel();
        // Three entries are put in by hand, so an empty cache afterwards can only come from the
        // Set below. The channel is new for each property, which keeps the first write from
        // helping the second.
        channel->cache.resize(3);
        Set(channel, property, 1.0);
        EXPECT_TRUE(channel->cache.empty()) << property;
    }
}

TEST_F(SequenceFieldPropertiesTest, EvalNodeFieldsStoreAndMarkWhatTheyOverride) {
    const struct {
        const char* property;
        // The listed fields are floats, so a plain member pointer is enough and Field is not
        // needed.
        float TrackEvalNode::*field;
        uint8_t override;    // bit set in overrideFlags
        // True for the transform and origin fields. A write to the sound or image fields has to
        // leave the matrix as it is.
        bool rebuildsMatrix;
    } rows[] = {
        {"posx", &TrackEvalNode::posX, 0, true},
        {"posy", &TrackEvalNode::posY, 0, true},
        {"rotation", &TrackEvalNode::rotation, 0, true},
        {"scalex", &TrackEvalNode::scaleX, 0, true},
        {"scaley", &TrackEvalNode::scaleY, 0, true},
        {"xorigin", &TrackEvalNode::originX, EVAL_OVERRIDE_XORIGIN, true},
        {"yorigin", &TrackEvalNode::originY, EVAL_OVERRIDE_YORIGIN, true},
        {"gain", &TrackEvalNode::gain, 0, false},
        {"pitch", &TrackEvalNode::pitch, 0, false},
        {"falloff", &TrackEvalNode::falloff, 0, false},
        {"imageindex", &TrackEvalNode::imageIndex, EVAL_OVERRIDE_IMAGE_INDEX, false},
        {"imagespeed", &TrackEvalNode::imageSpeed, EVAL_OVERRIDE_IMAGE_SPEED, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.property);
        auto* n = new TrackEvalNode();
        n->matrix[15] = 99;  // a rebuilt matrix starts from the identity
        Set(n, row.property, 2.5);
        EXPECT_EQ(n->*row.field, 2.5f);
        EXPECT_EQ(Real(Get(n, row.property)), 2.5);
        // Compares the whole flag byte, so an extra bit fails as well as a missing one. For
        // xorigin exactly EVAL_OVERRIDE_XORIGIN is expected, for posx 0.
        EXPECT_EQ(n->overrideFlags, row.override);
        // Element 15 is 1 in an identity matrix. After writing posx it has gone from 99 to 1;
        // after writing gain the 99 is still there.
        EXPECT_EQ(n->matrix[15] == 1, row.rebuildsMatrix);
    }
}

TEST_F(SequenceFieldPropertiesTest, ReadOnlyFieldPropertiesGiveTheirField) {
    CSequenceInstance* i = SequenceManager_NewInstance();
    // Written natively, because these properties are tested for reading only. `finished` is left
    // alone and has to read as 0 from a new instance.
    i->paused = true;
    i->headPosition = 3.5f;
    EXPECT_EQ(Real(Get(i, "paused")), 1);
    EXPECT_EQ(Real(Get(i, "finished")), 0);
    EXPECT_EQ(Real(Get(i, "headPosition")), 3.5);
    CSequenceBaseTrack* t = SequenceTrack_Create(TRACK_REAL);
    t->subtype = 4;
    EXPECT_EQ(Real(Get(t, "type")), TRACK_REAL);
    EXPECT_EQ(Real(Get(t, "subType")), 4);
}

}  // namespace
