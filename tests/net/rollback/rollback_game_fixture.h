// A writer-made rollback game: a controller that sets up a sync-test session
// in its Create event and managed player objects that move by their inputs.
// Event code is native (bound through the test's link table); the test
// chooses what the player's step does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "tests/support/host_fixture.h"

class CInstance;
class ZMObjectBase;

constexpr int32_t kControllerObject = 0;
constexpr int32_t kPlayerObject = 1;
constexpr int32_t kCrateObject = 2;  // managed, no events

struct RollbackGameSetup {
    int32_t players = 2;
    bool syncTest = true;
    bool manualStart = false;  // the game runs only after rollback_start_game
    // Runs in every player step after it moved by its input.
    std::function<void(CInstance* self)> playerStep;
    // Runs in the controller's (unmanaged) step and draw events.
    std::function<void(CInstance* self)> controllerStep;
    std::function<void(CInstance* self)> controllerDraw;
};

// Variables of an instance as numbers (undefined reads 0).
double Rollback_TestVar(ZMObjectBase* object, const char* name);
void Rollback_TestSetVar(ZMObjectBase* object, const char* name, double value);

class RollbackGameTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the game, starts it headless: the controller's Create creates the session.
    void Start(const RollbackGameSetup& setup);
    static void Frames(int count);
    // The live player instance of a player id (null when none).
    static CInstance* Player(int32_t player);
    static const std::string& Errors();

    ConsoleCapture m_debug{DebugConsole};

private:
    bool m_started = false;
};
