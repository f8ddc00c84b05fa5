// The SEQN chunk: sequences written by the data file writer and read by the
// real loader (records, tracks of every layout, tags, owned and embedded
// curves, event keyframes), and damaged chunks.
#include "engine/assets/asset_lookup.h"
#include "engine/core/console.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/sequence/sequence_install.h"
#include "tests/sequence/chunk_bytes.h"
#include "tests/sequence/seam_guard.h"
#include "tests/sequence/sequence_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/sequence_chunk.h"

namespace {

using namespace datafile;

// Runs records through the data file writer and back through the real loader, then looks at the
// engine objects that result. Write turns records into the bytes of a whole file, and Load hands
// that file's SEQN chunk to Sequence_LoadChunk. The tests differ mainly in the records they start
// from, or in the bytes they damage in between.
class SequenceChunkTest : public SequenceTest {
protected:
    // The data file state is global, so it is reset here before the base fixture's own teardown.
    void TearDown() override {
        DataFile_ResetState();
        SequenceTest::TearDown();
    }
    // As a member it lasts from before SetUp until after TearDown, so it covers whatever a test
    // installs.
    SequenceSeamGuard m_seams;

    // Returns a complete file and not a bare chunk, because the offsets inside the sequence
    // records count from the start of the file.
    static Bytes Write(const std::vector<SequenceRecord>& sequences) {
        DataFileWriter writer;
        writer.WriteStrings();
        WriteSequences(writer, sequences);
        return writer.Finish();
    }
    bool Load(const Bytes& bytes) { return LoadChunk(bytes, "SEQN", Sequence_LoadChunk); }

