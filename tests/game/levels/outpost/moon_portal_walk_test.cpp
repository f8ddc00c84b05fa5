// Moon Portal is playable: from each way in the scripted player reaches an exit,
// and every exit is reached once: World Gates through the left opening, Moon Cave
// down the pit, CereLab D up the shaft's ladder, Moontrap through the right
// opening. The chain tests cross the whole hall.
#include <gtest/gtest.h>

#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {

class MoonPortalWalkTest : public WalkTest {
protected:
    MoonPortalWalkTest() { m_untilHandOver = true; }
};

TEST_F(MoonPortalWalkTest, EachArrivalReachesAnExit) {
    const struct {
        const char* what;
        int32_t from;
        int32_t exitCode;
        int frames;
    } walks[] = {
        {"World Gates back through the left opening", rm::rm_stage_ionBiomes, 6, 300},
        {"Moon Cave back down the pit", rm::rm_stage_ionCave, 20, 300},
        {"CereLab D back up the shaft", rm::rm_stage_ionBrunMoon, 0, 600},
        {"Moontrap back through the right opening", rm::rm_stage_ionTower, 5, 300},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.what);
        EXPECT_TRUE(Walk(rm::rm_stage_ionToggle, {.from = w.from}, w.exitCode, w.frames)) << w.what;
    }
}

}  // namespace
