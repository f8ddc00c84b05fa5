// Start-up: Runner_Init, Runner_StartUp, Runner_InitGraphics, PrepareGame and
// Game_Prepare.
#include "engine/host/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "engine/assets/background.h"
#include "engine/assets/skeleton_provider_install.h"
#include "engine/assets/font.h"
#include "engine/assets/skeleton_sprite.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_facts_install.h"
#include "engine/assets/texture_install.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_names_install.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/error_display.h"
#include "engine/code/exception.h"
#include "engine/code/extension.h"
#include "engine/code/extension_bind.h"
#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/code/globals.h"
#include "engine/code/link_record.h"
#include "engine/code/method.h"
#include "engine/code/registration_provider.h"
#include "engine/code/script.h"
#include "engine/code/variable_access.h"
#include "engine/code/vm/vm_buffer.h"
#include "engine/code/vm/vm_debug.h"
#include "engine/code/vm/vm_ops_call.h"
#include "engine/code/vm/vm_ops_variable.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/frame_settings.h"
#include "engine/core/message_box.h"
#include "engine/core/printable_text.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/core/time_source.h"
#include "engine/core/timing.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/code_chunks.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/datafile/link_step.h"
#include "engine/debug/debug_server.h"
#include "engine/debug/debugger.h"
#include "engine/graphics/device.h"
#include "engine/graphics/device_internal.h"
#include "engine/graphics/graphics_facts_install.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/draw/graphics_install.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/host/builtin_registry.h"
#include "engine/host/clipboard_provider.h"
#include "engine/host/dialog_provider.h"
#include "engine/host/frame_stand_in_provider.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/host_state.h"
#include "engine/host/host_provider_install.h"
#include "engine/host/message_proc.h"
#include "engine/host/pump_provider_install.h"
#include "engine/host/spawn_provider.h"
#include "engine/host/window_geometry.h"
#include "engine/host/window_state.h"
#include "engine/input/input_install.h"
#include "engine/input/io_update.h"
#include "engine/io/io_provider_install.h"
#include "engine/io/temp_directory.h"
#include "engine/core/crc32.h"
#include "engine/memory/job_manager.h"
#include "engine/memory/memory_manager.h"
#include "engine/net/http/sprite_download_install.h"
#include "engine/net/rollback/managed_lock_install.h"
#include "engine/net/wallpaper/wallpaper_link.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lookup_install.h"
#include "engine/object/instance_record_install.h"
#include "engine/object/object.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/object/path.h"
#include "engine/object/with_target_install.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_install.h"
#include "engine/particles/particle_names_install.h"
#include "engine/physics/physics_install.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/room/current_room_install.h"
#include "engine/room/room.h"
#include "engine/room/room_names_install.h"
#include "engine/draw/room_draw.h"
#include "engine/file/load_save.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_install.h"
#include "engine/sequence/sequence_names_install.h"
#include "engine/sequence/timeline.h"
#include "engine/stdlib/date_time.h"
#include "engine/stdlib/ds/ds_install.h"
#include "engine/stdlib/time_source_tree.h"
#include "engine/value/gc.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/slot_layout.h"
#include "engine/value/text.h"
#include "engine/value/variable_names.h"
#include "platform/process/process.h"
#include "platform/signals/signals.h"

