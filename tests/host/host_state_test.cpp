// The host area's one reset: the window and its error form go, the dialog
// queue, the frame step's clock and room, the game's end flags and the
// display switches go back to their start-up values, the platform services'
// providers stay, and the area works again afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/code/error_dialog.h"
#include "engine/core/display_state.h"
#include "engine/core/frame_counters.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/file/async_request.h"
#include "engine/file/file_state.h"
#include "engine/host/dialogs.h"
#include "engine/host/frame_step.h"
#include "engine/host/game_control.h"
#include "engine/host/host_state.h"
#include "engine/host/os_builtins.h"
#include "engine/host/window_error_form.h"
#include "engine/host/window_state.h"
#include "platform/window/recording/recording_window_system.h"
#include "tests/support/host_fixture.h"
#include "tests/support/host_service_functions.h"

namespace {

DialogAnswer StateAnswerOk(const char*, const char*) { return DialogAnswer::Ok; }

int32_t g_stateSpawns = 0;
bool StateCountSpawn(const char* const*) {
    ++g_stateSpawns;
    return true;
}
bool StateNoText() { return false; }
std::string StateEmptyText() { return ""; }
void StateDropText(const char*) {}


class HostStateTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Host_ResetState();
        WindowSystem_Set(std::make_unique<CRecordingWindowSystem>());
        m_defaultForm = &CurrentForm();
    }
    void TearDown() override {
        Host_ResetState();
        File_ResetState();
        WindowSystem_Set(nullptr);
        HostTest::TearDown();  // the core's reset: window, display, room change
    }
    // The error form now in place (put back unchanged).
    static IErrorFormProvider& CurrentForm() { return ErrorForm_Provider(); }
    IErrorFormProvider* m_defaultForm = nullptr;
};

TEST_F(HostStateTest, ResetStateForgetsEverythingAndTheHostStartsAgain) {
    HostState& s = Host_State();

    Window_Create(320, 240);
    ASSERT_TRUE(Window_Exists());
    ASSERT_TRUE(s.errorForm.installed);
    ASSERT_NE(&CurrentForm(), m_defaultForm);

    DialogFunctionProvider dialogs{StateAnswerOk, StateAnswerOk, nullptr, nullptr, nullptr};
    const ProviderScope<IDialogProvider> dialogScope{Dialog_SetProvider, &dialogs};
    Dialog_RequestMessage("a", "first");
    Dialog_RequestMessage("b", "second");
    ASSERT_GT(Dialog_QueuedCount(), 0u);

    Game_End();
    ASSERT_TRUE(s.gameEnd.endListRun);
    Run_SetNewRoom(ROOM_CHANGE_NONE);

    SpawnFunctionProvider spawn{StateCountSpawn};
    const ProviderScope<ISpawnProvider> spawnScope{Spawn_SetProvider, &spawn};
    ClipboardFunctionProvider clipboard{StateNoText, StateEmptyText, StateDropText};
    const ProviderScope<IClipboardProvider> clipboardScope{Clipboard_SetProvider, &clipboard};
    Run_FrameCounters().drawnFrames = 9;
    s.frame = HostState::Frame{1234, 5, true};
    s.appSurface.previousWidth = 800;
    s.appSurface.previousHeight = 600;
    s.videoDraw.width = 64;
    s.videoDraw.buffer.assign(16, 1);
    s.saidNoDisplay = true;

    Host_ResetState();

    EXPECT_FALSE(Window_Exists());
    EXPECT_FALSE(s.errorForm.installed);
    EXPECT_EQ(s.errorForm.previous, nullptr);
    EXPECT_EQ(&CurrentForm(), m_defaultForm) << "the form the window replaced is back";
    EXPECT_EQ(Dialog_QueuedCount(), 0u);
    EXPECT_EQ(s.dialogs.openId, -1);
    EXPECT_FALSE(s.dialogs.showing);
    EXPECT_EQ(s.dialogs.form, nullptr);
    EXPECT_FALSE(s.gameEnd.ending);
    EXPECT_FALSE(s.gameEnd.endListRun);
    EXPECT_EQ(&Dialog_Provider(), &dialogs) << "the platform services are providers, not state";
    EXPECT_EQ(&Spawn_Provider(), &spawn);
    EXPECT_EQ(&Clipboard_Provider(), &clipboard);
    EXPECT_EQ(Run_FrameCounters().drawnFrames, 0);
    EXPECT_EQ(s.frame.lastStepTime, 0);
    EXPECT_EQ(Run_CurrentRoomIndex(), -1);
    EXPECT_FALSE(s.frame.roomCurrent);
    EXPECT_EQ(s.appSurface.previousWidth, 0);
    EXPECT_EQ(s.appSurface.previousHeight, 0);
    EXPECT_EQ(s.videoDraw.surface, -1);
    EXPECT_EQ(s.videoDraw.width, -1);
    EXPECT_TRUE(s.videoDraw.buffer.empty());
    EXPECT_FALSE(s.saidNoDisplay);

    // The area starts again: a new window takes the error form over, the
    // game-end list runs again, and spawning goes through the provider.
    Window_Create(320, 240);
    EXPECT_TRUE(Window_Exists());
    EXPECT_TRUE(s.errorForm.installed);
    EXPECT_EQ(s.errorForm.previous, m_defaultForm);
    Game_End();
    EXPECT_TRUE(s.gameEnd.endListRun);
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_END_GAME);
    const char* argv[] = {"true", nullptr};
    g_stateSpawns = 0;
    EXPECT_TRUE(OS_Spawn(argv));
    EXPECT_EQ(g_stateSpawns, 1);
}

}  // namespace
