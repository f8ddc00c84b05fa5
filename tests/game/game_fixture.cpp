// Fixture of the tests that run the generated game headless.
#include "tests/game/game_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <typeinfo>
#include <vector>

#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/code/builtin_variables.h"
#include "engine/core/core_state.h"
#include "engine/core/file_areas.h"
#include "engine/core/frame_tick_state.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/command_line.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "engine/input/io_messages.h"
#include "engine/graphics/render_state.h"
#include "engine/object/object.h"
#include "engine/value/instance.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"
#include "engine/datafile/host_provider.h"
#include "engine/host/host_provider_install.h"
#include "tests/game/game_reset.h"
#include "tests/support/provider_functions.h"
#include "game/asset_ids.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"

namespace {

std::string g_errors;
std::string g_saveArea;
// A game started and not stopped yet: the tear-down stops one that a failed
// assertion left running, so the next test starts from nothing.
bool g_started = false;

// The generated data file, found from the test program's folder.
std::string DataFilePath() {
    const std::string program = Runner_GetProgramPath();
    return program.substr(0, program.rfind('/') + 1) + VANTOR_DATA_FILE_FROM_TESTS;
}

int CaptureForm(ErrorFormRecord& record) {
    g_errors += record.text;
    g_errors += "\n";
    return ERROR_FORM_ABORT;
}

FormFunctionProvider g_captureForm{CaptureForm};

// The game a test left running for the next one to reset, and the
// fingerprint of its state right after its fresh start.
bool g_kept = false;
std::string g_freshPrint;
// The suite whose fresh start the print is of: within it, a reset that
// differs from the print fails; the fixture of another suite may put
// providers of its own in place that the start reads, and starts afresh.
std::string g_freshSuite;
// The last start ran on the program's own host (a fixture's BeforeStart may
// put one of its own in place) with nothing in the save area.
bool g_startedClean = false;

bool OnProgramHost() {
    const IHostProvider& host = Host_Provider();
    return typeid(host) == typeid(CEngineHostProvider);
}

// The real clock is current: no test's fake clock in place. The kept game's
// audio thread reads the current clock between tests, so a fixture with a
// clock of its own starts and stops its game while its clock lives.
bool OnRealClock() {
    IClock* const installed = Clock_Install(nullptr);
    Clock_Install(installed);
    return installed == nullptr;
}

bool SaveAreaEmpty() {
    std::error_code ignored;
    return std::filesystem::is_empty(std::filesystem::path(g_saveArea), ignored);
}

bool FreshStartsOnly() {
    const char* fresh = std::getenv("VANTOR_GAME_FRESH_START");
    return fresh != nullptr && fresh[0] != '\0' && fresh[0] != '0';
}

}  // namespace

// Stops the kept game after the last test, so that the leak check at exit
// finds everything freed.
class KeptGameEnvironment : public testing::Environment {
public:
    void TearDown() override { StopKept(); }
    static void StopKept() {
        if (!g_kept) return;
        g_kept = false;
        GameTest::Stop();
        GameTest::Reset();
        Core_ResetState();
    }
};

// Every game test runs the generated data file: without it none is run, and
// the run fails once with the file's name instead of in every fixture's set-up.
class DataFileEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::error_code ignored;
        const std::string path = DataFilePath();
        ASSERT_TRUE(std::filesystem::is_regular_file(path, ignored))
            << "the game's data file " << path << " is missing: build the target vantor_data";
    }
};

namespace {
[[maybe_unused]] testing::Environment* const g_dataFileEnvironment =
    testing::AddGlobalTestEnvironment(new DataFileEnvironment);
[[maybe_unused]] testing::Environment* const g_keptEnvironment =
    testing::AddGlobalTestEnvironment(new KeptGameEnvironment);
}  // namespace