namespace {

// Brings the engine up in a fixed order. Runner_Init installs the providers and tables;
// Runner_StartUp then loads the game file, opens the window and graphics, runs the data file's
// main pass, and calls PrepareGame before the first room. Most steps report failure by returning
// false, and the caller then stops early. Load failures also record an exit code and clear the
// running flag in the shared ProcessState, which is where the outcome must be read because
// Runner_StartUp returns nothing. Code that can run scripts goes through RunGuarded.
constexpr uint32_t kSplashClearColour = 0xFF000000u;
constexpr int32_t kSplashFrames = 5;

// Runs `body`; a script exception that escapes goes to the unhandled-exception
// handler. False when one escaped.
template <typename Body>
bool RunGuarded(Body body) {
    // The catch takes every C++ exception, not only script ones, so nothing thrown by the body
    // reaches the caller. Work the body did before throwing stays done; nothing is rolled back.
    try {
        body();
        return true;
    } catch (...) {
        // std::current_exception must be read inside the catch block; outside it there is no
        // exception being handled and the pointer would be null.
        Exception_HandleUnhandledPtr(std::current_exception());
        return false;
    }
}

// Start-up failures often quote a damaged file: its bytes show as escapes.
void ShowMessage(const char* text) {
    // The escaped copy is held in a local string because its text is used twice: for the box and,
    // when the box reports that it was not shown, for standard error.
    const std::string shown = Text_Printable(text, true);
    if (!MessageBox_Show(shown.c_str())) Process_PrintStandardError("%s\n", shown.c_str());
}

// Ends the pass: no game runs, and the process ends with `code` after shut-down.
void FailStartUp(int32_t code) {
    // Only records the outcome: control comes back to the caller, which must itself return false
    // so that no later start-up step runs.
    ProcessState& state = Process_State();
    state.exitCode = code;
    state.running = false;
}

// Draws the splash as complete frames, so the window and the graphics device must already be up.
// Texture filtering is shared state: it is switched on for the splash and the earlier setting is
// put back afterwards, so the game does not inherit it.
void ShowSplash() {
    if (Process_Settings().noSplash || Process_Settings().headless) return;
    IHostProvider& host = Host_Provider();
    if (!host.SplashAvailable()) return;
    const bool filtering = GR_Texture_GetInterpolation();
    GR_Texture_SetInterpolation(true);
    // Steps 0 to 4 each get their own start, clear and present. Messages are pumped within each
    // step so that the window keeps responding while the splash is up.
    for (int32_t step = 0; step < kSplashFrames; ++step) {
        GR_Gpu_StartFrame();
        GR_Gpu_ClearTarget(kSplashClearColour, 1.0f, 0, 3);
        host.SplashDraw(step);
        GR_Gpu_Present(true);
        Runner_ProcessMessages();
        VertexBuilder_Flush();
    }
    GR_Texture_SetInterpolation(filtering);
    // Step -1 lies outside the 0 to 4 drawn above. The call comes once, after the last present and
    // with the old filtering restored.
    host.SplashDraw(-1);
}

// The global initialisation code list of the data file.
std::vector<int32_t> GlobalInitCodes() {
    // Keeps the order of the data file, since PrepareGame hands the list to Script_Prepare as it
    // stands. A count of zero gives an empty list.
    std::vector<int32_t> codes;
    const uint32_t count = DataFile_GlobalInitCount();
    codes.reserve(count);
    for (uint32_t i = 0; i < count; ++i) codes.push_back(DataFile_GlobalInitCode(i));
    return codes;
}

// Runs one preparing step and shows the given text when it returns false. It leaves the exit code
// and the running flag alone; the false travels through PrepareGame and keeps the first room from
// starting.
bool PrepareStep(bool (*step)(), const char* failure) {
    if (step()) return true;
    ShowMessage(failure);
    return false;
}

// This and the three functions below have the ChunkLoaderFn signature, so that the table in
// RegisterSettingsChunkLoaders can hold them. Each passes its arguments on and returns the
// reader's verdict unchanged.
bool GeneralPreScan(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return GeneralInfo_PreScan(chunk, length, file, fileSize);
}
bool GeneralMainPass(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return GeneralInfo_Load(chunk, length, file, fileSize);
}
bool OptionsMainPass(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return Options_LoadChunk(chunk, length, file, fileSize);
}
bool LanguageMainPass(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    return Language_LoadChunk(chunk, length, file, fileSize);
}

// The general settings' chunk readers, for table entries that have no loader.
void RegisterSettingsChunkLoaders() {
    struct Entry {
        uint32_t tag;
        ChunkLoaderFn preScan;
        ChunkLoaderFn mainPass;
    };
    // A null entry means the chunk has no reader in that pass. GEN8 is read in both: once in the
    // pre-scan, and again in the main pass. GEN7 and GENL are only pre-scanned, while OPTN and
    // LANG wait for the main pass.
    const Entry entries[] = {
        {ChunkTag("GEN7"), GeneralPreScan, nullptr},
        {ChunkTag("GENL"), GeneralPreScan, nullptr},
        {ChunkTag("GEN8"), GeneralPreScan, GeneralMainPass},
        {ChunkTag("OPTN"), nullptr, OptionsMainPass},
        {ChunkTag("LANG"), nullptr, LanguageMainPass},
    };
    for (const Entry& e : entries) {
        const ChunkHandler* handler = ChunkLoaders_Find(e.tag);
        // A tag with either reader already set is left alone as a whole: if OPTN has just a
        // pre-scan reader, the main-pass one here is not added to it. This also makes a repeated
        // call harmless, as the second finds the entries of the first.
        if (handler != nullptr && (handler->preScan != nullptr || handler->mainPass != nullptr)) continue;
        ChunkLoaders_Register(e.tag, e.preScan, e.mainPass);
    }
}

// Registers the chunk readers before touching the file, so that they are in the table for the load
// and for the later main pass. On failure the message is shown and the exit code set here, so the
// caller only has to return.
bool LoadTheGame() {
    RegisterSettingsChunkLoaders();
    CodeChunks_RegisterLoaders();
    ProcessState& state = Process_State();
    // Points into gameFilePath, so that string must not change until the load is over.
    const char* path = state.gameFilePath.c_str();
    // Without a path there is no place to derive the options file from, so that step is skipped;
    // the load is still tried with the empty path and reports its own failure.
    if (!state.gameFilePath.empty()) Options_LoadIni(Options_IniPathFor(path).c_str());
    if (DataFile_Load(path)) return true;
    const char* error = DataFile_Error();
    // The loader's own message wins; an empty one gives, for a path of game.dat, "Unable to find
    // game!!: game.dat". The joined string is a temporary that lives until ShowMessage returns, so
    // its c_str() stays valid during the call.
    ShowMessage(error[0] != '\0' ? error : ("Unable to find game!!: " + state.gameFilePath).c_str());
    FailStartUp(1);
    return false;
}

// Runs the main pass with the collector's current generation set to 4, so that what the load
// creates belongs there. The window, graphics and VM must be up first, as Runner_StartUp arranges.
bool LoadGameDataAndLink() {
    // The global object is made while the main pass runs (through the host
    // provider that Runner_Init installs).
    GC_SetCurrentGeneration(4);
    // The result is kept rather than tested at once: the global object and the generation reset
    // below are due on both outcomes.
    const bool loaded = DataFile_MainPass();
    // Without a link record the main pass makes no global object.
    Host_CreateGlobalObject();
    // Back to 0 before the result is tested, so that neither a finished nor a failed load leaves
    // later objects being made in generation 4.
    GC_SetCurrentGeneration(0);
    if (loaded) return true;
    DebugConsole->Output("Failed to load the game\n");
    // Every load failure (a name that cannot be linked, an unknown chunk, a
    // damaged chunk) ends the program with a message and exit code 1.
    const char* linkError = LinkStep_Error();
    // A link error is the more specific cause, so it is looked at first; the data file's error
    // comes next, and a fixed text last, so the user never gets an empty message.
    if (linkError[0] != '\0') {
        ShowMessage(linkError);
        FailStartUp(1);
    } else {
        const char* error = DataFile_Error();
        ShowMessage(error[0] != '\0' ? error : "Failed to load the game");
        FailStartUp(1);
    }
    return false;
}

}  // namespace

