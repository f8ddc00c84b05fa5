// The sequence_* builtins called by name through the function table: their
// results, argument checks and messages.
#include "engine/code/arg_readers.h"
#include "engine/sequence/sequence_services.h"
#include "tests/sequence/chunk_bytes.h"
#include "tests/sequence/entry_map_hook.h"
#include "tests/sequence/sequence_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/sequence_chunk.h"

namespace {

// Gives the tests two things the shared sequence fixture lacks: hand-built reference values and a
// data file holding one sequence. The tests call builtins by name with Call and then inspect the
// returned engine objects directly. Where a builtin should complain, they run the call inside
// ReportOf and compare the message text, an empty string meaning that nothing was reported.
class SequenceBuiltinsTest : public SequenceTest {
protected:
    // The payload goes in as an int64 and the kind is changed afterwards, so the packed type and
    // index stay in v64. That is also where TrackQueries reads the index of a returned reference.
    static CValue Ref(int32_t type, int32_t index) {
        CValue v;
        RValue_InitInt64(v.raw(), Ref_Make(type, index));
        v.raw()->kind = VALUE_REF;
        return v;
    }
    // The string table is written before the sequences. A failed ASSERT_TRUE leaves only this
    // helper, not the test that called it, so the test would carry on without its sequence.
    void LoadDataSequence() {
        datafile::DataFileWriter writer;
        writer.WriteStrings();
        datafile::SequenceRecord s;
        s.name = "seq_data";
        datafile::WriteSequences(writer, {s});
        ASSERT_TRUE(LoadChunk(writer.Finish(), "SEQN", Sequence_LoadChunk));
    }
};

// Runs one sequence through its whole life and names it in each accepted way: by struct, by name,
// by reference and by index.
TEST_F(SequenceBuiltinsTest, CreateFindEditAndDestroy) {
    const CValue seq = Call("sequence_create", {});
    auto* s = static_cast<CSequence*>(Obj(seq));
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->fromDataFile);
    Call("sequence_name", {seq, "walk"});
    // Negative speeds and lengths are stored as 0, which the getters below confirm. Loop mode gets
    // no such clamp, so 7 comes back as 7.
    Call("sequence_fps", {seq, -1.0});
    Call("sequence_length", {seq, -4.0});
    Call("sequence_loopmode", {seq, 7.0});
    EXPECT_EQ(Str(Call("sequence_get_name", {seq})), "walk");
    EXPECT_EQ(Real(Call("sequence_get_fps", {seq})), 0);
    EXPECT_EQ(Real(Call("sequence_get_length", {seq})), 0);
    EXPECT_EQ(Real(Call("sequence_get_loopmode", {seq})), 7);  // unchecked
    Call("sequence_fps", {seq, 12.0});
    // The length is kept as a whole number: 40.7 is cut to 40, not rounded to 41.
    Call("sequence_length", {seq, 40.7});
    EXPECT_EQ(Real(Call("sequence_get_fps", {"walk"})), 12);
    EXPECT_EQ(Real(Call("sequence_get_length", {Ref(0x100000B, s->index)})), 40);
    EXPECT_EQ(Obj(Call("sequence_get", {"walk"})), s);
    // Index 0 works because the sequence created above is the first one in this test.
    EXPECT_EQ(Obj(Call("sequence_get", {0.0})), s);
    EXPECT_EQ(Real(Call("sequence_exists", {seq})), 1);
    EXPECT_EQ(Real(Call("sequence_exists", {0.0})), 1);
    EXPECT_EQ(Real(Call("sequence_exists", {"walk"})), 0);  // names are not looked up
    EXPECT_FALSE(ErrorOccurred()) << LastError();
    Call("sequence_destroy", {seq});
    // The struct outlives its registration: seq can still be passed around, but it no longer
    // counts as an existing sequence.
    EXPECT_EQ(Real(Call("sequence_exists", {seq})), 0);
    EXPECT_EQ(ReportOf([&] { Call("sequence_get", {seq}); }), "");  // a struct is itself
    // Unlike sequence_get, a second destroy insists on a registered sequence and reports a
    // message.
    EXPECT_EQ(ReportOf([&] { Call("sequence_destroy", {seq}); }), "sequence_destroy() - specified sequence not valid");
    EXPECT_EQ(ReportOf([&] { Call("sequence_get", {"nothing"}); }), "sequence_get() - specified sequence not valid");
}

