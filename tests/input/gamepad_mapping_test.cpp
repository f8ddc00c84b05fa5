// Controller mapping lines: parsing valid and malformed lines, the list's
// lookup and text form, mapping files, and the values a mapping derives
// from raw buttons, axes and hats.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/input/gamepad.h"
#include "engine/input/gamepad_mapping.h"
#include "tests/support/host_fixture.h"
#include "tests/support/value_fixture.h"

namespace {

// The same sixteen bytes as kGuidText, two lowercase hex digits each in array order: lookups take
// the bytes and mapping lines carry the text, so the two constants have to change together.
constexpr uint8_t kGuid[16] = {0x03, 0, 0, 0, 0x5e, 0x04, 0, 0, 0x8e, 0x02, 0, 0, 0, 0, 0, 0};
constexpr const char* kGuidText = "030000005e0400008e02000000000000";

// What one slot of a parsed mapping must hold. `target` is the position in the mapping's entries;
// a sign on the key picks another slot (leftx is 16, +leftx is 17), while a sign on the value sets
// a flag in the same slot. `mask` is -1 except for hats.
struct Entry {
    int32_t target;
    int32_t kind;
    int32_t index;
    int32_t mask;
    int32_t flags;
};

// For a refused line only the null result and the message are checked. The message is compared
// whole, so an empty one also demands that nothing is printed.
struct ParseCase {
    const char* name;
    std::string line;
    bool parses;
    std::vector<Entry> entries;  // entries expected set (all others none)
    const char* message;         // expected on the release console ("" none)
};

class GamepadMappingTest : public TempDirTest {
protected:
    // The mapping list and the file roots outlive a single test, so both are reset here; otherwise
    // a later lookup could find lines added by an earlier test.
    void TearDown() override {
        GamepadMapping_FreeAll();
        OSFile_SetRoots("", "");
        TempDirTest::TearDown();
    }
};

TEST_F(GamepadMappingTest, ParsesLinesAndRefusesMalformedValues) {
    // A line is refused as a whole only when it lacks its first two commas. After that a bad value
    // costs just its own entry: with a:b256,b:b255 the first is reported and dropped, and slot 1
    // still gets button 255. A field without a colon is harsher: parsing stops there and keeps
    // what came before.
    const ParseCase cases[] = {
        {"full", "g,Pad,a:b0,lefty:a1~,dpup:h0.1,+leftx:b3,-rightx:a2,platform:Linux,", true,
         {{0, GAMEPAD_ENTRY_BUTTON, 0, -1, 0},
          {19, GAMEPAD_ENTRY_AXIS, 1, -1, GAMEPAD_ENTRY_INVERTED},
          {12, GAMEPAD_ENTRY_HAT, 0, 1, 0},
          {17, GAMEPAD_ENTRY_BUTTON, 3, -1, 0},
          {24, GAMEPAD_ENTRY_AXIS, 2, -1, 0}},
         ""},
        {"signed halves", "g,n,leftx:+a0,lefty:-a12", true,
         {{16, GAMEPAD_ENTRY_AXIS, 0, -1, GAMEPAD_ENTRY_POSITIVE}, {19, GAMEPAD_ENTRY_AXIS, 12, -1, GAMEPAD_ENTRY_NEGATIVE}},
         ""},
        {"keys ignore case", "g,n,LeftShoulder:b4,BACK:b9", true,
         {{4, GAMEPAD_ENTRY_BUTTON, 4, -1, 0}, {28, GAMEPAD_ENTRY_BUTTON, 9, -1, 0}}, ""},
        {"no comma", "030000005e040000", false, {}, ""},
        {"one comma", "g,name only", false, {}, ""},
        {"index over 255", "g,n,a:b256,b:b255", true, {{1, GAMEPAD_ENTRY_BUTTON, 255, -1, 0}},
         "Unable to parse gamepad mapping value - b256"},
        {"unknown letter", "g,n,a:z3", true, {}, "Unable to parse gamepad mapping value - z3"},
        {"letter without index", "g,n,a:b", true, {}, "Unable to parse gamepad mapping value - b"},
        {"hat without mask", "g,n,dpup:h0", true, {}, "Unable to parse gamepad mapping value - h0"},
        {"unknown key skipped", "g,n,turbo:b1,x:b2", true, {{2, GAMEPAD_ENTRY_BUTTON, 2, -1, 0}}, ""},
        {"empty value skipped", "g,n,a:,y:b1", true, {{3, GAMEPAD_ENTRY_BUTTON, 1, -1, 0}}, ""},
        {"field without colon ends the line", "g,n,a:b0,oops,b:b1", true, {{0, GAMEPAD_ENTRY_BUTTON, 0, -1, 0}}, ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, opened before the parse, keeps one case's messages out of
        // the next comparison.
        ConsoleCapture release(ReleaseConsole);
        std::unique_ptr<GamepadMapping> mapping(GamepadMapping_Parse(c.line.c_str()));
        // Leaves the whole test on a mismatch, so past this point a null mapping can only be an
        // expected refusal.
        ASSERT_EQ(mapping != nullptr, c.parses);
        EXPECT_EQ(release.Text(), c.message);
        if (!mapping) continue;
        int32_t set = 0;
        // Counting the filled slots catches entries that were set by mistake; the loop below looks
        // only at the expected ones.
        for (const GamepadMappingEntry& e : mapping->entries) set += e.kind != GAMEPAD_ENTRY_NONE;
        EXPECT_EQ(set, static_cast<int32_t>(c.entries.size()));
        for (const Entry& want : c.entries) {
            const GamepadMappingEntry& e = mapping->entries[want.target];
            EXPECT_EQ(e.kind, want.kind) << want.target;
            EXPECT_EQ(e.index, want.index) << want.target;
            EXPECT_EQ(e.hatMask, want.mask) << want.target;
            EXPECT_EQ(e.flags, want.flags) << want.target;
        }
    }
}

TEST_F(GamepadMappingTest, LongLinesParseWithoutLimit) {
    std::string line = "g,n,";
    // Unknown keys, adding up to more than 260,000 characters. They leave no entry, so finding
    // start (slot 9) set shows that the line was read to its very end.
    for (int i = 0; i < 20000; ++i) line += "turbo" + std::to_string(i) + ":b1,";
    line += "start:b7";
    std::unique_ptr<GamepadMapping> mapping(GamepadMapping_Parse(line.c_str()));
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->entries[9].index, 7);
}

TEST_F(GamepadMappingTest, TextsAddLinesNewestFirstAndFindByPlatformAndGuid) {
    ConsoleCapture debug(DebugConsole);
    // Mixes CRLF, LF and a final lone CR. The comment and the blank line are neither counted nor
    // reported, and the Windows line counts towards the 3 although lookups here pass over it.
    const std::string text = std::string("# comment\r\n\r\n") + kGuidText + ",Old,a:b0\n" + kGuidText +
                             ",Windows only,a:b5,platform:Windows\nbroken line\n" + kGuidText + ",New,a:b1\r";
    EXPECT_EQ(GamepadMapping_ParseText(text.c_str(), text.size()), 3);
    EXPECT_EQ(debug.Text(), "Unable to parse mapping string - broken line\n");
    const GamepadMapping* found = GamepadMapping_Find(kGuid);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "New");  // the later line shadows the earlier one; Windows lines never match here
    EXPECT_TRUE(found->inList);
    const uint8_t other[16] = {1};
    EXPECT_EQ(GamepadMapping_Find(other), nullptr);
    EXPECT_EQ(GamepadMapping_ParseText(nullptr, 5), 0);
    const std::string list = GamepadMapping_ListText();
    // The newest mapping is listed first, and its text names a platform although the parsed line
    // gave none.
    EXPECT_EQ(list.substr(0, list.find('\n')), std::string(kGuidText) + ",New,platform:linux,a:b1,");
}