// The result is false only when an exception escapes the body, since no installer's return value
// is looked at. An exception skips all the installers after it, so a false return leaves the
// engine partly set up.
bool Runner_Init() {
    return RunGuarded([] {
        Timing_Init();
        // A save past a file-size limit fails with its error and takes the
        // failed-save path, as on a full disk, instead of ending the game.
        Signals_IgnoreWriteFailures();
        // The lower layers' calls up into this program, installed here and
        // only here.
        Pump_InstallProvider();
        ErrorDisplay_SetProvider(&ErrorDisplay_EngineProvider());
        Registration_SetProvider(&Registration_EngineProvider());
        CRC32_InitTable();
        MemoryManager::Init();
        BuiltinVariable_RegisterAll();
        Rollback_RegisterVariables();
        Wallpaper_RegisterVariables();
        JS_InitObjectModel();
        Method_InstallServices();
        // The collector's two switches are copied from the process settings here, so the settings
        // must be final before Runner_Init is called.
        GC_SetHeadless(Process_Settings().headless);
        GC_SetEnabled(Process_Settings().gcEnabled);
        VM_InstallCallOps();
        Object_Install();
        Instance_Install();
        InstanceRecord_InstallProvider();
        InstanceLookup_InstallProvider();
        WithTarget_InstallProvider();
        SpriteFacts_InstallProvider();
        Skeleton_InstallProvider();
        GraphicsFacts_InstallProvider();
        CurrentRoom_InstallProvider();
        ManagedLock_InstallProvider();
        Room_Install();
        RoomDraw_Install();
        Path_Install();
        Sequence_Install();
        Graphics_Install();
        Textures_Install();
        GR_Draw_ResetCirclePrecision();
        Sprite_Install();
        Font_Install();
        Date_Install();
        // The installers of the remaining subsystems' services and hooks.
        Input_Install();
        Audio_Install();
        DataStructures_Install();
        Files_Install();
        Io_InstallProvider();
        Mask_InstallProvider();
        Physics_Install();
        Particles_Install();
        SoundNames_InstallProvider();
        RoomNames_InstallProvider();
        SequenceNames_InstallProvider();
        ParticleNames_InstallProvider();
        SpriteDownload_InstallProvider();
        // Runner_StartUp reaches the window, the graphics start and the splash through this
        // provider, so it has to be in place before that function runs.
        Host_InstallProvider();
        Dialog_InstallProvider();
        Clipboard_InstallProvider();
        // Until this call the null object answers, and each Spawn returns false without starting
        // anything.
        Spawn_InstallProvider();
        FrameStandIn_InstallProvider();
        Debug_InstallProvider();
        Debugger_Install();
        // The pending room change and the game-end record live outside any one pass, so both are
        // cleared here; otherwise a value left by an earlier pass would act on the new game.
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        Host_State().gameEnd = HostState::GameEnd{};
        Runner_ProcessMessages();
    });
}

