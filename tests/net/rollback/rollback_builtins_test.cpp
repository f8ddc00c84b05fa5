// The rollback builtins' order rules and answers without a session, the
// session kinds rollback_create_game makes, and the reference check's
// warnings for persistent managed instances.
#include <gtest/gtest.h>

#include "engine/code/calling.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "tests/net/rollback/rollback_game_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

using RollbackBuiltinsTest = RollbackGameTest;

// Checks what the rollback builtins answer, refuse or report once a session has been asked for:
// before it runs, while it runs, and from step and draw events. Each test calls Start, which boots
// a small game whose controller creates the session in its Create event, then reads
// Net_State().rollback, the collected errors or the debug console. Tests that loop over cases call
// TearDown and SetUp by hand first, since each case needs its own engine run and an empty error
// log; otherwise one case's message could satisfy the next case's search.
TEST_F(RollbackBuiltinsTest, SessionKindsByArguments) {
    struct Case {
        int32_t players;
        bool syncTest;
        int32_t sessionType;
        const char* message;
    };
    const Case cases[] = {
        {1, true, kRollbackSessionSyncTest, "Starting in local synctest mode, all events will fire twice."},
        {1, false, kRollbackSessionSinglePlayer, "Starting in single player mode."},
        {2, false, kRollbackSessionMultiplayer, "Multiplayer rollback is only supported in the lumvex target."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TearDown();
        SetUp();
        RollbackGameSetup setup;
        setup.players = c.players;
        setup.syncTest = c.syncTest;
        Start(setup);
        EXPECT_EQ(Net_State().rollback.sessionType, c.sessionType);
        // The message may arrive on the console or as a runtime error, so both texts are joined
        // and searched once.
        EXPECT_NE((m_debug.Text() + Errors()).find(c.message), std::string::npos);
        // Two players without a sync test still set the session type but get no session object, so
        // the type alone does not prove that a session exists.
        EXPECT_EQ(Net_State().rollback.session != nullptr, c.sessionType != kRollbackSessionMultiplayer);
    }
}

// The controller's Create event has already called rollback_create_game when Start returns, so
// every definition made here comes too late.
TEST_F(RollbackBuiltinsTest, DefinitionsAreRefusedOnceAGameIsCreated) {
    Start({});
    for (const char* name : {"rollback_use_manual_start", "rollback_use_late_join", "rollback_use_player_prefs",
                             "rollback_define_input"}) {
        CallBuiltinByName(name, {});
        // Errors pile up over the loop, but each expected text starts with the builtin's own name,
        // so an earlier refusal cannot pass for this one.
        EXPECT_NE(Errors().find(std::string(name) +
                                " must be called before rollback_create_game and rollback_join_game."),
                  std::string::npos)
            << name;
    }
    // The same player object only changes the layer name.
    CallBuiltinByName("rollback_define_player", {CValue(kPlayerObject), CValue("Top")});
    EXPECT_EQ(Net_State().rollback.playerLayer, "Top");
    CallBuiltinByName("rollback_define_player", {CValue(kCrateObject)});
    EXPECT_NE(Errors().find("rollback_define_player must be called before"), std::string::npos);
    // The refused call must leave the object defined in Create (1) in place, not the crate (2).
    EXPECT_EQ(Net_State().rollback.playerObject, kPlayerObject);
}

// Start leaves the session created but idle; the first frame sets it running. The test asks for
// input on the idle side and for player info on the running side.
TEST_F(RollbackBuiltinsTest, AnswersBeforeTheGameRuns) {
    RollbackGameSetup setup;
    Start(setup);
    // Created but not yet polled: the game is not running.
    CValue input = CallBuiltinByName("rollback_get_input", {CValue(0)});
    EXPECT_NE(Errors().find("Do not read player input before the game has started."), std::string::npos);
    EXPECT_EQ(RValue_Kind(input.raw()), VALUE_OBJECT);
    // The refused read still gives a value of object kind, but with a null pointer, so callers
    // must test obj as well as the kind.
    EXPECT_EQ(input.raw()->obj, nullptr);
    Frames(1);
    EXPECT_TRUE(Net_State().rollback.running);
    CValue info = CallBuiltinByName("rollback_get_info", {CValue(1)});
    ASSERT_EQ(RValue_Kind(info.raw()), VALUE_OBJECT);
    EXPECT_STREQ(RValue_GetStringOrEmpty(ZMObjectBase_FindVarByName(info.raw()->obj, "player_type")), "Guest");
    // The default setup has two players, ids 0 and 1, so 5 lies outside the range.
    CallBuiltinByName("rollback_get_info", {CValue(5)});
    EXPECT_NE(Errors().find("Info player_id 5 is out of range."), std::string::npos);
    EXPECT_TRUE(CallBuiltinByName("rollback_sync_on_frame", {}).raw()->real != 0);
}

// A persistent managed crate holds three references: one straight to the unmanaged controller, one
// to a managed player, and one to the controller inside an array. Only the first and third should
// be warned about.
TEST_F(RollbackBuiltinsTest, ReferenceCheckWarnsOnlyForReferencesAStateLoses) {
    Start({});
    Frames(1);
    CRoom* room = Room_Current();
    CInstance* keeper = Room_CreateInstance(room, 0, 0, kCrateObject);
    keeper->m_instanceFlags |= INSTANCE_FLAG_PERSISTENT;
    CInstance* controller = nullptr;
    for (CInstance* i = room->activeInstances.head; i; i = i->m_pRoomNext) {
        if (i->m_objectIndex == kControllerObject) controller = i;
    }
    ASSERT_NE(controller, nullptr);
    RValue toUnmanaged, toManaged;
    RValue_InitRef(&toUnmanaged, static_cast<uint32_t>(controller->m_id));
    RValue_InitRef(&toManaged, static_cast<uint32_t>(Player(0)->m_id));
    keeper->AddRValue("boss", &toUnmanaged, 0);
    keeper->AddRValue("friend", &toManaged, 0);
    CValue list = CallBuiltinByName("array_create", {CValue(1)});
    // The array was created with one element, so slot 0 exists and can be overwritten in place.
    RValue_Copy(&list.raw()->arr->m_elements[0], &toUnmanaged);
    keeper->AddRValue("targets", list.raw(), 0);
    // Drops the output of starting the game, so the searches below see only what the check prints.
    m_debug.Clear();
    Rollback_CheckManagedInstances();
    const std::string& log = m_debug.Text();
    EXPECT_NE(log.find("Warning! Object referenced in variable 'boss'"), std::string::npos);
    // The warning names the variable that holds the array, so references are found inside arrays
    // too.
    EXPECT_NE(log.find("Warning! Object referenced in variable 'targets'"), std::string::npos);
    EXPECT_EQ(log.find("variable 'friend'"), std::string::npos);
}

}  // namespace

