// The sequence strings of the button puzzles, global.stage_puzzle[tier].
#pragma once

#include "engine/code/script_api.h"

// Whether `tier` names one of the three sequence strings.
bool puzzle_tier_valid(const CValue& tier);
// The tier's string ("" for a tier past the table).
CValue puzzle_sequence(const CValue& tier);
// Replaces the tier's string; a tier past the table writes nothing.
void puzzle_sequence_set(const CValue& tier, const CValue& text);
