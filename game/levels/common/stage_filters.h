// The tests the stage rooms' instance codes filter their instances by: the
// room the player came from, the intro flag, visited stages, hard mode.
#pragma once

#include <cstdint>

// global.stage_prev is the given room.
bool StageCode_CameFrom(int32_t room);
// global.playIntro is greater than 0: the intro of a new game still plays.
bool StageCode_IntroPlaying();
// global.stage_visited[stage] is greater than 0.
bool StageCode_Visited(int32_t stage);
// global.hardmode is greater than 0.
bool StageCode_HardMode();
