// The ACRV chunk: curves written by the data file writer and read by the
// loader, through the chunk dispatch of a main pass, and damaged chunks.
#include "engine/core/console.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/sequence/sequence_install.h"
#include "tests/sequence/chunk_bytes.h"
#include "tests/sequence/curve_fixture.h"
#include "tests/sequence/seam_guard.h"
#include "tools/datafile/anim_curve_chunk.h"
#include "tools/datafile/datafile.h"
#include "engine/value/gc.h"

namespace {

// The guard is a member, so it is built before SetUp and destroyed after TearDown, and spans
// everything a test installs.
class AnimCurveChunkTest : public CurveTest {
protected:
    void TearDown() override {
        // The data file state is reset before the base fixture takes down its own part.
        DataFile_ResetState();
        CurveTest::TearDown();
    }
    SequenceSeamGuard m_seams;
};

// Builds a file of three curves: one with a plain and a handled channel, one where neither curve
// nor channel has a name and the channel has no points, and one without channels. A point lists
// posx, value, inX, inY, outX, outY; fields left out are 0.
Bytes CurveFile() {
    datafile::DataFileWriter writer;
    writer.WriteStrings();
    datafile::AnimCurveRecord fade{"ac_fade",
                                   {{"alpha", 0, 16, {{0, 1}, {1, 0}}},
                                    {"scale", 2, 8, {{0, 0, 0, 0, 0.25f, 0.5f}, {1, 2, -0.25f, -0.5f, 0, 0}}}}};
    datafile::AnimCurveRecord bare{std::nullopt, {{std::nullopt, 1, 4, {}}}};
    datafile::AnimCurveRecord empty{"ac_empty", {}};
    datafile::WriteAnimCurves(writer, {fade, bare, empty});
    return writer.Finish();
}

TEST_F(AnimCurveChunkTest, LoaderBuildsCurvesChannelsAndPoints) {
    ASSERT_TRUE(LoadChunk(CurveFile(), "ACRV", AnimCurve_LoadChunk));
    ASSERT_EQ(AnimCurve_Count(), 3);
    const CAnimCurve* fade = AnimCurve_Get(0);
    EXPECT_EQ(*fade->name, "ac_fade");
    EXPECT_TRUE(fade->fromDataFile);
    EXPECT_EQ(fade->index, 0);
    ASSERT_EQ(fade->channels.size(), 2u);
    const CAnimCurveChannel* alpha = fade->channels[0];
    EXPECT_EQ(*alpha->name, "alpha");
    EXPECT_EQ(alpha->type, 0);
    EXPECT_EQ(alpha->iterations, 16);
    ASSERT_EQ(alpha->points.size(), 2u);
    EXPECT_EQ(alpha->points[1]->posx, 1);
    CAnimCurveChannel* scale = fade->channels[1];
    EXPECT_EQ(scale->type, 2);
    EXPECT_EQ(scale->iterations, 8);
    const CCurvePoint* start = scale->points[0];
    const CCurvePoint* end = scale->points[1];
    EXPECT_EQ(start->outX, 0.25f);
    EXPECT_EQ(start->outY, 0.5f);
    EXPECT_EQ(end->value, 2);
    EXPECT_EQ(end->inX, -0.25f);
    EXPECT_EQ(end->inY, -0.5f);
    // With handles as offsets from their points, the control points are 0,0, 0.25,0.5, 0.75,1.5
    // and 1,2. All lie on value = 2 * posx, so the middle is 1. The tolerance is wider than for
    // the plain channel, which gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(AnimCurveChannel_Evaluate(scale, 0.5f), 1, 1e-4f);
    EXPECT_NEAR(AnimCurveChannel_Evaluate(fade->channels[0], 0.25f), 0.75f, 1e-6f);

    const CAnimCurve* bare = AnimCurve_Get(1);
    EXPECT_FALSE(bare->name.has_value());
    ASSERT_EQ(bare->channels.size(), 1u);
    EXPECT_FALSE(bare->channels[0]->name.has_value());
    EXPECT_EQ(bare->channels[0]->type, 1);
    EXPECT_TRUE(AnimCurve_Get(2)->channels.empty());
    // Index 2 shows that the nameless curve before it still takes a slot.
    EXPECT_EQ(AnimCurve_FindByName("ac_empty"), 2);
}

TEST_F(AnimCurveChunkTest, MainPassHandsTheChunkToTheLoaderAndStartsFromAnEmptyTable) {
    Sequence_Install();
    AnimCurve_New();  // left from an earlier game: dropped by the new pass
    const Bytes bytes = CurveFile();
    DataFile_UseImage(bytes.data(), bytes.size());
    ASSERT_TRUE(DataFile_MainPass()) << DataFile_Error();
    // Three and not four: the curve made before the pass must not be counted.
    EXPECT_EQ(AnimCurve_Count(), 3);
    EXPECT_EQ(AnimCurve_FindByName("ac_fade"), 0);
}

// Loading and then freeing the curves leaves nothing behind: the second
// round ends with exactly as many collector objects as the first.
TEST_F(AnimCurveChunkTest, LoadingAndFreeingTwiceLeavesNoObjectsBehind) {
    Sequence_Install();
    const Bytes bytes = CurveFile();
    int32_t live[2] = {0, 0};
    for (int32_t& count : live) {
        DataFile_UseImage(bytes.data(), bytes.size());
        ASSERT_TRUE(DataFile_MainPass()) << DataFile_Error();
        ASSERT_EQ(AnimCurve_Count(), 3);
        // The asset reset hooks are run by hand before the file is freed, and the collection comes
        // before the count so that unreachable objects are not counted.
        DataFile_HookLists().resetAssets.Run();
        DataFile_Free();
        EXPECT_EQ(AnimCurve_Count(), 0);
        GC_CollectAll();
        count = GC_LiveCount();
    }
    // The rounds are compared with each other rather than with zero, which allows for objects that
    // exist regardless of the curves.
    EXPECT_EQ(live[1], live[0]);
}

TEST_F(AnimCurveChunkTest, DamagedChunksAreRefusedWithAMessageAndLeaveNoCurves) {
    const Bytes good = CurveFile();
    const size_t at = ChunkData(good, "ACRV");
    // After the count at + 4 come the record offsets from + 8 on, counted from the start of the
    // file. In a curve record the name offset is at 0, the channel count at 8 and the first
    // channel at 12; a channel's point count is 12 bytes into it.
    const uint32_t fade = GetU32(good, at + 8);
    const uint32_t firstChannel = fade + 12;
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
    };
    // The large counts also cover overflow: 0x40000000 times 4 bytes and 0x20000000 times 8 bytes
    // are both 2^32, which is 0 in 32 bits. The offset at + 16 belongs to the third curve, so two
    // good ones come before the damage.
    const Case cases[] = {
        {"curve count beyond the chunk", at + 4, 1000000},
        {"record offset beyond the file", at + 12, uint32_t(good.size() - 4)},
        {"record offset 0", at + 16, 0},
        {"curve name beyond the file", fade, 0xFFFFFF00u},
        {"channel count beyond the file", fade + 8, 0x40000000u},
        {"channel name beyond the file", firstChannel, uint32_t(good.size())},
        {"point count beyond the file", firstChannel + 12, 0x20000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        PutU32(bytes, c.offset, c.value);
        ConsoleCapture debug{DebugConsole};
        EXPECT_FALSE(LoadChunk(bytes, "ACRV", AnimCurve_LoadChunk));
        EXPECT_NE(debug.Text().find("ACRV chunk: curve"), std::string::npos) << debug.Text();
        // A failure part way through must also drop the curves that were read before it.
        EXPECT_EQ(AnimCurve_Count(), 0);
    }
    // A chunk too short for its count, and a name without its end in the file.
    ConsoleCapture debug{DebugConsole};
    Bytes cut = good;
    // The word before the chunk data is its length; 4 ends the chunk just before the curve count.
    PutU32(cut, at - 4, 4);
    EXPECT_FALSE(LoadChunk(cut, "ACRV", AnimCurve_LoadChunk));
    Bytes open = good;
    // The name now starts on the last byte of the file, inside the bounds, but no zero follows to
    // end it.
    open.back() = 'x';
    PutU32(open, fade, uint32_t(open.size() - 1));
    EXPECT_FALSE(LoadChunk(open, "ACRV", AnimCurve_LoadChunk));
}

TEST_F(AnimCurveChunkTest, DamagedChunkFailsTheMainPassNamingTheChunk) {
    Sequence_Install();
    Bytes bytes = CurveFile();
    PutU32(bytes, ChunkData(bytes, "ACRV") + 4, 1000000);
    ConsoleCapture debug{DebugConsole};
    DataFile_UseImage(bytes.data(), bytes.size());
    EXPECT_FALSE(DataFile_MainPass());
    // The loader's failure has to reach the caller as an error text that says which chunk was at
    // fault.
    EXPECT_NE(std::string(DataFile_Error()).find("ACRV"), std::string::npos) << DataFile_Error();
}

}  // namespace
