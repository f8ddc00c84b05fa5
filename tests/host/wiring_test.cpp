// The program's wiring: after the real start-up (the one the program runs,
// headless) every provider is the real one, not its null object.
//
// What it proves, and what it does not:
// - Proven: every provider of the list below is installed by the program's
//   start-up; callers call them without checks, and a provider left at its
//   null object fails here by name.
// - Not proven: that a provider is installed before its first caller runs, or
//   that a caller outside the program's start-up (a test, a tool) finds the
//   real one. Such a caller meets the null object, which answers as if the
//   subsystem did not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_name_providers.h"
#include "engine/assets/sprite_download_provider.h"
#include "engine/code/audio_provider.h"
#include "engine/code/date_provider.h"
#include "engine/code/ds_provider.h"
#include "engine/code/input_provider.h"
#include "engine/code/instance_lookup_provider.h"
#include "engine/code/interpreter_provider.h"
#include "engine/code/io_provider.h"
#include "engine/code/managed_lock_provider.h"
#include "engine/code/registration_provider.h"
#include "engine/code/sequence_provider.h"
#include "engine/code/sprite_facts_provider.h"
#include "engine/code/string_table_provider.h"
#include "engine/code/with_target_provider.h"
#include "engine/core/debug_provider.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/pump_provider.h"
#include "engine/datafile/host_provider.h"
#include "engine/graphics/texture_provider.h"
#include "engine/host/clipboard_provider.h"
#include "engine/host/command_line.h"
#include "engine/host/dialog_provider.h"
#include "engine/host/frame_stand_in_provider.h"
#include "engine/host/frame_step.h"
#include "engine/host/spawn_provider.h"
#include "engine/host/startup.h"
#include "engine/object/graphics_provider.h"
#include "engine/object/mask_provider.h"
#include "engine/object/room_provider.h"
#include "engine/object/skeleton_provider.h"
#include "engine/value/builtin_variable_provider.h"
#include "engine/value/current_room_provider.h"
#include "engine/value/graphics_facts_provider.h"
#include "engine/value/instance_record_provider.h"
#include "engine/value/method_provider.h"
#include "engine/value/physics_provider.h"
#include "engine/value/runner_provider.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/support/host_fixture.h"
#include "tools/datafile/datafile.h"

// --- the providers -------------------------------------------------------------------
// THE PROVIDER LIST: every provider (engine/core/provider.h) the start-up
// installs, with its setter and the test whether its null object answers.
// Not in it: the game code (the game installs it, and this program carries
// no game) and the error form (the game window's, while a window exists).
#define VANTOR_WIRING_PROVIDERS(X)                                                           \
    X(IAudioProvider, Audio_SetProvider, Audio_ProviderIsNull)                               \
    X(IBuiltinVariableProvider, BuiltinVariable_SetProvider, BuiltinVariable_ProviderIsNull) \
    X(IClipboardProvider, Clipboard_SetProvider, Clipboard_ProviderIsNull)                   \
    X(ICurrentRoomProvider, CurrentRoom_SetProvider, CurrentRoom_ProviderIsNull)             \
    X(IDataStructureProvider, DS_SetProvider, DS_ProviderIsNull)                             \
    X(IDateProvider, Date_SetProvider, Date_ProviderIsNull)                                  \
    X(IDebugProvider, Debug_SetProvider, Debug_ProviderIsNull)                               \
    X(IDialogProvider, Dialog_SetProvider, Dialog_ProviderIsNull)                            \
    X(IErrorDisplayProvider, ErrorDisplay_SetProvider, ErrorDisplay_ProviderIsNull)          \
    X(IFrameStandInProvider, FrameStandIn_SetProvider, FrameStandIn_ProviderIsNull)          \
    X(IGraphicsFactsProvider, GraphicsFacts_SetProvider, GraphicsFacts_ProviderIsNull)       \
    X(IGraphicsProvider, Graphics_SetProvider, Graphics_ProviderIsNull)                      \
    X(IHostProvider, Host_SetProvider, Host_ProviderIsNull)                                  \
    X(IInputProvider, Input_SetProvider, Input_ProviderIsNull)                               \
    X(IInstanceLookupProvider, InstanceLookup_SetProvider, InstanceLookup_ProviderIsNull)    \
    X(IInstanceRecordProvider, InstanceRecord_SetProvider, InstanceRecord_ProviderIsNull)    \
    X(IInterpreterProvider, Interpreter_SetProvider, Interpreter_ProviderIsNull)             \
    X(IIoProvider, Io_SetProvider, Io_ProviderIsNull)                                        \
    X(IManagedLockProvider, ManagedLock_SetProvider, ManagedLock_ProviderIsNull)             \
    X(IMaskProvider, Mask_SetProvider, Mask_ProviderIsNull)                                  \
    X(IMethodProvider, Method_SetProvider, Method_ProviderIsNull)                            \
    X(IParticleNamesProvider, ParticleNames_SetProvider, ParticleNames_ProviderIsNull)       \
    X(IPhysicsProvider, Physics_SetProvider, Physics_ProviderIsNull)                         \
    X(IPumpProvider, Pump_SetProvider, Pump_ProviderIsNull)                                  \
    X(IRegistrationProvider, Registration_SetProvider, Registration_ProviderIsNull)          \
    X(IRoomNamesProvider, RoomNames_SetProvider, RoomNames_ProviderIsNull)                   \
    X(IRoomProvider, Room_SetProvider, Room_ProviderIsNull)                                  \
    X(IRunnerProvider, Runner_SetProvider, Runner_ProviderIsNull)                            \
    X(ISequenceNamesProvider, SequenceNames_SetProvider, SequenceNames_ProviderIsNull)       \
    X(ISequenceProvider, Sequence_SetProvider, Sequence_ProviderIsNull)                      \
    X(ISkeletonProvider, Skeleton_SetProvider, Skeleton_ProviderIsNull)                      \
    X(ISoundNamesProvider, SoundNames_SetProvider, SoundNames_ProviderIsNull)                \
    X(ISpawnProvider, Spawn_SetProvider, Spawn_ProviderIsNull)                               \
    X(ISpriteDownloadProvider, SpriteDownload_SetProvider, SpriteDownload_ProviderIsNull)    \
    X(ISpriteFactsProvider, SpriteFacts_SetProvider, SpriteFacts_ProviderIsNull)             \
    X(IStringTableProvider, StringTable_SetProvider, StringTable_ProviderIsNull)             \
    X(ITextureProvider, Texture_SetProvider, Texture_ProviderIsNull)                         \
    X(IWithTargetProvider, WithTarget_SetProvider, WithTarget_ProviderIsNull)

