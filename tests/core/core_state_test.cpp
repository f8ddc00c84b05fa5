// The core area's one reset: every group of the core record is changed
// through the area's own calls, the reset brings each back to its start-up
// value, keeps what other areas installed, and the area works again after.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core_state.h"
#include "engine/core/file_areas.h"
#include "engine/core/message_box.h"
#include "engine/core/process_services.h"
#include "engine/core/sandbox.h"
#include "tests/support/provider_functions.h"

namespace {

// Moves values across the core area away from their start-up state, calls Core_ResetState and
// checks them one by one. Settings must return to their defaults, while the capture string, the
// error display and the pump provider, all installed by the test, must stay in place. The area is
// then used again to show that it still works. Pump and Display do nothing: they only fill
// providers whose addresses the test compares.
void Pump() {}
void Display(const char*, bool, bool) {}

TEST(CoreStateTest, ResetBringsEveryGroupBackAndKeepsTheInstalledHooks) {
    std::string captured;
    ReleaseConsole->SetCapture(&captured);
    ReleaseConsole->SetLogFile("/nonexistent/log.txt");
    StartupConsole->SetEnabled(true);
    Console_SetOutputDebugString(true);
    DisplayFunctionProvider display{Display};
    // Each scope is declared after its provider and so is destroyed first; no provider is gone
    // while still installed.
    const ProviderScope<IErrorDisplayProvider> installedDisplay{ErrorDisplay_SetProvider, &display};
    Error_State().occurred = true;
    Error_State().aborting = true;
    OSFile_SetRoots("/tmp/save", "/tmp/bundle");
    OSFile_SetWorkingDirectory("/tmp");
    Sandbox_AddWhitelistEntry(SANDBOX_READ, "/tmp/allowed.txt", false);
    Sandbox_SetDisabled(true);
    Process_State().exitCode = 3;
    Process_Settings().headless = true;
    Runner_SetMainThread();
    PumpFunctionProvider pumps{Pump, Pump};
    const ProviderScope<IPumpProvider> installedPumps{Pump_SetProvider, &pumps};
    MessageBox_SetTitle("Other");
    MessageBox_SetEnabled(true);
    Random_SetSeed(1234);
    // One draw moves the sequence on, so the reset has to restore the position as well as the
    // seed.
    Random_Next();
    Random_SetReadOnly(true);
    Run_TickState().fps = 42;
    Run_SetDrawnFrameCount(9);
    Run_SetRollbackActive(true);
    Run_FrameSettings().version2 = true;
    Run_SetNewRoom(5);
    TimeSource_SetFPS(30);
    TimeSource_Tick();
    Display_State().displayWidth = 640;
    Window_SetColour(0x123456);

    Core_ResetState();

    const CoreState& s = Core_State();
    EXPECT_EQ(ReleaseConsole->Capture(), &captured) << "a capture belongs to whoever set it";
    EXPECT_FALSE(StartupConsole->Enabled());
    EXPECT_FALSE(s.consoles.outputDebugString);
    EXPECT_EQ(&ErrorDisplay_Provider(), &display) << "the start-up's error display is installed once";
    EXPECT_FALSE(Error_State().occurred);
    EXPECT_FALSE(Error_State().aborting);
    // Start-up values are not all zero: this one is true, and further down targetRate is 60 and
    // requestedWidth -1. Clearing the record to zeros would fail here.
    EXPECT_TRUE(Error_State().showErrors);
    EXPECT_TRUE(s.fileAreas.saveRoot.empty());
    EXPECT_TRUE(s.fileAreas.workingDirectory.empty());
    EXPECT_FALSE(Sandbox_IsWhitelisted(SANDBOX_READ, "/tmp/allowed.txt"));
    EXPECT_FALSE(Sandbox_IsDisabled());
    EXPECT_EQ(Process_State().exitCode, 0);
    EXPECT_FALSE(Process_Settings().headless);
    EXPECT_FALSE(Runner_IsMainThread());
    EXPECT_EQ(&Pump_Provider(), &pumps);
    EXPECT_EQ(s.messageBox.title, "Vantor");
    EXPECT_FALSE(MessageBox_Enabled());
    EXPECT_EQ(Random_GetSeed(), 0u);
    EXPECT_FALSE(Random_IsReadOnly());
    EXPECT_EQ(Run_TickState().fps, 0);
    EXPECT_EQ(Run_TickState().targetRate, 60);
    EXPECT_EQ(Run_DrawnFrameCount(), 0);
    EXPECT_FALSE(Run_IsRollbackActive());
    EXPECT_FALSE(Run_FrameSettings().version2);
    EXPECT_EQ(Run_GetNewRoom(), ROOM_CHANGE_NONE);
    EXPECT_EQ(TimeSource_State().rate, 0.0);
    EXPECT_EQ(TimeSource_State().gameTime, 0);
    EXPECT_EQ(Display_State().displayWidth, 0);
    EXPECT_EQ(Display_State().requestedWidth, -1);
    EXPECT_EQ(Window_GetColour(), int32_t(WindowState{}.colour & 0xFFFFFFu));

    // The generator's start-up sequence is the seed-0 one; the area works on.
    const uint32_t first = Random_Next();
    Random_SetSeed(0);
    EXPECT_EQ(Random_Next(), first);
    Sandbox_AddWhitelistEntry(SANDBOX_READ, "/tmp/allowed.txt", false);
    EXPECT_TRUE(Sandbox_IsWhitelisted(SANDBOX_READ, "/tmp/allowed.txt"));
    ReleaseConsole->Output("again");
    EXPECT_EQ(captured, "again") << "the console takes lines after the reset";
    // captured is a local and a reset keeps the capture, so without this the console would hold a
    // pointer to a dead string.
    ReleaseConsole->SetCapture(nullptr);

    // Takes back the whitelist entry added after the first reset, so later tests in the process
    // start without it.
    Core_ResetState();
}

}  // namespace
