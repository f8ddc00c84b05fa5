// Fixture of the interface drawing tests: the statistics room (384 x 216,
// the controller first), the controller as the caller of the interface
// scripts, and the sprite draws of a pass listed as quads.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

// One sprite draw: sprite, frame, top-left of its origin point, size in
// pixels (the frame's size times the scale, or the stretched size), blend
// colour, alpha and angle.
struct Quad {
    int32_t sprite = -1;
    double frame = 0, x = 0, y = 0, w = 0, h = 0;
    double colour = 16777215, alpha = 1, angle = 0;
    bool operator==(const Quad&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Quad& q);

// The names of the sprite-drawing builtins a spy must watch for Quads().
#define HUD_DRAWS "draw_sprite", "draw_sprite_ext", "draw_sprite_stretched", "draw_sprite_stretched_ext"

// The sprite draws a spy recorded, in the order they were made.
std::vector<Quad> HudQuads(const CallSpy& spy);

class HudTest : public UtilityTest {
protected:
    void SetUp() override;
    // The controller of the room, which runs the interface scripts.
    ZMObjectBase* Controller() const { return m_controller; }
    CValue Ui(const char* script, std::initializer_list<CValue> args = {}) {
        return Call(m_controller, script, args);
    }
    static std::vector<Quad> Quads(const CallSpy& spy) { return HudQuads(spy); }
    // Those of one sprite.
    static std::vector<Quad> QuadsOf(const CallSpy& spy, int32_t sprite);

    ZMObjectBase* m_controller = nullptr;
};
