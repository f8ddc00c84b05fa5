// A lost X11 display connection ends the program with a message and status 1,
// through the handler Xlib calls in place of its own exit().
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "platform/window/sdl/sdl_display_loss.h"

namespace {

TEST(SdlDisplayLossTest, TheHandlerSaysWhyAndExitsWithStatusOne) {
    EXPECT_EXIT(SdlWindow_OnDisplayLost(nullptr), testing::ExitedWithCode(1),
                "^The connection to the display was lost: the game ends\\.\n$");
}

// Exit-time teardown with a thread left running aborts; the handler's exit
// runs none of it.
TEST(SdlDisplayLossTest, TheExitRunsNoExitTimeTeardown) {
    EXPECT_EXIT(
        {
            std::atexit([] { std::abort(); });
            SdlWindow_OnDisplayLost(nullptr);
        },
        testing::ExitedWithCode(1), "display was lost");
}

TEST(SdlDisplayLossTest, ItBecomesXlibsHandlerOfALostConnection) {
    SdlWindow_EndOnDisplayLoss();
    // Setting the default back answers the handler it replaces.
    EXPECT_EQ(XSetIOErrorHandler(nullptr), &SdlWindow_OnDisplayLost);
}

}  // namespace
