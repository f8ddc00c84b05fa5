// Rollback sessions on a writer-made game: a sync test of two players that
// move by their inputs runs without a mismatch; one non-deterministic line is
// found and named by the difference report; the saved state reproduces the
// game after instances were created and destroyed; inputs come back in order.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"
#include "engine/input/io_messages.h"
#include "engine/net/net_state.h"
#include "engine/net/rollback/rollback_checksum.h"
#include "engine/net/rollback/rollback_game.h"
#include "engine/net/rollback/rollback_input.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/value/object_base.h"
#include "tests/net/rollback/rollback_game_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

constexpr int32_t kRight = 39, kJump = 32;

SyncTestBackend* SyncBackend() {
    RollbackGame& game = Net_State().rollback;
    return game.session ? dynamic_cast<SyncTestBackend*>(game.session->Backend()) : nullptr;
}

// Holds the right key in frames 0..99 and taps jump every 10th frame.
void PressKeys(int frame) {
    if (frame == 0) IO_OnKeyDown(kRight, 0, false);
    if (frame == 100) IO_OnKeyUp(kRight, 0);
    if (frame % 10 == 0) IO_OnKeyDown(kJump, 0, false);
    if (frame % 10 == 1) IO_OnKeyUp(kJump, 0);
}

TEST_F(RollbackGameTest, SyncTestOfTwoPlayersRunsWithoutMismatch) {
    Start({});
    ASSERT_NE(SyncBackend(), nullptr) << Errors();
    Frames(1);  // the start event, the player objects and frame 0
    for (int frame = 0; frame < 600; ++frame) {
        PressKeys(frame);
        Frames(1);
    }
    {
        const std::string& log = m_debug.Text();
        const size_t diff = log.find("============= Diff");
        EXPECT_EQ(SyncBackend()->Mismatches(), 0) << (diff == std::string::npos ? "" : log.substr(diff, 3000));
    }
    EXPECT_TRUE(Net_State().rollback.running);
    // The first step delivers the start event and creates the players; every
    // later step simulates one frame.
    EXPECT_EQ(Net_State().rollback.currentFrame, 601);
    ASSERT_NE(Player(0), nullptr);
    ASSERT_NE(Player(1), nullptr);
    EXPECT_EQ(Player(0)->m_x, 100.0f);
    EXPECT_EQ(Rollback_TestVar(Player(0), "jumps"), 60);
    EXPECT_GT(Rollback_TestVar(Player(0), "luck"), 0);
    EXPECT_EQ(m_debug.Text().find("Diff"), std::string::npos);
    EXPECT_EQ(Errors(), "");
}

