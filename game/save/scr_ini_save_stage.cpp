// scr_ini_save_stage(stage): writes the 61 keys of one stage's tables into the
// open ini: worldMap (wmp<s>y12..y0), stage_visited (stvs<s>), stage_drop
// (stdr<s>x20..x0), stage_unlock (stun<s>x20..x0), stage_uplink (stup<s>x4..x0).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/save_ini.h"

namespace {

GameVariable v_worldMap("worldMap");
GameVariable v_stage_visited("stage_visited");
GameVariable v_stage_drop("stage_drop");
GameVariable v_stage_unlock("stage_unlock");
GameVariable v_stage_uplink("stage_uplink");

constexpr char kSection[] = "gen";

std::string StageKey(const char* prefix, int32_t stage, const char* separator, int32_t element) {
    return save::Key(prefix, stage, separator) + std::to_string(element);
}

RValue ScrIniSaveStage(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scr_ini_save_stage", self, other, argc, args);
    const int32_t s = frame.arg(0).toInt();
    frame.line(1);
    for (int32_t j = 12; j >= 0; --j) save::WriteReal(frame, kSection, StageKey("wmp", s, "y", j), save::Cell(frame, v_worldMap, s, j));
    frame.line(2);
    save::WriteReal(frame, kSection, save::Key("stvs", s), save::Entry(frame, v_stage_visited, s));
    frame.line(3);
    for (int32_t j = 20; j >= 0; --j) save::WriteReal(frame, kSection, StageKey("stdr", s, "x", j), save::Cell(frame, v_stage_drop, s, j));
    frame.line(4);
    for (int32_t j = 20; j >= 0; --j) save::WriteReal(frame, kSection, StageKey("stun", s, "x", j), save::Cell(frame, v_stage_unlock, s, j));
    frame.line(5);
    for (int32_t j = 4; j >= 0; --j) save::WriteReal(frame, kSection, StageKey("stup", s, "x", j), save::Cell(frame, v_stage_uplink, s, j));
    return frame.ret();
}

GameScript g_script("scr_ini_save_stage", &ScrIniSaveStage);

}  // namespace
