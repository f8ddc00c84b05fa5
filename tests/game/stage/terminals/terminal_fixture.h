// Fixture of the terminal, display and station tests: the door fixture's room
// and player, terminals placed with their number as room code sets it, the
// stage's uplink cells, and the calls of one script made by one instance.
#pragma once

#include <vector>

#include "tests/game/stage/doors/door_fixture.h"

class TerminalTest : public DoorTest {
protected:
    void SetUp() override {
        DoorTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("player_move", 1);
        SetGlobal("move_switch", 0);
        SetGlobal("player_energy", 0);
        SetGlobal("player_reserve", 0);
    }

    // Looking up (and down) through the aim, which the controls turn into the look inputs.
    static void Aim(int up, int down = 0) {
        SetGlobal("autoAim", up + down > 0 ? 1 : 0);
        SetGlobal("aimDirLeft", 0);
        SetGlobal("aimDirRight", 0);
        SetGlobal("aimDirUp", up);
        SetGlobal("aimDirDown", down);
        SetGlobal("look_up", up);
        SetGlobal("look_down", down);
    }

    // An uplink terminal at (x, y) with its number.
    static ZMObjectBase* Terminal(double x, double y, int32_t tid) {
        ZMObjectBase* terminal = Place(obj::o_stage_terminal, x, y);
        SetInstanceValue(terminal, "tid", tid);
        return terminal;
    }

    static CValue Uplink(int32_t tid, int32_t stage = kStage) {
        const CValue rows = GlobalValue("stage_uplink");
        const CValue cells = rows[stage];
        return cells[tid];
    }
    static void SetUplink(int32_t tid, const CValue& value, int32_t stage = kStage) {
        CValue rows = GlobalValue("stage_uplink");
        CValue cells = rows[stage];
        cells[tid] = value;
        rows[stage] = cells;
        SetGlobal("stage_uplink", rows);
    }

    static double HealCharges() {
        const CValue bar = GlobalValue("quickbar");
        return bar[4].real();
    }
    static void SetHealCharges(double n) {
        CValue bar = GlobalValue("quickbar");
        bar[4] = n;
        SetGlobal("quickbar", bar);
    }

    // The objects that scr_create_depth was asked for, in call order.
    static std::vector<double> Created(const CallSpy& spy) {
        std::vector<double> objects;
        for (const CallSpy::Args& args : spy.Calls("scr_create_depth")) objects.push_back(args.at(3).real());
        return objects;
    }
    static int CountCreated(const CallSpy& spy, int32_t object) {
        int n = 0;
        for (double o : Created(spy)) n += o == object ? 1 : 0;
        return n;
    }
    // The frames (second argument) of the draw_sprite calls of one sprite by one instance.
    static std::vector<double> DrawnFrames(const CallSpy& spy, const char* name, const ZMObjectBase* self,
                                           int32_t sprite) {
        std::vector<double> frames;
        for (const CallSpy::Args& args : spy.CallsBy(name, self))
            if (args.at(0).real() == sprite) frames.push_back(args.at(1).real());
        return frames;
    }
};