    // The same record field serves several track types: the loader puts it in spriteIndex for type
    // 1 and in objectIndex for type 14.
    static SeqChannelRecord Index(int32_t channel, int32_t index) {
        SeqChannelRecord c;
        c.channel = channel;
        c.index = index;
        return c;
    }
    static SeqTrackRecord Track(int32_t type, const char* name, std::vector<SeqKeyframeRecord> keyframes = {}) {
        SeqTrackRecord t;
        t.type = type;
        t.name = name;
        t.keyframes = std::move(keyframes);
        return t;
    }
};

// Every track layout once, with the sequence's own fields and event keyframes.
SequenceRecord FullRecord() {
    // The records built here are copied into s.tracks at the end, and sub-tracks into their group
    // before that, so each one must be complete before it is copied. The loader test checks these
    // values one by one, so a change here needs the matching change there.
    SequenceRecord s;
    s.name = "seq_intro";
    s.loopMode = 2;
    s.playbackSpeed = 24;
    s.playbackSpeedType = 1;
    s.length = 60;
    s.xOrigin = -3;
    s.yOrigin = 7;
    s.volume = 0.5f;
    // With a length of 60, the key at 59.9999 is close enough to snap to 60, while 59.9997 stays
    // where it is and 60.5 is kept past the end. The first two are written in the wrong order on
    // purpose: after loading, 59.9997 comes first. The stored length 9 is read as 0.
    s.messages = {{59.9999f, 9, false, false, {{0, {"boss", std::nullopt}, 1, std::nullopt}}},
                  {59.9997f, 0, false, true, {{1, {"late"}, 1, std::nullopt}}},
                  {60.5f, 0, false, false, {{0, {"after"}, 1, std::nullopt}}}};
    // One moment names a script that does not exist, the other has no name at all.
    s.moments = {{5, 0, false, false, {{0, {}, 1, "scr_missing"}}}, {6, 0, false, false, {{0, {}, 0, std::nullopt}}}};
    // None of these entries may survive loading: no script of these names is registered in the
    // test that uses them.
    s.events = {{3, "scr_missing"}, {-1, "x"}, {9, "y"}};

    SeqTrackRecord graphic;
    graphic.type = 1;
    graphic.name = "Position";
    graphic.subtype = 14;
    graphic.traits = 3;
    graphic.creation = 1;
    // With these tags loaded, the track reads as neither visible nor enabled.
    graphic.tags = {{1, 0}, {2, 0}, {3, 0}};
    // Two resources go in but one owned curve comes out: the entry called "Other" adds none.
    graphic.resources = {{"QXAnimCurve", {{"x", 0, 16, {{0, 0}, {1, 1}}}}}, {"Other", {}}};
    SeqChannelRecord sprite;
    sprite.channel = 0;
    sprite.index = 12;
    graphic.keyframes = {{0, 10, true, false, {sprite}}, {10, 5, false, true, {sprite}}};

    SeqTrackRecord real;
    real.type = 3;
    real.name = "rotation";
    real.interpolation = 1;
    SeqChannelRecord plain;
    plain.channel = 0;
    plain.real = 2.5f;
    SeqChannelRecord curved;
    curved.channel = 1;
    curved.real = 1;
    // This channel has both a curve index and an embedded curve, and the loader must keep the two
    // apart. The plain channel next to it has neither.
    curved.curveIndex = 4;
    curved.embeddedCurve = std::vector<CurveChannelRecord>{{"c", 0, 16, {{0, 0}, {1, 3}}}};
    real.keyframes = {{0, 1, false, false, {plain, curved}}};

    SeqTrackRecord colour;
    colour.type = 4;
    SeqChannelRecord c;
    c.colour = 0x80FF0000u;
    colour.keyframes = {{0, 1, false, false, {c}}};

    SeqTrackRecord text;
    text.type = 17;
    SeqChannelRecord t;
    t.text = "hello";
    // Deliberately neither 0 nor 1: the loader turns a wrap of 2 into 0.
    t.wrap = 2;
    t.alignment = 0x0102;
    t.font = 4;
    text.keyframes = {{0, 1, false, false, {t}}};

    SeqTrackRecord audio;
    audio.type = 2;
    SeqChannelRecord a;
    a.sound = 3;
    a.emitter = 1;
    a.mode = 2;
    audio.keyframes = {{0, 1, false, false, {a}}};

    SeqTrackRecord flags;
    flags.type = 5;
    SeqChannelRecord b;
    b.boolValue = true;
    SeqChannelRecord b2 = b;
    b2.channel = 0;
    b2.boolValue = false;
    flags.keyframes = {{0, 1, false, false, {b, b2}}};  // same channel twice: the later wins

    SeqTrackRecord strings;
    strings.type = 6;
    SeqChannelRecord sv;
    sv.text = "abc";
    strings.keyframes = {{0, 1, false, false, {sv}}};

    SeqTrackRecord group;
    group.type = 11;
    group.name = "group";
    SeqTrackRecord subA;
    subA.type = 14;
    subA.name = "A";
    // The inner braces make one default channel, which has to exist before the next line can set
    // its index.
    subA.keyframes = {{0, 1, false, false, {{}}}};
    subA.keyframes[0].channels[0].index = 7;
    SeqTrackRecord subB;
    subB.type = 18;
    subB.name = "B";
    group.subTracks = {subA, subB};

    // The last three types are written without keyframes, so the loader has to step over their
    // layouts correctly with nothing in them.
    SeqTrackRecord frames;
    frames.type = 13;
    SeqTrackRecord nested;
    nested.type = 7;
    SeqTrackRecord clip;
    clip.type = 8;
    // The order matters to the loader test, which expects it reversed: graphic is written first
    // and ends up as tracks[10], clip is written last and becomes tracks[0].
    s.tracks = {graphic, real, colour, text, audio, flags, strings, group, frames, nested, clip};
    return s;
}

// Loads the full record and compares it field by field with FullRecord.
TEST_F(SequenceChunkTest, LoaderBuildsSequencesTracksKeysAndEvents) {
    // Captures the debug console for the whole test. The last check wants it empty, so any message
    // from the loader fails the test even when the objects look right.
    ConsoleCapture debug{DebugConsole};
    // The second, default record shows that a sequence without a name loads with no name and still
    // gets the next index.
    ASSERT_TRUE(Load(Write({FullRecord(), SequenceRecord{}})));
    ASSERT_EQ(SequenceManager_SequenceCount(), 2);
    CSequence* s = SequenceManager_GetSequence(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(*s->name, "seq_intro");
    EXPECT_TRUE(s->fromDataFile);
    EXPECT_EQ(s->index, 0);
    EXPECT_EQ(s->loopMode, 2);
    EXPECT_EQ(s->playbackSpeed, 24);
    EXPECT_EQ(s->playbackSpeedType, 1);
    EXPECT_EQ(s->length, 60);
    EXPECT_EQ(s->xOrigin, -3);
    EXPECT_EQ(s->yOrigin, 7);
    EXPECT_EQ(s->volume, 0.5f);
    EXPECT_EQ(SequenceManager_GetSequence(1)->name, std::nullopt);
    EXPECT_EQ(SequenceManager_GetSequence(1)->index, 1);

    // Message keys near the end snap to it; lengths are 0.
    ASSERT_EQ(s->messageEvents->GetCount(), 3);
    EXPECT_EQ(s->messageEvents->keyframes[0]->frame, 59.9997f);
    EXPECT_TRUE(s->messageEvents->keyframes[0]->disabled);
    EXPECT_EQ(s->messageEvents->keyframes[1]->frame, 60);
    EXPECT_EQ(s->messageEvents->keyframes[1]->length, 0);
    EXPECT_EQ(s->messageEvents->keyframes[2]->frame, 60.5f);
    auto* boss = static_cast<CMessageEventKey*>(s->messageEvents->keyframes[1]->Find(0));
    ASSERT_EQ(boss->messages.size(), 2u);
    EXPECT_EQ(*boss->messages[0], "boss");
    EXPECT_EQ(boss->messages[1], std::nullopt);
    // Moments keep their script names until the game is prepared.
    ASSERT_EQ(s->moments->GetCount(), 2);
    EXPECT_EQ(*static_cast<CMomentEventKey*>(s->moments->keyframes[0]->First())->eventName, "scr_missing");
    EXPECT_EQ(static_cast<CMomentEventKey*>(s->moments->keyframes[1]->First())->eventName, std::nullopt);
    EXPECT_TRUE(s->eventScripts.empty());  // no such scripts

    // Tracks run from the last record to the first.
    const std::vector<CSequenceBaseTrack*> tracks = s->tracks.Items();
    // Eleven top-level tracks; A and B are counted under their group and not here.
    ASSERT_EQ(tracks.size(), 11u);
    std::vector<int32_t> types;
    for (const CSequenceBaseTrack* t : tracks) types.push_back(t->type);
    EXPECT_EQ(types, (std::vector<int32_t>{8, 7, 13, 11, 6, 5, 2, 17, 4, 3, 1}));
    // The list keeps its own tail pointer, which must agree with a walk from the head.
    EXPECT_EQ(s->tracks.last, tracks.back());

    const CSequenceBaseTrack* graphic = tracks[10];
    EXPECT_EQ(*graphic->name, "Position");
    EXPECT_EQ(graphic->subtype, 14);
    EXPECT_EQ(graphic->traits, 3);
    EXPECT_TRUE(graphic->creation);
    EXPECT_FALSE(SequenceTrack_IsVisible(graphic));
    EXPECT_FALSE(SequenceTrack_IsEnabled(graphic));
    ASSERT_EQ(graphic->ownedCurves.size(), 1u);
    EXPECT_EQ(graphic->ownedCurves[0]->index, 0);  // registered in the curve table
    EXPECT_EQ(AnimCurve_Get(0), graphic->ownedCurves[0]);
    ASSERT_EQ(graphic->store->GetCount(), 2);
    EXPECT_TRUE(graphic->store->keyframes[0]->stretch);
    EXPECT_TRUE(graphic->store->keyframes[1]->disabled);
    EXPECT_EQ(static_cast<CGraphicTrackKey*>(graphic->store->keyframes[1]->First())->spriteIndex, 12);

    auto* real = static_cast<CSequenceParameterTrack*>(tracks[9]);
    EXPECT_EQ(real->interpolation, 1);
    EXPECT_EQ(real->subtype, 0);  // the stored subtype, not the name's
    auto* plain = static_cast<CRealTrackKey*>(real->store->keyframes[0]->Find(0));
    auto* curved = static_cast<CRealTrackKey*>(real->store->keyframes[0]->Find(1));
    EXPECT_EQ(plain->value, 2.5f);
    EXPECT_FALSE(plain->HasCurve());
    EXPECT_EQ(curved->curveIndex, 4);
    ASSERT_NE(curved->embeddedCurve, nullptr);
    EXPECT_EQ(curved->embeddedCurve->index, -1);  // not in the table
    // The count is one because the graphic track's owned curve is registered, while the embedded
    // curve is held by its key alone.
    EXPECT_EQ(AnimCurve_Count(), 1);

    EXPECT_EQ(static_cast<CColorTrackKey*>(tracks[8]->store->keyframes[0]->First())->colour, 0x80FF0000u);
    auto* text = static_cast<CTextTrackKey*>(tracks[7]->store->keyframes[0]->First());
    EXPECT_EQ(*text->text, "hello");
    EXPECT_EQ(text->wrap, 0);  // only 1 is true
    EXPECT_EQ(text->alignment, 0x0102);
    EXPECT_EQ(text->fontIndex, 4);
    auto* audio = static_cast<CAudioTrackKey*>(tracks[6]->store->keyframes[0]->First());
    EXPECT_EQ(audio->soundIndex, 3);
    EXPECT_EQ(audio->emitterIndex, 1);
    EXPECT_EQ(audio->playbackMode, 2);
    // The two records for channel 0 collapse into one key, and the later false has replaced the
    // earlier true.
    ASSERT_EQ(tracks[5]->store->keyframes[0]->channels.size(), 1u);
    EXPECT_EQ(static_cast<CBoolTrackKey*>(tracks[5]->store->keyframes[0]->First())->value, 0);
    EXPECT_EQ(*static_cast<CStringTrackKey*>(tracks[4]->store->keyframes[0]->First())->value, "abc");

    const std::vector<CSequenceBaseTrack*> subs = tracks[3]->subTracks.Items();
    ASSERT_EQ(subs.size(), 2u);
    // Sub-tracks are reversed just as top-level tracks are, so B precedes A.
    EXPECT_EQ(*subs[0]->name, "B");
    EXPECT_EQ(*subs[1]->name, "A");
    EXPECT_EQ(subs[0]->parent, tracks[3]);
    EXPECT_EQ(static_cast<CInstanceTrackKey*>(subs[1]->store->keyframes[0]->First())->objectIndex, 7);
    // Group and clip mask tracks have no keyframe store, so code that walks the tracks must test
    // for null.
    EXPECT_EQ(tracks[3]->store, nullptr);
    EXPECT_EQ(tracks[0]->store, nullptr);
    EXPECT_EQ(static_cast<CSequenceClipMaskTrack*>(tracks[0])->mask, nullptr);
    EXPECT_EQ(debug.Text(), "");
}

// A link takes effect when a track is read, so it matters whether its target exists by then. Ids
// are given in record order: target gets first, early first + 1, late first + 2 and later first +
// 3. Early points back at target, which is already built, and its keys go there. Late points ahead
// at first + 3, which does not exist yet, so its keys land in its own store.
TEST_F(SequenceChunkTest, LinkedTracksFillTheStoreAtTheEndOfTheirChain) {
    // Track ids count records from here: target, linked-to-earlier, linked-to-later, later.
    const int32_t first = SequenceTrack_Create(1)->id + 1;
    SeqTrackRecord target = Track(1, "target");
    SeqTrackRecord early = Track(1, "early", {{0, 1, false, false, {Index(0, 5)}}});
    // Tag 0 carries the id of the track to link to.
    early.tags = {{0, static_cast<uint32_t>(first)}};
    SeqTrackRecord late = Track(1, "late", {{0, 1, false, false, {Index(0, 6)}}});
    late.tags = {{0, static_cast<uint32_t>(first + 3)}};
    SeqTrackRecord later = Track(1, "later");
    SequenceRecord s;
    s.tracks = {target, early, late, later};
    ASSERT_TRUE(Load(Write({s})));
    const auto tracks = SequenceManager_GetSequence(0)->tracks.Items();  // later, late, early, target
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(tracks[3]->store->GetCount(), 1);  // early's keys went to target
    EXPECT_EQ(tracks[2]->store->GetCount(), 0);
    // The count follows the link: early's own store is empty, yet it reports the one key held by
    // target.
    EXPECT_EQ(SequenceTrack_GetKeyframeCount(tracks[2]), 1);
    EXPECT_EQ(tracks[1]->store->GetCount(), 1);  // late kept its own keys ...
    EXPECT_EQ(SequenceTrack_GetKeyframeCount(tracks[1]), 0);  // ... which the link now hides
    EXPECT_EQ(SequenceTrack_GetLinkedTrack(tracks[1]), tracks[0]);
}

// A type 3 track stores an interpolation value and a keyframe count even with no keyframes. If the
// loader skipped either one, the next record would be read from the wrong place, and the second
// track's sprite index would not come out as 9.
TEST_F(SequenceChunkTest, EmptyRealBlockConsumesInterpolationAndCount) {
    SequenceRecord s;
    s.tracks = {Track(3, "r"), Track(1, "g", {{2, 1, false, false, {Index(0, 9)}}})};
    ASSERT_TRUE(Load(Write({s})));
    const auto tracks = SequenceManager_GetSequence(0)->tracks.Items();
    // Reversed again: tracks[1] is "r" and tracks[0] is "g".
    EXPECT_EQ(tracks[1]->store->GetCount(), 0);
    EXPECT_EQ(static_cast<CGraphicTrackKey*>(tracks[0]->store->keyframes[0]->First())->spriteIndex, 9);
}

// Follows script names through two stages: event entries are matched with scripts while loading,
// and become callable methods when the game is prepared.
TEST_F(SequenceChunkTest, EventEntriesBindScriptsWhenTheGameIsPrepared) {
    // Registered before loading, because the loader drops event entries whose script it cannot
    // find.
    RegisterBuiltins({{"scr_on_step", [](RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue*) {}, 0}});
    SequenceRecord s;
    // The name is valid in both entries, so the second is dropped for its -1 alone.
    s.events = {{3, "scr_on_step"}, {-1, "scr_on_step"}};
    s.moments = {{1, 0, false, false, {{0, {}, 1, "scr_on_step"}}}};
    ASSERT_TRUE(Load(Write({s})));
    CSequence* seq = SequenceManager_GetSequence(0);
    ASSERT_EQ(seq->eventScripts.size(), 1u);
    EXPECT_EQ(seq->eventScripts[0].first, 3);
    // Preparing turns the kept entry, number 3, into a method in event_step. An event with no
    // entry, such as event_create, reads as -1.
    ASSERT_TRUE(Sequence_PrepareAll());
    const RValue* step = ZMObjectBase_FindVarByName(seq, "event_step");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(RValue_Kind(step), VALUE_OBJECT);
    EXPECT_TRUE(ZMObjectBase_IsMethod(step->obj));
    EXPECT_EQ(RValue_ToReal(ZMObjectBase_FindVarByName(seq, "event_create")), -1);
    auto* moment = static_cast<CMomentEventKey*>(seq->moments->keyframes[0]->First());
    // Once a moment is bound, its name is cleared and the method sits in its "event" variable.
    EXPECT_EQ(moment->eventName, std::nullopt);
    EXPECT_TRUE(ZMObjectBase_IsMethod(ZMObjectBase_FindVarByName(moment, "event")->obj));
}

// Breaks one value at a time in a valid chunk and expects a refusal, one exact message and no
// sequences left behind.
TEST_F(SequenceChunkTest, DamagedChunksAreRefusedWithAMessage) {
    SequenceRecord base;
    base.name = "s";
    base.tracks = {Track(3, "r", {{0, 1, false, false, {SeqChannelRecord{}}}})};
    const Bytes good = Write({base});
    const size_t data = ChunkData(good, "SEQN");
    // The chunk data has the sequence count at +4 and the first record's offset at +8. That offset
    // counts from the start of the file, so it can index the bytes directly.
    const uint32_t record = GetU32(good, data + 8);
    const size_t trackAt = record + 32 + 4 + 4;  // header, 0 messages, track count

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. The
        // offsets they need are passed in, and each uses only some of them.
        void (*damage)(Bytes&, size_t data, size_t record, size_t track);
        const char* message;
    };
    // Within the track, the type's string offset is at 0 and the name's at 4, the tag count at 20,
    // the sub-track count at 28 and the keyframe count at 36. The first keyframe starts at 40,
    // with its channel count 16 bytes in. For the unknown type, the name's offset is copied over
    // the type's, so the type reads as the valid string "r". The short record ends at 34, before
    // the keyframe count. A change to the track layout moves these offsets.
    const Case cases[] = {
        {"sequence count beyond the chunk", [](Bytes& b, size_t d, size_t, size_t) { PutU32(b, d + 4, 1000); },
         "SEQN chunk: sequence count does not fit the chunk\n"},
        {"record offset beyond the file",
         [](Bytes& b, size_t d, size_t, size_t) { PutU32(b, d + 8, static_cast<uint32_t>(b.size())); },
         "SEQN chunk: sequence 0: record outside the chunk\n"},
        {"record offset in the file but before the chunk", [](Bytes& b, size_t d, size_t, size_t) { PutU32(b, d + 8, 8); },
         "SEQN chunk: sequence 0: record outside the chunk\n"},
        {"name offset beyond the file", [](Bytes& b, size_t, size_t r, size_t) { PutU32(b, r, 0xFFFFFF0u); },
         "SEQN chunk: sequence 0: string outside the file\n"},
        {"huge message count", [](Bytes& b, size_t, size_t r, size_t) { PutU32(b, r + 32, 0x7FFFFFFF); },
         "SEQN chunk: sequence 0: count does not fit the chunk\n"},
        {"negative track count", [](Bytes& b, size_t, size_t r, size_t) { PutU32(b, r + 36, 0xFFFFFFFF); },
         "SEQN chunk: sequence 0: negative count\n"},
        {"unknown track type", [](Bytes& b, size_t, size_t, size_t t) { PutU32(b, t, GetU32(b, t + 4)); },
         "SEQN chunk: sequence 0: unknown track type\n"},
        {"huge sub-track count", [](Bytes& b, size_t, size_t, size_t t) { PutU32(b, t + 28, 0x10000000); },
         "SEQN chunk: sequence 0: count does not fit the chunk\n"},
        {"huge tag count", [](Bytes& b, size_t, size_t, size_t t) { PutU32(b, t + 20, 0x10000000); },
         "SEQN chunk: sequence 0: count does not fit the chunk\n"},
        {"keyframe count beyond the file",
         [](Bytes& b, size_t, size_t, size_t t) { PutU32(b, t + 36, 0x1000000); },
         "SEQN chunk: sequence 0: count does not fit the chunk\n"},
        {"channel count beyond the file",
         [](Bytes& b, size_t, size_t, size_t t) { PutU32(b, t + 40 + 16, 0x1000000); },
         "SEQN chunk: sequence 0: count does not fit the chunk\n"},
        {"record cut short", [](Bytes& b, size_t, size_t, size_t t) { b.resize(t + 34); },
         "SEQN chunk: sequence 0: record runs past the end of its chunk\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row, so that damage does not add up.
        Bytes bytes = good;
        c.damage(bytes, data, record, trackAt);
        ConsoleCapture debug{DebugConsole};
        const size_t at = ChunkData(bytes, "SEQN");
        // The chunk's length is stored in the four bytes before its data. After the shortened row
        // that number is larger than what is left, so it is capped at the bytes remaining;
        // otherwise the loader would be told of memory past the end of the vector.
        const uint32_t length = std::min<uint32_t>(GetU32(bytes, at - 4), static_cast<uint32_t>(bytes.size() - at));
        EXPECT_FALSE(Sequence_LoadChunk(bytes.data() + at, length, bytes.data(), bytes.size()));
        EXPECT_EQ(debug.Text(), c.message);
        // A refused chunk must not leave a partly loaded sequence in the manager.
        EXPECT_EQ(SequenceManager_SequenceCount(), 0);
    }
}

// Seventy wrappings around one track make 71 levels, which the loader must refuse with a message.
TEST_F(SequenceChunkTest, DeeplyNestedTracksAreRefused) {
    SeqTrackRecord track = Track(11, "g");
    for (int i = 0; i < 70; ++i) {
        SeqTrackRecord outer = Track(11, "g");
        // The track built so far is copied into the new outer one, which then takes its place, so
        // the nesting grows outwards.
        outer.subTracks = {track};
        track = outer;
    }
    SequenceRecord s;
    s.tracks = {track};
    ConsoleCapture debug{DebugConsole};
    EXPECT_FALSE(Load(Write({s})));
    EXPECT_EQ(debug.Text(), "SEQN chunk: sequence 0: tracks nested too deeply\n");
}

// After installing, the general asset lookup must know sequences in both directions, from name to
// index and from index to name.
TEST_F(SequenceChunkTest, InstallRegistersTheLoaderAndTheSequencesAreFoundByName) {
    Sequence_Install();
    ASSERT_TRUE(Load(Write({FullRecord()})));
    // Starts at -1 so that a kind left unset by the lookup cannot pass for a match.
    int32_t kind = -1;
    EXPECT_EQ(Asset_FindByName("seq_intro", &kind), 0);
    EXPECT_EQ(kind, ASSET_SEQUENCE);
    EXPECT_STREQ(Asset_GetName(0, ASSET_SEQUENCE), "seq_intro");
    // Only index 0 exists, so 3 is out of range and yields null instead of a name.
    EXPECT_EQ(Asset_GetName(3, ASSET_SEQUENCE), nullptr);
}

}  // namespace