TEST_F(GamepadMappingTest, TextFormDropsSignsAndInversion) {
    std::unique_ptr<GamepadMapping> mapping(
        GamepadMapping_Parse("abc,Name,lefty:-a1~,dpleft:h1.8,back:b10,platform:Windows"));
    ASSERT_NE(mapping, nullptr);
    // Entries come out in slot order, not in the order of the line. Since -a1~ is written as a1,
    // parsing this text again gives a plain whole axis, not the original mapping.
    EXPECT_EQ(GamepadMapping_ToString(*mapping), "abc,Name,platform:Windows,dpleft:h1.8,lefty:a1,back:b10,");
    mapping->platform = GAMEPAD_PLATFORM_MAC;
    mapping->guid.clear();
    EXPECT_EQ(GamepadMapping_ToString(*mapping).substr(0, 24), ",Name,platform:Mac OS X,");
}

TEST_F(GamepadMappingTest, FilesFromTheSaveAreaAndTooLargeOnesRefused) {
    OSFile_SetRoots(Dir().c_str(), (Dir() + "/bundle").c_str());
    EXPECT_EQ(GamepadMapping_LoadFile("missing.txt"), 0);
    WriteFile("pads.txt", std::string(kGuidText) + ",A,a:b0\n" + kGuidText + ",B,a:b1\n");
    EXPECT_EQ(GamepadMapping_LoadFile("pads.txt"), 2);
    // One byte over the limit. The content is a single comment line, which would yield 0 mappings
    // even if it were read, so the console message naming the file is what proves the refusal.
    WriteFile("huge.txt", std::string(GAMEPAD_MAPPING_FILE_MAX + 1, '#'));
    ConsoleCapture release(ReleaseConsole);
    EXPECT_EQ(GamepadMapping_LoadFile("huge.txt"), 0);
    EXPECT_NE(release.Text().find("huge.txt"), std::string::npos);
}

