// The button puzzles' solutions and the rule that picks how a sequence is judged.
#pragma once

#include <string_view>

// The solution of the three-button rule and of the four-button rule.
inline constexpr std::string_view kPuzzleSolution3 = "123";
inline constexpr std::string_view kPuzzleSolution4 = "1234";
// Sequence strings kept in global.stage_puzzle (tiers 0 to 2).
inline constexpr int kPuzzleTiers = 3;