void GameTest::SetUp() {
    if (g_kept && (!m_keepsGame || m_freshStart || FreshStartsOnly() || !OnRealClock()))
        KeptGameEnvironment::StopKept();
    // A kept game keeps its process record and run state: the reset puts back what a test changes.
    if (!g_kept) HostTest::SetUp();
    g_errors.clear();
    // Every test saves into a folder of its own, never into the user's save area.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = "vantor_game_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name();
    for (char& c : folder)
        if (c == '/') c = '_';
    const std::filesystem::path area = std::filesystem::temp_directory_path() / folder;
    std::error_code ignored;
    std::filesystem::remove_all(area, ignored);
    std::filesystem::create_directories(area, ignored);
    g_saveArea = area.string();
    SetRunRoots();
    if (!g_kept) Reset();
    m_form.emplace(ErrorForm_SetProvider, &g_captureForm);
}

void GameTest::SetRunRoots() {
    OSFile_SetRoots(g_saveArea.c_str(), "");
    Layer_SetForcedDrawDepth(false, 0.0f);
}

void GameTest::StartOver() {
    KeptGameEnvironment::StopKept();
    HostTest::SetUp();
    SetRunRoots();
    Reset();
}

void GameTest::TearDown() {
    if (g_started && !g_kept) Stop();
    m_form.reset();
    if (!g_kept) Reset();
    OSFile_SetRoots("", "");
    std::error_code ignored;
    std::filesystem::permissions(g_saveArea, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(g_saveArea, ignored);
    if (!g_kept) HostTest::TearDown();
}

void GameTest::Reset() {
    HostTest_ResetRun();
}

bool GameTest::Start() {
    ProcessState& state = Process_State();
    state.commandLine = "vantor -headless -game " + DataFilePath();
    Runner_ParseCommandLine(state.commandLine.c_str());
    state.gameFilePath = DataFilePath();
    if (!Runner_Init()) return false;
    g_started = true;
    BeforeStart();
    g_startedClean = OnProgramHost() && SaveAreaEmpty();
    GameReset_NoteBeforeStartUp();
    Runner_StartUp();
    return state.running;
}

void GameTest::Stop() {
    g_started = false;
    Run_EndGame();
    Runner_PreShutDown();
    Runner_ShutDown();
    Run_FreeRunState();
}

void GameTest::Run(int frames, std::set<int32_t>* seen) {
    // On the real clock the frames run back to back, as on a machine too busy
    // to wait between them: pacing them would only keep the test waiting. A
    // fake clock still paces them (each wait moves it on).
    FrameTickState& tick = Run_TickState();
    const bool paced = tick.frameTimingEnabled;
    tick.frameTimingEnabled = dynamic_cast<CFakeClock*>(&Clock_Get()) != nullptr;
    // Every push of the GPU state stack inside a frame (layers, surfaces,
    // effects, the game's own draw code) is popped within that frame.
    const int depth = GR_RenderStates().StackDepth();
    for (int i = 0; i < frames && Process_State().running; ++i) {
        Run_FrameTick();
        if (seen) seen->insert(Run_CurrentRoomIndex());
        EXPECT_EQ(GR_RenderStates().StackDepth(), depth) << "after frame " << i;
    }
    tick.frameTimingEnabled = paced;
}

void GameTest::PressKey(int32_t key) {
    IO_OnKeyDown(key, 0, false);
    Run(1);
    IO_OnKeyUp(key, 0);
    Run(1);
}

bool GameTest::RunUntilRoom(int32_t room, int frames, int* used) {
    int n = 0;
    while (Run_CurrentRoomIndex() != room && n < frames && Process_State().running) {
        Run(1);
        ++n;
    }
    if (used) *used = n;
    return Run_CurrentRoomIndex() == room;
}

CValue GameTest::CallScript(const char* name, std::initializer_list<CValue> args) {
    return CallScriptAs(nullptr, name, args);
}

CValue GameTest::CallBuiltin(const char* name, std::initializer_list<CValue> args) {
    return CallBuiltinAs(nullptr, name, args);
}

CValue GameTest::CallBuiltinAs(ZMObjectBase* self, const char* name, std::initializer_list<CValue> args) {
    int32_t index = -1;
    CValue result;
    const bool found = Function_FindByName(name, &index) && index >= 0 && index < 100000;
    EXPECT_TRUE(found) << "no builtin " << name;
    if (!found) return result;
    std::vector<RValue> block;
    for (const CValue& arg : args) block.push_back(*arg.raw());
    block.emplace_back();
    Code_CallBuiltinValues(self, self, result.raw(), int(args.size()), index, block.data());
    return result;
}

ZMObjectBase* GameTest::FirstInstance(int32_t object) {
    const CObject* record = Object_GetByIndex(object);
    return record && record->m_instances.first ? record->m_instances.first->instance : nullptr;
}

int32_t GameTest::InstanceCount(int32_t object) {
    const CObject* record = Object_GetByIndex(object);
    return record ? record->m_instances.count : 0;
}

CValue GameTest::InstanceValue(ZMObjectBase* instance, const char* name) {
    CValue out;
    const int32_t id = Variable_FindId(name);
    if (instance == nullptr || id < 0) return out;
    const RValue* slot = instance->GetVarRef(id);
    if (slot != nullptr && RValue_Kind(slot) != VALUE_UNSET) out = CValue::Copy(*slot);
    return out;
}

void GameTest::SetInstanceValue(ZMObjectBase* instance, const char* name, const CValue& value) {
    RValue* slot = instance->GetOrCreateVar(Variable_GetId(nullptr, name));
    RValue_CopyAssign(slot, value.raw());
}

CValue GameTest::CallScriptAs(ZMObjectBase* self, const char* name, std::initializer_list<CValue> args) {
    int32_t index = -1;
    CScript* script = nullptr;
    if (Function_FindByName(name, &index) && index >= 100000) script = Script_GetByIndex(index - 100000);
    CompiledScriptFunction function = script ? script->CompiledFunction() : nullptr;
    EXPECT_NE(function, nullptr) << "no compiled script " << name;
    if (function == nullptr) return CValue();
    std::vector<RValue> block;
    for (const CValue& arg : args) block.push_back(*arg.raw());
    ZMObjectBase* other = self;
    return CValue::Adopt(function(self, other, int(args.size()), block.data()));
}

CValue GameTest::GlobalValue(const char* name) {
    CValue out;
    const int32_t id = Variable_FindId(name);
    if (id < 0) return out;
    const RValue* slot = GC_GetGlobalObject()->GetVarRef(id);
    if (slot != nullptr && RValue_Kind(slot) != VALUE_UNSET) out = CValue::Copy(*slot);
    return out;
}

namespace {

// The input globals the controller's input step makes from the keys in every
// step, with the default key of each. A held input holds its key while set
// and releases it at 0; a pressed input presses its key anew and releases it
// at 0, unless a held input shares the key.
struct InputKey {
    const char* input;
    int32_t key;
    bool pressed;
    bool shared;
};
constexpr InputKey kInputKeys[] = {
    {"move_right", 39, false, false},      {"move_left", 37, false, false},    {"move_up", 38, false, false},
    {"move_down", 40, false, false},       {"move_jump", 32, false, false},    {"move_sprint", 16, false, false},
    {"move_fire", 17, false, false},       {"move_block", 88, false, false},   {"move_switch_hold", 164, false, false},
    {"move_jump_press", 32, true, true},   {"move_sprint_press", 16, true, true}, {"move_press", 13, true, false},
    {"move_back", 8, true, false}};

void HoldInputKey(const char* name, const CValue& value) {
    for (const InputKey& k : kInputKeys) {
        if (std::strcmp(name, k.input) != 0) continue;
        if (value.truth()) {
            if (k.pressed && !k.shared) IO_OnKeyUp(k.key, 0);
            IO_OnKeyDown(k.key, 0, false);
        } else if (!k.shared) {
            IO_OnKeyUp(k.key, 0);
        }
    }
}

}  // namespace

void GameTest::SetGlobal(const char* name, const CValue& value) {
    const int32_t id = Variable_GetId(nullptr, name);
    RValue* slot = GC_GetGlobalObject()->GetOrCreateVar(id);
    RValue_CopyAssign(slot, value.raw());
    HoldInputKey(name, value);
}

void GameTest::RemoveMenuButtons() { CallBuiltin("instance_destroy", {obj::o_button}); }

void GameTest::ClearTestArea() {
    for (int32_t object : {obj::o_enemy_v1, obj::o_deko_office, obj::o_stage_telemin})
        CallBuiltin("instance_destroy", {object});
}

void GameTest::HoldWeaponA(int32_t weapon) {
    constexpr int32_t kWeaponA = 8;  // the inventory row of weapon slot A
    CValue inventory = GlobalValue("invdata");
    CValue slot = inventory[kWeaponA];
    slot[2] = weapon;
    slot[3] = 1;
    slot[4] = 1;
    inventory[kWeaponA] = slot;
    SetGlobal("invdata", inventory);
    SetGlobal("firemode", 1);
}

void GameTest::RemovePlayer() {
    // The player first: its Destroy event removes its own lights.
    for (int32_t object : {obj::o_player_creator, obj::o_player_creator_spare, obj::o_player, obj::o_player_top,
                           obj::o_player_front, obj::o_player_drone, obj::o_player_defender,
                           obj::o_player_sentinel, obj::o_player_bubble, obj::obj_light_player})
        if (InstanceCount(object) > 0) CallBuiltin("instance_destroy", {object});
}

const std::string& GameTest::Errors() { return g_errors; }

const std::string& GameTest::SaveArea() { return g_saveArea; }

void RunningGameTest::SetUp() {
    m_keepsGame = true;
    GameTest::SetUp();
    if (g_kept) {
        BeforeStart();
        // A host of its own (another graphics device), or files in the save
        // area, are read from the start-up on.
        if (OnProgramHost() && SaveAreaEmpty()) {
            g_started = true;
            GameReset_StartFirstRoom();
            const std::string now = GameReset_Fingerprint();
            m_plainStart = true;
            if (now == g_freshPrint) return;
            // Within a suite the fixture is the same: what differs was left by an earlier test.
            const std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
            if (suite == g_freshSuite) {
                // Later tests start from a fresh game again.
                m_plainStart = false;
                FAIL() << "the game's state after its reset differs from a fresh start's (an earlier test left it):\n"
                       << GameReset_Difference(g_freshPrint, now);
            }
            // Another fixture's providers (a store, a clock) may start the game otherwise.
            GameReset_EndGame();
        }
        StartOver();
    }
    ASSERT_TRUE(Start()) << m_release.Text();
    m_plainStart = g_startedClean && !m_freshStart && !FreshStartsOnly();
    if (!m_plainStart) return;
    GameReset_NoteFreshStart();
    g_freshPrint = GameReset_Fingerprint();
    g_freshSuite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
}

void RunningGameTest::TearDown() {
    // A game started on the program's own host is kept for the next test.
    if (g_started && m_plainStart && OnRealClock()) {
        // The game ends now, as Stop would end it: what its end writes goes
        // into this test's save area.
        GameReset_EndGame();
        g_kept = true;
    } else {
        g_kept = false;
        if (g_started) Stop();
    }
    EXPECT_EQ(Errors(), "");
    GameTest::TearDown();
}

ZMObjectBase* RunningGameTest::Enter(int32_t room) {
    Run_SetNewRoom(room);
    Run(1);
    EXPECT_EQ(Run_CurrentRoomIndex(), room);
    return FirstInstance(obj::o_control);
}
