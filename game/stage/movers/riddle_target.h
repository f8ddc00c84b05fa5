// The riddle stones' target patterns: the value (0 dark, 1 lit) of stones 9
// to 12 in normal mode and of stones 1 to 16 in hard mode. One table for the
// game; room code may replace it before the stones are judged.
#pragma once

struct RiddleTarget {
    int normal[4];  // stones 9 to 12
    int hard[16];   // stones 1 to 16
};

// The table in use.
const RiddleTarget& riddle_target();
// Replaces the table in use.
void riddle_target_set(const RiddleTarget& target);
// The target value of stone `id` (1 to 16) in the given mode; in normal mode
// the stones outside 9 to 12 show lit.
int riddle_target_value(int id, bool hard);
