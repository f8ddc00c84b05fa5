// Fuzz target: controller mapping text, parsed into the list, written back
// and applied to raw values.
#include <cstdint>

#include "engine/input/gamepad.h"
#include "engine/input/gamepad_mapping.h"
#include "fuzz/support/fuzz_support.h"

// Feeds the bytes to two parsers, the list one as a sized buffer and the single-line one as a C
// string.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    GamepadMapping_ParseText(reinterpret_cast<const char*>(data), size);
    const std::string text = GamepadMapping_ListText();
    const std::string line = Fuzz_Text(data, size);
    // A parsed line comes back as an object this function must delete, or as null when there is
    // none.
    if (GamepadMapping* mapping = GamepadMapping_Parse(line.c_str())) {
        const float axes[4] = {0.5f, -0.5f, 1.0f, -1.0f};
        const float buttons[6] = {1, 0, 1, 0, 1, 0};
        const int32_t hats[2] = {1, 8};
        for (int32_t target = 0; target < GAMEPAD_MAPPING_TARGETS; ++target)
            GamepadMapping_TargetValue(*mapping, target, axes, 4, buttons, 6, hats, 2);
        GamepadMapping_ToString(*mapping);
        delete mapping;
    }
    // Empties the shared list so one input's mappings do not reach the next.
    GamepadMapping_FreeAll();
    return 0;
}