// Checks the exact text for wrong argument counts and for types that cannot be made.
TEST_F(SequenceBuiltinsTest, ArgumentCountMessages) {
    // A valid sequence as the first argument makes the one-argument rows fail on their count and
    // not on a bad sequence.
    const CValue seq = Call("sequence_create", {});
    struct Case {
        const char* name;
        std::vector<CValue> args;
        const char* message;
    };
    // The message does not always repeat the called name: sequence_track_new reports as
    // sequencetrack_new(), and the two keyframe constructors drop an underscore as well. The row
    // with three arguments passes the count check and gets as far as the instance check, which
    // turns down a plain sequence. The type rows show that 12 is no track type, 8 no keyframe type
    // and 11 no keyframe data type.
    const Case cases[] = {
        {"sequence_destroy", {}, "sequence_destroy() - requires a sequence ID or object"},
        {"sequence_exists", {}, "sequence_exists() - requires a sequence ID or struct"},
        {"sequence_get", {}, "sequence_get() - requires a sequence ID"},
        {"sequence_get_name", {}, "sequence_get_name() - wrong number of arguments"},
        {"sequence_get_fps", {}, "sequence_get_fps() - wrong number of arguments"},
        {"sequence_get_length", {}, "sequence_get_length() - wrong number of arguments"},
        {"sequence_get_loopmode", {}, "sequence_get_loopmode() - wrong number of arguments"},
        {"sequence_name", {seq}, "sequence_name() - wrong number of arguments"},
        {"sequence_fps", {seq}, "sequence_fps() - wrong number of arguments"},
        {"sequence_length", {seq}, "sequence_length() - wrong number of arguments"},
        {"sequence_loopmode", {seq}, "sequence_loopmode() - wrong number of arguments"},
        {"sequence_get_tracks", {}, "sequence_get_tracks() - wrong number of arguments"},
        {"sequence_get_objects", {}, "sequence_get_objects() - wrong number of arguments"},
        {"sequence_instance_override_object", {seq}, "sequence_instance_override_object() - wrong number of arguments"},
        {"sequence_instance_override_object", {seq, 1.0, 2.0},
         "sequence_instance_override_object() - specified sequence instance is not valid"},
        {"sequence_track_new", {}, "sequencetrack_new() - requires a type parameter"},
        {"sequence_track_new", {12.0}, "Unsupported track type"},
        {"sequence_keyframe_new", {}, "sequencekeyframe_new() - requires a type parameter"},
        {"sequence_keyframe_new", {8.0}, "Unsupported keyframe type"},
        {"sequence_keyframedata_new", {}, "sequencekeyframedata_new() - requires a type parameter"},
        {"sequence_keyframedata_new", {11.0}, "Unsupported keyframe type"},
        {"sequence_track_get_name", {}, "sequence_track_get_name() - wrong number of arguments"},
        {"sequence_track_get_type", {}, "sequence_track_get_type() - wrong number of arguments"},
        {"sequence_track_get_numkeyframes", {}, "sequence_track_get_numkeyframes() - wrong number of arguments"},
        {"sequence_track_get_tracks", {}, "sequence_track_get_tracks() - wrong number of arguments"},
        {"sequence_track_get_animcurves", {}, "sequence_track_get_animcurves() - wrong number of arguments"},
        {"sequence_track_get_keyframe", {1.0}, "sequence_track_get_keyframe() - wrong number of arguments"},
    };
    for (const Case& c : cases) {
        // Adds the builtin's name to a failure, since the rows share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportOf([&] { Call(c.name, c.args); }), c.message);
    }
}

