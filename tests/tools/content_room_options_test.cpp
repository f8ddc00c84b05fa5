// A placed instance's image settings in a room file (scale, angle, blend
// colour, alpha) reach the running engine: the room file is read, the data
// file written and loaded headless, and the instance starts with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/process.h"
#include "engine/host/command_line.h"
#include "engine/host/frame_step.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "engine/object/object.h"
#include "engine/value/instance.h"
#include "tests/support/host_fixture.h"
#include "tools/content/content_data.h"

namespace {

using namespace content;

// The same path decides whether the engine test can run and goes to the builder as its font file,
// so a machine without this face skips that test.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Carries a manifest through the whole chain: WithRoom parses the room text, StartWith builds the
// data file, writes it to the temporary folder and starts the engine on it, and Instances reads
// back what the room created. The engine's state is process-wide, so TearDown has to end the game.
class ContentRoomOptionsTest : public TempDirTest {
protected:
    void TearDown() override {
        // Stays false when the test was skipped or Runner_Init failed, and then there is no engine
        // to shut down. The shutdown comes before the base TearDown because the running game was
        // loaded from a file in that fixture's Dir().
        if (m_started) {
            Run_EndGame();
            Runner_PreShutDown();
            Runner_ShutDown();
            Run_FreeRunState();
        }
        TempDirTest::TearDown();
    }

    // One object, one black sprite, one font and one room whose file is `room`.
    static Manifest WithRoom(const std::string& room) {
        Manifest m;
        ObjectRow o;
        o.index = 0;
        o.name = "o_a";
        m.objects = {o};
        SpriteRow black;
        black.index = 0;
        black.name = "spr_black";
        black.kind = "black";
        m.sprites = {black};
        FontRow f;
        f.index = 0;
        f.name = "fnt_a";
        m.fonts = {f};
        RoomRow r;
        r.index = 0;
        r.name = "rm_a";
        r.kind = "other";
        m.rooms = {r};
        // Key 0 is the index of the room row above. Parse problems land in the manifest itself,
        // where the test checks them before starting anything.
        m.layouts[0] = Manifest_ParseRoom("rooms/0_rm_a.room", room, &m.problems);
        return m;
    }

    // Writes the manifest's data file and starts it headless.
    bool StartWith(const Manifest& m) {
        ContentOptions options;
        options.fontFile = kFont;
        std::string error;
        const std::vector<uint8_t> bytes = Content_BuildDataFile(m, {}, options, &error);
        // A fatal assertion needs a void function, so an empty result is recorded here with the
        // builder's message and the function carries on.
        EXPECT_FALSE(bytes.empty()) << error;
        const std::string path = Dir() + "/data.win";
        WriteFile(path, std::string(bytes.begin(), bytes.end()));
        ProcessState& state = Process_State();
        state.commandLine = "vantor -headless -game " + path;
        Runner_ParseCommandLine(state.commandLine.c_str());
        state.gameFilePath = path;
        if (!Runner_Init()) return false;
        // Set before Runner_StartUp, so that TearDown still shuts down an engine that initialised
        // but did not end up running.
        m_started = true;
        Runner_StartUp();
        return state.running;
    }

    // Walks the engine's linked list of instances for object 0, the manifest's only object; a
    // missing record gives an empty list.
    static std::vector<CInstance*> Instances() {
        std::vector<CInstance*> out;
        const CObject* record = Object_GetByIndex(0);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            out.push_back(node->instance);
        return out;
    }

    bool m_started = false;
};

TEST_F(ContentRoomOptionsTest, ScaleAngleColourAndAlphaOfARoomFileReachTheRunningInstance) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no DejaVu face at " << kFont;
    const Manifest m = WithRoom(
        "layer I 0 instances\n"
        "instance o_a I 10 20 xscale=2 angle=90 colour=255 alpha=0.5\n"
        "instance o_a I 30 40 yscale=-1.5\n"
        "instance o_a I 50 60\n");
    ASSERT_TRUE(m.problems.empty()) << m.problems[0];
    ASSERT_TRUE(StartWith(m));
    std::vector<CInstance*> placed = Instances();
    ASSERT_EQ(placed.size(), 3u);
    // The x values 10, 30 and 50 are distinct, so sorting by them pairs each instance with its
    // expected row whatever order the engine's list has.
    std::sort(placed.begin(), placed.end(), [](CInstance* a, CInstance* b) { return a->m_x < b->m_x; });
    struct Expected {
        float x, xScale, yScale, angle;
        uint32_t blend;
        float alpha;
    };
    // Options a line leaves out must arrive as scale 1, angle 0, white and alpha 1. Alpha 0.5 is
    // 127.5 of 255, so it may come back as 127/255 or 128/255, both within the 1/255 tolerance.
    const Expected expected[] = {
        {10, 2, 1, 90, 255, 0.5f},
        {30, 1, -1.5f, 0, 0xFFFFFF, 1},
        {50, 1, 1, 0, 0xFFFFFF, 1},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(placed[i]->m_x, expected[i].x);
        EXPECT_FLOAT_EQ(placed[i]->m_imageXScale, expected[i].xScale);
        EXPECT_FLOAT_EQ(placed[i]->m_imageYScale, expected[i].yScale);
        EXPECT_FLOAT_EQ(placed[i]->m_imageAngle, expected[i].angle);
        EXPECT_EQ(placed[i]->m_imageBlend, expected[i].blend);
        // Alpha travels in the record's top eight bits.
        EXPECT_NEAR(placed[i]->m_imageAlpha, expected[i].alpha, 1.0 / 255);
    }
}

TEST(ContentRoomOptionsParse, BadImageSettingsAreReportedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Colour 16777216 is one above 0xFFFFFF, the largest 24-bit value. A known key with a bad
    // value and an unknown key give different messages, and a key without '=' counts as unknown.
    const Case cases[] = {
        {"instance o_a L 1 2 xscale=wide\n", "f.room:1: instance option 'xscale=wide' is out of range or not a number"},
        {"instance o_a L 1 2 angle=nan\n", "f.room:1: instance option 'angle=nan' is out of range or not a number"},
        {"instance o_a L 1 2 colour=16777216\n",
         "f.room:1: instance option 'colour=16777216' is out of range or not a number"},
        {"instance o_a L 1 2 colour=-1\n", "f.room:1: instance option 'colour=-1' is out of range or not a number"},
        {"instance o_a L 1 2 alpha=1.5\n", "f.room:1: instance option 'alpha=1.5' is out of range or not a number"},
        {"instance o_a L 1 2 tint=3\n", "f.room:1: unknown instance option 'tint=3'"},
        {"instance o_a L 1 2 xscale\n", "f.room:1: unknown instance option 'xscale'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const RoomLayout layout = Manifest_ParseRoom("f.room", c.text, &problems);
        // Fatal, because the next line indexes the first problem.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_EQ(problems[0], c.problem);
        // One bad option drops the whole instance rather than placing it with defaults.
        EXPECT_TRUE(layout.instances.empty()) << c.text;
    }
}

}  // namespace
