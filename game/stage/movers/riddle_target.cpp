// The riddle stones' target patterns.
#include "game/stage/movers/riddle_target.h"

namespace {

// Keeps one pattern table for the whole game; the setter overwrites it in place, so a reference
// taken earlier shows the new values.
RiddleTarget g_target = {
    {1, 0, 0, 1},
    {1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0},
};

}  // namespace

const RiddleTarget& riddle_target() { return g_target; }

void riddle_target_set(const RiddleTarget& target) { g_target = target; }

int riddle_target_value(int id, bool hard) {
    if (id < 1 || id > 16) return 0;
    if (hard) return g_target.hard[id - 1];
    // Ids count from 9 here: stone 10 reads normal[1], which starts at 0.
    return id >= 9 && id <= 12 ? g_target.normal[id - 9] : 1;
}
