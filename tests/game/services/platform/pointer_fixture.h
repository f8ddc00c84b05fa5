// The platform fixture with the mouse pointer where a test puts it: the
// cursor object follows it with a 16 px box whose top left is the pointer.
#pragma once

#include "engine/code/script_api.h"
#include "engine/core/provider.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/services/platform/platform_fixture.h"
#include "tests/support/input_provider_forward.h"

class PlatformPointerTest : public PlatformTest {
protected:
    // Every test starts with the pointer away from the screen, wherever the last one left it.
    PlatformPointerTest() {
        PointerX() = kAway;
        PointerY() = kAway;
    }
    // Puts the pointer at (x, y) and runs a frame, in which the cursor follows it.
    static void PointAt(double x, double y) {
        PointerX() = int32_t(x);
        PointerY() = int32_t(y);
        if (ZMObjectBase* cursor = FirstInstance(obj::o_mouse)) {
            const BuiltinName sprite("sprite_index");
            Builtin(cursor, sprite) = spr::spr_block;
        }
    }
    static constexpr int32_t kAway = -1000;
    static int32_t& PointerX() {
        static int32_t x = kAway;
        return x;
    }
    static int32_t& PointerY() {
        static int32_t y = kAway;
        return y;
    }
    CPointerInput m_pointer{[] { return PointerX(); }, [] { return PointerY(); }};
    ProviderScope<IInputProvider> m_installedPointer{Input_SetProvider, &m_pointer};
};
