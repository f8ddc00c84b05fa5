// Fuzz target: a controls bindings file read as the game reads it: every key
// of the keyboard and gamepad families through the engine's ini reader, each
// value checked into a usable binding (a code, or -4 for none).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/ini_builtins.h"
#include "fuzz/support/fuzz_support.h"
#include "game/controls/control_bindings.h"

namespace {

void ReadFamily(const char* family, int32_t actions, const double (*defaults)[2], bool keyboard) {
    char key[16];
    for (int32_t action = actions; action >= 1; --action) {
        for (int32_t slot = 1; slot >= 0; --slot) {
            control_bindings::KeyName(key, family, action, slot);
            const double read = Fast_IniReadReal("keys", key, defaults[action][slot]);
            const double binding = control_bindings::Sanitise(read, keyboard);
            const bool usable = binding == control_bindings::kNone ||
                                (std::isfinite(binding) && binding > 0 && binding <= 65535 &&
                                 !(keyboard && binding == 1));
            if (!usable) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        Fuzz_Quiet();
        Fuzz_Engine();
        return !Fuzz_FileArea().empty();
    }();
    if (!ready || !Fuzz_WriteSave("controlsx.ini", data, size)) return 0;
    Fast_IniOpen("controlsx.ini");
    ReadFamily("map", control_bindings::kKeyActions, control_bindings::kKeyDefaults, true);
    ReadFamily("gpm", control_bindings::kPadActions, control_bindings::kPadDefaults, false);
    std::string text;
    Fast_IniClose(&text);
    return 0;
}
