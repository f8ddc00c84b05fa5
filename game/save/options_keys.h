// The options file's plain keys (section "opt"), in file order, with the
// global each keeps, its default and its range: the options save writes and
// the options load reads by walking this one table.
#pragma once

#include <cstdint>
#include <span>

#include "engine/code/script_api.h"
#include "game/save/save_ini.h"

struct NameSlot;

namespace options_keys {

inline constexpr char kSection[] = "opt";

// Where a key's default comes from when the file lacks it: the fixed number,
// the console's input kind (2 on a console), the platform's pad type, or the
// system's language (1 for German).
enum class Fallback : uint8_t { Fixed, ConsoleInput, PadType, SystemLanguage };

struct Key {
    const char* key;
    const NameSlot* global;
    double fallback;
    save::Range range;
    Fallback from = Fallback::Fixed;
};

std::span<const Key> Keys();

}  // namespace options_keys
