// The writer-made rollback game (see rollback_game_fixture.h).
#include "tests/net/rollback/rollback_game_fixture.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/code/error_dialog.h"
#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/host/command_line.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/value/object_base.h"
#include "engine/value/variable_names.h"
#include "tests/support/builtin_call.h"
#include "tests/support/provider_functions.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"

namespace {

// Writes a tiny game to a data file, boots the real runner on it headless and supplies its event
// code as native functions. Start stores the test's setup here before the runner comes up, because
// ControllerCreate reads it while the first room is created; after that Frames steps the host, and
// the step and draw functions pass control to the setup's hooks. Event functions receive only
// instances, so the setup and the collected errors are shared through file-level variables. SetUp
// empties the errors and TearDown clears the setup.
RollbackGameSetup g_setup;
std::string g_errors;

// Runtime errors are collected and the code goes on.
void CaptureError(const char* message, bool, bool) {
    g_errors += message;
    g_errors += "\n";
}

// Answering "ignore" lets the event carry on after an error, so a test can also see what the
// failed call returned.
int CaptureForm(ErrorFormRecord& record) {
    g_errors += record.text;
    g_errors += "\n";
    return ERROR_FORM_IGNORE;
}

FormFunctionProvider g_rollbackCaptureForm{CaptureForm};
DisplayFunctionProvider g_rollbackCaptureDisplay{CaptureError};
// Optional, so each scope can open and close at a chosen moment: the form in SetUp, the display
// only once Runner_Init is done.
std::optional<ProviderScope<IErrorFormProvider>> g_rollbackForm;
std::optional<ProviderScope<IErrorDisplayProvider>> g_rollbackDisplay;

CValue NewStruct(std::initializer_list<std::pair<const char*, double>> members) {
    CValue value;
    Struct_CreateValue(value.raw());
    for (const auto& [name, number] : members) value.raw()->obj->AddReal(name, number, VALUE_FLAGS_LITERAL_MEMBER);
    return value;
}

void ControllerCreate(ZMObjectBase* self, ZMObjectBase*) {
    // Input, player and manual start all have to come before rollback_create_game, which closes
    // the definitions. 39 and 32 are the key codes the tests press.
    CallBuiltinByName("rollback_define_input", {NewStruct({{"left", 37}, {"right", 39}, {"jump", 32}})}, self);
    CallBuiltinByName("rollback_define_player", {CValue(kPlayerObject)}, self);
    if (g_setup.manualStart) CallBuiltinByName("rollback_use_manual_start", {}, self);
    CallBuiltinByName("rollback_create_game", {CValue(g_setup.players), CValue(g_setup.syncTest)}, self);
}

void PlayerStep(ZMObjectBase* self, ZMObjectBase*) {
    auto* instance = static_cast<CInstance*>(self);
    CValue input = CallBuiltinByName("rollback_get_input", {}, self);
    // Before the game runs the value has object kind but a null obj, so both the kind and the
    // pointer are checked.
    ZMObjectBase* in = RValue_Kind(input.raw()) == VALUE_OBJECT ? input.raw()->obj : nullptr;
    if (in) {
        // One unit per simulated frame: right held for ten frames moves x by 10, and both keys
        // together cancel out.
        instance->m_x += static_cast<float>(Rollback_TestVar(in, "right") - Rollback_TestVar(in, "left"));
        // Only "jump" was defined in Create; the "_pressed" member is supplied by the engine's
        // input object.
        if (Rollback_TestVar(in, "jump_pressed") != 0) {
            Rollback_TestSetVar(self, "jumps", Rollback_TestVar(self, "jumps") + 1);
        }
    }
    // A draw from the simulation's random numbers.
    CValue roll = CallBuiltinByName("irandom", {CValue(100)});
    Rollback_TestSetVar(self, "luck", Rollback_TestVar(self, "luck") + roll.raw()->real);
    // Called last, so the hook sees this frame's position and luck.
    if (g_setup.playerStep) g_setup.playerStep(instance);
}

void ControllerStep(ZMObjectBase* self, ZMObjectBase*) {
    if (g_setup.controllerStep) g_setup.controllerStep(static_cast<CInstance*>(self));
}

void ControllerDraw(ZMObjectBase* self, ZMObjectBase*) {
    if (g_setup.controllerDraw) g_setup.controllerDraw(static_cast<CInstance*>(self));
}

// The order matters: GameFile binds events by position in this table, so moving a row would attach
// the wrong function to an event.
CodeTableEntry g_codeTable[] = {
    {"tsk_Object_o_controller_Create_0", CodeKind::ObjectEvent, nullptr, ControllerCreate, nullptr},
    {"tsk_Object_o_player_Step_0", CodeKind::ObjectEvent, nullptr, PlayerStep, nullptr},
    {"tsk_Object_o_controller_Step_0", CodeKind::ObjectEvent, nullptr, ControllerStep, nullptr},
    {"tsk_Object_o_controller_Draw_0", CodeKind::ObjectEvent, nullptr, ControllerDraw, nullptr},
};
NameSlot* g_noSlots[] = {nullptr};
// The entry count must keep up with g_codeTable, which has four rows.
CodeLinkTable g_link{nullptr, 0, 0, 4, 4, g_noSlots, g_noSlots, g_codeTable, &g_StackTraceHead};

std::vector<uint8_t> GameFile() {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.windowWidth = 320;
    info.windowHeight = 240;
    info.roomOrder = {0};
    info.highestInstanceId = 100001;  // the placed controller
    writer.WriteGeneral(info);
    // A record's position is its object index, so the order must match kControllerObject,
    // kPlayerObject and kCrateObject.
    std::vector<std::optional<datafile::ObjectRecord>> objects(3);
    objects[0] = datafile::ObjectRecord{};
    objects[0]->name = "o_controller";
    objects[0]->On(0 /* create */, 0, 0);
    // The last argument is the row in g_codeTable: 2 is ControllerStep, while the player's step
    // below uses row 1.
    objects[0]->On(3 /* step */, 0, 2);
    objects[0]->On(8 /* draw */, 0, 3);
    objects[1] = datafile::ObjectRecord{};
    objects[1]->name = "o_player";
    objects[1]->managed = true;
    objects[1]->On(3 /* step */, 0, 1);
    objects[2] = datafile::ObjectRecord{};
    objects[2]->name = "o_crate";
    objects[2]->managed = true;
    datafile::WriteObjects(writer, objects);
    datafile::RoomRecord room;
    room.name = "rm_arena";
    datafile::RoomLayerRecord layer;
    layer.name = std::string("Instances");
    layer.id = 1;
    layer.type = datafile::kLayerInstances;
    datafile::RoomInstanceRecord placed;
    placed.x = 10;
    placed.y = 10;
    placed.objectIndex = kControllerObject;
    placed.id = 100001;
    room.instances.push_back(placed);
    // The instance is listed twice, in full in the room and by id in its layer.
    layer.instanceIds.push_back(placed.id);
    room.layers = {layer};
    datafile::WriteRooms(writer, {std::optional<datafile::RoomRecord>(room)});
    writer.WriteGlobalInitCode({});
    writer.WriteGameEndCode({});
    return writer.Finish();
}

void ResetHost() {
    Code_SetLinkSource(nullptr);
    HostTest_ResetRun();
    Net_ResetState();
}

}  // namespace

