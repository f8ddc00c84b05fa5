// Timelines: moments kept in step order, the look-ups the timeline pass
// uses, the timeline table, the TMLN chunk read through the loader and the
// main pass (and damaged chunks), PrepareGame, and the timeline_* builtins.
#include <gtest/gtest.h>

#include "engine/assets/asset_lookup.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/object.h"
#include "engine/sequence/sequence_install.h"
#include "engine/sequence/sequence_state.h"
#include "engine/sequence/timeline.h"
#include "tests/sequence/chunk_bytes.h"
#include "tests/sequence/seam_guard.h"
#include "tests/support/builtin_call.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/timeline_chunk.h"

namespace {

class TimelineTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // Registers the timeline builtins alone. The test that needs the rest of the sequence code
        // calls Sequence_Install itself.
        TimeLine_RegisterBuiltins();
    }
    void TearDown() override {
        Sequence_ResetState();
        DataFile_ResetState();
        Function_FreeTable();
        ValueTest::TearDown();
    }
    // Lists the steps in the order they are stored and does no sorting, so a test comparing the
    // result checks the timeline's own order.
    static std::vector<int32_t> Times(const CTimeLine* timeline) {
        std::vector<int32_t> out;
        for (int32_t m = 0; m < timeline->GetCount(); ++m) out.push_back(timeline->GetMomentTime(m));
        return out;
    }
    // Uses the same moment indices as Times, so the two lists can be compared position by position
    // to see that a step kept its action.
    static std::vector<int32_t> Scripts(const CTimeLine* timeline) {
        std::vector<int32_t> out;
        for (int32_t m = 0; m < timeline->GetCount(); ++m) out.push_back(timeline->GetAction(m)->script);
        return out;
    }
    static CValue Ref(int32_t index) {
        CValue v;
        // RValue_InitInt64 marks the value as an integer, so the kind has to be changed to
        // VALUE_REF afterwards. The 64-bit payload holds both the asset type and the index.
        RValue_InitInt64(v.raw(), Ref_Make(0x1000008, index));
        v.raw()->kind = VALUE_REF;
        return v;
    }
    // Reads the number field as it is, without converting, so it suits results that are plain
    // numbers and not references.
    static double Real(const CValue& v) { return v.raw()->real; }
    SequenceSeamGuard m_seams;
};

