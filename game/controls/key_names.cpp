// Names of keyboard keys: the special keys by table, digits and letters as
// themselves, the number pad as "NUM 0" to "NUM 9".
#include "game/controls/key_names.h"

#include <cstdint>

namespace {

// Turns a key code into display text in three tries: the table of special keys, then digits and
// letters, whose codes equal their characters, then the number pad. A code outside these gives
// null.
struct KeyName {
    double code;
    const char* name;
};

constexpr KeyName kNames[] = {{8, "BACKSPACE"}, {9, "TABULATOR"}, {13, "ENTER"},      {16, "SHIFT"},
                              {17, "CONTROL"},  {18, "ALT"},       {19, "PAUSE"},      {32, "SPACEBAR"},
                              {33, "PAGE UP"},  {34, "PAGE DOWN"}, {36, "HOME"},       {37, "LEFT"},
                              {38, "UP"},       {39, "RIGHT"},     {40, "DOWN"},       {45, "INSERT"},
                              {46, "DELETE"},   {162, "L-CONTROL"}, {163, "R-CONTROL"}, {164, "L-ALT"},
                              {165, "R-ALT"}};

constexpr const char* kNumPad[] = {"NUM 0", "NUM 1", "NUM 2", "NUM 3", "NUM 4",
                                   "NUM 5", "NUM 6", "NUM 7", "NUM 8", "NUM 9"};

}  // namespace

const char* KeyNames_Common(double code, char (&letter)[2]) {
    for (const KeyName& key : kNames)
        if (code == key.code) return key.name;
    // A code with a fraction gives null: 65.5 must not be cut to 65 and shown as A.
    if (code != static_cast<int32_t>(code)) return nullptr;
    const int32_t whole = static_cast<int32_t>(code);
    if ((whole >= 48 && whole <= 57) || (whole >= 65 && whole <= 90)) {
        letter[0] = static_cast<char>(whole);
        letter[1] = '\0';
        // Points into the caller's buffer, so the name lasts only as long as that buffer stays
        // unchanged.
        return letter;
    }
    // 96 gives index 0 and 105 gives index 9, the last name.
    if (whole >= 96 && whole <= 105) return kNumPad[whole - 96];
    return nullptr;
}