struct ValueCase {
    const char* name;
    const char* line;
    int32_t target;
    std::vector<float> axes, buttons;
    std::vector<int32_t> hats;
    float want;
};

TEST_F(GamepadMappingTest, TargetValuesFromRawInputs) {
    // A whole axis feeding a button is rescaled from -1..1 to 0..1: (0.5 + 1) / 2 = 0.75. For a
    // stick, a button on the positive half decides even when released, so the pressed b2 still
    // yields 0; an axis on that half gives way when negative, and leftx:a1 supplies the 1. Hats
    // match by bit: 3 & 1 and 9 & 1 are set, 4 & 1 is not.
    const ValueCase cases[] = {
        {"button", "g,n,a:b1", 0, {}, {0, 1}, {}, 1.0f},
        {"button out of range", "g,n,a:b9", 0, {}, {1}, {}, 0.0f},
        {"whole axis to a button", "g,n,a:a0", 0, {0.5f}, {}, {}, 0.75f},
        {"whole axis to a stick", "g,n,leftx:a0", 16, {-0.5f}, {}, {}, -0.5f},
        {"positive half button candidate counts first", "g,n,+leftx:b1,-leftx:b2", 16, {}, {0, 0, 1}, {}, 0.0f},
        {"positive half button pressed", "g,n,+leftx:b1,-leftx:b2", 16, {}, {0, 1, 0}, {}, 1.0f},
        {"negative half axis", "g,n,-leftx:-a0", 16, {-0.25f}, {}, {}, -0.25f},
        {"positive half skipped below zero", "g,n,+leftx:+a0,leftx:a1", 16, {-0.5f, 1.0f}, {}, {}, 1.0f},
        {"axis index out of range counts as 0", "g,n,leftx:a5", 16, {0.3f}, {}, {}, -1.0f},
        {"hat up", "g,n,dpup:h0.1", 12, {}, {}, {1}, 1.0f},
        {"hat up-right", "g,n,dpup:h0.1", 12, {}, {}, {3}, 1.0f},
        {"hat up-left", "g,n,dpup:h0.1", 12, {}, {}, {9}, 1.0f},
        {"hat down", "g,n,dpup:h0.1", 12, {}, {}, {4}, 0.0f},
        {"no entry", "g,n,a:b0", 3, {}, {1}, {}, 0.0f},
        {"inverted mark is not applied", "g,n,leftx:a0~", 16, {0.5f}, {}, {}, 0.5f},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GamepadMapping> m(GamepadMapping_Parse(c.line));
        ASSERT_NE(m, nullptr);
        // Many cases leave arrays empty, and data() may then be null; the count of 0 passed beside
        // it tells the callee that there is nothing to read.
        EXPECT_FLOAT_EQ(GamepadMapping_TargetValue(*m, c.target, c.axes.data(), static_cast<int32_t>(c.axes.size()),
                                                   c.buttons.data(), static_cast<int32_t>(c.buttons.size()),
                                                   c.hats.data(), static_cast<int32_t>(c.hats.size())),
                        c.want);
    }
}

TEST_F(GamepadMappingTest, ApplyingAppendsTheUnusedRawInputs) {
    // Uses up raw buttons 0 and 2 and raw axis 1. Whatever no entry refers to is appended behind
    // the 17 standard buttons and 4 standard axes, in raw order.
    std::unique_ptr<GamepadMapping> m(GamepadMapping_Parse("g,n,a:b2,back:b0,leftx:a1"));
    ASSERT_NE(m, nullptr);
    CGamepad pad(128, 40);
    pad.SetConnected(true);
    const float axes[] = {0.25f, -1.0f, 0.5f};
    const float buttons[] = {1, 0, 1, 1};
    GamepadMapping_Apply(*m, &pad, axes, 3, buttons, 4, nullptr, 0);
    EXPECT_EQ(pad.ButtonCount(), 17 + 2);  // raw buttons 1 and 3 follow
    EXPECT_EQ(pad.AxisCount(), 4 + 2);     // raw axes 0 and 2 follow
    EXPECT_TRUE(pad.ButtonDown(0));        // a
    // Pad button numbers are not mapping slots: back sits in slot 28 of the mapping but is button
    // 16 on the pad.
    EXPECT_TRUE(pad.ButtonDown(16));       // back
    EXPECT_FALSE(pad.ButtonDown(17));      // raw 1
    EXPECT_TRUE(pad.ButtonDown(18));       // raw 3
    // leftx, slot 16 in the mapping, is pad axis 0 and takes its value from raw axis 1.
    EXPECT_FLOAT_EQ(pad.AxisValue(0), -1.0f);
    EXPECT_FLOAT_EQ(pad.AxisValue(4), 0.25f);
    EXPECT_FLOAT_EQ(pad.AxisValue(5), 0.5f);
}

}  // namespace