TEST_F(TimelineTest, MomentsStayInStepOrder) {
    CTimeLine timeline;
    // The steps are added out of order, and each insertion has to move the step and its script
    // together. The second moment at 10 is dropped, so script 1 stays there and 4 appears nowhere.
    timeline.AddMoment(10, 1);
    timeline.AddMoment(5, 2);
    timeline.AddMoment(20, 3);
    timeline.AddMoment(10, 4);  // the step has a moment: nothing changes
    EXPECT_EQ(Times(&timeline), (std::vector<int32_t>{5, 10, 20}));
    EXPECT_EQ(Scripts(&timeline), (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(timeline.FindMoment(10), 1);
    EXPECT_EQ(timeline.FindMoment(11), -1);
    // With three moments, index 3 is out of range and gives 0, which is also a valid step. Callers
    // have to compare with GetCount to tell the two apart; GetAction answers null instead.
    EXPECT_EQ(timeline.GetMomentTime(3), 0);
    EXPECT_EQ(timeline.GetAction(-1), nullptr);
    // Removing takes the moment and its action away; the others keep theirs.
    timeline.RemoveMoment(10);
    EXPECT_EQ(Times(&timeline), (std::vector<int32_t>{5, 20}));
    EXPECT_EQ(Scripts(&timeline), (std::vector<int32_t>{2, 3}));
    // No moment exists at 7, so this removal must leave both others alone.
    timeline.RemoveMoment(7);
    EXPECT_EQ(timeline.GetCount(), 2);
    timeline.RemoveMoment(20);
    EXPECT_EQ(Times(&timeline), (std::vector<int32_t>{5}));
    timeline.Clear();
    EXPECT_EQ(timeline.GetCount(), 0);
}

TEST_F(TimelineTest, MomentLookUpsByPosition) {
    CTimeLine timeline;
    for (int32_t step : {0, 5, 10, 20}) timeline.AddMoment(step, 0);
    struct Case {
        double position;
        int32_t first, last;
    };
    // The first number is the index of the first moment at or after the position, or the count if
    // there is none. The second is the last moment at or before it, or -1. For 9.99 these are 2
    // (step 10) and 1 (step 5), so the position is not rounded. They are equal when a moment lies
    // exactly on the position, as with 5.
    const Case cases[] = {
        {-1, 0, -1}, {0, 0, 0}, {0.5, 1, 0}, {5, 1, 1}, {9.99, 2, 1}, {20, 3, 3}, {20.5, 4, 3}, {1e9, 4, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeline.FirstMomentFrom(c.position), c.first) << c.position;
        EXPECT_EQ(timeline.LastMomentUpTo(c.position), c.last) << c.position;
    }
    // Without moments the results are 0, which equals the count, and -1, so a loop from first to
    // last does nothing.
    CTimeLine empty;
    EXPECT_EQ(empty.FirstMomentFrom(3), 0);
    EXPECT_EQ(empty.LastMomentUpTo(3), -1);
}

TEST_F(TimelineTest, TableAddsNamesAndDeletesWithRenumbering) {
    EXPECT_EQ(TimeLine_Add(), 0);
    EXPECT_EQ(TimeLine_Add(), 1);
    EXPECT_STREQ(TimeLine_GetName(0), "__newtimeline0");
    EXPECT_STREQ(TimeLine_GetName(1), "__newtimeline1");
    TimeLine_Get(1)->AddMoment(3, 0);
    EXPECT_EQ(TimeLine_FindByName("__newtimeline1"), 1);
    // Deleting shifts the later timelines down and leaves an empty slot at the end. An index held
    // for timeline 1 has to become 0, and index 1 then names nothing.
    EXPECT_TRUE(TimeLine_Delete(0));
    // The later timeline moves down with its name; the slot count stays.
    EXPECT_EQ(TimeLine_Count(), 2);
    EXPECT_EQ(TimeLine_CountLive(), 1);
    EXPECT_STREQ(TimeLine_GetName(0), "__newtimeline1");
    EXPECT_EQ(TimeLine_Get(0)->GetCount(), 1);
    EXPECT_FALSE(TimeLine_Exists(1));
    EXPECT_STREQ(TimeLine_GetName(1), "<undefined>");
    EXPECT_STREQ(TimeLine_GetName(-1), "<undefined>");
    // Slot 1 is inside the table but empty, and 7 is outside it. Both are refused in the same way.
    EXPECT_FALSE(TimeLine_Delete(1));
    EXPECT_FALSE(TimeLine_Delete(7));
    EXPECT_EQ(TimeLine_Add(), 2);  // appended after the empty slot
    EXPECT_EQ(TimeLine_FindByName("__newtimeline0"), -1);
}

TEST_F(TimelineTest, BuiltinsEditAndAnswer) {
    const CValue first = CallBuiltinByName("timeline_add", {});
    ASSERT_EQ(RValue_Kind(first.raw()), VALUE_REF);
    EXPECT_EQ(first.raw()->v64, Ref_Make(0x1000008, 0));
    EXPECT_EQ(Ref_Index(CallBuiltinByName("timeline_add", {}).raw()->v64), 1);
    EXPECT_STREQ(RValue_GetStringOrNull(CallBuiltinByName("timeline_get_name", {first}).raw()), "__newtimeline0");
    // The fourth call repeats step 10 and changes nothing, so the size checked below is 3, not 4.
    for (double step : {10.0, 5.0, 20.0, 10.0}) CallBuiltinByName("timeline_moment_add_script", {first, step, 7.0});
    EXPECT_EQ(Times(TimeLine_Get(0)), (std::vector<int32_t>{5, 10, 20}));
    EXPECT_EQ(Real(CallBuiltinByName("timeline_size", {first})), 3);
    EXPECT_EQ(Real(CallBuiltinByName("timeline_max_moment", {first})), 20);
    CallBuiltinByName("timeline_moment_clear", {first, 10.0});
    EXPECT_EQ(Real(CallBuiltinByName("timeline_size", {first})), 2);
    CallBuiltinByName("timeline_moment_clear", {first, 11.0});
    EXPECT_EQ(Real(CallBuiltinByName("timeline_size", {first})), 2);
    CallBuiltinByName("timeline_moment_clear", {first, 20.0});
    // The greatest step falls from 20 to 5 because 10 was cleared earlier.
    EXPECT_EQ(Real(CallBuiltinByName("timeline_max_moment", {first})), 5);
    CallBuiltinByName("timeline_clear", {0.0});  // a plain index works as well
    EXPECT_EQ(Real(CallBuiltinByName("timeline_size", {first})), 0);
    // An existing timeline without moments gives 0, while a missing one gives -1 further down. A 0
    // may therefore also mean a single moment at step 0.
    EXPECT_EQ(Real(CallBuiltinByName("timeline_max_moment", {first})), 0);
    EXPECT_EQ(Real(CallBuiltinByName("timeline_exists", {first})), 1);
    EXPECT_EQ(Real(CallBuiltinByName("timeline_exists", {5.0})), 0);
    // Missing timelines: -1 for size and max moment, nothing else happens.
    EXPECT_EQ(Real(CallBuiltinByName("timeline_size", {5.0})), -1);
    EXPECT_EQ(Real(CallBuiltinByName("timeline_max_moment", {5.0})), -1);
    CallBuiltinByName("timeline_moment_add_script", {5.0, 1.0, 7.0});
    CallBuiltinByName("timeline_moment_clear", {5.0, 1.0});
    CallBuiltinByName("timeline_clear", {5.0});
    EXPECT_FALSE(ErrorOccurred()) << LastError();
    // The second timeline moves into slot 0, so the reference kept in first now names
    // __newtimeline1, and a reference to index 1 names nothing.
    EXPECT_EQ(Real(CallBuiltinByName("timeline_delete", {first})), 1);
    EXPECT_EQ(Real(CallBuiltinByName("timeline_exists", {Ref(1)})), 0);
    EXPECT_STREQ(RValue_GetStringOrNull(CallBuiltinByName("timeline_get_name", {Ref(1)}).raw()), "<undefined>");
    EXPECT_STREQ(RValue_GetStringOrNull(CallBuiltinByName("timeline_get_name", {first}).raw()), "__newtimeline1");
}

TEST_F(TimelineTest, BuiltinMessages) {
    // Declared outside the lambda so that the value returned by timeline_delete can be checked
    // along with the reported message.
    CValue result;
    EXPECT_EQ(ReportOf([&] { result = CallBuiltinByName("timeline_delete", {3.0}); }),
              "Trying to delete non-existing timeline.");
    EXPECT_EQ(Real(result), 0);
    ConsoleCapture debug{DebugConsole};
    // Timeline 0 does not exist here. The call prints its notice, and the count below shows that
    // it creates no timeline.
    CallBuiltinByName("timeline_moment_add", {0.0, 1.0, 2.0});
    EXPECT_EQ(debug.Text(), "timeline_moment_add :: deprecated function\n");
    EXPECT_EQ(TimeLine_Count(), 0);
    // A reference of another kind is refused by the argument reader.
    CValue sprite;
    // Uses an asset type other than the 0x1000008 of timelines.
    RValue_InitInt64(sprite.raw(), Ref_Make(0x1000001, 0));
    sprite.raw()->kind = VALUE_REF;
    // Makes index 0 a real timeline, so the refusal has to come from the reference's type and not
    // from a missing timeline.
    TimeLine_Add();
    EXPECT_NE(ReportOf([&] { CallBuiltinByName("timeline_size", {sprite}); }).find("incorrect type"),
              std::string::npos);
}

// Covers three kinds of table entry: a named timeline with moments out of step order, an empty
// slot, and a timeline with neither name nor moments. The code index goes with its step: 0 has 2,
// 15 has 3 and 30 has 4.
Bytes TimelineFile() {
    datafile::DataFileWriter writer;
    writer.WriteStrings();
    datafile::TimelineRecord intro{"tl_intro", {{30, 4}, {0, 2}, {15, 3}}};
    datafile::TimelineRecord unnamed{std::nullopt, {}};
    datafile::WriteTimelines(writer, {intro, std::nullopt, unnamed});
    return writer.Finish();
}

TEST_F(TimelineTest, LoaderReadsTimelinesAndTheirMomentCode) {
    TimeLine_Add();  // replaced by the load
    ASSERT_TRUE(LoadChunk(TimelineFile(), "TMLN", TimeLine_LoadChunk));
    // Three slots and not four, so the timeline added beforehand is gone. The empty slot counts
    // here but not among the live ones.
    EXPECT_EQ(TimeLine_Count(), 3);
    EXPECT_EQ(TimeLine_CountLive(), 2);
    EXPECT_EQ(TimeLine_FindByName("tl_intro"), 0);
    EXPECT_FALSE(TimeLine_Exists(1));
    // An existing timeline without a name gives an empty string, unlike an empty slot, which gives
    // "<undefined>".
    EXPECT_STREQ(TimeLine_GetName(2), "");
    const CTimeLine* intro = TimeLine_Get(0);
    EXPECT_EQ(Times(intro), (std::vector<int32_t>{0, 15, 30}));
    std::vector<int32_t> codes;
    for (int32_t m = 0; m < intro->GetCount(); ++m) {
        // Checked before the next line reads the code index through the pointer. Moments from a
        // data file carry an event, where those added by script carry a script number.
        ASSERT_NE(intro->GetAction(m)->event, nullptr);
        codes.push_back(intro->GetAction(m)->event->m_codeIndex);
    }
    EXPECT_EQ(codes, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(TimeLine_Get(2)->GetCount(), 0);
}

TEST_F(TimelineTest, MainPassLoadsTheChunkPrepareKeepsTheContextAndLookupsFindIt) {
    Sequence_Install();
    const Bytes bytes = TimelineFile();
    // Receives a pointer and a size. The second pass further down runs without another call to
    // this, so bytes has to stay alive until the end of the test.
    DataFile_UseImage(bytes.data(), bytes.size());
    ASSERT_TRUE(DataFile_MainPass()) << DataFile_Error();
    EXPECT_EQ(TimeLine_FindByName("tl_intro"), 0);
    // TimeLine_Prepare must leave the event context as it found it, so the object and type are
    // compared with this copy.
    const EventContext before = Event_GetContext();
    EXPECT_TRUE(TimeLine_Prepare());
    EXPECT_EQ(Event_GetContext().object, before.object);
    EXPECT_EQ(Event_GetContext().type, before.type);
    // The look-up returns the index and writes the asset kind through the pointer; -1 shows
    // whether it was written.
    int32_t kind = -1;
    EXPECT_EQ(Asset_FindByName("tl_intro", &kind), 0);
    EXPECT_EQ(kind, ASSET_TIMELINE);
    EXPECT_STREQ(Asset_GetName(0, ASSET_TIMELINE), "tl_intro");
    // The general asset look-up gives null for the empty slot, whereas TimeLine_GetName gives a
    // placeholder text.
    EXPECT_EQ(Asset_GetName(1, ASSET_TIMELINE), nullptr);
    EXPECT_STREQ(Sequence_Provider().TimelineName(0), "tl_intro");
    // A second pass starts from an empty table.
    TimeLine_Add();
    TimeLine_Add();
    TimeLine_Add();
    TimeLine_Add();
    ASSERT_TRUE(DataFile_MainPass()) << DataFile_Error();
    EXPECT_EQ(TimeLine_Count(), 3);
}

TEST_F(TimelineTest, DamagedChunksAreRefusedWithAMessageAndKeepTheTable) {
    const Bytes good = TimelineFile();
    // The chunk data starts with the timeline count, followed by the offsets of the records, so
    // the first record's offset is at +4.
    const size_t at = ChunkData(good, "TMLN");
    const uint32_t record = GetU32(good, at + 4);
    // A record holds the name offset at +0, the moment count at +4, and then 8 bytes per moment:
    // the step and the offset of its action list. The first list offset is therefore at +12.
    const uint32_t list = GetU32(good, record + 12);  // the first moment's action list
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
    };
    // Each row changes one 32-bit field. An offset of the file size minus 4 still points into the
    // file, but just 4 bytes are left there, so testing the start of a structure is not enough.
    // With 8 bytes per moment, a count of 0x10000000 makes 0x80000000 bytes, which no longer fits
    // a signed 32-bit size.
    const Case cases[] = {
        {"timeline count beyond the chunk", at, 1000000},
        {"record beyond the file", at + 4, uint32_t(good.size() - 4)},
        {"name beyond the file", record, 0xFFFFFF00u},
        {"moment count beyond the file", record + 4, 0x10000000u},
        {"action list beyond the file", record + 12, uint32_t(good.size() - 4)},
        {"action list at 0", record + 12, 0},
        {"code entry beyond the file", list + 4, uint32_t(good.size() - 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with exactly one timeline. The file describes three, so a count of 1
        // afterwards shows that the refused load neither emptied nor partly filled the table.
        Sequence_ResetState();
        TimeLine_Add();
        // Works on a fresh copy, so damage from one case does not carry over to the next.
        Bytes bytes = good;
        PutU32(bytes, c.offset, c.value);
        // Created inside the loop, so the text checked below was printed during this case.
        ConsoleCapture debug{DebugConsole};
        EXPECT_FALSE(LoadChunk(bytes, "TMLN", TimeLine_LoadChunk));
        EXPECT_NE(debug.Text().find("TMLN chunk: timeline"), std::string::npos) << debug.Text();
        EXPECT_EQ(TimeLine_Count(), 1);  // the table is left as it was
    }
}

}  // namespace
