// Input scripts: commands and key names read into stretches of frames, lines
// that do not read listed with their numbers, the frame cap, and the records
// read back as the frames the script describes (pressed on the first frame of
// a hold, released on the frame after it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/io_update.h"
#include "engine/input/keyboard_mouse_state.h"
#include "tools/input_script/input_script.h"

namespace {
namespace input_script_test {

using input_script::Stretch;

// Parses a script for the tests below. A caller that passes no list has its problems gathered in a
// local one and dropped, so a test that cares about bad lines must pass its own.
std::vector<Stretch> Read(const std::string& text, std::vector<std::string>* problems = nullptr) {
    std::vector<std::string> local;
    return input_script::Parse(text, problems != nullptr ? problems : &local);
}

TEST(InputScriptTest, CommandsAndKeyNamesReadIntoStretches) {
    // Each stretch is a key code and a number of frames, with code 0 for no key down. A press is a
    // one-frame hold plus one empty frame, while a hold adds no gap after it. A single digit names
    // its character, so "press 7" gives '7' (55), but 113 is taken as the code itself. Case does
    // not matter, and text after # is dropped.
    const struct {
        const char* line;
        std::vector<Stretch> expected;
    } cases[] = {
        {"wait 30", {{0, 30}}},
        {"press enter", {{13, 1}, {0, 1}}},
        {"PRESS Escape  # skips", {{27, 1}, {0, 1}}},
        {"hold right 600", {{39, 600}}},
        {"hold up 2", {{38, 2}}},
        {"press tab", {{9, 1}, {0, 1}}},
        {"press a", {{'A', 1}, {0, 1}}},
        {"press 7", {{'7', 1}, {0, 1}}},
        {"press 113", {{113, 1}, {0, 1}}},
        {"   # only a comment", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_EQ(Read(c.line, &problems), c.expected) << c.line;
        EXPECT_TRUE(problems.empty()) << c.line;
    }
}

TEST(InputScriptTest, LinesThatDoNotReadAreListedWithTheirNumbersAndSkipped) {
    std::vector<std::string> problems;
    const std::vector<Stretch> read =
        Read("wait 5\nwait\nwait 0\nhold up\npress nokey\npress 256\njump 3\nwait -4\nwait 2\n", &problems);
    EXPECT_EQ(read, (std::vector<Stretch>{{0, 5}, {0, 2}}));
    // Stops the test here on a wrong count, since problems[6] is indexed below.
    ASSERT_EQ(problems.size(), 7u);
    EXPECT_NE(problems[0].find("line 2"), std::string::npos);
    EXPECT_NE(problems[6].find("line 8"), std::string::npos);
}

TEST(InputScriptTest, AScriptPastTheFrameCapStopsThere) {
    std::vector<std::string> problems;
    // The total may reach 1,000,000 frames: 999999 + 1 still fits, and the third line would make
    // 1,000,001, so it is reported and left out.
    const std::vector<Stretch> read = Read("wait 999999\nwait 1\nwait 1\n", &problems);
    EXPECT_EQ(read, (std::vector<Stretch>{{0, 999999}, {0, 1}}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 3"), std::string::npos);
}

TEST(InputScriptTest, RecordsReadBackAsTheScriptsFrames) {
    // One record per frame: 1 waiting, 2 holding right, then 1 + 1 for the press, 5 in all.
    const std::vector<unsigned char> records = input_script::Records(Read("wait 1\nhold right 2\npress enter\n"));
    ASSERT_EQ(records.size(), 5u * IO_RAW_RECORD_SIZE);
    // A copy, not a reference, because reading records overwrites the shared frame state that the
    // last line puts back.
    const IOFrameState saved = IO_Frame();
    struct Frame {
        bool rightHeld, rightPressed, rightReleased, enterHeld, enterPressed, enterReleased;
    };
    // Frame 3 carries both right's release and enter's press, as nothing separates a hold from the
    // next command. The empty frame that ends the press is where enter's release shows.
    const Frame expected[] = {{false, false, false, false, false, false},
                              {true, true, false, false, false, false},
                              {true, false, false, false, false, false},
                              {false, false, true, true, true, false},
                              {false, false, false, false, false, true}};
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(IO_ReadRawRecord(records.data() + i * IO_RAW_RECORD_SIZE, IO_RAW_RECORD_SIZE));
        const IOFrameState& f = IO_Frame();
        const Frame& e = expected[i];
        EXPECT_EQ(f.keyHeld[39] != 0, e.rightHeld) << "frame " << i;
        EXPECT_EQ(f.keyPressed[39] != 0, e.rightPressed) << "frame " << i;
        EXPECT_EQ(f.keyReleased[39] != 0, e.rightReleased) << "frame " << i;
        EXPECT_EQ(f.keyHeld[13] != 0, e.enterHeld) << "frame " << i;
        EXPECT_EQ(f.keyPressed[13] != 0, e.enterPressed) << "frame " << i;
        EXPECT_EQ(f.keyReleased[13] != 0, e.enterReleased) << "frame " << i;
    }
    IO_Frame() = saved;
}

}  // namespace input_script_test
}  // namespace
