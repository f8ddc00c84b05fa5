// Frame profiler: the call tree over many frames, time accounting without the
// profiler's own cost, the report and its file, and the debugger data block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/code/function_table.h"
#include "engine/core/debug_provider.h"
#include "engine/core/process.h"
#include "engine/debug/debug_bytes.h"
#include "engine/debug/debug_state.h"
#include "engine/debug/debugger.h"
#include "engine/debug/profiler.h"
#include "engine/memory/profiler_hooks.h"
#include "tests/support/file_area_fixture.h"

namespace {

int64_t g_now = 0;
int64_t g_tickPerRead = 0;  // added on every clock read (the profiler's own cost)
int64_t ScriptedClock() {
    g_now += g_tickPerRead;
    return g_now;
}

void NoBuiltin(RValue*, ZMObjectBase*, ZMObjectBase*, int32_t, RValue*) {}

class ProfilerTest : public FileAreaTest {
protected:
    void SetUp() override {
        FileAreaTest::SetUp();
        g_now = 1000;
        g_tickPerRead = 0;
        Profiler_SetClock(ScriptedClock);
        Function_FreeTable();
        RegisterBuiltins({
            {"draw_text", NoBuiltin, 3},  // index 0
            {"string", NoBuiltin, 1},  // index 1
        });
    }
    void TearDown() override {
        Debug_ResetState();
        Function_FreeTable();
        FileAreaTest::TearDown();
    }

    static void Marker(int32_t kind, int32_t id, int64_t us) {
        Profiler_BeginMarker(kind, id);
        g_now += us;
        Profiler_EndMarker();
    }
    // One frame: a step of 600 µs in which code 3 runs builtin 0 (100 µs) and
    // code 4 runs builtin 0 (50 µs) and builtin 1 (20 µs); the frame lasts
    // 1000 µs.
    static void Frame() {
        Profiler_FrameStart();
        const int64_t start = g_now;
        Profiler_StepStart();
        Profiler_BeginMarker(PROFILE_KIND_CODE, 3);
        Marker(PROFILE_KIND_BUILTIN, 0, 100);
        g_now += 10;
        Profiler_EndMarker();
        Profiler_BeginMarker(PROFILE_KIND_CODE, 4);
        Marker(PROFILE_KIND_BUILTIN, 0, 50);
        Marker(PROFILE_KIND_BUILTIN, 1, 20);
        Profiler_EndMarker();
        g_now = start + 600;
        Profiler_StepEnd();
        g_now = start + 1000;
        Profiler_FrameEnd();
    }
    static const ProfileNode* FindNode(int32_t parent, int32_t kind, int32_t id) {
        const uint32_t key = static_cast<uint32_t>(kind) << 28 | static_cast<uint32_t>(id);
        for (int32_t c = Profiler_Node(parent)->firstChild; c >= 0; c = Profiler_Node(c)->nextSibling) {
            if (Profiler_Node(c)->key == key) return Profiler_Node(c);
        }
        return nullptr;
    }
    static int32_t IndexOf(const ProfileNode* node) { return static_cast<int32_t>(node - Profiler_Node(0)); }
};

TEST_F(ProfilerTest, HundredFramesCountCallsAndTimesPerParent) {
    Profiler_Init(nullptr, 0, false);
    Profiler_SetEnabled(true);
    for (int i = 0; i < 100; ++i) Frame();

    EXPECT_EQ(Profiler_FrameCount(), 100);
    EXPECT_EQ(Profiler_TotalFrameTime(), 100u * 1000u);
    EXPECT_EQ(Profiler_TotalStepTime(), 100u * 600u);
    const ProfileNode* step = FindNode(0, PROFILE_KIND_ENGINE, PROFILE_SECTION_DO_A_STEP);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->calls, 100u);
    EXPECT_EQ(step->total, 100u * 600u);
    const ProfileNode* code3 = FindNode(IndexOf(step), PROFILE_KIND_CODE, 3);
    const ProfileNode* code4 = FindNode(IndexOf(step), PROFILE_KIND_CODE, 4);
    ASSERT_TRUE(code3 && code4);
    EXPECT_EQ(code3->total, 100u * 110u);
    EXPECT_EQ(code4->total, 100u * 70u);
    // The same builtin under two code objects: one node under each.
    const ProfileNode* under3 = FindNode(IndexOf(code3), PROFILE_KIND_BUILTIN, 0);
    const ProfileNode* under4 = FindNode(IndexOf(code4), PROFILE_KIND_BUILTIN, 0);
    ASSERT_TRUE(under3 && under4);
    EXPECT_NE(under3, under4);
    EXPECT_EQ(under3->calls, 100u);
    EXPECT_EQ(under3->total, 100u * 100u);
    EXPECT_EQ(under4->total, 100u * 50u);
    // Root, step, two codes, three builtin nodes: nothing added after frame 1.
    EXPECT_EQ(Profiler_NodeCount(), 7);

