// Fixture of the tests that run the generated game headless: loads the data
// file with the game's compiled code, runs frames, calls the game's scripts
// by name and reads its globals. Runtime errors are collected, not shown.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/code/error_dialog.h"
#include "engine/code/script_value.h"
#include "engine/core/console.h"
#include "engine/core/provider.h"
#include "engine/value/object_base.h"
#include "tests/support/host_fixture.h"

class GameTest : public HostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the generated file headless, as the program does before its first frame.
    bool Start();
    // Runs inside Start, after Runner_Init has installed the program's
    // providers and before the game starts: where a test puts a provider of
    // its own in place (with a ProviderScope it ends in its TearDown).
    virtual void BeforeStart() {}
    static void Stop();
    // Runs up to `frames` frames, noting every room current after one.
    static void Run(int frames, std::set<int32_t>* seen = nullptr);
    // A key (a virtual-key code, as the window procedure hands it to the engine's
    // input) pressed for one frame, released, and one more frame.
    static void PressKey(int32_t key);
    // Runs until `room` is current; false after `frames` frames (their count in `used`).
    static bool RunUntilRoom(int32_t room, int frames, int* used = nullptr);
    // Runs a game script by name with no instance as self; undefined (and a
    // failed expectation) when no compiled script has that name.
    static CValue CallScript(const char* name, std::initializer_list<CValue> args = {});
    // A builtin function by name with no instance as self.
    static CValue CallBuiltin(const char* name, std::initializer_list<CValue> args = {});
    // A builtin by name run with an instance as self (and other).
    static CValue CallBuiltinAs(ZMObjectBase* self, const char* name, std::initializer_list<CValue> args = {});
    // The same with an instance as self.
    static CValue CallScriptAs(ZMObjectBase* self, const char* name, std::initializer_list<CValue> args = {});
    // The first live instance of an object (null when none) and their number.
    static ZMObjectBase* FirstInstance(int32_t object);
    static int32_t InstanceCount(int32_t object);
    // The instance, held as a script's value of it would hold it: once
    // destroyed it is left to the collector instead of freed at its removal,
    // for a test that reads what it left behind. Returns the instance.
    static ZMObjectBase* Kept(ZMObjectBase* instance) {
        ZMObjectBase_NoteHeld(instance);
        return instance;
    }
    // A variable of an instance; undefined when it was never set.
    static CValue InstanceValue(ZMObjectBase* instance, const char* name);
    static void SetInstanceValue(ZMObjectBase* instance, const char* name, const CValue& value);
    // A global variable of the game; undefined when it was never set.
    static CValue GlobalValue(const char* name);
    static void SetGlobal(const char* name, const CValue& value);
    // Weapon `weapon` (its row of the weapon table) in weapon slot A and in hand.
    static void HoldWeaponA(int32_t weapon);
    // Removes the player that a stage room's creator brings in, with its upper body, front
    // layer, companions and lights (their Destroy events run), and a creator or spare start
    // that has not stepped yet: for tests that stand in for the player themselves. The
    // removed instances stay listed until the next frame's first pass.
    static void RemovePlayer();
    // Removes the menu buttons of the current room (their Destroy events run): for
    // tests that use a screen such as the statistics room as a quiet room, where a
    // confirm press would otherwise work the screen's back button.
    static void RemoveMenuButtons();
    // Removes the walkers, notes and teleporter of the test area (rm_stage_test): for tests
    // that use it as a bare stage, a hall of 1024 x 576 with its floor at 544, a step at
    // x 480-543, its default creator at (64, 512) and its one exit in the right wall.
    static void ClearTestArea();
    // The runtime errors reported so far, one per line.
    static const std::string& Errors();
    // The test's own save area: a fresh folder, removed after the test.
    static const std::string& SaveArea();

    // Starts the game afresh for every test of the fixture instead of taking
    // the kept game put back to its start: for a fixture whose start reads
    // what it puts in place first (files in the save area, settings).
    // Read when the test sets up.
    bool m_freshStart = false;
    // Takes the kept game, reset (RunningGameTest::SetUp sets it before it
    // calls GameTest::SetUp; a fixture that calls GameTest::SetUp itself and
    // starts the game in the test starts afresh).
    bool m_keepsGame = false;

    ConsoleCapture m_release{ReleaseConsole};
    // The runtime errors' form while the test runs (it records them).
    std::optional<ProviderScope<IErrorFormProvider>> m_form;

private:
    static void Reset();
    // The test's save area and the draw-depth switch, as every run starts with.
    static void SetRunRoots();
    // Stops the kept game and sets up as for a fresh start.
    void StartOver();
    friend class KeptGameEnvironment;
    friend class RunningGameTest;
};

// A game test whose game is started before each test, with no runtime error
// allowed. The game is started once and kept: after a test it ends as the
// game's restart ends it, what else the game made and the global variables
// are put back to their start, and the next test starts its first room again
// (tests/game/game_reset.h) and compares a fingerprint of that state with the
// one the last fresh start left. Within the suite of that fresh start, a test
// that finds state an earlier one left fails, naming what differs; the first
// test of another suite whose reset differs (its fixture's providers, a
// store's or a clock, are read by the start) starts afresh instead, and its
// start becomes the one compared with. A fixture that sets
// m_freshStart, one whose BeforeStart puts a host provider of its own in
// place (a start on another graphics device), one with a clock of its own
// (the game's audio thread reads it), a test that put files in its save area
// before the start (the start-up reads them) and the environment switch
// VANTOR_GAME_FRESH_START=1 start the game afresh, and a game such a start
// made is not kept.
class RunningGameTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts a room and returns its controller; the controller's Create runs
    // before the room's first step.
    ZMObjectBase* Enter(int32_t room);

private:
    // Started fresh with nothing of the test's own in place (an empty save
    // area, the program's host): the start a kept game is reset to.
    bool m_plainStart = false;
};
