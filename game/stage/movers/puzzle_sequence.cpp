// The button puzzles' sequence strings, read and written by tier.
#include "game/stage/movers/puzzle_sequence.h"

#include "game/core/game_code.h"
#include "game/stage/movers/puzzle_rules.h"

namespace {

GameVariable v_stage_puzzle("stage_puzzle");

}  // namespace

bool puzzle_tier_valid(const CValue& tier) {
    const double t = tier.real();
    return t >= 0 && t < kPuzzleTiers && t == double(int(t));
}

CValue puzzle_sequence(const CValue& tier) {
    const CValue table = Global(v_stage_puzzle).get();
    if (!puzzle_tier_valid(tier) || !table.isArray() || tier.toInt() >= table.length()) return "";
    return table[tier.toInt()];
}

void puzzle_sequence_set(const CValue& tier, const CValue& text) {
    if (!puzzle_tier_valid(tier) || !Global(v_stage_puzzle).get().isArray()) return;
    Global(v_stage_puzzle)[tier.toInt()] = text;
}