    // ... and one report row with the summed figures.
    const std::string report = Profiler_Report();
    EXPECT_NE(report.find("draw_text                                          0.150        0.075        2.000\n"),
              std::string::npos) << report;
    EXPECT_NE(report.find("string                                             0.020        0.020        1.000\n"),
              std::string::npos) << report;
}

TEST_F(ProfilerTest, ReportLayoutAndRowOrder) {
    Process_State().gameFilePath = "/games/x/data.win";
    Profiler_Init(nullptr, 0, false);
    Profiler_SetEnabled(true);
    Frame();
    Frame();
    const std::string expected =
        "/games/x/data.win (Linux)\n\n"
        "Frame Count:                   2\n"
        "Frame total ms:                2\n"
        "Average frame time(ms):        1.00\n"
        "Average step time(ms):         0.60\n"
        "\n"
        "CALL                                               MS/FRAME     MS/CALL      CALLS/FRAME\n"
        "[DoAStep]                                          0.600        0.600        1.000\n"
        "draw_text                                          0.150        0.075        2.000\n"
        "<?>                                                0.110        0.110        1.000\n"
        "<?>                                                0.070        0.070        1.000\n"
        "string                                             0.020        0.020        1.000\n";
    EXPECT_EQ(Profiler_Report(), expected);
    Process_State().gameFilePath.clear();
}

TEST_F(ProfilerTest, OwnBookkeepingIsNotCounted) {
    Profiler_Init(nullptr, 0, false);
    Profiler_SetEnabled(true);
    Profiler_FrameStart();
    g_tickPerRead = 7;  // every clock read costs 7 µs
    Profiler_BeginMarker(PROFILE_KIND_ENGINE, 12);
    for (int i = 0; i < 5; ++i) {
        Profiler_BeginMarker(PROFILE_KIND_BUILTIN, i);
        Profiler_EndMarker();
    }
    Profiler_EndMarker();
    g_tickPerRead = 0;
    Profiler_FrameEnd();
    const ProfileNode* draw = FindNode(0, PROFILE_KIND_ENGINE, 12);
    ASSERT_NE(draw, nullptr);
    // Each empty marker costs 21 µs of clock (three reads); its opening
    // bookkeeping is taken off and only its closing read (7 µs) is left, in
    // its own figure and in the enclosing one (5 x 14 + 7 without it).
    EXPECT_EQ(draw->total, 5u * 14u + 7u);
    const ProfileNode* empty = FindNode(IndexOf(draw), PROFILE_KIND_BUILTIN, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->total, 7u);
}

TEST_F(ProfilerTest, PausedOrDisabledFramesAreNotCounted) {
    Profiler_Init(nullptr, 0, false);
    Frame();
    EXPECT_EQ(Profiler_FrameCount(), 0);
    EXPECT_FALSE(Profiler_Active());
    Profiler_SetEnabled(true);
    Frame();
    Profiler_SetPaused(true);
    EXPECT_FALSE(Profiler_Active());
    g_now += 50000;
    Frame();
    Profiler_SetPaused(false);
    Frame();
    EXPECT_EQ(Profiler_FrameCount(), 2);
    // The first frame after the pause adds nothing to the frame-to-frame time.
    CDebugWriter out;
    Profiler_WriteDebugData(out);
    float interval = 0;
    std::memcpy(&interval, out.Bytes().data() + 12, 4);
    EXPECT_EQ(interval, 0.0f);
}

