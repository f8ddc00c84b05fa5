// Fixture of the scanner tests: the door fixture's room and player, the scanner
// selected and nothing in the way, switched-off terminals (scan id 76, three
// tags) placed on the player, one scanner step run on an instance at a time,
// and the scan progress array read and written by id.
#pragma once

#include "tests/game/call_spy.h"
#include "tests/game/stage/doors/door_fixture.h"

class ScannerTest : public DoorTest {
protected:
    static constexpr int32_t kTerminalId = 76;  // the switched-off terminal's scan id
    static constexpr double kAt = 100;

    void SetUp() override {
        DoorTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(Spawn(kAt), nullptr);
        Ready();
    }
    // The scanner selected, nothing blocking it, no target, the view over the room's corner.
    static void Ready() {
        for (const char* name : {"firemode", "pause", "inventory", "edit", "player_usable", "terminal", "move_up",
                                 "store_open", "move_fire", "iScanBar", "iScanLast", "canJumpToWiki",
                                 "player_shield", "player_energy", "player_energybuff", "stage_flash"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        SetGlobal("iScan", -1);
        SetGlobal("aimDir", 990);
        SetGlobal("wikiMode", 1);
        SetGlobal("playerx", kAt);
        SetGlobal("playery", kStand);
        SetGlobal("view_x", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_y", 0);
        SetGlobal("view_yh", 216);
    }
    // A switched-off terminal set up as a scannable instance (on the player by default).
    static ZMObjectBase* Terminal(double x = kAt, double y = kStand) {
        ZMObjectBase* t = Place(obj::objStageTerminalOff, x, y);
        CallScriptAs(t, "scrScanInit");
        return t;
    }
    static void Step(ZMObjectBase* instance, int times = 1) {
        for (int i = 0; i < times; ++i) CallScriptAs(instance, "scrScanStep");
    }
    static double Done(int32_t id) {
        const CValue done = GlobalValue("iScanDone");
        return done[id].real();
    }
    static void SetDone(int32_t id, double value) {
        CValue done = GlobalValue("iScanDone");
        done[id] = value;
        SetGlobal("iScanDone", done);
    }
    static double Bar() { return GlobalValue("iScanBar").real(); }
    static double Target() { return GlobalValue("iScan").real(); }
    static double IdOf(ZMObjectBase* instance) { return Get(instance, "id"); }
    static int Sounds(const CallSpy& spy, double code) {
        int n = 0;
        for (const CallSpy::Args& args : spy.Calls("scr_sfx")) n += args.at(0).real() == code ? 1 : 0;
        return n;
    }
    // A spy on sounds, popups and energy in which the current room counts as stage `stage`.
    static void AnswerStage(CallSpy& spy, double stage) {
        spy.Answer("scr_stage_getid", [stage](const CallSpy::Args&) { return CValue(stage); });
    }
};