void Runner_StartUp() {
    ProcessState& state = Process_State();
    StartupConsole->Output("Create Error Form\n");
    // A job manager that already exists is kept, so a later pass neither leaks it nor starts a
    // second one.
    if (!g_pJobManager) {
        g_pJobManager = new JobManager();
        g_pJobManager->Init();
        g_pJobManager->StartThreadsOnFirstJob();
    }
    // The numbers fill the format as v2023.800(0)[r396].
    StartupConsole->Output(
        "\n***************************************\n*     Zumo Games Runner v%d.%d(%d)[r%d]    *\n"
        "***************************************\t \n",
        2023, 800, 0, 396);

    // Set before the load, because LoadTheGame may already have a failure to show. With boxes off,
    // ShowMessage falls back to standard error.
    MessageBox_SetEnabled(!state.settings.headless);
    if (!LoadTheGame()) return;

    // The main pass runs much later, so the title, size and flags used below are those already
    // known once LoadTheGame has succeeded.
    const GeneralHeader& header = GeneralInfo_State();
    MessageBox_SetTitle(header.displayName.c_str());
    StartupConsole->Output("Get Resolution\n");
    StartupConsole->Output("Create Window\n");
    Host_Provider().CreateGameWindow(header.windowWidth, header.windowHeight, header.windowFlags);
    StartupConsole->Output("Init Graphics\n");
    if (!Runner_InitGraphics()) return;
    StartupConsole->Output("IO Init\n");
    IO_Init();
    StartupConsole->Output("Process Messages\n");
    Runner_ProcessMessages();
    StartupConsole->Output("Splash!\n");
    ShowSplash();
    StartupConsole->Output("Start Frame\n");
    // The splash presents each frame it starts, and may not run at all, so a frame is started here
    // in either case before the work that follows.
    GR_Gpu_StartFrame();
    StartupConsole->Output("Part Create Textures\n");
    Particle_CreateShapeTextures();
    StartupConsole->Output("Debug Init Remote Interface\n");
    // The listener -debug or the options file's Debug key asked for.
    Debug_StartRequestedServer();
    StartupConsole->Output("VM Init\n");
    VM_Init();
    if (state.settings.wallpaperMode) {
        StartupConsole->Output("Wallpaper Network\n");
        WallpaperNetwork_Init();
    }
    StartupConsole->Output("Create Load Form\n");
    StartupConsole->Output("Do The Work\n");
    // The seed has a resolution of one second: two starts within the same second give std::rand
    // the same sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    CRC32_InitTable();

    // The failure has been shown and the exit code set by then, so returning is enough; neither
    // the preparation nor the skeleton error report below runs.
    if (!LoadGameDataAndLink()) return;
    // The save area is known once the game is loaded: clear what killed writes left there.
    LoadSave_RemoveLeftTemporaries();
    ReleaseConsole->Output("Variable_Global_Init()\n");
    Variable_InitGlobalFlags();
    ReleaseConsole->Output("PrepareGame()\n");
    // A script exception that leaves the global initialisers goes to the
    // unhandled-exception path, as one leaving a frame does.
    bool prepared = false;
    // Two results are needed: RunGuarded tells whether an exception escaped, and the captured flag
    // carries PrepareGame's own answer. If PrepareGame returns false without throwing, RunGuarded
    // is true and the flag false, so the game does not start.
    if (RunGuarded([&prepared] { prepared = PrepareGame(); }) && prepared) {
        ReleaseConsole->Output("Run_Start\n");
        // Without a graphics device there is no vertical blank to pace by:
        // the tick paces by sleeping.
        if (GR_Gpu_Device() == nullptr) Run_TickState().vblankWaitUnavailable = true;
        // The first room starts here (its creation code runs): an exception
        // leaving it takes the unhandled-exception path too.
        RunGuarded(Run_Start);
        // Posted even when the first room's start threw, as the result of RunGuarded is not looked
        // at there.
        Audio_PostSystemStatus();
    }

    // Reached whether or not the preparation succeeded. Many failures make one report: with three
    // errors it gives the count 3 and the text of the last.
    const int32_t spineErrors = Skeleton_LoadErrorCount();
    if (spineErrors > 0) {
        ReportError("Spine Errors Detected: %d errors found - last error:\n%s\n see console output for further errors",
                    spineErrors, Skeleton_LastLoadError());
    }
}