TEST_F(RollbackGameTest, NonDeterministicLineIsReportedByName) {
    struct Case {
        const char* what;
        std::function<void(CInstance*)> step;
    };
    static int outside = 0;
    const Case cases[] = {
        // A count kept outside the simulation, changed on every run of the step.
        {"outside counter", [](CInstance* self) { Rollback_TestSetVar(self, "drift", ++outside); }},
        // A random draw from a generator the state does not hold.
        {"unmanaged random", [](CInstance* self) { Rollback_TestSetVar(self, "noise", std::rand() % 1000 + 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        RollbackGameSetup setup;
        setup.playerStep = c.step;
        Start(setup);
        Frames(30);
        ASSERT_NE(SyncBackend(), nullptr);
        EXPECT_GT(SyncBackend()->Mismatches(), 0);
        const std::string& log = m_debug.Text();
        EXPECT_NE(log.find("============= Diff ============="), std::string::npos);
        const std::string name = c.step && std::string(c.what) == "outside counter" ? "varMap.drift" : "varMap.noise";
        EXPECT_NE(log.find("(o_player) diff in " + name + ":"), std::string::npos) << log.substr(0, 3000);
        EXPECT_EQ(log.find("diff in i_x"), std::string::npos);
    }
}

TEST_F(RollbackGameTest, SavedStateRestoresCreatedAndDestroyedInstances) {
    Start({});
    Frames(1);
    for (int frame = 0; frame < 20; ++frame) {
        PressKeys(frame);
        Frames(1);
    }
    RollbackListener& listener = Net_State().rollbackListener;
    CRoom* room = Room_Current();
    ASSERT_NE(room, nullptr);
    // Two crates, one holding a struct that a player also holds, an array and
    // a reference to the other crate.
    CInstance* kept = Room_CreateInstance(room, 5, 6, kCrateObject);
    CInstance* doomed = Room_CreateInstance(room, 7, 8, kCrateObject);
    CValue shared;
    Struct_CreateValue(shared.raw());
    shared.raw()->obj->AddReal("hp", 12, VALUE_FLAGS_LITERAL_MEMBER);
    kept->AddRValue("box", shared.raw(), 0);
    Player(0)->AddRValue("box", shared.raw(), 0);
    CValue list = CallBuiltinByName("array_create", {CValue(3), CValue(4.5)});
    kept->AddRValue("list", list.raw(), 0);
    RValue ref;
    RValue_InitRef(&ref, static_cast<uint32_t>(doomed->m_id));
    kept->AddRValue("other", &ref, 0);

    std::vector<uint8_t> saved;
    std::vector<int32_t> ids;
    ASSERT_TRUE(listener.SaveGameState(&saved, &ids));
    const uint32_t golden = Rollback_Checksum(saved.data(), saved.size());
    const int32_t doomedId = doomed->m_id;
    const float playerX = Player(0)->m_x;

    // Change the game: move a player, destroy a crate, create another,
    // change the shared struct and draw random numbers.
    Player(0)->m_x += 50;
    shared.raw()->obj->AddReal("hp", 1, VALUE_FLAGS_LITERAL_MEMBER);
    Instance_Destroy(doomed, doomed, -1, false, true);
    Room_CreateInstance(room, 1, 1, kCrateObject);
    Random_Next();

    ASSERT_TRUE(listener.LoadGameState(saved, &ids));
    EXPECT_EQ(Player(0)->m_x, playerX);
    CInstance* back = Instance_Find(doomedId);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->m_instanceFlags & 0x1u);
    std::vector<uint8_t> again;
    std::vector<int32_t> idsAgain;
    ASSERT_TRUE(listener.SaveGameState(&again, &idsAgain));
    EXPECT_EQ(Rollback_Checksum(again.data(), again.size()), golden);
    EXPECT_EQ(again, saved);
    EXPECT_EQ(idsAgain, ids);
    // One struct again, shared by both holders.
    RValue* boxA = ZMObjectBase_FindVarByName(kept, "box");
    RValue* boxB = ZMObjectBase_FindVarByName(Player(0), "box");
    ASSERT_TRUE(boxA && boxB);
    EXPECT_EQ(boxA->obj, boxB->obj);
    EXPECT_EQ(Rollback_TestVar(boxA->obj, "hp"), 12);
    EXPECT_EQ(Errors(), "");
}

TEST_F(RollbackGameTest, DamagedStateLoadsNothingAndSaysSo) {
    Start({});
    Frames(5);
    RollbackListener& listener = Net_State().rollbackListener;
    std::vector<uint8_t> saved;
    std::vector<int32_t> ids;
    ASSERT_TRUE(listener.SaveGameState(&saved, &ids));
    Player(0)->m_x = 777;
    const std::vector<uint8_t> damaged[] = {
        std::vector<uint8_t>(saved.begin(), saved.begin() + static_cast<long>(saved.size() / 2)),  // cut short
        std::vector<uint8_t>(saved.begin(), saved.begin() + 10),
        [&] {
            std::vector<uint8_t> big = saved;
            big[12] = 0xFF;  // instance count far beyond the bytes left
            big[13] = 0xFF;
            big[14] = 0xFF;
            big[15] = 0x7F;
            return big;
        }(),
    };
    for (const std::vector<uint8_t>& bytes : damaged) {
        EXPECT_FALSE(listener.LoadGameState(bytes, nullptr));
        EXPECT_EQ(Player(0)->m_x, 777);
    }
    EXPECT_NE(m_debug.Text().find("Rollback state is damaged; nothing was loaded."), std::string::npos);
    EXPECT_EQ(Errors(), "");
}

TEST_F(RollbackGameTest, InputsComeBackToTheSimulationInOrder) {
    std::map<int64_t, double> seen;  // frame -> right key as the simulation saw it
    bool conflict = false;
    RollbackGameSetup setup;
    setup.players = 1;
    setup.playerStep = [&](CInstance* self) {
        CValue input = CallBuiltinByName("rollback_get_input", {}, self);
        const double right = Rollback_TestVar(input.raw()->obj, "right");
        auto [it, added] = seen.emplace(Net_State().rollback.currentFrame, right);
        if (!added && it->second != right) conflict = true;
    };
    Start(setup);
    Frames(1);  // the start event, the player objects and frame 0
    std::map<int64_t, double> pressed{{0, 0}};
    for (int frame = 0; frame < 60; ++frame) {
        const bool down = (frame / 7) % 2 == 0;
        if (down) IO_OnKeyDown(kRight, 0, false);
        else IO_OnKeyUp(kRight, 0);
        pressed[Net_State().rollback.currentFrame] = down ? 1 : 0;
        Frames(1);
    }
    EXPECT_FALSE(conflict) << "a re-simulated frame saw other inputs";
    EXPECT_EQ(seen, pressed);
    EXPECT_EQ(SyncBackend()->Mismatches(), 0);
}

TEST_F(RollbackGameTest, SinglePlayerSessionAndLeavingIt) {
    RollbackGameSetup setup;
    setup.players = 1;
    setup.syncTest = false;
    Start(setup);
    EXPECT_NE(m_debug.Text().find("Starting in single player mode."), std::string::npos);
    Frames(1);
    IO_OnKeyDown(kRight, 0, false);
    Frames(10);
    ASSERT_NE(Player(0), nullptr);
    EXPECT_EQ(Player(0)->m_x, 10.0f);
    CallBuiltinByName("rollback_leave_game", {});
    EXPECT_FALSE(Net_State().rollback.running);
    Frames(1);
    EXPECT_NE(m_debug.Text().find("Resetting the game state"), std::string::npos);
    EXPECT_EQ(Net_State().rollback.session, nullptr);
    EXPECT_FALSE(Net_State().rollback.created);
}

}  // namespace

namespace {

TEST_F(RollbackGameTest, RepeatedLoadsOfManyInstancesKeepTheBytes) {
    Start({});
    Frames(1);
    for (int32_t i = 0; i < 300; ++i) {
        CInstance* crate = Room_CreateInstance(Room_Current(), static_cast<float>(i), 0, kCrateObject);
        for (int v = 0; v < 20; ++v) {
            const std::string name = "v" + std::to_string(v);
            if (v % 5 == 4) crate->AddString(name.c_str(), "text", 0);
            else crate->AddReal(name.c_str(), i * 20 + v, 0);
        }
    }
    RollbackListener& listener = Net_State().rollbackListener;
    std::vector<uint8_t> first, bytes;
    std::vector<int32_t> ids;
    ASSERT_TRUE(listener.SaveGameState(&first, &ids));
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(listener.LoadGameState(first, &ids));
        ASSERT_TRUE(listener.SaveGameState(&bytes, &ids));
        ASSERT_EQ(bytes, first) << "round " << round;
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