// A null object, a missing variable and a value that is neither number nor boolean all read as 0,
// so a 0 does not prove that the variable exists.
double Rollback_TestVar(ZMObjectBase* object, const char* name) {
    RValue* slot = object ? object->FindOwnVar(Variable_GetId(object, name)) : nullptr;
    if (!slot) return 0;
    const uint32_t kind = RValue_Kind(slot);
    return kind == VALUE_REAL || kind == VALUE_BOOL ? slot->real : 0;
}

void Rollback_TestSetVar(ZMObjectBase* object, const char* name, double value) {
    // Has to give a slot even for a name not set yet: the first writes of "jumps" and "luck" in
    // PlayerStep depend on it.
    RValue* slot = ZMObjectBase_GetVarByName(object, name);
    ASSERT_NE(slot, nullptr);
    // Releases what the slot held, such as a string, before the number overwrites it.
    RValue_FreeIfNeeded(slot);
    RValue_InitReal(slot, value);
}

void RollbackGameTest::SetUp() {
    TempDirTest::SetUp();
    ResetHost();
    g_errors.clear();
    g_rollbackForm.emplace(ErrorForm_SetProvider, &g_rollbackCaptureForm);
    // Must be in place before Start loads the game, whose events are bound to the functions in
    // this table.
    Code_SetLinkSource(&g_link);
}

void RollbackGameTest::TearDown() {
    // Set only once Runner_Init has succeeded, so a test that never got that far does not shut
    // down a runner that was not up.
    if (m_started) {
        Run_EndGame();
        Runner_PreShutDown();
        Runner_ShutDown();
        Run_FreeRunState();
    }
    // Released after the shutdown, so errors raised while the game ends are still collected.
    g_rollbackDisplay.reset();
    g_rollbackForm.reset();
    ResetHost();
    // Drops the hooks, which may refer to local variables of the finished test.
    g_setup = RollbackGameSetup{};
    TempDirTest::TearDown();
}

void RollbackGameTest::Start(const RollbackGameSetup& setup) {
    g_setup = setup;
    const std::vector<uint8_t> bytes = GameFile();
    WriteFile("rollback.win", std::string(bytes.begin(), bytes.end()));
    ProcessState& state = Process_State();
    state.commandLine = "vantor -headless -game " + Dir() + "/rollback.win";
    Runner_ParseCommandLine(state.commandLine.c_str());
    // Set after the command line is parsed, so this is the path in place when Runner_Init runs.
    state.gameFilePath = Dir() + "/rollback.win";
    ASSERT_TRUE(Runner_Init());
    // Set before the remaining steps, so TearDown still shuts the runner down if the check at the
    // end fails.
    m_started = true;
    // After Runner_Init, which installs the program's own display; the first
    // room's Create events report here too.
    g_rollbackDisplay.emplace(ErrorDisplay_SetProvider, &g_rollbackCaptureDisplay);
    Runner_StartUp();
    ASSERT_TRUE(state.running);
}

void RollbackGameTest::Frames(int count) {
    // Stops early when the game ends, so fewer than count steps may run.
    for (int i = 0; i < count && Process_State().running; ++i) Run_FrameStep();
}

CInstance* RollbackGameTest::Player(int32_t player) {
    auto found = Net_State().rollback.playerInstances.find(player);
    // The table holds instance ids, not pointers, so each call looks the instance up afresh and
    // gives null if it is gone.
    return found == Net_State().rollback.playerInstances.end() ? nullptr : Instance_Find(found->second);
}

const std::string& RollbackGameTest::Errors() { return g_errors; }