namespace {

// Every provider back at its null object, with what was there kept for afterwards.
struct ProviderSnapshot {
#define VANTOR_WIRING_KEEP_PROVIDER(Type, set, isNull) Type* kept##Type = set(nullptr);
    VANTOR_WIRING_PROVIDERS(VANTOR_WIRING_KEEP_PROVIDER)
#undef VANTOR_WIRING_KEEP_PROVIDER
    void Restore() {
#define VANTOR_WIRING_RESTORE_PROVIDER(Type, set, isNull) set(kept##Type);
        VANTOR_WIRING_PROVIDERS(VANTOR_WIRING_RESTORE_PROVIDER)
#undef VANTOR_WIRING_RESTORE_PROVIDER
    }
};

// The providers whose null object still answers.
std::vector<std::string> NullProviders() {
    std::vector<std::string> names;
#define VANTOR_WIRING_NULL_PROVIDER(Type, set, isNull) \
    if (isNull()) names.push_back(#Type);
    VANTOR_WIRING_PROVIDERS(VANTOR_WIRING_NULL_PROVIDER)
#undef VANTOR_WIRING_NULL_PROVIDER
    return names;
}

std::vector<uint8_t> MinimalGame() {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.windowWidth = 320;
    info.windowHeight = 240;
    writer.WriteGeneral(info);
    writer.WriteGlobalInitCode({});
    writer.WriteGameEndCode({});
    return writer.Finish();
}

class WiringTest : public TempDirTest {};

TEST_F(WiringTest, EveryProviderIsTheRealOneAfterTheProgramsStartUp) {
    const std::vector<uint8_t> game = MinimalGame();
    WriteFile("wiring.win", std::string(game.begin(), game.end()));
    CFakeClock clock;
    ClockScope scope(clock);
    ProviderSnapshot providers;

    ProcessState& state = Process_State();
    state.commandLine = "vantor -headless -game " + Dir() + "/wiring.win";
    Runner_ParseCommandLine(state.commandLine.c_str());
    state.gameFilePath = Dir() + "/wiring.win";
    ASSERT_TRUE(Runner_Init());
    Runner_StartUp();
    const bool started = state.running;
    const std::vector<std::string> nullProviders = NullProviders();
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
    providers.Restore();
    ASSERT_TRUE(started) << "the minimal game starts";
    for (const std::string& name : nullProviders) {
        ADD_FAILURE() << name << " is still its null object after the start-up: install the real provider there";
    }
}

// The provider check itself: a provider left at its null object is named.
TEST(WiringProviders, AProviderLeftAtItsNullObjectIsNamed) {
    ProviderSnapshot providers;
    const std::vector<std::string> names = NullProviders();
    providers.Restore();
    for (const char* provider :
         {"IAudioProvider", "IBuiltinVariableProvider", "IClipboardProvider", "ICurrentRoomProvider",
          "IDataStructureProvider", "IDateProvider", "IDebugProvider", "IDialogProvider", "IErrorDisplayProvider",
          "IFrameStandInProvider", "IGraphicsFactsProvider", "IGraphicsProvider", "IHostProvider", "IInputProvider",
          "IInstanceLookupProvider", "IInstanceRecordProvider", "IInterpreterProvider", "IIoProvider",
          "IManagedLockProvider", "IMaskProvider", "IMethodProvider", "IParticleNamesProvider", "IPhysicsProvider",
          "IPumpProvider", "IRegistrationProvider", "IRoomNamesProvider", "IRoomProvider", "IRunnerProvider",
          "ISequenceNamesProvider", "ISequenceProvider", "ISkeletonProvider", "ISoundNamesProvider", "ISpawnProvider",
          "ISpriteDownloadProvider", "ISpriteFactsProvider", "IStringTableProvider", "ITextureProvider",
          "IWithTargetProvider"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), provider), names.end()) << provider;
    }
}

}  // namespace
