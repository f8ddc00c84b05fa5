// Default key and pad bindings of the remappable actions, row by action
// number, slot 0 then slot 1; -4 is "no binding".
#pragma once

#include <cstdint>

namespace control_bindings {

constexpr double kNone = -4;
constexpr int32_t kKeyRows = 21;
constexpr int32_t kPadRows = 11;
constexpr int32_t kKeyActions = 20;
constexpr int32_t kPadActions = 7;

constexpr double kKeyDefaults[kKeyRows][2] = {
    {-4, -4}, {39, 68}, {37, 65}, {38, 87},   {40, 83},  {32, 13}, {16, -4}, {17, -4}, {88, -4}, {164, 165}, {89, 90},
    {9, 73},  {8, -4},  {49, -4}, {50, -4},   {51, -4},  {52, -4}, {-4, -4}, {-4, -4}, {-4, -4}, {-4, -4}};

constexpr double kPadDefaults[kPadRows][2] = {{-4, -4},    {32769, -4}, {32770, 32774}, {32771, -4},
                                              {32776, -4}, {32772, -4}, {-4, -4},       {32775, -4},
                                              {-4, -4},    {-4, -4},    {-4, -4}};

// The ini key of a binding: family ("map" or "gpm"), action in decimal, slot digit.
void KeyName(char (&out)[16], const char* family, int32_t action, int32_t slot);

// A binding read from the file as a usable code: values that no input gives
// (not finite, 0 or below, above every code) are no binding, and so is the
// keyboard's 1 ("any key"); a damaged value reads as 0.
double Sanitise(double value, bool keyboard);

}  // namespace control_bindings