namespace {

// Plays the same game twice, with no extra draws in run 0 and three per draw event in run 1, and
// expects equal luck in every frame. The controller also tries to set the seed in its step, which
// must be refused.
TEST_F(RollbackBuiltinsTest, SeedIsReadOnlyInTheSimulationAndDrawsStayOutOfIt) {
    // Random numbers drawn in draw events do not change the simulation's.
    std::vector<double> rolls[2];
    for (int run = 0; run < 2; ++run) {
        TearDown();
        SetUp();
        RollbackGameSetup setup;
        setup.players = 1;
        // Without the sync test no frame is simulated a second time, so the step hook adds one
        // entry per frame and eight frames give eight entries.
        setup.syncTest = false;
        setup.controllerStep = [](CInstance*) { CallBuiltinByName("random_set_seed", {CValue(5)}); };
        setup.controllerDraw = [run](CInstance*) {
            for (int i = 0; i < run * 3; ++i) CallBuiltinByName("irandom", {CValue(100)});
        };
        // luck is a running total of random draws, so one shifted draw would also change the later
        // entries.
        setup.playerStep = [&rolls, run](CInstance* self) { rolls[run].push_back(Rollback_TestVar(self, "luck")); };
        Start(setup);
        Frames(8);
        EXPECT_NE(Errors().find("The random number seed is set to be read-only"), std::string::npos);
    }
    EXPECT_EQ(rolls[0].size(), 8u);  // the first step simulates frame 0 too
    EXPECT_EQ(rolls[0], rolls[1]);
}

}  // namespace

namespace {

// The controller is unmanaged, so its step and draw events run even though the game has not
// started; that lets it attempt the creation in both cases.
TEST_F(RollbackBuiltinsTest, ManagedObjectsAreNotCreatedBeforeTheStartOrInDrawEvents) {
    struct Case {
        bool inDraw;
        const char* reason;
    };
    const Case cases[] = {
        {false, "Managed object can't be changed before the game has started"},
        {true, "Managed object can't be changed during the draw event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TearDown();
        SetUp();
        RollbackGameSetup setup;
        // Nothing calls rollback_start_game here, so the session stays idle through the frame.
        setup.manualStart = true;
        auto create = [](CInstance*) {
            CallBuiltinByName("instance_create_layer", {CValue(0), CValue(0), CValue("Instances"), CValue(kCrateObject)});
        };
        if (c.inDraw) setup.controllerDraw = create;
        else setup.controllerStep = create;
        Start(setup);
        Frames(1);
        EXPECT_FALSE(Net_State().rollback.running);
        // The draw case also happens before the start, yet the draw reason is expected, so that
        // reason takes precedence when both apply.
        EXPECT_NE(Errors().find(std::string("Unable to create managed object during draw or destroy event and before "
                                            "the rollback start event. ") + c.reason),
                  std::string::npos)
            << Errors();
        int32_t crates = 0;
        for (CInstance* i = Room_Current()->activeInstances.head; i; i = i->m_pRoomNext) crates += i->m_objectIndex == kCrateObject;
        // The error alone is not enough: the refused call must also leave no crate in the room.
        EXPECT_EQ(crates, 0);
    }
}

}  // namespace
