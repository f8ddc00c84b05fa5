// The tests the stage rooms' instance codes filter their instances by.
#include "game/levels/common/stage_filters.h"

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/levels/common/folder_names.h"

bool StageCode_CameFrom(int32_t room) { return Global(gv_stage_prev).get() == CValue(room); }

bool StageCode_IntroPlaying() { return Global(gv_playIntro).get() > CValue(0); }

bool StageCode_Visited(int32_t stage) { return Global(gv_stage_visited).get()[stage] > CValue(0); }

bool StageCode_HardMode() { return Global(gv_hardmode).get() > CValue(0); }
