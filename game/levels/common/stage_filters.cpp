// The tests the stage rooms' instance codes filter their instances by.
#include "game/levels/common/stage_filters.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_stage_prev("stage_prev");
GameVariable v_playIntro("playIntro");
GameVariable v_stage_visited("stage_visited");
GameVariable v_hardmode("hardmode");

}  // namespace

bool StageCode_CameFrom(int32_t room) { return Global(v_stage_prev).get() == CValue(room); }

bool StageCode_IntroPlaying() { return Global(v_playIntro).get() > CValue(0); }

bool StageCode_Visited(int32_t stage) { return Global(v_stage_visited).get()[stage] > CValue(0); }

bool StageCode_HardMode() { return Global(v_hardmode).get() > CValue(0); }