// A count message has to end the call. If destroy carried on with its first argument, the
// existence check below would give 0.
TEST_F(SequenceBuiltinsTest, TooManyArgumentsStopAtTheMessage) {
    const CValue seq = Call("sequence_create", {});
    EXPECT_EQ(ReportOf([&] { Call("sequence_destroy", {seq, seq}); }),
              "sequence_destroy() - requires a sequence ID or object");
    EXPECT_EQ(Real(Call("sequence_exists", {seq})), 1) << "not destroyed after the message";
    EXPECT_EQ(ReportOf([&] { Call("sequence_track_new", {1.0, 1.0}); }), "sequencetrack_new() - requires a type parameter");
}

// The refusal must also leave the sequence in place, so index 0 is looked up again afterwards.
TEST_F(SequenceBuiltinsTest, DataFileSequencesCannotBeDestroyed) {
    LoadDataSequence();
    EXPECT_EQ(ReportOf([&] { Call("sequence_destroy", {"seq_data"}); }),
              "sequence_destroy() - can't delete a sequence created in the IDE");
    EXPECT_EQ(Real(Call("sequence_exists", {0.0})), 1);
}

TEST_F(SequenceBuiltinsTest, TracksKeyframesAndKeysAreMadeByType) {
    // 12 is left out because it is refused as a track type, see ArgumentCountMessages.
    for (double type : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 13.0, 14.0, 17.0, 18.0}) {
        const CValue track = Call("sequence_track_new", {type});
        auto* t = static_cast<CSequenceBaseTrack*>(Obj(track));
        ASSERT_NE(t, nullptr) << type;
        EXPECT_EQ(Real(Call("sequence_track_get_type", {track})), type);
        // Compares two truth values: types 8 to 11 must have no keyframe store and the other types
        // must have one. Type 7 gives false on both sides, type 8 true on both.
        EXPECT_EQ(t->store == nullptr, type >= 8 && type <= 11) << type;
    }
    // Keyframes and their data cover a different range from tracks: 8 to 11 are absent, while 15
    // and 16 appear here and not in the track list.
    for (double type : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 13.0, 14.0, 15.0, 16.0, 17.0, 18.0}) {
        EXPECT_EQ(Obj(Call("sequence_keyframe_new", {type}))->m_kind, OBJECT_KIND_KEYFRAME) << type;
        EXPECT_EQ(Obj(Call("sequence_keyframedata_new", {type}))->m_kind, OBJECT_KIND_TRACK_KEY) << type;
    }
    EXPECT_STREQ(Obj(Call("sequence_keyframedata_new", {17.0}))->m_class, "SequenceTextKeyframeData");
    EXPECT_STREQ(Obj(Call("sequence_keyframedata_new", {16.0}))->m_class, "SequenceKeyframeData");
    EXPECT_FALSE(ErrorOccurred()) << LastError();
}

