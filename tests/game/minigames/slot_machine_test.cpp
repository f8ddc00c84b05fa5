// The slot machine: its stake, its reels' start and stop, and the prize of each
// triple (loot, the fixed item or the hit, the coin shower) or the loss.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/minigames/minigame_fixture.h"

namespace {

// Places a slot machine beside the player, steps the room frame by frame and compares the
// machine's state, reels, energy and recorded calls with the expected play. iState is 0 at rest, 1
// while the reels spin and 3 when the payout is due, and falls back to 0 afterwards. A test either
// plays from the start, with player_energy set before PressUp, or uses Stopped to jump straight to
// the payout. Scripts that hand out prizes are spied on, some with canned answers, so a prize is
// judged by the calls made for it.
class SlotMachineTest : public MiniGameTest {
protected:
    // The base set-up can fail fatally, which returns only from that function; the check keeps the
    // player from being spawned into a room that is not ready.
    void SetUp() override {
        MiniGameTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(Spawn(kAt), nullptr);
    }
    // A machine where the player stands.
    static ZMObjectBase* Bandit(double mode = 1) {
        // The payout test expects its items at these same offsets, so a change here has to be made
        // there too.
        ZMObjectBase* bandit = Place(obj::objStageBandit, kAt - 8, kStand - 15);
        SetInstanceValue(bandit, "iMode", mode);
        return bandit;
    }
    // Up is down for exactly one frame and released again, so the frames a test runs afterwards
    // have no press in them.
    static void PressUp() {
        SetGlobal("move_up", 1);
        Run(1);
        SetGlobal("move_up", 0);
    }
    // The machine about to pay out on the three reels.
    static void Stopped(ZMObjectBase* bandit, double a, double b, double c) {
        // Skips the spin: with state 3 and the positions set by hand, the next Run(1) pays out.
        // The stops are 24, 32 and 40.
        SetAll(bandit, {{"iState", 3}, {"rSp1", a}, {"rSp2", b}, {"rSp3", c}});
    }
    // The count grows as long as the spy records, so callers compare it before and after a frame
    // or clear the spy first.
    static int Coins(const CallSpy& spy) { return CountCreated(spy, obj::o_item_coin); }
};

TEST_F(SlotMachineTest, APlayTakesTheWholeStakeAndStartsTheReelsOffTheirStops) {
    for (double mode : {1.0, 2.0}) {
        SCOPED_TRACE(mode);
        ZMObjectBase* bandit = Bandit(mode);
        const double stake = 100 * mode;
        // One short of the stake, 99 in mode 1 and 199 in mode 2: the press must change neither
        // the state nor the energy.
        SetGlobal("player_energy", stake - 1);
        CallSpy spy({"scr_sfx", "draw_sprite"});
        PressUp();
        EXPECT_EQ(Number(bandit, "iState"), 0) << "too little energy";
        EXPECT_EQ(GlobalValue("player_energy").real(), stake - 1);
        EXPECT_EQ(Get(bandit, "sprite_index"), mode == 1 ? spr::slot_machine_idle : spr::slot_machine_idle_high);
        // One frame was run, so three draws mean one for each reel.
        EXPECT_EQ(PlainDraws(spy, bandit, mode == 1 ? spr::slot_machine_reel : spr::slot_machine_reel_high).size(), 3u);
        SetGlobal("player_energy", stake);
        // Each reel begins on a different stop. The press moves every one back by 24, from 24, 32
        // and 40 to 0, 8 and 16, so none is left on a stop.
        SetAll(bandit, {{"rSp1", 24}, {"rSp2", 32}, {"rSp3", 40}});
        // Drops what the refused press recorded, so that the sound counted below belongs to the
        // paid play.
        spy.Clear();
        PressUp();
        EXPECT_EQ(Number(bandit, "iState"), 1);
        EXPECT_EQ(GlobalValue("player_energy").real(), 0);
        EXPECT_EQ(SoundsBy(spy, bandit, 169), 1);
        EXPECT_EQ(Number(bandit, "rSp1"), 0);
        EXPECT_EQ(Number(bandit, "rSp2"), 8);
        EXPECT_EQ(Number(bandit, "rSp3"), 16);
        // The machine of the next mode is placed at the same spot; with this one gone, the press
        // reaches a single machine.
        CallBuiltin("instance_destroy", {Get(bandit, "id")});
    }
}

TEST_F(SlotMachineTest, TheReelsSpin240StepsAndEaseOntoTheirStops) {
    ZMObjectBase* bandit = Bandit();
    SetGlobal("player_energy", 100);
    // The test does not choose where the reels land, so the scripts of the possible prizes are
    // spied on in case one of them comes up.
    CallSpy spy({"scr_sfx", "scr_hpup", "scrItemCreate", "scr_create_depth"});
    spy.Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    spy.Answer("scr_create_depth", [](const CallSpy::Args&) { return CValue(-4); });
    PressUp();
    int spinning = 0;
    // The limit of 300 ends the loop if the state never changes; the count of 241 then fails
    // instead of the test hanging.
    while (Number(bandit, "iState") == 1 && spinning < 300) {
        Run(1);
        ++spinning;
        // The first reel's position stays below 25 in every spinning frame, however long the spin
        // lasts.
        EXPECT_LT(Number(bandit, "rSp1"), 24 + 1);
    }
    // PressUp has already run the starting frame, which is not counted here.
    EXPECT_EQ(spinning, 241) << "240 steps and the switch to stopping";
    EXPECT_EQ(Get(bandit, "sprite_index"), spr::slot_machine_spinning);
    int stopping = 0;
    // Covers every state between spinning and rest. The assertion after the loop tells a finished
    // stop from one that ran out of its 600 frames.
    while (Number(bandit, "iState") != 0 && stopping < 600) {
        Run(1);
        ++stopping;
    }
    ASSERT_EQ(Number(bandit, "iState"), 0);
    const std::set<double> stops{24, 32, 40};
    for (const char* reel : {"rSp1", "rSp2", "rSp3"}) EXPECT_EQ(stops.count(Number(bandit, reel)), 1u) << reel;
    EXPECT_EQ(Number(bandit, "iWait"), 240);
    // Either the winning sound 7 or the losing sound 157, once in all, whichever way the reels
    // fell.
    EXPECT_EQ(SoundsBy(spy, bandit, 7) + SoundsBy(spy, bandit, 157), 1);
}

TEST_F(SlotMachineTest, EachTriplePaysItsPrizeAndAnyOtherStopLoses) {
    CallSpy spy({"scr_sfx", "scr_hpup", "scrItemCreate", "scr_inv_get_drop", "scr_create_depth"});
    spy.Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    // 77 is a marker for the looked-up loot; the checks below use it to tell that prize from the
    // fixed item 12.
    spy.Answer("scr_inv_get_drop", [](const CallSpy::Args&) { return CValue(77); });
    spy.Answer("scrItemCreate", [](const CallSpy::Args&) { return CValue(); });
    spy.Answer("scr_create_depth", [](const CallSpy::Args&) { return CValue(-4); });
    const struct {
        double mode, a, b, c;
        double item, strength;  // -1: no item
        bool hit, coins, won;
    } cases[] = {
        {1, 40, 40, 40, 77, 0, false, false, true}, {1, 32, 32, 32, -1, 0, true, false, true},
        {2, 32, 32, 32, 12, 3, false, false, true}, {1, 24, 24, 24, -1, 0, false, true, true},
        {1, 24, 24, 32, -1, 0, false, false, false}, {1, 40, 32, 40, -1, 0, false, false, false},
    };
    // The mode matters: three 32s are a hit in mode 1 but give item 12 with strength 3 in mode 2.
    // Two equal reels lose wherever the odd one is, as in 24 24 32 and 40 32 40.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(c.c) + " mode " +
                     std::to_string(c.mode));
        ZMObjectBase* bandit = Bandit(c.mode);
        // A value other than 0, so that it can be recognised in the item's fifth argument. The
        // fixed item has 0 there.
        SetInstanceValue(bandit, "lid", 9);
        Stopped(bandit, c.a, c.b, c.c);
        spy.Clear();
        Run(1);
        EXPECT_EQ(Number(bandit, "iState"), 0);
        EXPECT_EQ(SoundsBy(spy, bandit, 7), c.won ? 1 : 0);
        EXPECT_EQ(SoundsBy(spy, bandit, 157), c.won ? 0 : 1);
        const auto items = spy.Calls("scrItemCreate");
        // Fatal on a mismatch, because the first item is read next.
        ASSERT_EQ(items.size(), c.item >= 0 ? 1u : 0u);
        if (c.item >= 0) {
            EXPECT_EQ(items[0].at(0).real(), kAt - 8);
            EXPECT_EQ(items[0].at(1).real(), kStand - 15 - 32);
            EXPECT_EQ(items[0].at(2).real(), c.item);
            EXPECT_EQ(items[0].at(3).real(), c.strength);
            EXPECT_EQ(items[0].at(4).real(), c.item == 77 ? 9 : 0) << "the loot carries the lid";
        }
        if (c.item == 77) {
            ASSERT_EQ(spy.Count("scr_inv_get_drop"), 1u);
            EXPECT_EQ(spy.Calls("scr_inv_get_drop")[0], (CallSpy::Args{3, 3, 1}));
        }
        ASSERT_EQ(spy.Count("scr_hpup"), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(spy.Calls("scr_hpup")[0].at(0).real(), -12);
        }
        // Only the first of the coin drops falls in this single frame, so the check asks for some
        // coins and not for a number.
        EXPECT_EQ(Coins(spy) > 0, c.coins);
        CallBuiltin("instance_destroy", {Get(bandit, "id")});
    }
}

