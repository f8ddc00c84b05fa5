// Fixture of the player tests: a menu room with a 16 px floor, a player brought in by
// o_player_creator, the controls set the way the controls script leaves them, one
// frame at a time, and the sound codes the player's scripts ask for.
#pragma once

#include <string>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

class PlayerTest : public UtilityTest {
protected:
    // Top of the floor; a standing player's y is one above it.
    static constexpr double kFloor = 176;
    static constexpr double kStand = kFloor - 1;

    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        CallBuiltin("random_set_seed", {4044});
        for (const char* name : {"stop", "pause", "inventory", "hardmode", "hardcore", "loading", "stage_camx",
                                 "stage_camy", "scorecap", "store_open", "highlight", "cinematic", "stage_end",
                                 "iMoon", "rain", "jetpack", "jetpack_time", "player_shield", "pushnow", "dashTalk",
                                 "edit", "zdebug", "switch_debug", "iOnline", "playIntro", "hot", "fx_shadows",
                                 "underwater", "player_burn", "player_poison", "questa"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        SetGlobal("leg_dir", 1);
        SetGlobal("look_dir", 1);
        SetGlobal("stage_prev", rm::rm_stats);
        SetGlobal("spawnz", -1);
        SetGlobal("player_psi", 100);
        SetGlobal("player_psiregen", 1);
        SetGlobal("player_hp", 100);
        SetGlobal("player_hpmax", 100);
        ReleaseKeys();
        Row(0, 384, kFloor);
    }

    // Every movement, look and action input released.
    static void ReleaseKeys() {
        for (const char* name : {"move_up", "move_down", "move_left", "move_right", "move_fire", "move_jump",
                                 "move_jump_press", "move_block", "move_sprint", "look_up", "look_down", "look_left",
                                 "look_right"})
            SetGlobal(name, 0);
    }

    // A creator at (x, y) and the frame in which it brings the player in.
    static ZMObjectBase* Spawn(double x = 100, double y = kStand) {
        Make(obj::o_player_creator, x, y, spr::spr_504);
        Run(1);
        return FirstInstance(obj::o_player);
    }

    // The player of the room (null when there is none).
    static ZMObjectBase* Player() { return FirstInstance(obj::o_player); }

    // One frame with the jump key pressed in it, held afterwards when `hold`.
    static void Jump(bool hold = false) {
        SetGlobal("move_jump", 1);
        SetGlobal("move_jump_press", 1);
        Run(1);
        SetGlobal("move_jump_press", 0);
        if (!hold) SetGlobal("move_jump", 0);
    }

    // The sound codes asked of scr_sfx since the spy began.
    static std::vector<double> Sounds(const CallSpy& spy) {
        std::vector<double> codes;
        for (const CallSpy::Args& args : spy.Calls("scr_sfx")) codes.push_back(args.at(0).real());
        return codes;
    }
    static int CountSound(const CallSpy& spy, double code) {
        int count = 0;
        for (double c : Sounds(spy)) count += c == code ? 1 : 0;
        return count;
    }
};