TEST_F(SequenceBuiltinsTest, TrackQueries) {
    const CValue seq = Call("sequence_create", {});
    const CValue group = Call("sequence_track_new", {11.0});
    const CValue a = Call("sequence_track_new", {14.0});
    const CValue b = Call("sequence_track_new", {14.0});
    auto* ta = static_cast<CSequenceBaseTrack*>(Obj(a));
    auto* tb = static_cast<CSequenceBaseTrack*>(Obj(b));
    auto* tg = static_cast<CSequenceBaseTrack*>(Obj(group));
    // Builds a two-level tree through the script variables: a and b under group, group under seq.
    // The track queries below return direct children only, so seq lists group alone.
    Set(Obj(group), "tracks", ArrayOf({a, b}));
    Set(Obj(seq), "tracks", ArrayOf({group}));
    Set(ta, "name", "inst");
    EXPECT_EQ(Numbers(Call("sequence_get_tracks", {seq})), (std::vector<double>{double(tg->id)}));
    EXPECT_EQ(Numbers(Call("sequence_track_get_tracks", {group})), (std::vector<double>{double(ta->id), double(tb->id)}));
    // A track may be given by its numeric id as well as by its struct.
    EXPECT_EQ(Str(Call("sequence_track_get_name", {double(ta->id)})), "inst");
    auto key = [](int32_t object, int32_t channel) {
        auto* k = new CInstanceTrackKey();
        k->objectIndex = object;
        k->channel = channel;
        return k;
    };
    // The keys name objects 5 and -1, then 3, then 5 and 9. The expected list is 5, 3, 9: the -1
    // is skipped, the second 5 is dropped, and the order is that of first appearance. The tracks
    // are also reached through the group, one level down.
    AddKeyframe(ta->store, 0, 1, false, {key(5, 0), key(-1, 1)});
    AddKeyframe(ta->store, 4, 1, false, {key(3, 0)});
    AddKeyframe(tb->store, 0, 1, false, {key(5, 0), key(9, 1)});
    EXPECT_EQ(Real(Call("sequence_track_get_numkeyframes", {a})), 2);
    // An id that belongs to no track counts as zero keyframes.
    EXPECT_EQ(Real(Call("sequence_track_get_numkeyframes", {1e6})), 0);
    const std::vector<CValue> objects = Items(Call("sequence_get_objects", {seq}));
    ASSERT_EQ(objects.size(), 3u);
    std::vector<int32_t> indices;
    for (const CValue& o : objects) {
        EXPECT_EQ(RValue_Kind(o.raw()), VALUE_REF);
        indices.push_back(Ref_Index(o.raw()->v64));
    }
    EXPECT_EQ(indices, (std::vector<int32_t>{5, 3, 9}));

    // Owned curves as curve references.
    CSequenceBaseTrack* curves = SequenceTrack_Create(3);
    for (int i = 0; i < 3; ++i) curves->AddOwnedCurve(AnimCurve_New());
    EXPECT_EQ(Items(Call("sequence_track_get_animcurves", {Object(curves)})).size(), 3u);
}

TEST_F(SequenceBuiltinsTest, GetKeyframeBuildsAMapByTrackType) {
    // Static because the hook's lambda captures nothing, so it can reach only variables with
    // static storage. It is cleared on every call and therefore holds the entries of the latest
    // map.
    static std::vector<std::pair<std::string, std::string>> made;
    CEntryMapHook maps([](const SequenceMapEntry* e, int32_t count) {
        made.clear();
        for (int32_t i = 0; i < count; ++i) {
            // std::to_string prints a floating-point number with six decimals, which is why the
            // expected 2 reads "2.000000".
            made.emplace_back(e[i].key, e[i].isText ? e[i].text : std::to_string(e[i].number));
        }
        return int32_t{42};
    });
    CSequenceBaseTrack* text = SequenceTrack_Create(17);
    auto* key = new CTextTrackKey();
    key->channel = 0;
    key->text = "hi";
    key->wrap = 1;
    // One value feeds two map entries: the high byte 1 becomes alignmentV and the low byte 2
    // becomes alignmentH.
    key->alignment = 0x0102;
    key->fontIndex = 3;
    AddKeyframe(text->store, 2, 5, true, {key});
    // The 42 is the value the hook returned, so the builtin passes the map's id straight through.
    EXPECT_EQ(Real(Call("sequence_track_get_keyframe", {Object(text), 0.0})), 42);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"key", "2.000000"},         {"length", "5.000000"},   {"stretch", "1.000000"},
        {"disabled", "0.000000"},    {"text", "hi"},           {"wrap", "1.000000"},
        {"alignmentV", "1.000000"},  {"alignmentH", "2.000000"}, {"font_index", "3.000000"}};
    EXPECT_EQ(made, expected);
    // No map is made for an index on either side of the single keyframe, nor for a type 11 track,
    // which has no store. All three give -1 without an error.
    EXPECT_EQ(Real(Call("sequence_track_get_keyframe", {Object(text), -1.0})), -1);
    EXPECT_EQ(Real(Call("sequence_track_get_keyframe", {Object(text), 1.0})), -1);
    EXPECT_EQ(Real(Call("sequence_track_get_keyframe", {Object(SequenceTrack_Create(11)), 0.0})), -1);
    EXPECT_FALSE(ErrorOccurred()) << LastError();
}

}  // namespace