TEST_F(SlotMachineTest, ThreeCoinSymbolsGiveFiveDropsThirtyStepsApart) {
    CallSpy spy({"scr_sfx", "scr_create_depth", "irandom_range"});
    spy.Answer("scr_create_depth", [](const CallSpy::Args&) { return CValue(-4); });
    ZMObjectBase* bandit = Bandit();
    Stopped(bandit, 24, 24, 24);
    std::vector<int> dropFrames;
    std::vector<int> soundFrames;
    // Runs past frame 150, where a sixth drop would come if there were one.
    for (int frame = 0; frame < 160; ++frame) {
        const int coins = Coins(spy);
        const int sounds = SoundsBy(spy, bandit, 169);
        Run(1);
        if (Coins(spy) > coins) dropFrames.push_back(frame);
        if (SoundsBy(spy, bandit, 169) > sounds) soundFrames.push_back(frame);
    }
    EXPECT_EQ(dropFrames, (std::vector<int>{0, 30, 60, 90, 120}));
    // The fifth drop, at frame 120, comes without sound 169.
    EXPECT_EQ(soundFrames, (std::vector<int>{0, 30, 60, 90}));
    // One draw of irandom_range(12, 24) a drop.
    const auto draws = spy.CallsBy("irandom_range", bandit);
    ASSERT_EQ(draws.size(), 5u);
    for (const CallSpy::Args& a : draws) EXPECT_EQ(a, (CallSpy::Args{12, 24}));
    // Over seeds, every count from 12 to 24 comes, and no other.
    std::set<int> counts;
    // Ends early once all 13 counts have been seen; 60 seeds are the limit.
    for (int seed = 1; seed <= 60 && counts.size() < 13; ++seed) {
        CallBuiltin("random_set_seed", {seed});
        Stopped(bandit, 24, 24, 24);
        // Each seed starts from the same state, so the difference over one frame is the size of
        // one drop.
        SetInstanceValue(bandit, "repeatDrop", 0);
        const int before = Coins(spy);
        Run(1);
        counts.insert(Coins(spy) - before);
    }
    EXPECT_EQ(*counts.begin(), 12);
    EXPECT_EQ(*counts.rbegin(), 24);
    // With 12 as the smallest and 24 as the largest, 13 different whole numbers leave no gap.
    EXPECT_EQ(counts.size(), 13u);
}

}  // namespace
