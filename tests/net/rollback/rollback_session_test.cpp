// The single-player and sync-test backends against a listener that records
// what it is asked: start rules, result codes, preferences, input records,
// frame marks and the sync test's re-simulation and mismatch report.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/console.h"
#include "engine/net/rollback/rollback_checksum.h"
#include "engine/net/rollback/rollback_session.h"

namespace {

// A "game" whose state is one counter that each advance adds the frame's
// first input byte to (plus, when asked, a count that re-simulation changes:
// a fake non-determinism).
class CounterListener : public SessionListener {
public:
    // Not owned. The backend takes the listener in its constructor, so this can only be set
    // afterwards, and it has to be set before Simulate runs.
    RollbackBackend* backend = nullptr;
    int32_t counter = 0;
    int32_t drift = 0;  // when set, the number of simulations so far is added too
    // Not part of the saved state, so loading an earlier state does not wind it back. That is what
    // makes a repeated frame differ when drift is set.
    int32_t advances = 0;
    int32_t compares = 0;
    std::vector<int32_t> events;
    // The length of this buffer is what Simulate passes to the backend, so a test with more than
    // two one-byte players has to enlarge it first.
    std::vector<uint8_t> inputs = std::vector<uint8_t>(2, 0);

    bool SaveGameState(std::vector<uint8_t>* state, std::vector<int32_t>*) override {
        // The whole state is the 4 bytes of the counter. The list of ids is left as it was.
        state->assign(reinterpret_cast<uint8_t*>(&counter), reinterpret_cast<uint8_t*>(&counter) + 4);
        return true;
    }
    bool LoadGameState(const std::vector<uint8_t>& state, const std::vector<int32_t>*) override {
        // Copies bytes instead of casting the pointer, since a byte vector promises no alignment
        // for an int32_t. The state must hold at least 4 bytes.
        std::memcpy(&counter, state.data(), 4);
        return true;
    }
    bool LogGameState(const char*, const std::vector<uint8_t>&) override { return false; }
    bool CompareGameStates(const std::vector<uint8_t>&, const std::vector<uint8_t>&) override {
        // Only counts the call, so a test can tell how often the backend asked for two states to
        // be compared.
        ++compares;
        return true;
    }
    // Frames the backend asks for run through the same code as the frames a test drives, so both
    // are counted in advances.
    bool AdvanceFrame() override { return Simulate(); }
    bool OnEvent(const RollbackEvent& event) override {
        events.push_back(event.code);
        return true;
    }
    bool Simulate() {
        // A refused sync leaves the counter and the number of advances unchanged.
        if (backend->SyncInputs(inputs.data(), static_cast<int32_t>(inputs.size())) != kRollbackOk) return false;
        ++advances;
        // With drift set, a frame first run as advance 2 adds 2 to its input, and the same frame
        // run again as advance 3 adds 3, so the two results differ.
        counter += inputs[0] + (drift ? advances : 0);
        // The counter is already updated here, so a state the backend saves from this point on
        // includes the finished frame.
        backend->AdvanceFrame();
        return true;
    }
};

TEST(RollbackBackends, PlayerNumbersAndInputBeforeRunning) {
    CounterListener listener;
    SinglePlayerBackend single(&listener, false, false);
    SyncTestBackend sync(&listener, 2, 1, false, false);
    int32_t handle = -1;
    // Player numbers count from 1 and handles from 0. Number 2 is out of range with one player,
    // while number 2 of two players below gets handle 1.
    EXPECT_EQ(single.AddPlayer(0, 2, &handle), kRollbackNoSuchPlayer);
    EXPECT_EQ(single.AddPlayer(0, 1, &handle), kRollbackOk);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(sync.AddPlayer(1, 3, &handle), kRollbackNoSuchPlayer);
    EXPECT_EQ(sync.AddPlayer(1, 2, &handle), kRollbackOk);
    EXPECT_EQ(handle, 1);
    const uint8_t byte = 1;
    // Neither backend has been polled yet, and input is refused until the session runs.
    EXPECT_EQ(single.AddLocalInput(0, &byte, 1), kRollbackNotRunning);
    EXPECT_EQ(sync.AddLocalInput(0, &byte, 1), kRollbackNotRunning);
    // The two backends count differently before the first frame: -1 for single player, 0 for the
    // sync test.
    EXPECT_EQ(single.GetCurrentFrame(), -1);
    EXPECT_EQ(sync.GetCurrentFrame(), 0);
}

TEST(RollbackBackends, ManualStartAndPreferencesHoldTheStart) {
    CounterListener listener;
    // The second argument holds the session back until Start is called, so the first poll raises
    // no event.
    SinglePlayerBackend manual(&listener, true, false);
    manual.Poll();
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(manual.Start(), kRollbackOk);
    manual.Poll();
    EXPECT_EQ(listener.events, std::vector<int32_t>{kRollbackEventRunning});

    listener.events.clear();
    // The last argument makes the session wait for preferences, and Start is refused until they
    // are set.
    SyncTestBackend prefs(&listener, 1, 1, false, true);
    EXPECT_EQ(prefs.Start(), kRollbackNotAllowed);
    std::vector<uint8_t> bytes(801, 7);
    // The limit is inclusive: 800 bytes are accepted, 801 are not.
    EXPECT_EQ(prefs.SetLocalPrefs(bytes.data(), 801), kRollbackPrefsTooLong);
    EXPECT_EQ(prefs.SetLocalPrefs(bytes.data(), 800), kRollbackOk);
    EXPECT_EQ(prefs.Start(), kRollbackOk);
    prefs.Poll();
    // The preferences event has to come before the running event, and the comparison checks that
    // order too.
    EXPECT_EQ(listener.events, (std::vector<int32_t>{kRollbackEventPrefs, kRollbackEventRunning}));
    // Once the session runs, its preferences can no longer be changed.
    EXPECT_EQ(prefs.SetLocalPrefs(bytes.data(), 1), kRollbackNotAllowed);

    SinglePlayerBackend noPrefs(&listener, false, false);
    EXPECT_EQ(noPrefs.SetLocalPrefs(bytes.data(), 1), kRollbackNotAllowed);
}

TEST(RollbackBackends, InputLongerThanTheRecordIsRefused) {
    CounterListener listener;
    SinglePlayerBackend single(&listener, false, false);
    // Polling starts the session, so the refusal below is about the length and not about a session
    // that is not running.
    single.Poll();
    std::vector<uint8_t> big(kRollbackInputMax + 1, 0xFF);
    EXPECT_EQ(single.AddLocalInput(0, big.data(), static_cast<int32_t>(big.size())), kRollbackNotAllowed);
    EXPECT_EQ(single.AddLocalInput(0, big.data(), kRollbackInputMax), kRollbackOk);

    // The third argument is the input size per player. With a size of 2, three bytes are refused
    // and two are accepted.
    SyncTestBackend sync(&listener, 1, 2, false, false);
    sync.Poll();
    EXPECT_EQ(sync.AddLocalInput(0, big.data(), 3), kRollbackNotAllowed);
    EXPECT_EQ(sync.AddLocalInput(0, big.data(), 2), kRollbackOk);
}

TEST(RollbackBackends, SinglePlayerPassesInputThroughOnce) {
    CounterListener listener;
    SinglePlayerBackend single(&listener, false, false);
    listener.backend = &single;
    single.Poll();
    const uint8_t a = 0x01, b = 0x04;
    single.AddLocalInput(0, &a, 1);
    single.AddLocalInput(0, &b, 1);  // ORed into the same frame
    ASSERT_TRUE(listener.Simulate());
    EXPECT_EQ(listener.inputs[0], 0x05);
    // The first advance moves the frame from -1 to 0.
    EXPECT_EQ(single.GetCurrentFrame(), 0);
    ASSERT_TRUE(listener.Simulate());
    EXPECT_EQ(listener.inputs[0], 0);  // cleared by the advance
}

TEST(RollbackSyncTest, ReSimulatesEveryFrameAndFindsDrift) {
    for (int32_t drift : {0, 1}) {
        CounterListener listener;
        SyncTestBackend sync(&listener, 1, 1, false, false);
        listener.backend = &sync;
        listener.drift = drift;
        sync.Poll();
        for (int frame = 0; frame < 50; ++frame) {
            // The input cycles through 0, 1 and 2, so neighbouring frames change the counter by
            // different amounts.
            const uint8_t input = static_cast<uint8_t>(frame % 3);
            ASSERT_EQ(sync.AddLocalInput(0, &input, 1), kRollbackOk);
            ASSERT_TRUE(listener.Simulate());
        }
        // The first frame is not simulated again; every later one is.
        EXPECT_EQ(listener.advances, 50 + 49) << "drift " << drift;
        // Without drift a repeated frame gives the same counter. With it, each of the 49 repeated
        // frames differs and is counted once.
        EXPECT_EQ(sync.Mismatches(), drift ? 49 : 0);
        EXPECT_EQ(listener.compares, drift ? 49 : 0);
        // Frames are numbered from 0, so the fiftieth is 49.
        EXPECT_EQ(sync.GetCurrentFrame(), 49);
    }
}

TEST(RollbackSyncTest, RandomInputFeedsOnlyOtherPlayers) {
    for (int32_t players : {1, 3}) {
        CounterListener listener;
        // Each player has one input byte, so the buffer has to be as long as the number of
        // players.
        listener.inputs.assign(static_cast<size_t>(players), 0);
        SyncTestBackend sync(&listener, players, 1, false, false);
        listener.backend = &sync;
        sync.Poll();
        int nonZero = 0;
        for (int frame = 0; frame < 20; ++frame) {
            const uint8_t zero = 0;
            sync.AddLocalInput(0, &zero, 1);
            ASSERT_TRUE(listener.Simulate());
            // The byte given for the local player must arrive unchanged; random input may not
            // replace or be mixed into it.
            EXPECT_EQ(listener.inputs[0], 0);
            for (int p = 1; p < players; ++p) nonZero += listener.inputs[static_cast<size_t>(p)] != 0;
        }
        // With one player the loop above never runs, so there is nothing to expect.
        if (players == 3) {
            EXPECT_GT(nonZero, 0);
        }
        EXPECT_EQ(sync.Mismatches(), 0);
    }
}

TEST(RollbackSyncTest, MarkedFrameSkipsTheNextTwoChecks) {
    CounterListener listener;
    SyncTestBackend sync(&listener, 1, 1, false, false);
    listener.backend = &sync;
    sync.Poll();
    const uint8_t zero = 0;
    // Three frames get past the first one, which is never repeated, so every later unmarked frame
    // counts as two advances.
    for (int frame = 0; frame < 3; ++frame) {
        sync.AddLocalInput(0, &zero, 1);
        listener.Simulate();
    }
    const int32_t before = listener.advances;
    EXPECT_EQ(sync.MarkFrame(0), kRollbackOk);
    for (int frame = 0; frame < 2; ++frame) {
        sync.AddLocalInput(0, &zero, 1);
        listener.Simulate();
    }
    // The two frames after the mark run once each. Unmarked, they would have added 4.
    EXPECT_EQ(listener.advances - before, 2);
    sync.AddLocalInput(0, &zero, 1);
    listener.Simulate();
    // The third frame is checked again and runs twice, which makes 2 + 2 = 4.
    EXPECT_EQ(listener.advances - before, 4);
}

TEST(RollbackSyncDeathTest, LoadingAFrameOlderThanTheRingEnds) {
    CounterListener listener;
    RollbackSync ring(&listener);
    ring.SaveCurrentFrame();
    // After this many steps frame 0 is a full ring length back, so its entry can no longer be
    // loaded.
    for (int i = 0; i < kRollbackRingSize; ++i) ring.IncrementFrame();
    // The load runs in a child process, so ending it does not end the test program. Both the exit
    // code and the text on stderr have to match.
    EXPECT_EXIT(ring.LoadFrame(0), ::testing::ExitedWithCode(1), "frame == frame @ sync:273");
}

}  // namespace