TEST_F(ProfilerTest, DebugDataBlockThenFreshStart) {
    Profiler_Init(nullptr, 0, true);
    Profiler_SetEnabled(true);
    {
        CDebugWriter none;
        Profiler_WriteDebugData(none);  // before any profiled frame
        EXPECT_EQ(none.Bytes(), std::vector<uint8_t>(4, 0));
    }
    Frame();
    Profiler_FrameStart();
    {
        CDebugWriter during;
        Profiler_WriteDebugData(during);  // a frame is in progress
        EXPECT_EQ(during.Bytes(), std::vector<uint8_t>(4, 0));
    }
    g_now += 1000;
    Profiler_FrameEnd();

    CDebugWriter out;
    Profiler_WriteDebugData(out);
    CDebugReader in(out.Bytes().data(), out.Bytes().size());
    int32_t frames = 0, nodes = 0;
    ASSERT_TRUE(in.I32(&frames));
    EXPECT_EQ(frames, 2);
    ASSERT_TRUE(in.Skip(12));
    ASSERT_TRUE(in.I32(&nodes));
    ASSERT_EQ(nodes, 7);
    uint32_t key = 0, calls = 0, total = 0;
    int32_t child = 0, sibling = 0;
    ASSERT_TRUE(in.U32(&key) && in.U32(&calls) && in.U32(&total) && in.I32(&child) && in.I32(&sibling));
    EXPECT_EQ(key, 0u);  // the root first
    EXPECT_EQ(child, 1);
    EXPECT_EQ(sibling, -1);
    ASSERT_TRUE(in.U32(&key) && in.U32(&calls));
    EXPECT_EQ(key, 600021u);  // the step section
    EXPECT_EQ(calls, 1u);
    ASSERT_TRUE(in.Skip(12 + 5 * 20));
    uint32_t sampled = 0;
    ASSERT_TRUE(in.U32(&sampled));
    EXPECT_EQ(sampled, 1u);
    // One record a frame: frame time, step time, node count, 7 x 3 words (the
    // tree keeps its nodes, so the marker-less second frame lists them too).
    ASSERT_EQ(in.Remaining(), 2 * (3 + 7 * 3) * 4u);
    int32_t frameTime = 0, stepTime = 0;
    ASSERT_TRUE(in.I32(&frameTime) && in.I32(&stepTime));
    EXPECT_EQ(frameTime, 1000);
    EXPECT_EQ(stepTime, 600);

    // The next block starts afresh: the root only, no node entries.
    Profiler_FrameStart();
    g_now += 10;
    Profiler_FrameEnd();
    CDebugWriter next;
    Profiler_WriteDebugData(next);
    CDebugReader again(next.Bytes().data(), next.Bytes().size());
    ASSERT_TRUE(again.I32(&frames) && again.Skip(12) && again.I32(&nodes));
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(nodes, 1);
    ASSERT_TRUE(again.U32(&sampled));
    EXPECT_EQ(again.Remaining(), 3 * 4u);
}

TEST_F(ProfilerTest, DumpFileInSaveAreaRewrittenByInterval) {
    Profiler_Init("prof.txt", 5, false);
    const std::string path = Profiler_DumpPath();
    EXPECT_EQ(path.rfind(m_save.string(), 0), 0u) << path;
    // Zero frames: an empty dump.
    Profiler_FinalDump();
    EXPECT_EQ(Get(path), "");
    EXPECT_NE(DebugText().find("Dumping profile data to " + path + "\n"), std::string::npos);

    Frame();                  // takes the time of the first dump
    g_now += 4000000;
    Frame();                  // 5 s not yet passed
    EXPECT_EQ(Get(path), "");
    g_now += 2000000;
    Frame();                  // past 5 s: rewritten with all frames so far
    EXPECT_NE(Get(path).find("Frame Count:                   3\n"), std::string::npos);
    Frame();
    Profiler_FinalDump();
    EXPECT_NE(Get(path).find("Frame Count:                   4\n"), std::string::npos);
}

TEST_F(ProfilerTest, DumpPathWithFolderIsKeptAndOpenFailureIsReported) {
    const std::string missing = (m_root / "no_such_folder" / "p.txt").string();
    Profiler_Init(missing.c_str(), 0, false);
    EXPECT_EQ(Profiler_DumpPath(), missing);
    Frame();
    ClearDebug();
    Profiler_FinalDump();
    EXPECT_EQ(DebugText(), "Dumping profile data to " + missing + "\n...FAILED to open file\n");
}

TEST_F(ProfilerTest, MarkersThroughTheDebugProviderRecordOnlyWhileActive) {
    ProviderScope<IDebugProvider> debug(Debug_SetProvider, &Debug_EngineProvider());
    Profiler_Init(nullptr, 0, false);
    Profiler_BeginFrame();
    Profiler_Begin(PROFILE_KIND_BUILTIN, 1);
    Profiler_End();
    Profiler_EndFrame();
    EXPECT_EQ(Profiler_NodeCount(), 1);
    Profiler_SetEnabled(true);
    Profiler_BeginFrame();
    {
        ProfilerScope marker(kProfileKindBuiltin, 1);
        g_now += 5;
    }
    Profiler_EndFrame();
    EXPECT_EQ(Profiler_NodeCount(), 2);
    EXPECT_EQ(Profiler_Node(1)->total, 5u);
    Profiler_SetActive(false);
}

}  // namespace
