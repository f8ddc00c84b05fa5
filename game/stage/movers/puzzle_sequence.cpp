// The button puzzles' sequence strings, read and written by tier.
#include "game/stage/movers/puzzle_sequence.h"

#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"
#include "game/stage/movers/puzzle_rules.h"

// Guards reads and writes of gv_stage_puzzle with one tier check: 0, 1 and 2 pass, while -1, 1.5,
// 3 and NaN fail.
bool puzzle_tier_valid(const CValue& tier) {
    const double t = tier.real();
    return t >= 0 && t < kPuzzleTiers && t == double(int(t));
}

CValue puzzle_sequence(const CValue& tier) {
    const CValue table = Global(gv_stage_puzzle).get();
    // The length is tested apart from the tier because the array may hold fewer than three
    // entries.
    if (!puzzle_tier_valid(tier) || !table.isArray() || tier.toInt() >= table.length()) return "";
    return table[tier.toInt()];
}

void puzzle_sequence_set(const CValue& tier, const CValue& text) {
    if (!puzzle_tier_valid(tier) || !Global(gv_stage_puzzle).get().isArray()) return;
    Global(gv_stage_puzzle)[tier.toInt()] = text;
}
