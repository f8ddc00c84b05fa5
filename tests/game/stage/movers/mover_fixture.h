// Fixture of the stage mover and switch tests: the hazard fixture's room,
// player and stage flags, movers placed with their own sprites, and the
// sounds and calls they ask for.
#pragma once

#include <initializer_list>
#include <utility>

#include "tests/game/stage/hazards/hazard_fixture.h"

class MoverTest : public HazardTest {
protected:
    // An instance of `object` at (x, y) with its sprite as mask, then the
    // room-code settings `vars`.
    static ZMObjectBase* Place(int32_t object, double x, double y, int32_t sprite,
                               std::initializer_list<std::pair<const char*, double>> vars = {}) {
        ZMObjectBase* it = Make(object, x, y, sprite);
        for (const auto& [name, value] : vars) SetInstanceValue(it, name, value);
        return it;
    }
    // Entry i of an array value.
    static CValue At(const CValue& array, int i) { return array[i]; }
    static void PlayerAt(double x, double y) {
        SetGlobal("playerx", x);
        SetGlobal("playery", y);
    }
    // Frames run until `done` holds (checked after each), -1 after `limit`.
    template <class Done>
    static int FramesUntil(Done done, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Run(1);
            if (done()) return i;
        }
        return -1;
    }
};
