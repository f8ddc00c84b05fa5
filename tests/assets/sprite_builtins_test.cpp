// The sprite builtins of the resource category: getters with their answer
// for missing sprites, origins with the change notice, playback speed,
// deletion, and fetching or flushing frames (single and array forms).
#include <gtest/gtest.h>

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_builtins.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/graphics_builtins.h"
#include "tests/support/builtin_call.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/value_fixture.h"

namespace {

// Registers the sprite builtins and adds two sprites before each test, then resets that state
// afterwards, so a test may change or delete a sprite without affecting the next one.
class SpriteBuiltinsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        // The speed builtins exist for major-version-2 files; an earlier
        // test may have loaded an older file.
        FunctionRegistrationContext context = Function_GetRegistrationContext();
        context.version2 = true;
        // The context has to be set before Sprite_RegisterBuiltins runs, because registration
        // decides which builtins can be found by name.
        Function_SetRegistrationContext(context);
        Sprite_RegisterBuiltins();
        // Values that belong together differ, such as 16 by 8 and origin 2, 3, so a getter that
        // mixed up x and y would be caught.
        m_box = SpriteFixture_Add({.name = "spr_box", .width = 16, .height = 8, .xOrigin = 2, .yOrigin = 3,
                                   .frames = 2, .bboxLeft = 1, .bboxTop = 2, .bboxRight = 14, .bboxBottom = 6,
                                   .playbackSpeed = 12.0f, .playbackSpeedType = 1});
        m_dot = SpriteFixture_Add({.name = "spr_dot"});
    }
    void TearDown() override {
        Assets_ResetState();
        Function_FreeTable();
        DataFile_ResetState();
        ValueTest::TearDown();
    }
    // Reads the number field of the result directly, so it suits only builtins that answer with a
    // number; sprite_get_name returns text and is called without it.
    double Call(const char* name, std::vector<CValue> args) { return CallBuiltinByName(name, std::move(args)).raw()->real; }
    static CValue Array(std::initializer_list<double> values) {
        CValue array;
        RValue_SetRealArray(array.raw(), static_cast<int32_t>(values.size()), values.begin());
        return array;
    }

    int32_t m_box = -1, m_dot = -1;
    // The capture collects text for a whole test and is not cleared between calls, so each search
    // uses an id or builtin name that no earlier message in that test contains.
    ConsoleCapture m_debug{DebugConsole};
};

TEST_F(SpriteBuiltinsTest, GettersAnswerForExistingAndMissingSprites) {
    const double box = m_box;
    struct Case {
        const char* name;
        double existing;
    } cases[] = {
        {"sprite_exists", 1},        {"sprite_get_number", 2},    {"sprite_get_width", 16},
        {"sprite_get_height", 8},    {"sprite_get_xoffset", 2},   {"sprite_get_yoffset", 3},
        {"sprite_get_bbox_mode", 0}, {"sprite_get_bbox_left", 1}, {"sprite_get_bbox_top", 2},
        {"sprite_get_bbox_right", 14}, {"sprite_get_bbox_bottom", 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(c.name, {box}), c.existing) << c.name;
        // Id 77 was never added. The getters answer -1 for it because 0 can be a real value, as
        // for sprite_get_bbox_mode above; sprite_exists answers 0.
        EXPECT_EQ(Call(c.name, {77.0}), std::strcmp(c.name, "sprite_exists") == 0 ? 0 : -1) << c.name << " of a missing sprite";
    }
    EXPECT_STREQ(RValue_GetStringOrNull(CallBuiltinByName("sprite_get_name", {box}).raw()), "spr_box");
    EXPECT_EQ(Call("sprite_get_tpe", {box, 0.0}), 0);
}

TEST_F(SpriteBuiltinsTest, SettingTheOriginRefreshesTheSpritesInstances) {
    SpriteNoticeRoom room{m_box, m_dot};
    CallBuiltinByName("sprite_set_offset", {static_cast<double>(m_box), 8.0, 4.0});
    EXPECT_EQ(Sprite_Data(m_box)->xOrigin, 8);
    EXPECT_EQ(Sprite_Data(m_box)->yOrigin, 4);
    EXPECT_TRUE(room.Dirty(m_box));
    EXPECT_FALSE(room.Dirty(m_dot)) << "only instances showing the changed sprite";
    // Without this the mark left by the first call would remain, and the check after the missing
    // sprite would fail.
    room.Clean();
    CallBuiltinByName("sprite_set_offset", {55.0, 8.0, 4.0});
    EXPECT_FALSE(room.Dirty(m_box)) << "a missing sprite changes nothing";
}

TEST_F(SpriteBuiltinsTest, PlaybackSpeedAndDeletion) {
    const double box = m_box;
    EXPECT_EQ(Call("sprite_get_speed", {box}), 12);
    EXPECT_EQ(Call("sprite_get_speed_type", {box}), 1);
    // Both values move away from those given in SetUp, 12 to 20 and type 1 to 0, so each argument
    // is seen to be stored.
    CallBuiltinByName("sprite_set_speed", {box, 20.0, 0.0});
    EXPECT_EQ(Call("sprite_get_speed", {box}), 20);
    EXPECT_EQ(Call("sprite_get_speed_type", {box}), 0);
    EXPECT_EQ(Call("sprite_get_speed", {99.0}), -1);
    EXPECT_NE(m_debug.Text().find("Sprite id 99 not found"), std::string::npos);
    EXPECT_EQ(Call("sprite_delete", {box}), 1);
    EXPECT_FALSE(Sprite_Exists(m_box));
    EXPECT_EQ(Call("sprite_delete", {box}), -1);
}

TEST_F(SpriteBuiltinsTest, FetchingAndFlushingHandleEveryValidSpriteOfAnArray) {
    EXPECT_EQ(Call("sprite_prefetch", {static_cast<double>(m_box)}), 0);
    EXPECT_EQ(Call("sprite_prefetch", {42.0}), 0) << "a missing sprite gives 0";
    EXPECT_NE(m_debug.Text().find("sprite_prefetch: Sprite id 42 not found"), std::string::npos);
    // The missing id sits between two valid ones: it is reported, yet the call still gives 0,
    // unlike the array with a vector sprite below, which gives -1.
    EXPECT_EQ(Call("sprite_flush_multi", {Array({double(m_box), 42.0, double(m_dot)})}), 0);
    EXPECT_NE(m_debug.Text().find("sprite_flush_multi: Sprite id 42 not found"), std::string::npos);
    EXPECT_EQ(Call("sprite_prefetch_multi", {3.0}), -1);
    EXPECT_NE(m_debug.Text().find("sprite_prefetch_multi: parameter should be array of sprite indices"),
              std::string::npos);
    Sprite_Data(m_dot)->type = SPRITE_VECTOR;
    EXPECT_EQ(Call("sprite_prefetch_multi", {Array({double(m_dot), double(m_box)})}), -1)
        << "a vector sprite ends the call";
    // The id in the message is 1 because m_dot is the second sprite added in SetUp; adding another
    // before it would change the expected text.
    EXPECT_NE(m_debug.Text().find("sprite_prefetch_multi: not supported for vector sprites (sprite id 1)"),
              std::string::npos);
    Sprite_Data(m_dot)->type = SPRITE_BITMAP;
}

}  // namespace
