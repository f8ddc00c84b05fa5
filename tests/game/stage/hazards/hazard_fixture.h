// Fixture of the stage hazard tests: the player fixture's room and player, a
// stage whose unlock flags the test writes, the view set over the room, and
// hazards placed with a 16 px sprite that is their mask too.
#pragma once

#include "tests/game/player_fixture.h"

class HazardTest : public PlayerTest {
protected:
    static constexpr int kStage = 3;

    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("stage_id", kStage);
        SetGlobal("time_room", 5);
        SetGlobal("player_cryo", 0);
        SetFlag(1, 0);
    }
    // Writes flag n of the test's stage.
    static void SetFlag(int n, double value) {
        CValue table = GlobalValue("stage_unlock");
        CValue row = table[kStage];
        if (!row.isArray()) row = CallBuiltin("array_create", {n + 1, 0});
        row[n] = value;
        table[kStage] = row;
        SetGlobal("stage_unlock", table);
    }
    static double Flag(int n) {
        const CValue row = GlobalValue("stage_unlock")[kStage];
        return row.isArray() && n < row.length() ? row[n].real() : 0;
    }
    // Holds the game stopped (a timed stop, as the controller keeps it) or lets it run.
    static void Freeze(bool on) {
        SetGlobal("stoptime", on ? 1e6 : 0);
        SetGlobal("stop", on ? 1 : 0);
    }
    // Runs frames with the player held at (x, y) and kept alive before each.
    static void RunWithPlayerAt(ZMObjectBase*, double x, double y, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ZMObjectBase* player = Player();
            ASSERT_NE(player, nullptr) << "the player is gone after " << i << " frames";
            SetGlobal("player_hp", 100);
            SetGlobal("player_poison", 0);
            Set(player, "x", x);
            Set(player, "y", y);
            Set(player, "vspeed", 0);
            Set(player, "hspeed", 0);
            Run(1);
        }
    }
};