// The device comes first, because the background and sprite textures are set up on it. When the
// host cannot start graphics, neither is attempted and Runner_StartUp returns.
bool Runner_InitGraphics() {
    const GeneralHeader& header = GeneralInfo_State();
    StartupConsole->Output("GR_Gpu_Init()\n");
    if (!Host_Provider().InitGraphics(header.windowWidth, header.windowHeight, header.windowFlags)) return false;
    StartupConsole->Output("Background_InitTextures()\n");
    Background_InitTextures();
    StartupConsole->Output("Sprite_InitTextures()\n");
    Sprite_InitTextures();
    return true;
}

// The steps run in order and the first failure skips the rest, with its message already shown. An
// exception from the global initialisers is not caught here; it passes through to the RunGuarded
// call in Runner_StartUp.
bool PrepareGame() {
    ReleaseConsole->Output("Audio_Init()\n");
    Audio_Init();
    ReleaseConsole->Output("Game_Prepare()\n");
    Game_Prepare();
    ReleaseConsole->Output("Script_Prepare() \n");
    // Script_Prepare receives a bare pointer into this vector, which therefore stays a local until
    // the function returns.
    const std::vector<int32_t> globals = GlobalInitCodes();
    if (!Script_Prepare(globals.data(), static_cast<int32_t>(globals.size()))) {
        ShowMessage("Failed to compile the scripts.");
        return false;
    }
    ReleaseConsole->Output("TimeLine_Prepare() \n");
    if (!PrepareStep(TimeLine_Prepare, "Failed to compile the actions in the time lines.")) return false;
    ReleaseConsole->Output("Object_Prepare() \n");
    if (!PrepareStep(Object_Prepare, "Failed to compile the actions in the objects.")) return false;
    ReleaseConsole->Output("Room_Prepare() \n");
    // The step that runs under this console line prepares the sequences.
    if (!PrepareStep(Sequence_PrepareAll, "Failed to prepare Sequences")) return false;
    // Either switch is enough to skip Audio_Prepare: the process setting, or the game's option
    // flag being off. Audio_Init has run by then in both cases.
    const bool audioDisabled = Process_Settings().audioDisabled || !Options_Flag(OPTION_AUDIO_ENABLED);
    if (!audioDisabled) Audio_Prepare();
    GR_RenderStates().SaveStates();
    ReleaseConsole->Output("Finished PrepareGame() \n");
    return true;
}

void Game_Prepare() {
    const GeneralHeader& header = GeneralInfo_State();
    // Only version2 games take their speed from the header as frames per second; for others the
    // time source and the drawing defaults are left as they are.
    if (Run_FrameSettings().version2) {
        GR_Draw_ResetToDefault();
        TimeSource_SetFPS(header.gameSpeed);
    }
    GameVariableState& game = GameVariables_State();
    // Lives start at -1 and not 0, so a check for zero lives does not hold until game code has
    // changed the value.
    game.lives = -1;
    game.score = 0;
    game.transitionKind = 0;
    game.cursorSprite = -1;
    Run_SetDrawnFrameCount(0);
}

// Empties both strings, so pointers taken from them earlier must no longer be used. LoadTheGame
// then skips the options file until a new path is set.
void Run_FreeRunState() {
    ProcessState& state = Process_State();
    state.gameFilePath.clear();
    state.gameDir.clear();
}
