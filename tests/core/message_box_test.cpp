// Message boxes: shown through the window layer with the game's title only
// while switched on and while there is a display; otherwise the caller is
// told so and writes the text to its console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/message_box.h"
#include "tests/support/message_box_capture.h"

namespace {

TEST(MessageBoxTest, ShownWithTheTitleOnlyWhenOnAndADisplayExists) {
    struct Case {
        const char* name;
        bool enabled;
        bool display;
        bool shown;
    };
    const Case cases[] = {
        {"on with a display", true, true, true},
        {"off", false, true, false},
        {"on without a display", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxCapture boxes;
        if (!c.display) boxes.Window().SetDisplays({}, 0);
        MessageBox_SetEnabled(c.enabled);
        MessageBox_SetTitle("My Game");
        EXPECT_EQ(MessageBox_Show("Something failed"), c.shown);
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{"messagebox My Game: Something failed"} : std::vector<std::string>{};
        EXPECT_EQ(boxes.Window().Log(), expected);
    }
}

TEST(MessageBoxTest, AnAnswerTheWindowLayerCouldNotGiveCountsAsNotShown) {
    MessageBoxCapture boxes;
    boxes.Window().SetMessageBoxAnswer(WindowMessageBoxAnswer::Failed);
    EXPECT_FALSE(MessageBox_Show("text"));
    MessageBox_SetTitle("");
    boxes.Window().SetMessageBoxAnswer(WindowMessageBoxAnswer::Ok);
    EXPECT_TRUE(MessageBox_Show(nullptr));
    EXPECT_EQ(boxes.Window().Log().back(), "messagebox Vantor: ") << "an empty title falls back to the program's name";
}

}  // namespace
